#include "app/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <limits>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// A stored integer: a number, or a decimal text (blanks around it allowed) in the 32-bit range.
std::optional<int> storedInteger(const QVariant& value) {
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    qlonglong number = 0;
    if (value.typeId() == QMetaType::QString)
        number = value.toString().trimmed().toLongLong(&ok, 10);
    else if (value.canConvert<qlonglong>())
        number = value.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

// Whether no process holds the lock file's own lock. The program that creates a lock file takes
// one on it before it writes its process id into it, and the lock goes with its process; so a
// lock file without an id that nobody holds was left by a write killed in between, which Qt
// cannot tell from a lock being taken this instant.
bool nobodyHolds(const QString& lockName) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(lockName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
#else
    Q_UNUSED(lockName);
    return false;
#endif
}

// A write of the settings that was killed leaves Qt's lock file ("1X0ZZ.conf.lock") behind, which
// Qt itself removes only at its next write. Opening the store clears it, so that the settings
// folder holds nothing but the settings; the lock of a program that still runs stays.
void clearLockOfKilledWrite(const QSettings& settings) {
    const QString lockName = settings.fileName() + QStringLiteral(".lock");
    if (!QFileInfo(settings.fileName()).isAbsolute() || !QFileInfo::exists(lockName))
        return;
    QLockFile lock(lockName);
    lock.setStaleLockTime(0); // stale only when its program is gone, however old
    if (lock.tryLock(0)) {
        lock.unlock();
        return;
    }
    qint64 pid = 0;
    QString host, program;
    if (!lock.getLockInfo(&pid, &host, &program) && nobodyHolds(lockName))
        QFile::remove(lockName);
}

} // namespace

std::unique_ptr<QSettings> openUserSettings(const QString& vendor) {
    // The sections live directly below the vendor ("ZEL 64bit/Memo/FontName"), which is where
    // earlier versions kept them on Windows: Software\1X0ZZ\ZEL 64bit\Memo. On Windows the key is
    // opened by its path, because a QSettings with the organisation alone would root itself at
    // Software\1X0ZZ\OrganizationDefaults. Elsewhere the organisation alone gives exactly one
    // file, <config dir>/1X0ZZ.conf, holding all sections, including the previous
    // installation's "ZEL" beside "ZEL 64bit".
#ifdef Q_OS_WIN
    auto settings = std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\") + vendor, QSettings::NativeFormat);
#else
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                vendor, QString());
#endif
    // Values from a system-wide file would come back as the user's own at the next write.
    settings->setFallbacksEnabled(false);
    return settings;
}

QString normalizeSettingsPath(const QString& path) {
    QString result = path;
    result.replace(u'\\', u'/');
    while (result.startsWith(u'/'))
        result.remove(0, 1);
    while (result.endsWith(u'/'))
        result.chop(1);
    return result;
}

SettingsStore::SettingsStore() : SettingsStore(openUserSettings()) {}

SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings)
    : m_owned(std::move(settings)), m_settings(m_owned.get()) {
    clearLockOfKilledWrite(*m_settings);
}

