// The settings store: typed values and their stored forms, sections, the one-time take-over of
// the previous installation, the private file and writes that fail.

#include "QtPrinting.h"
#include "app/InstallationHelper.h"
#include "app/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Each test gets its own temporary folder, so the INI file at this path does not exist until a
    // test writes it.
    QString path() const { return dir.filePath(QStringLiteral("settings.conf")); }
    // Each call builds a new QSettings on the same INI file. Tests either hand it to a
    // SettingsStore as a unique_ptr, which gives the store ownership, or read it directly.
    std::unique_ptr<QSettings> file() const {
        return std::make_unique<QSettings>(path(), QSettings::IniFormat);
    }
    // Stores values the way another program (or an earlier version) left them.
    void preset(std::initializer_list<std::pair<const char*, QVariant>> values) const {
        // The QSettings is destroyed at the end of this call, and its destructor writes the preset
        // values to the file before the store under test opens it.
        auto settings = file();
        for (const auto& [key, value] : values)
            settings->setValue(QString::fromUtf8(key), value);
    }
    // Reads one key through a new QSettings and gives an invalid QVariant when the key is absent.
    // Write tests sync the store first so the file holds the value.
    QVariant raw(const char* key) const { return file()->value(QString::fromUtf8(key)); }
    QByteArray bytes() const {
        QFile f(path());
        // Gives an empty array when the file cannot be opened, for example before anything has
        // created it.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// --- numbers and Booleans --------------------------------------------------------------------

struct StoredNumberCase {
    // Stored as a QString, so the store receives text rather than a typed number.
    const char* text;
    int integer; // read with the default 77
    bool flag;   // read with the default true
};

// Combines the temporary-file fixture with one StoredNumberCase per instance.
class StoredNumberTest : public SettingsStoreTest,
                         public ::testing::WithParamInterface<StoredNumberCase> {};

// One text, read twice. The Boolean follows the integer: "0" reads as 0 and false, "-12" as -12
// and true (so any non-zero number is true, not only 1), and a text that is not a number gives
// both defaults, 77 and true.
TEST_P(StoredNumberTest, ReadsTheNumberOfATextOrTheDefault) {
    const StoredNumberCase& c = GetParam();
    preset({{"Main/Value", QString::fromUtf8(c.text)}});
    const SettingsStore store(file());
    EXPECT_EQ(store.readInteger(u"Main"_s, u"Value"_s, 77), c.integer);
    EXPECT_EQ(store.readBool(u"Main"_s, u"Value"_s, true), c.flag);
}

// Surrounding spaces are accepted (" 42 " gives 42), and the largest int still parses. Anything
// that is not wholly a decimal int falls back to the default: trailing letters, a fraction, hex,
// "true", the empty text and "2147483648", one past the int range.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredNumberTest,
    ::testing::Values(StoredNumberCase{"385", 385, true}, StoredNumberCase{"0", 0, false},
                      StoredNumberCase{"1", 1, true}, StoredNumberCase{"-12", -12, true},
                      StoredNumberCase{" 42 ", 42, true},
                      StoredNumberCase{"2147483647", 2147483647, true},
                      // not a number: the default
                      StoredNumberCase{"abc", 77, true}, StoredNumberCase{"12abc", 77, true},
                      StoredNumberCase{"", 77, true}, StoredNumberCase{"1.5", 77, true},
                      StoredNumberCase{"true", 77, true}, StoredNumberCase{"0x10", 77, true},
                      StoredNumberCase{"2147483648", 77, true}));

// With no file at all, each reader gives its default. readOptionalInteger has no default and gives
// std::nullopt instead.
TEST_F(SettingsStoreTest, MissingValuesReadAsTheirDefaults) {
    const SettingsStore store(file());
    EXPECT_EQ(store.readInteger(u"Main"_s, u"Width"_s, 385), 385);
    EXPECT_FALSE(store.readBool(u"Main"_s, u"AutoSave"_s, false));
    EXPECT_TRUE(store.readBool(u"Main"_s, u"FirstUse"_s, true));
    EXPECT_EQ(store.readString(u"Main"_s, u"Font"_s, u"Courier New"_s), u"Courier New"_s);
    EXPECT_EQ(store.readOptionalInteger(u"Main"_s, u"Width"_s), std::nullopt);
}

