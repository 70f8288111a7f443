// A log named on the command line (as the desktop entry passes it): the window opens it in place
// of the sample offer and the last log, as File > Open would, and one that cannot be read is
// reported as File > Open reports it before the usual start goes on.

#include "ScriptedPrompts.h"
#include "WindowTestData.h"
#include "WindowUnderTest.h"
#include "app/RecoveryCopy.h"
#include "editor/LogEditor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray LastLog = "MYCALL DL1ABC\nDATE 2026-11-30\n40m SSB\n0900 F5XYZ\n";

} // namespace

class StartFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> config; // the settings folder; outlives the windows
    std::unique_ptr<QTemporaryDir> logs;
    std::unique_ptr<WindowUnderTest> fixture;

    QString logPath(const QString& name) const { return logs->filePath(name); }
    // A window started as the program starts it, with `startFile` from its command line.
    void start(const QString& startFile, bool firstUse, const QString& lastLog) {
        fixture = std::make_unique<WindowUnderTest>(
            [&](AppSettings& s) {
                s.firstUse = firstUse;
                s.lastFileName = lastLog;
            },
            MainWindow::Startup::Pending, config->path());
        fixture->window->openAtStart(startFile);
        fixture->window->show();
        QTRY_VERIFY(fixture->window->startupDone());
    }

private Q_SLOTS:
    void init() {
        config = std::make_unique<QTemporaryDir>();
        logs = std::make_unique<QTemporaryDir>();
        writeBytes(logPath(QStringLiteral("field-day.txt")), CleanLog);
        writeBytes(logPath(QStringLiteral("last.txt")), LastLog);
        QVERIFY(QDir(logs->path()).mkdir(QStringLiteral("a-folder.txt")));
    }
    void cleanup() {
        fixture.reset();
        logs.reset();
        config.reset();
    }

    void startsWithTheNamedLog_data() {
        QTest::addColumn<QString>("startFile");
        QTest::addColumn<bool>("firstUse");
        QTest::addColumn<bool>("lastLogStored");
        QTest::addColumn<QString>("openedFile"); // empty: the new-log template
        QTest::addColumn<QStringList>("shown");  // the messages and questions, in order

        const QString sampleQuestion = QStringLiteral("confirm: Load sample log file?");
        QTest::newRow("readable, first start: no sample offer")
            << "field-day.txt" << true << false << "field-day.txt" << QStringList();
        QTest::newRow("readable, instead of the last log")
            << "field-day.txt" << false << true << "field-day.txt" << QStringList();
        QTest::newRow("missing, first start: reported, then the sample offer")
            << "missing.txt" << true << false << "" << QStringList{u"error"_s, sampleQuestion};
        QTest::newRow("missing: reported, then the last log")
            << "missing.txt" << false << true << "last.txt" << QStringList{u"error"_s};
        QTest::newRow("a folder: reported, then a new log")
            << "a-folder.txt" << false << false << "" << QStringList{u"error"_s};
    }
    void startsWithTheNamedLog() {
        QFETCH(QString, startFile);
        QFETCH(bool, firstUse);
        QFETCH(bool, lastLogStored);
        QFETCH(QString, openedFile);
        QFETCH(QStringList, shown);

        const QString lastLog = lastLogStored ? logPath(QStringLiteral("last.txt")) : QString();
        start(logPath(startFile), firstUse, lastLog);

        const QStringList prompts = fixture->prompts.shown;
        QCOMPARE(prompts.size(), shown.size());
        for (qsizetype i = 0; i < shown.size(); ++i)
            QVERIFY2(prompts[i].startsWith(shown[i]), qPrintable(prompts[i]));
        const QString expectedFile = openedFile.isEmpty() ? QString() : logPath(openedFile);
        QCOMPARE(fixture->document().fileName(), expectedFile);
        if (expectedFile.isEmpty())
            return;
        QVERIFY(fixture->window->windowTitle().contains(expectedFile));
        // The file's QSO lines are in the editor (loading may complete the header above them).
        const QStringList fileLines = QString::fromLatin1(readBytes(expectedFile)).split(u'\n');
        const QStringList editorLines = fixture->editor().lines();
        QCOMPARE(editorLines.first(), fileLines.first());
        QCOMPARE(editorLines.mid(editorLines.size() - 3, 2),
                 fileLines.mid(fileLines.size() - 3, 2));
    }

    // The same words as the Open command's for the same file.
    void unreadableFileIsReportedAsOpenReportsIt() {
        const QString missing = logPath(QStringLiteral("missing.txt"));
        start(missing, false, QString());
        const QString atStart = fixture->prompts.shown.value(0);
        QVERIFY(atStart.startsWith(u"error: "_s));

        fixture->prompts.shown.clear();
        fixture->prompts.openAnswers << missing;
        fixture->documents().open();
        QCOMPARE(fixture->prompts.shown.value(1), atStart); // after the "open: ..." dialog
    }

    // Text a crashed program left is offered first; the named log replaces it only with the
    // operator's word, as Open asks about unsaved text.
    void restoredTextIsNotDroppedForTheNamedLog() {
        {
            RecoveryCopy copy(config->path(), [] {
                return std::optional<RecoveryCopy::Text>(RecoveryCopy::Text{
                    QString(), logtext::Format(), {u"MYCALL WB9ZZZ"_s, u"unsaved"_s}});
            });
            copy.writeNow();
        }
        fixture = std::make_unique<WindowUnderTest>(nullptr, MainWindow::Startup::Pending,
                                                    config->path());
        fixture->prompts.confirmAnswers << true;                   // restore the text
        fixture->prompts.cancelAnswers << Prompts::Answer::Cancel; // keep it rather than open
        fixture->window->openAtStart(logPath(QStringLiteral("field-day.txt")));
        fixture->window->show();
        QTRY_VERIFY(fixture->window->startupDone());
        QCOMPARE(fixture->editor().lines(), (QStringList{u"MYCALL WB9ZZZ"_s, u"unsaved"_s}));
        QVERIFY(fixture->editor().isModified());
        QVERIFY(fixture->document().fileName().isEmpty());
    }
};

QTEST_MAIN(StartFileTest)
#include "tst_start_file.moc"
