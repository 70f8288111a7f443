// Saving survives being killed: a child program saves a large log, the ADIF file of a large log
// or the settings over and over, and is killed with SIGKILL at random moments of a save, from
// before it opens the file to after it has put the new one in place. After every kill the file
// holds one whole version, byte for byte, and the folder holds nothing the next save (for the
// settings' lock: the next start) does not clear. The seed of the moments is printed;
// ZELMORA_KILL_SEED=<seed> repeats a run.

#include "app/SettingsStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <random>

namespace {

constexpr int Kills = 50;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

std::uint64_t seedOfThisRun() {
    bool given = false;
    const std::uint64_t seed = qEnvironmentVariable("ZELMORA_KILL_SEED").toULongLong(&given);
    return given ? seed : std::random_device()();
}

} // namespace

class KillDuringSaveTest : public QObject {
    Q_OBJECT

    QString m_kind;
    QString m_size;

    // Runs the child to its end: it saves `version` once into `folder`.
    void saveOnce(const QString& folder, int version) {
        QProcess child;
        child.start(QStringLiteral(ZELMORA_SAVING_CHILD),
                    {m_kind, folder, m_size, QStringLiteral("once"), QString::number(version)});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardError(), QByteArray());
    }

    // Waits for the child's report of a finished save.
    static bool waitForSave(QProcess& child) {
        while (!child.canReadLine()) {
            if (!child.waitForReadyRead(60000))
                return false;
        }
        return child.readLine().startsWith("saved ");
    }

private Q_SLOTS:
    void killedWhileSaving_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("leftForNextStart"); // what opening the store clears
        QTest::newRow("log") << QStringLiteral("log") << QStringLiteral("log.txt") << 160000
                             << QString();
        QTest::newRow("adif") << QStringLiteral("adif") << QStringLiteral("log.adi") << 10000
                              << QString();
        QTest::newRow("settings") << QStringLiteral("settings") << QStringLiteral("1X0ZZ.conf")
                                  << 300000 << QStringLiteral("1X0ZZ.conf.lock");
    }
    void killedWhileSaving() {
        QFETCH(QString, kind);
        QFETCH(QString, fileName);
        QFETCH(int, size);
        QFETCH(QString, leftForNextStart);
        m_kind = kind;
        m_size = QString::number(size);

        // The two versions as a save that runs to its end leaves them (version 0 after 1).
        QTemporaryDir reference;
        QVERIFY(reference.isValid());
        saveOnce(reference.path(), 0);
        saveOnce(reference.path(), 1);
        const QByteArray version1 = bytesOf(reference.filePath(fileName));
        saveOnce(reference.path(), 0);
        const QByteArray version0 = bytesOf(reference.filePath(fileName));
        QVERIFY(version0 != version1);
        QVERIFY(version0.size() != version1.size());

        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString target = work.filePath(fileName);
        saveOnce(work.path(), 0);
        QCOMPARE(entriesOf(work.path()), QStringList{fileName});

        const std::uint64_t seed = seedOfThisRun();
        qInfo("%s: seed %llu", qPrintable(kind), static_cast<unsigned long long>(seed));
        std::mt19937_64 random(seed);
        std::uniform_real_distribution<double> phase(0.0, 1.25);
        const QString ourIntermediate = u'.' + fileName + QStringLiteral(".zelmora-save-");
        int found[2] = {0, 0};
        int intermediates = 0;
        int locks = 0;
        int locksCleared = 0;

        for (int kill = 1; kill <= Kills; ++kill) {
            QProcess child;
            child.start(QStringLiteral(ZELMORA_SAVING_CHILD),
                        {kind, work.path(), m_size, QStringLiteral("loop")});
            QVERIFY(child.waitForStarted());
            // The time of one save, measured between the ends of the first two; the kill falls
            // at a random point of the third, or just after it.
            QVERIFY(waitForSave(child));
            QElapsedTimer clock;
            clock.start();
            QVERIFY(waitForSave(child));
            const qint64 saveMicroseconds = clock.nsecsElapsed() / 1000;
            // This pause only picks the moment of the kill; nothing waits on it, and every check
            // below must hold wherever in the save the kill falls.
            QThread::usleep(static_cast<unsigned long>(phase(random) * saveMicroseconds));
            QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
            QVERIFY(child.waitForFinished());
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);

            const QByteArray onDisk = bytesOf(target);
            const QByteArray context =
                QStringLiteral("%1, kill %2 of seed %3: ").arg(kind).arg(kill).arg(seed).toUtf8();
            QVERIFY2(onDisk == version0 || onDisk == version1,
                     context + "the file is neither version, " + QByteArray::number(onDisk.size()) +
                         " bytes");
            ++found[onDisk == version1 ? 1 : 0];
            for (const QString& entry : entriesOf(work.path())) {
                if (entry == fileName)
                    continue;
                if (entry.startsWith(ourIntermediate))
                    ++intermediates; // the next save's to clear
                else if (!leftForNextStart.isEmpty() && entry == leftForNextStart)
                    ++locks;
                else
                    QFAIL(context + "left behind: " + entry.toUtf8());
            }
            if (!leftForNextStart.isEmpty() && locks > locksCleared) {
                // The next start opens the store: the killed write's lock goes.
                QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, work.path());
                { const SettingsStore nextStart; }
                QVERIFY2(!entriesOf(work.path()).contains(leftForNextStart),
                         context + "the next start left the settings lock");
                locksCleared = locks;
            }
        }
        qInfo("%s: %d kills; the file held version 0 after %d and version 1 after %d; left "
              "behind: a save's intermediate %d times, the settings lock %d times (cleared by the "
              "next start)",
              qPrintable(kind), Kills, found[0], found[1], intermediates, locks);

        // The next save clears whatever a killed one left, the stale lock included.
        saveOnce(work.path(), 0);
        QCOMPARE(entriesOf(work.path()), QStringList{fileName});
        QCOMPARE(bytesOf(target), version0);
    }
};

QTEST_GUILESS_MAIN(KillDuringSaveTest)
#include "tst_kill_during_save.moc"