// Here the values are stored as typed numbers, not text. The store is built over a QSettings the
// test keeps, and a stored 0 must read as false.
TEST_F(SettingsStoreTest, ReadsNumbersStoredAsNumbers) {
    QSettings settings(path(), QSettings::IniFormat);
    settings.setValue("Main/Width", 500);
    settings.setValue("Main/Flag", 0);
    const SettingsStore store(settings);
    EXPECT_EQ(store.readInteger(u"Main"_s, u"Width"_s, 1), 500);
    EXPECT_FALSE(store.readBool(u"Main"_s, u"Flag"_s, true));
}

// writeBool stores the texts "1" and "0", not a QVariant bool. This is checked through a fresh
// reader after sync.
TEST_F(SettingsStoreTest, WritesBooleansAsZeroAndOne) {
    SettingsStore store(file());
    store.writeBool(u"ZEL 64bit"_s, u"AutoSave"_s, true);
    store.writeBool(u"ZEL 64bit"_s, u"FirstUse"_s, false);
    // Without a successful sync the file would not yet hold the values that raw() reads.
    ASSERT_TRUE(store.sync());
    EXPECT_EQ(raw("ZEL 64bit/AutoSave"), QVariant(u"1"_s));
    EXPECT_EQ(raw("ZEL 64bit/FirstUse"), QVariant(u"0"_s));
}

// writeInteger keeps the kind of value already stored. An old text "10" becomes the text "20", an
// old number stays a number (30), and a new key is stored as a number (40).
TEST_F(SettingsStoreTest, AnIntegerOverATextStaysText) {
    QSettings settings(path(), QSettings::IniFormat);
    settings.setValue("Main/Text", u"10"_s);
    settings.setValue("Main/Number", 10);
    SettingsStore store(settings);
    store.writeInteger(u"Main"_s, u"Text"_s, 20);
    store.writeInteger(u"Main"_s, u"Number"_s, 30);
    store.writeInteger(u"Main"_s, u"New"_s, 40);
    // Read through the same QSettings the store writes to, so no sync is needed.
    EXPECT_EQ(settings.value("Main/Text"), QVariant(u"20"_s));
    EXPECT_EQ(settings.value("Main/Number"), QVariant(30));
    EXPECT_EQ(settings.value("Main/New"), QVariant(40));
}

// --- sections ------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, BothSeparatorsNameTheSameSection) {
    // Backslash and slash separate sections alike, and leading or trailing separators are dropped.
    // "\ZEL 64bit\Memo\" names the same section as "ZEL 64bit/Memo", and the file stores it with
    // slashes.
    SettingsStore store(file());
    store.writeString(u"ZEL 64bit\\Memo"_s, u"FontName"_s, u"Arial"_s);
    EXPECT_EQ(store.readString(u"ZEL 64bit/Memo"_s, u"FontName"_s), u"Arial"_s);
    EXPECT_EQ(store.readString(u"\\ZEL 64bit\\Memo\\"_s, u"FontName"_s), u"Arial"_s);
    ASSERT_TRUE(store.sync());
    EXPECT_EQ(raw("ZEL 64bit/Memo/FontName"), QVariant(u"Arial"_s));
}

// A section exists if it holds values directly or only sub-sections. Names match whole segments,
// so "ZEL" does not make "ZEL 64bit" exist, and a key holding a value is not a section.
TEST_F(SettingsStoreTest, ASectionExistsWithValuesOrSubSections) {
    preset({{"ZEL/Memo/FontName", u"Arial"_s}, {"Other/Value", u"1"_s}});
    const SettingsStore store(file());
    EXPECT_TRUE(store.sectionExists(u"ZEL"_s)); // only a sub-section
    EXPECT_TRUE(store.sectionExists(u"ZEL/Memo"_s));
    EXPECT_TRUE(store.sectionExists(u"Other"_s));
    EXPECT_FALSE(store.sectionExists(u"ZEL 64bit"_s));
    EXPECT_FALSE(store.sectionExists(u"ZEL/Cabrillo"_s));
    EXPECT_FALSE(store.sectionExists(u"Other/Value"_s)); // a value, not a section
}

