/*
 * Keeps a list of recent file names, newest first, in settings values named MRU1, MRU2 and so on
 * under one settings path, and mirrors it as RecentFileItem actions at the end of a parent menu.
 * Names compare without regard to case, so a file appears at most once. Changes to the list or its
 * captions rebuild the menu items. setRegistryPath loads the stored list and the destructor writes
 * it back.
 */
#include "app/RecentFiles.h"

#include "app/SettingsStore.h"

#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <algorithm>
#include <limits>
#include <map>

namespace {

const QString kValuePrefix = QStringLiteral("MRU");

QString valueName(qsizetype position) {
    return kValuePrefix + QString::number(position);
}

// The position n of a value named "MRU<n>", or 0 for any other name.
int positionOf(const QString& name) {
    if (!name.startsWith(kValuePrefix))
        return 0;
    bool ok = false;
    const QString digits = name.mid(kValuePrefix.size());
    const int n = digits.toInt(&ok, 10);
    // The round trip rejects forms such as "MRU01" that toInt would also read as 1.
    return ok && n >= 1 && QString::number(n) == digits ? n : 0;
}

} // namespace

RecentFileItem::RecentFileItem(const QString& text, int position, QObject* parent)
    : QAction(text, parent), position(position) {}

RecentFiles::RecentFiles(QObject* parent, SettingsOpener openSettings)
    : QObject(parent), m_openSettings(std::move(openSettings)) {
    // An empty opener falls back to the user's settings.
    if (!m_openSettings)
        m_openSettings = [] { return openUserSettings(); };
}

RecentFiles::~RecentFiles() {
    save();
    // Only this object's entries are taken out of the menu; its other actions stay.
    removeMenuItems(m_parentMenu);
}

void RecentFiles::setRegistryPath(const QString& path) {
    const QString normalized = normalizeSettingsPath(path);
    if (normalized == m_registryPath)
        return;
    // When the new path has no stored section, load returns early and the current list is kept.
    m_registryPath = normalized;
    load();
}

void RecentFiles::setMaxItems(int maxItems) {
    if (maxItems == m_maxItems)
        return;
    // Clamped to the range from 1 to one below the largest int.
    if (maxItems < 1)
        maxItems = 1;
    else if (maxItems == std::numeric_limits<int>::max())
        maxItems = std::numeric_limits<int>::max() - 1;
    m_maxItems = maxItems;
    // Also after clamping: the list never grows beyond its limit.
    if (m_items.size() > m_maxItems) {
        truncate();
        rebuildMenu();
    }
}

void RecentFiles::setShowFullPath(bool showFullPath) {
    if (showFullPath == m_showFullPath)
        return;
    m_showFullPath = showFullPath;
    rebuildMenu();
}

void RecentFiles::setParentMenu(QMenu* menu) {
    if (menu == m_parentMenu)
        return;
    removeMenuItems(m_parentMenu);
    m_parentMenu = menu;
    rebuildMenu();
}

qsizetype RecentFiles::indexOf(const QString& fileName) const {
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        // Case-insensitive, so "A.TXT" matches "a.txt".
        if (m_items[i].compare(fileName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void RecentFiles::truncate() {
    if (m_items.size() > m_maxItems)
        m_items.resize(m_maxItems);
}

void RecentFiles::addItem(const QString& fileName) {
    if (fileName.isEmpty())
        return;
    const qsizetype found = indexOf(fileName);
    // A file already listed moves to the front under its new spelling: {a, b, c} plus "B" gives
    // {B, a, c}.
    if (found >= 0)
        m_items.removeAt(found);
    m_items.prepend(fileName);
    truncate();
    rebuildMenu();
}

bool RecentFiles::removeItem(const QString& fileName) {
    const qsizetype found = indexOf(fileName);
    if (found < 0)
        return false;
    m_items.removeAt(found);
    rebuildMenu();
    return true;
}

void RecentFiles::load() {
    if (m_registryPath.isEmpty())
        return;
    // The map sorts by number, so MRU2 comes before MRU10 and gaps such as MRU1, MRU3 simply close
    // up. Numbers above the limit, empty names, missing files and repeated names are skipped.
    const SettingsStore store(m_openSettings());
    if (!store.sectionExists(m_registryPath))
        return;
    // The stored positions in order; gaps are allowed.
    std::map<int, QString> stored;
    for (const QString& name : store.valueNames(m_registryPath)) {
        const int n = positionOf(name);
        if (n >= 1 && n <= m_maxItems)
            stored.emplace(n, name);
    }
    m_items.clear();
    for (const auto& [n, name] : stored) {
        const QString fileName = store.readString(m_registryPath, name);
        if (!fileName.isEmpty() && QFileInfo::exists(fileName) && indexOf(fileName) < 0)
            m_items.append(fileName);
    }
    rebuildMenu();
}

bool RecentFiles::save() {
    if (m_registryPath.isEmpty())
        return false;
    SettingsStore store(m_openSettings());
    // Returns false, writing nothing, when there is no path or the settings report an error.
    if (store.settings().status() != QSettings::NoError)
        return false;
    // Deletion stops at the first missing number; the list is then written as MRU1 upward.
    for (int n = 1; store.valueExists(m_registryPath, valueName(n)); ++n)
        store.deleteValue(m_registryPath, valueName(n));
    for (qsizetype i = 0; i < m_items.size(); ++i)
        store.writeString(m_registryPath, valueName(i + 1), m_items[i]);
    return store.sync();
}

QString RecentFiles::captionOf(const QString& fileName) const {
    QString caption = m_showFullPath ? fileName : QFileInfo(fileName).fileName();
    // A "&" is shown as itself, not as the mark of a shortcut letter.
    caption.replace(u'&', QStringLiteral("&&"));
    return caption;
}

void RecentFiles::removeMenuItems(QMenu* menu) {
    if (!menu)
        return;
    const QList<QAction*> actions = menu->actions();
    // Only RecentFileItem actions are removed.
    for (auto it = actions.crbegin(); it != actions.crend(); ++it) {
        if (auto* item = qobject_cast<RecentFileItem*>(*it)) {
            // Later: the entry may be the one whose click is being reported.
            menu->removeAction(item);
            item->deleteLater();
        }
    }
}

void RecentFiles::rebuildMenu() {
    if (!m_parentMenu)
        return;
    removeMenuItems(m_parentMenu);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        // Each item keeps its list position, so a click reads the list as it is then.
        auto* item = new RecentFileItem(captionOf(m_items[i]), int(i), m_parentMenu);
        connect(item, &QAction::triggered, this, [this, item] {
            // A position past the end of the list, which may have shrunk since the item was made,
            // is ignored.
            if (item->position >= m_items.size())
                return;
            // A copy: the receiver may remove the entry from the list.
            const QString fileName = m_items[item->position];
            emit clicked(fileName);
        });
        // Entries follow whatever actions the menu already has.
        m_parentMenu->addAction(item);
    }
}
