// Log documents in the window: opening and saving keep a file's encoding and line breaks, the
// questions before a log is replaced, auto-save, the sample logs and failed reads and writes.

#include "ScriptedPrompts.h"
#include "WindowTestData.h"
#include "WindowUnderTest.h"
#include "app/CommandSet.h"
#include "app/LogDocuments.h"
#include "app/MainWindow.h"
#include "app/QSOGrid.h"
#include "editor/LogEditor.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class LogDocumentsTest : public QObject {
    Q_OBJECT

private:
    ScriptedPrompts* prompts = nullptr;
    MainWindow* window = nullptr;
    std::unique_ptr<WindowUnderTest> fixture;
    QTemporaryDir* dir = nullptr;

    LogDocuments& docs() { return window->Documents(); }
    QString path(const char* name) { return dir->filePath(QString::fromUtf8(name)); }
    void open(const QString& file) {
        window->EditorFileName = file;
        docs().LoadLogFile(file);
    }

private Q_SLOTS:
    void init() {
        fixture = std::make_unique<WindowUnderTest>();
        window = fixture->window.get();
        prompts = &fixture->prompts;
        dir = new QTemporaryDir;
    }
    void cleanup() {
        delete dir;
        fixture.reset();
    }

    void openAndSaveKeepEncodingAndLineBreaks_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray body =
            "MYCALL WB9ZZZ\nOPERATOR WB9ZZZ\nDATE 2026-12-01\n20m CW\n1200 N0CALL @J\xC3\xB6rg\n";
        QByteArray crlf = body;
        crlf.replace("\n", "\r\n");
        QByteArray cp1252 = crlf;
        cp1252.replace("J\xC3\xB6rg", "J\xF6rg");
        QTest::newRow("UTF-8, LF") << body;
        QTest::newRow("UTF-8 with mark, CR LF") << QByteArray("\xEF\xBB\xBF") + crlf;
        QTest::newRow("Windows-1252, CR LF") << cp1252;
        QTest::newRow("no last line break") << body.chopped(1);
    }
    void openAndSaveKeepEncodingAndLineBreaks() {
        QFETCH(QByteArray, bytes);
        const QString file = path("log.txt");
        writeBytes(file, bytes);
        open(file);
        QCOMPARE(window->ZELInterface().QSOCount(), 1);
        QVERIFY(!window->Memo1().isModified());
        window->Memo1().setModified(true);
        QVERIFY(docs().SaveActionExecute());
        QCOMPARE(readBytes(file), bytes);
        QVERIFY(!window->Memo1().isModified());
        QVERIFY(!window->LogFileModified());
    }

    void loadingInsertsMissingCallLineAndTrimsSectionLines() {
        const QString file = path("nocall.txt");
        writeBytes(file, "   # Log \nOPERATOR WB9ZZZ\nDATE 2026-12-01\n20m CW\n1200 N0CALL\n");
        open(file);
        const QStringList lines = window->Memo1().lines();
        QCOMPARE(lines.at(0), QStringLiteral("mycall "));
        QCOMPARE(lines.at(1), QStringLiteral("# Log "));
        QCOMPARE(window->Memo1().caretLine(), 1);
        QVERIFY(window->Memo1().isModified());
    }

    void newAndOpenOnAModifiedLogAskFirst_data() {
        QTest::addColumn<bool>("useNew");
        QTest::newRow("new") << true;
        QTest::newRow("open") << false;
    }
    void newAndOpenOnAModifiedLogAskFirst() {
        QFETCH(bool, useNew);
        window->Memo1().setLines({QStringLiteral("MYCALL WB9ZZZ"), QStringLiteral("unsaved work")});
        window->Memo1().setModified(true);
        prompts->cancelAnswers << Prompts::Answer::Cancel;
        if (useNew)
            docs().NewActionExecute();
        else
            docs().OpenActionExecute();
        QCOMPARE(prompts->shown.value(0),
                 QStringLiteral("confirm: Editor file not saved! Save now?"));
        QCOMPARE(window->Memo1().lines().at(1), QStringLiteral("unsaved work"));
        QCOMPARE(prompts->shown.size(), 1); // no file dialog after Cancel
    }

    void yesWithoutASaveKeepsTheLog() {
        // Yes to the save question, then the file dialog is cancelled: the log must stay.
        window->Memo1().setLines({QStringLiteral("unsaved work")});
        window->Memo1().setModified(true);
        prompts->cancelAnswers << Prompts::Answer::Yes;
        prompts->saveAnswers << QString();
        QVERIFY(!docs().CanCloseLog());
        QCOMPARE(window->Memo1().lines().at(0), QStringLiteral("unsaved work"));
    }

    void openStartsInAFolderThatExists() {
        // No documents folder in this home: the dialog opens in the home folder itself.
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", dir->path().toUtf8());
        docs().OpenActionExecute(); // cancelled
        qputenv("HOME", home);
        QCOMPARE(prompts->fileRequests.size(), 1);
        QCOMPARE(prompts->fileRequests[0].folder, dir->path());
    }

    // The save dialogs open in the folder of the last log, else in the current log's, else where
    // the open dialog would: never in the program's working folder.
    void saveDialogsStartInAFolderThatExists_data() {
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<QString>("lastLogFolder"); // "logs" exists, "gone" does not
        QTest::addColumn<QString>("expected");      // a folder below the home folder, or "."
        QTest::newRow("save, first save") << false << QString() << ".";
        QTest::newRow("save, log folder") << false << "logs"
                                          << "logs";
        QTest::newRow("save, log folder gone") << false << "gone"
                                               << ".";
        QTest::newRow("save as, log folder") << true << "logs"
                                             << "logs";
        QTest::newRow("save as, log folder gone") << true << "gone"
                                                  << "named";
    }
    void saveDialogsStartInAFolderThatExists() {
        QFETCH(bool, saveAs);
        QFETCH(QString, lastLogFolder);
        QFETCH(QString, expected);
        QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("logs")));
        QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("named")));
        if (!lastLogFolder.isEmpty())
            window->LastLogFolder = dir->filePath(lastLogFolder);
        if (saveAs)
            window->EditorFileName = path("named/field-day.txt");
        window->Memo1().setLines({QStringLiteral("MYCALL WB9ZZZ")});
        // No documents folder in this home: the dialogs fall back to the home folder itself.
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", dir->path().toUtf8());
        if (saveAs)
            docs().SaveAsActionExecute(); // cancelled
        else
            docs().SaveActionExecute();
        qputenv("HOME", home);
        QCOMPARE(prompts->fileRequests.size(), 1);
        QCOMPARE(prompts->fileRequests[0].folder, QDir::cleanPath(dir->filePath(expected)));
    }

    void newLogGetsTheTemplate() {
        window->chooseLoggingType(LoggingType::WWFF, false);
        docs().NewActionExecute();
        const QStringList lines = window->Memo1().lines();
        QCOMPARE(lines.mid(0, 5),
                 (QStringList{QStringLiteral("# Header "), QStringLiteral("mycall "),
                              QStringLiteral("mygrid "), QStringLiteral("operator "),
                              QStringLiteral("mywwff ")}));
        QCOMPARE(window->windowTitle(), QStringLiteral("Zelmora - by 1X0ZZ"));
        QCOMPARE(window->statusPanel(3), QStringLiteral(" Your station call sign is required"));
        QCOMPARE(window->Memo1().caretLine(), 2);
        QVERIFY(window->LogFileModified());
        QVERIFY(!window->Memo1().isModified());
    }

    void failedSaveKeepsTheEditorModifiedAndTheFile() {
        const QString file = path("kept.txt");
        writeBytes(file, "MYCALL WB9ZZZ\n");
        window->Memo1().setLines({QStringLiteral("MYCALL WB9ZZZ"), QStringLiteral("new line")});
        window->Memo1().setModified(true);
        window->EditorFileName = path("blocker") + QStringLiteral("/log.txt");
        writeBytes(path("blocker"), "a file, not a folder");
        QVERIFY(!docs().SaveActionExecute());
        QVERIFY(window->Memo1().isModified());
        QVERIFY(prompts->shown.last().startsWith(QStringLiteral("error: ")));
        QCOMPARE(readBytes(file), QByteArray("MYCALL WB9ZZZ\n"));
    }

    void autoSaveLeavesAnUnnamedLogAlone() {
        window->Memo1().setLines({QStringLiteral("MYCALL WB9ZZZ")});
        window->Memo1().setModified(true);
        docs().AutoSaveTimerTimer();
        QVERIFY(window->Memo1().isModified());
        QVERIFY(prompts->shown.isEmpty());

        const QString file = path("auto.txt");
        window->EditorFileName = file;
        docs().AutoSaveTimerTimer();
        QVERIFY(!window->Memo1().isModified());
        QCOMPARE(readBytes(file), QByteArray("MYCALL WB9ZZZ"));
    }

    void autoSaveCommandFlipsTheTimer() {
        window->Commands().AutoSaveAction->trigger();
        QVERIFY(window->AutoSave());
        QVERIFY(window->AutoSaveTimer().isActive());
        QCOMPARE(window->AutoSaveTimer().interval(), 120000);
        window->Commands().AutoSaveAction->trigger();
        QVERIFY(!window->AutoSaveTimer().isActive());
    }

    void samplesLoadWithTheirSettings_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("panel0");
        QTest::addColumn<bool>("sotaCsvVisible");
        QTest::addColumn<QString>("title");
        QTest::newRow("DXpedition")
            << 1 << " Regular Logging" << false << "Zelmora - by 1X0ZZ - [DXpedition Log]";
        QTest::newRow("Stew Perry") << 2 << " Contest Logging" << false
                                    << "Zelmora - by 1X0ZZ - [Contest Log (Stew Perry)]";
        QTest::newRow("Roundup") << 3 << " Contest Logging" << false
                                 << "Zelmora - by 1X0ZZ - [Contest Log (ARRL RTTY Roundup)]";
        QTest::newRow("WWFF and SOTA")
            << 4 << " WWFF + SOTA Logging" << true << "Zelmora - by 1X0ZZ - [WWFF and SOTA Log]";
    }
    void samplesLoadWithTheirSettings() {
        QFETCH(int, tag);
        QFETCH(QString, panel0);
        QFETCH(bool, sotaCsvVisible);
        QFETCH(QString, title);
        window->Commands().SampleTextActions.at(tag - 1)->trigger();
        QVERIFY(window->ZELInterface().QSOCount() >= 30);
        QVERIFY(!window->ZELInterface().LogHasErrors);
        QCOMPARE(window->statusPanel(0), panel0);
        QCOMPARE(window->Commands().SaveCSVAction->isVisible(), sotaCsvVisible);
        QCOMPARE(window->windowTitle(), title);
        QVERIFY(window->EditorFileName.isEmpty());
        QVERIFY(!window->ZELInterface().RealtimeLogging);
        QVERIFY(prompts->shown.isEmpty());
    }

    void unreadableFileIsReportedAndKeepsTheEditor() {
        window->Memo1().setLines({QStringLiteral("kept")});
        window->Memo1().setModified(false);
        window->EditorFileName = path("missing.txt");
        docs().LoadLogFile(path("missing.txt"));
        QVERIFY(prompts->shown.value(0).startsWith(QStringLiteral("error: ")));
        QCOMPARE(window->Memo1().lines(), QStringList{QStringLiteral("kept")});
    }
};

QTEST_MAIN(LogDocumentsTest)
#include "tst_logdocuments.moc"