// Deleting a missing value does nothing. Erasing "Cab/Address" also removes the deeper "Deeper/X"
// level, while the sibling "Cab/Keep" stays.
TEST_F(SettingsStoreTest, DeletesValuesAndErasesSectionsWithTheirSubSections) {
    preset({{"Cab/Contest", u"CQ WW"_s},
            {"Cab/Address/Address0", u"Street"_s},
            {"Cab/Address/Deeper/X", u"1"_s},
            {"Cab/Keep", u"yes"_s}});
    SettingsStore store(file());
    store.deleteValue(u"Cab"_s, u"Contest"_s);
    store.deleteValue(u"Cab"_s, u"Missing"_s);
    store.eraseSection(u"Cab/Address"_s);
    ASSERT_TRUE(store.sync());
    const auto settings = file();
    // The exact key list proves that the deleted value and both nested levels are gone from the
    // file.
    EXPECT_EQ(settings->allKeys(), QStringList{u"Cab/Keep"_s});
}

// copySection copies nested levels and keeps each value's kind (500 stays a number). Keys already
// in the target that the source lacks stay, and the source is left unchanged.
TEST_F(SettingsStoreTest, CopiesASectionWithItsSubSectionsAndKinds) {
    QSettings settings(path(), QSettings::IniFormat);
    settings.setValue("ZEL/Width", 500);
    settings.setValue("ZEL/Memo/FontName", u"Arial"_s);
    settings.setValue("ZEL/MRU/MRU1", u"/logs/a.txt"_s);
    settings.setValue("New/Kept", u"here"_s);
    SettingsStore store(settings);
    store.copySection(u"ZEL"_s, u"New"_s);
    EXPECT_EQ(settings.value("New/Width"), QVariant(500));
    EXPECT_EQ(settings.value("New/Memo/FontName"), QVariant(u"Arial"_s));
    EXPECT_EQ(settings.value("New/MRU/MRU1"), QVariant(u"/logs/a.txt"_s));
    EXPECT_EQ(settings.value("New/Kept"), QVariant(u"here"_s));
    EXPECT_EQ(settings.value("ZEL/Width"), QVariant(500));
}

// --- the previous installation ------------------------------------------------------------------

TEST_F(SettingsStoreTest, TakesOverThePreviousInstallationOnce) {
    // The old installation's section "ZEL", with values up to three levels deep.
    preset({{"ZEL/FirstUse", u"0"_s},
            {"ZEL/LoggingType", u"3"_s},
            {"ZEL/Memo/FontName", u"Consolas"_s},
            {"ZEL/Syntax Highlight/Call/Foreground", u"255"_s},
            {"ZEL/MRU/MRU1", u"/logs/old.txt"_s}});
    SettingsStore store(file());
    // true means the old section was copied into "ZEL 64bit" by this call.
    EXPECT_TRUE(checkInstallation(store));

    // Written already, with the old section kept.
    const auto settings = file();
    // Every key, including the nested ones, must have the same value under the new section while
    // still existing under the old one.
    for (const char* name : {"FirstUse", "LoggingType", "Memo/FontName",
                             "Syntax Highlight/Call/Foreground", "MRU/MRU1"}) {
        const QString key = QString::fromUtf8(name);
        EXPECT_EQ(settings->value(u"ZEL 64bit/"_s + key), settings->value(u"ZEL/"_s + key)) << name;
        EXPECT_TRUE(settings->contains(u"ZEL/"_s + key)) << name;
    }

    // The second start finds the new section and copies nothing again.
    store.writeString(u"ZEL 64bit/Memo"_s, u"FontName"_s, u"Courier New"_s);
    // The new section now exists, so the second call copies nothing and returns false. Otherwise
    // it would overwrite the font changed just before.
    EXPECT_FALSE(checkInstallation(store));
    EXPECT_EQ(store.readString(u"ZEL 64bit/Memo"_s, u"FontName"_s), u"Courier New"_s);
}

// Without a "ZEL" section there is nothing to take over, and no empty "ZEL 64bit" section may be
// created.
TEST_F(SettingsStoreTest, TakesNothingOverWithoutAPreviousInstallation) {
    preset({{"Other/Value", u"1"_s}});
    SettingsStore store(file());
    EXPECT_FALSE(checkInstallation(store));
    EXPECT_FALSE(store.sectionExists(u"ZEL 64bit"_s));
}

