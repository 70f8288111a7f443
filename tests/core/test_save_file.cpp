// All-or-nothing saving beyond the bytes: what it leaves in the folder, the permissions the file
// ends up with, links. (The bytes and failed writes are covered with the log text files.)

#include "QtPrinting.h"
#include "core/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

class SaveFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList folder() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    void put(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray bytesOf(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(SaveFile, LeavesOnlyTheFile) {
    saveFileAtomically(path(u"log.txt"_s), "first");
    saveFileAtomically(path(u"log.txt"_s), "second");
    EXPECT_EQ(folder(), QStringList{u"log.txt"_s});
    EXPECT_EQ(bytesOf(u"log.txt"_s), QByteArray("second"));
}

#ifdef Q_OS_UNIX
// A save killed between naming the new file and putting it in place leaves it under a name of
// its own; the next save of that file removes it once its process is gone, and touches nothing
// else: not a save still running elsewhere, not the files of other logs or of the user.
TEST_F(SaveFile, NextSaveRemovesWhatAKilledSaveLeft) {
    QProcess gone;
    gone.start(u"true"_s, {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadProcess = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    const QString running = QString::number(getppid());

    const QString stale = u".log.txt.zelmora-save-"_s + QString::number(deadProcess);
    const QStringList kept = {
        u".log.txt.zelmora-save-"_s + running,                        // its saver still runs
        u".other.txt.zelmora-save-"_s + QString::number(deadProcess), // another file's
        u".log.txt.zelmora-save-notes"_s,                             // not a process number
        u"log.txt.bak"_s,
    };
    put(u"log.txt"_s, "old");
    put(stale, "new, never put in place");
    put(stale + u".AbCdEf"_s, "half"); // where the folder cannot hold files without a name
    for (const QString& name : kept)
        put(name, "x");

    saveFileAtomically(path(u"log.txt"_s), "saved");

    QStringList expected = kept;
    expected << u"log.txt"_s;
    expected.sort();
    EXPECT_EQ(folder(), expected);
    EXPECT_EQ(bytesOf(u"log.txt"_s), QByteArray("saved"));
}

// The owner's, the group's and the others' permissions (not the ones of whoever asks).
QFileDevice::Permissions modeOf(const QString& path) {
    return QFile::permissions(path) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

TEST_F(SaveFile, PermissionsOfANewOrAReplacedFile) {
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto groupReads = ownerOnly | QFileDevice::ReadGroup;

    saveFileAtomically(path(u"private.txt"_s), "secret", ownerOnly);
    EXPECT_EQ(modeOf(path(u"private.txt"_s)), ownerOnly);

    put(u"log.txt"_s, "old");
    ASSERT_TRUE(QFile::setPermissions(path(u"log.txt"_s), groupReads));
    saveFileAtomically(path(u"log.txt"_s), "new");
    EXPECT_EQ(modeOf(path(u"log.txt"_s)), groupReads);

    saveFileAtomically(path(u"log.txt"_s), "newer", ownerOnly);
    EXPECT_EQ(modeOf(path(u"log.txt"_s)), ownerOnly);
}

TEST_F(SaveFile, ALinkStaysALinkAndItsFileIsReplaced) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"logs"_s));
    put(u"logs/log.txt"_s, "old");
    ASSERT_TRUE(QFile::link(path(u"logs/log.txt"_s), path(u"link.txt"_s)));

    saveFileAtomically(path(u"link.txt"_s), "new");

    EXPECT_TRUE(QFileInfo(path(u"link.txt"_s)).isSymLink());
    EXPECT_EQ(bytesOf(u"logs/log.txt"_s), QByteArray("new"));
    EXPECT_EQ(QDir(path(u"logs"_s)).entryList(QDir::Files | QDir::Hidden),
              QStringList{u"log.txt"_s});
}
#endif

} // namespace
