#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QSettings;

// A menu entry of the recent-files list; position is its place in the list from 0.
class RecentFileItem : public QAction {
    Q_OBJECT

public:
    RecentFileItem(const QString& text, int position, QObject* parent);
    int position;
};

// The list of recently used files, most recent first, without repeats (letter case ignored) and
// at most maxItems long. It is kept in the settings store as the values MRU1, MRU2, ... of the
// section registryPath, shown as RecentFileItem entries at the end of parentMenu (the menu's
// other entries are left alone) and reports a chosen entry through clicked(). The list is saved
// when the object is destroyed.
class RecentFiles : public QObject {
    Q_OBJECT

public:
    using SettingsOpener = std::function<std::unique_ptr<QSettings>()>;

    // The store is the current user's one of the program unless `openSettings` is given.
    explicit RecentFiles(QObject* parent = nullptr, SettingsOpener openSettings = {});
    ~RecentFiles() override;

    // The section below the store's root, e.g. "ZEL 64bit/MRU". Setting a new one loads the list
    // from it.
    QString registryPath() const { return m_registryPath; }
    void setRegistryPath(const QString& path);
    int maxItems() const { return m_maxItems; }
    // Below 1 becomes 1; the largest integer becomes one less. Entries beyond are dropped.
    void setMaxItems(int maxItems);
    bool showFullPath() const { return m_showFullPath; }
    void setShowFullPath(bool showFullPath);
    QMenu* parentMenu() const { return m_parentMenu; }
    void setParentMenu(QMenu* menu);

    const QStringList& items() const { return m_items; }

    // Puts a file at the top of the list; an empty name does nothing.
    void addItem(const QString& fileName);
    // Removes a file (letter case ignored); true when it was in the list.
    bool removeItem(const QString& fileName);

    // Reads the list from the store, leaving out files that no longer exist. Nothing changes
    // when registryPath is empty or has no section in the store.
    void load();
    // Writes the list to the store: deletes MRU1, MRU2, ... up to the first one missing, then
    // writes the entries. False (with nothing written) when registryPath is empty or the store
    // cannot be opened, or when the store could not be written.
    bool save();

signals:
    void clicked(const QString& fileName);

private:
    void truncate();
    void rebuildMenu();
    void removeMenuItems(QMenu* menu);
    QString captionOf(const QString& fileName) const;
    qsizetype indexOf(const QString& fileName) const;

    SettingsOpener m_openSettings;
    QString m_registryPath;
    int m_maxItems = 9;
    bool m_showFullPath = true;
    QPointer<QMenu> m_parentMenu;
    QStringList m_items;
};