// When both sections exist, nothing is copied: the old font does not appear under the current
// section.
TEST_F(SettingsStoreTest, KeepsTheCurrentSettingsBesideAPreviousInstallation) {
    preset({{"ZEL/Memo/FontName", u"Consolas"_s}, {"ZEL 64bit/AutoSave", u"1"_s}});
    SettingsStore store(file());
    EXPECT_FALSE(checkInstallation(store));
    EXPECT_FALSE(store.valueExists(u"ZEL 64bit/Memo"_s, u"FontName"_s));
}

// --- the file ----------------------------------------------------------------------------------

// On Linux the user's store is one file named after the vendor, with the sections inside it.
TEST(UserSettingsFile, HoldsAllSectionsInOneFileNamedAfterTheVendor) {
#ifdef Q_OS_WIN
    // Only the INI-file case below is checked.
    GTEST_SKIP() << "the user's store is the registry here";
#else
    // Stays redirected for the rest of this program: no test may touch the user's own store.
    static QTemporaryDir configDir;
    // setPath stays in effect for the whole process. The folder is static so it outlives this
    // test, and later stores in the same program keep writing inside it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
    // Built without a QSettings, so the store opens the user's native store, which here lands in
    // the redirected folder.
    SettingsStore store;
    store.writeString(u"ZEL 64bit\\Memo"_s, u"FontName"_s, u"Courier New"_s);
    store.writeString(u"ZEL"_s, u"FirstUse"_s, u"0"_s);
    ASSERT_TRUE(store.sync()) << store.errorString().toStdString();
    QFile file(configDir.filePath(u"1X0ZZ.conf"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // QSettings' INI format escapes the space in a top-level section name as %20 and writes the
    // deeper levels as backslash-separated keys inside it.
    EXPECT_TRUE(text.contains("[ZEL%2064bit]\nMemo\\FontName=Courier New")) << text.data();
    EXPECT_TRUE(text.contains("[ZEL]\nFirstUse=0")) << text.data();
    // Exactly one file: both top-level sections share it, and no temporary file is left behind.
    EXPECT_EQ(QDir(configDir.path()).entryList(QDir::Files), QStringList{u"1X0ZZ.conf"_s});
#endif
}

#ifdef Q_OS_UNIX
// Every group and other bit. A private file has none of them set.
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeOther;

// A file that the store creates on sync must give no access to group or others, while staying
// readable and writable by its owner.
TEST_F(SettingsStoreTest, ANewFileIsPrivateToItsOwner) {
    SettingsStore store(file());
    store.writeString(u"ZEL 64bit/eQSL"_s, u"Pwd"_s, u"secret"_s);
    ASSERT_TRUE(store.sync());
    const QFileDevice::Permissions permissions = QFileInfo(path()).permissions();
    EXPECT_EQ(permissions & kOthers, QFileDevice::Permissions());
    EXPECT_TRUE(permissions.testFlag(QFileDevice::ReadOwner));
    EXPECT_TRUE(permissions.testFlag(QFileDevice::WriteOwner));
}

TEST_F(SettingsStoreTest, AnExistingReadableFileBecomesPrivate) {
    preset({{"ZEL 64bit/AutoSave", u"1"_s}});
    // Makes the preset file readable by group and others, so the later check shows the store
    // removing those bits.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));
    SettingsStore store(file());
    store.writeString(u"ZEL 64bit/GMA"_s, u"Pwd"_s, u"secret"_s);
    ASSERT_TRUE(store.sync());
    // The sync that rewrites the file also clears the group and other bits.
    EXPECT_EQ(QFileInfo(path()).permissions() & kOthers, QFileDevice::Permissions());
}

// Files may grow to `bytes` while it lives: writing beyond fails as on a full disk.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored first, so a write past the limit fails with an error instead of killing
    // the test process. Only the soft limit changes; the old limit and handler are saved for the
    // destructor.
    explicit FileSizeLimit(rlim_t bytes) {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The old limit is restored before the handler, so no write can hit the limit again while the
    // default action, which ends the process, is back.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    // Filled by getrlimit and given back unchanged in the destructor.
    rlimit m_old{};
    void (*m_handler)(int);
};

// A sync that cannot write returns false and names the file in errorString. It keeps the old
// bytes, leaves no extra file, and keeps the pending change, so a later sync writes it together
// with the old values.
TEST_F(SettingsStoreTest, AFailedWriteLeavesTheOldFileAndIsReported) {
    preset({{"ZEL 64bit/LastFileName", u"/logs/a.txt"_s}, {"ZEL 64bit/AutoSave", u"1"_s}});
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());

    SettingsStore store(file());
    // 4000 characters make the new file far larger than the 16-byte limit below.
    store.writeString(u"ZEL 64bit/Cabrillo"_s, u"Contest"_s, QString(4000, u'x'));
    {
        // The limit lasts only for this block; it is lifted before the next sync.
        const FileSizeLimit limit(16);
        EXPECT_FALSE(store.sync());
    }
    // The path is compared in native separators, as the error text gives it.
    EXPECT_TRUE(store.errorString().contains(QDir::toNativeSeparators(path())))
        << store.errorString().toStdString();
    EXPECT_EQ(bytes(), before);
    // No temporary file from the failed write may stay in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"settings.conf"_s});

    // Once there is room again, the next write succeeds with everything.
    EXPECT_TRUE(store.sync()) << store.errorString().toStdString();
    // The value queued before the failure is written by the later sync.
    EXPECT_EQ(raw("ZEL 64bit/Cabrillo/Contest"), QVariant(QString(4000, u'x')));
    EXPECT_EQ(raw("ZEL 64bit/LastFileName"), QVariant(u"/logs/a.txt"_s));
}
#endif

} // namespace