SettingsStore::SettingsStore(QSettings& settings) : m_settings(&settings) {
    clearLockOfKilledWrite(*m_settings);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::keyOf(const QString& section, const QString& name) {
    const QString path = normalizeSettingsPath(section);
    return path.isEmpty() ? name : path + u'/' + name;
}

QString SettingsStore::readString(const QString& section, const QString& name,
                                  const QString& defaultValue) const {
    const QVariant value = m_settings->value(keyOf(section, name));
    if (!value.isValid() || !value.canConvert<QString>())
        return defaultValue;
    return value.toString();
}

std::optional<int> SettingsStore::readOptionalInteger(const QString& section,
                                                      const QString& name) const {
    return storedInteger(m_settings->value(keyOf(section, name)));
}

int SettingsStore::readInteger(const QString& section, const QString& name,
                               int defaultValue) const {
    return readOptionalInteger(section, name).value_or(defaultValue);
}

bool SettingsStore::readBool(const QString& section, const QString& name, bool defaultValue) const {
    const std::optional<int> number = readOptionalInteger(section, name);
    return number ? *number != 0 : defaultValue;
}

void SettingsStore::writeString(const QString& section, const QString& name, const QString& value) {
    m_settings->setValue(keyOf(section, name), value);
}

void SettingsStore::writeInteger(const QString& section, const QString& name, int value) {
    const QString key = keyOf(section, name);
    // A value that is text stays text, as a number's decimal digits.
    if (m_settings->value(key).typeId() == QMetaType::QString)
        m_settings->setValue(key, QString::number(value));
    else
        m_settings->setValue(key, value);
}

void SettingsStore::writeBool(const QString& section, const QString& name, bool value) {
    m_settings->setValue(keyOf(section, name), value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SettingsStore::sectionExists(const QString& section) const {
    const QString path = normalizeSettingsPath(section);
    if (path.isEmpty())
        return true;
    m_settings->beginGroup(path);
    const bool filled = !m_settings->childKeys().isEmpty() || !m_settings->childGroups().isEmpty();
    m_settings->endGroup();
    if (filled)
        return true;
    // A registry key can exist without values; its parent lists it.
    const qsizetype cut = path.lastIndexOf(u'/');
    if (cut >= 0)
        m_settings->beginGroup(path.left(cut));
    const bool listed = m_settings->childGroups().contains(path.mid(cut + 1));
    if (cut >= 0)
        m_settings->endGroup();
    return listed;
}

bool SettingsStore::valueExists(const QString& section, const QString& name) const {
    return m_settings->contains(keyOf(section, name));
}

QStringList SettingsStore::valueNames(const QString& section) const {
    m_settings->beginGroup(normalizeSettingsPath(section));
    QStringList names = m_settings->childKeys();
    m_settings->endGroup();
    return names;
}

void SettingsStore::deleteValue(const QString& section, const QString& name) {
    const QString key = keyOf(section, name);
    if (m_settings->contains(key))
        m_settings->remove(key);
}

void SettingsStore::eraseSection(const QString& section) {
    const QString path = normalizeSettingsPath(section);
    if (!path.isEmpty())
        m_settings->remove(path);
}

void SettingsStore::copySection(const QString& from, const QString& to) {
    const QString source = normalizeSettingsPath(from);
    const QString target = normalizeSettingsPath(to);
    m_settings->beginGroup(source);
    const QStringList keys = m_settings->allKeys();
    QVariantList values;
    values.reserve(keys.size());
    for (const QString& key : keys)
        values.append(m_settings->value(key));
    m_settings->endGroup();
    for (qsizetype i = 0; i < keys.size(); ++i)
        m_settings->setValue(target + u'/' + keys[i], values[i]);
}

void SettingsStore::prepareOwnerOnlyFile() const {
#ifdef Q_OS_UNIX
    // A new file is made private before the settings go into it: the store replaces an
    // existing file keeping its permissions, so the passwords are never readable by others.
    const QString path = m_settings->fileName();
    if (path.isEmpty() || QFileInfo::exists(path))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
}

bool SettingsStore::sync() {
    m_error.clear();
    prepareOwnerOnlyFile();
    m_settings->sync();
    QSettings::Status status = m_settings->status();
    if (status != QSettings::NoError) {
        // A QSettings object keeps reporting the first error it met, even once later writes
        // succeed. A fresh one on the same store shares the pending changes: its write tells.
        QSettings probe(m_settings->fileName(), m_settings->format());
        probe.sync();
        status = probe.status();
    }
    const QString where = QDir::toNativeSeparators(m_settings->fileName());
    switch (status) {
    case QSettings::NoError:
        break;
    case QSettings::AccessError:
        m_error = QStringLiteral("Cannot write the settings to \"%1\".").arg(where);
        return false;
    case QSettings::FormatError:
        m_error = QStringLiteral("The settings in \"%1\" cannot be read.").arg(where);
        return false;
    }
#ifdef Q_OS_UNIX
    const QString path = m_settings->fileName();
    if (QFileInfo::exists(path) &&
        !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        m_error = QStringLiteral("Cannot make \"%1\" private to its owner.").arg(where);
        return false;
    }
#endif
    return true;
}