// --- the lock of a killed write --------------------------------------------------------------

// A write killed halfway leaves Qt's lock file beside the settings; opening the store clears it,
// but never the lock of a program that still holds it.
TEST_F(SettingsStoreTest, OpeningClearsTheLockOfAKilledWriteOnly) {
    preset({{"ZEL 64bit/Memo/FontName", u"Consolas"_s}});
    // Qt's lock file for the settings file is named after it, with ".lock" appended.
    const QString lockName = path() + u".lock"_s;
    {
        QFile stale(lockName); // as QLockFile writes it: process id, program name, host name
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("2147483646\nzelmora\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    { const SettingsStore opened(file()); }
    EXPECT_FALSE(QFileInfo::exists(lockName));

    QLockFile held(lockName);
    // This process now holds the lock; tryLock(0) does not wait.
    ASSERT_TRUE(held.tryLock(0));
    { const SettingsStore opened(file()); }
    EXPECT_TRUE(QFileInfo::exists(lockName));
    // The stored value is still readable and unchanged after both openings.
    EXPECT_EQ(raw("ZEL 64bit/Memo/FontName").toString(), u"Consolas"_s);
}

#ifdef Q_OS_UNIX
// A write killed between creating its lock file and writing its process id into it leaves the
// lock empty. Its holder is known by the lock the file's creator takes on it, which goes with its
// process: free, the empty lock is cleared; held (a write taking its lock right now), it stays.
TEST_F(SettingsStoreTest, OpeningClearsAnEmptyLockNobodyHolds) {
    preset({{"ZEL 64bit/Memo/FontName", u"Consolas"_s}});
    const QString lockName = path() + u".lock"_s;
    // The same empty lock file, first with a live holder and then without one.
    for (const bool holderAlive : {true, false}) {
        QFile empty(lockName);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        if (holderAlive) {
            // An exclusive non-blocking flock on the empty file holds it the way a live creator
            // would.
            ASSERT_EQ(::flock(empty.handle(), LOCK_EX | LOCK_NB), 0);
        }
        { const SettingsStore opened(file()); }
        // The lock survives exactly when something holds it.
        EXPECT_EQ(QFileInfo::exists(lockName), holderAlive) << "holder alive: " << holderAlive;
        empty.close();
        // Closing releases the flock, and removing the file gives the next round a fresh start.
        QFile::remove(lockName);
    }
    // Neither round may change the stored settings.
    EXPECT_EQ(raw("ZEL 64bit/Memo/FontName").toString(), u"Consolas"_s);
}
#endif
