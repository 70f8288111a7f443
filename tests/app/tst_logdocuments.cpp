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

class LogDocumentsTest : public QObject {
    Q_OBJECT

private:
    // Points into the fixture, so it is set again whenever the fixture is rebuilt.
    ScriptedPrompts* prompts = nullptr;
    MainWindow* window = nullptr;
    std::unique_ptr<WindowUnderTest> fixture;
    // Created in init and deleted in cleanup, so each run writes its files into a fresh empty
    // folder.
    QTemporaryDir* dir = nullptr;

    LogDocuments& docs() { return fixture->documents(); }
    QString path(const char* name) { return dir->filePath(QString::fromUtf8(name)); }
    // Names the document first, then has LogDocuments load the file's text into the editor.
    void open(const QString& file) {
        fixture->document().setFileName(file);
        docs().loadLogFile(file);
    }

private Q_SLOTS:
    void init() {
        fixture = std::make_unique<WindowUnderTest>();
        window = fixture->window.get();
        prompts = &fixture->prompts;
        dir = new QTemporaryDir;
    }
    // The folder and its files go before the window is destroyed.
    void cleanup() {
        delete dir;
        fixture.reset();
    }

    // Four byte forms of one log; the test passes only if a save writes back exactly the bytes
    // that were read.
    void openAndSaveKeepEncodingAndLineBreaks_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The last line holds a non-ASCII character, so the encoding shows in the saved bytes.
        const QByteArray body =
            "MYCALL WB9ZZZ\nOPERATOR WB9ZZZ\nDATE 2026-12-01\n20m CW\n1200 N0CALL @J\xC3\xB6rg\n";
        QByteArray crlf = body;
        crlf.replace("\n", "\r\n");
        QByteArray cp1252 = crlf;
        // The same text in Windows-1252, where that character takes one byte instead of two.
        cp1252.replace("J\xC3\xB6rg", "J\xF6rg");
        QTest::newRow("UTF-8, LF") << body;
        // Prefixes the UTF-8 byte order mark, which a save has to keep.
        QTest::newRow("UTF-8 with mark, CR LF") << QByteArray("\xEF\xBB\xBF") + crlf;
        QTest::newRow("Windows-1252, CR LF") << cp1252;
        // chopped(1) drops the final line break, which a save must not add back.
        QTest::newRow("no last line break") << body.chopped(1);
    }
    void openAndSaveKeepEncodingAndLineBreaks() {
        QFETCH(QByteArray, bytes);
        const QString file = path("log.txt");
        writeBytes(file, bytes);
        open(file);
        // One QSO shows the file was read as a log, whatever its encoding or line breaks.
        QCOMPARE(fixture->interpreter.qsoCount(), 1);
        QVERIFY(!fixture->editor().isModified());
        // Marks the editor modified; a successful save clears both this flag and the ADIF
        // out-of-date flag.
        fixture->editor().setModified(true);
        QVERIFY(docs().save());
        QCOMPARE(readBytes(file), bytes);
        QVERIFY(!fixture->editor().isModified());
        QVERIFY(!fixture->document().isADIFOutOfDate());
    }

    void loadingInsertsMissingCallLineAndTrimsSectionLines() {
        const QString file = path("nocall.txt");
        writeBytes(file, "   # Log \nOPERATOR WB9ZZZ\nDATE 2026-12-01\n20m CW\n1200 N0CALL\n");
        open(file);
        const QStringList lines = fixture->editor().lines();
        // The missing call line is put first as "mycall "; the next line loses its leading spaces
        // but keeps its trailing one.
        QCOMPARE(lines.at(0), QStringLiteral("mycall "));
        QCOMPARE(lines.at(1), QStringLiteral("# Log "));
        QCOMPARE(fixture->editor().caretLine(), 1);
        // The inserted line makes the editor text differ from the file, so the editor counts as
        // modified.
        QVERIFY(fixture->editor().isModified());
    }

    void newAndOpenOnAModifiedLogAskFirst_data() {
        QTest::addColumn<bool>("useNew");
        QTest::newRow("new") << true;
        QTest::newRow("open") << false;
    }
    void newAndOpenOnAModifiedLogAskFirst() {
        QFETCH(bool, useNew);
        fixture->editor().setLines(
            {QStringLiteral("MYCALL WB9ZZZ"), QStringLiteral("unsaved work")});
        fixture->editor().setModified(true);
        // Cancel to the save question must stop both New and Open before they touch the editor.
        prompts->cancelAnswers << Prompts::Answer::Cancel;
        if (useNew)
            docs().newLog();
        else
            docs().open();
        QCOMPARE(prompts->shown.value(0),
                 QStringLiteral("confirm: Editor file not saved! Save now?"));
        QCOMPARE(fixture->editor().lines().at(1), QStringLiteral("unsaved work"));
        // A single recorded prompt, the save question, shows that no file dialog followed.
        QCOMPARE(prompts->shown.size(), 1); // no file dialog after Cancel
    }

    void yesWithoutASaveKeepsTheLog() {
        // Yes to the save question, then the file dialog is cancelled: the log must stay.
        fixture->editor().setLines({QStringLiteral("unsaved work")});
        fixture->editor().setModified(true);
        prompts->cancelAnswers << Prompts::Answer::Yes;
        prompts->saveAnswers << QString();
        // The log can't close when the user agreed to save but gave no file name in the dialog.
        QVERIFY(!docs().canCloseLog());
        QCOMPARE(fixture->editor().lines().at(0), QStringLiteral("unsaved work"));
    }

    void openStartsInAFolderThatExists() {
        // No documents folder in this home: the dialog opens in the home folder itself.
        const QByteArray home = qgetenv("HOME");
        // HOME points at the empty temporary folder for the call only and is restored before the
        // checks, so a failing check leaves later tests with the real HOME.
        qputenv("HOME", dir->path().toUtf8());
        docs().open(); // cancelled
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
        // "." resolves to the home folder itself: a log that was never saved has no folder of its
        // own to offer.
        QTest::newRow("save, first save") << false << QString() << ".";
        QTest::newRow("save, log folder") << false << "logs"
                                          << "logs";
        QTest::newRow("save, log folder gone") << false << "gone"
                                               << ".";
        QTest::newRow("save as, log folder") << true << "logs"
                                             << "logs";
        // With the last log's folder gone, Save As falls back to the current log's folder,
        // "named", the folder of field-day.txt.
        QTest::newRow("save as, log folder gone") << true << "gone"
                                                  << "named";
    }
    void saveDialogsStartInAFolderThatExists() {
        QFETCH(bool, saveAs);
        QFETCH(QString, lastLogFolder);
        QFETCH(QString, expected);
        QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("logs")));
        QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("named")));
        if (!lastLogFolder.isEmpty()) {
            // Settings are fixed when the fixture is built, so a new window is made with
            // lastLogFolder set; window and prompts are taken again because the old ones went with
            // the old fixture.
            fixture.reset();
            const QString folder = dir->filePath(lastLogFolder);
            fixture = std::make_unique<WindowUnderTest>(
                [&](AppSettings& s) { s.lastLogFolder = folder; });
            window = fixture->window.get();
            prompts = &fixture->prompts;
        }
        if (saveAs)
            fixture->document().setFileName(path("named/field-day.txt"));
        fixture->editor().setLines({QStringLiteral("MYCALL WB9ZZZ")});
        // No documents folder in this home: the dialogs fall back to the home folder itself.
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", dir->path().toUtf8());
        if (saveAs)
            docs().saveAs(); // cancelled
        else
            docs().save();
        qputenv("HOME", home);
        QCOMPARE(prompts->fileRequests.size(), 1);
        // cleanPath turns the "." row into the temporary folder itself and leaves the others as
        // subfolders.
        QCOMPARE(prompts->fileRequests[0].folder, QDir::cleanPath(dir->filePath(expected)));
    }

    void newLogGetsTheTemplate() {
        // The WWFF choice decides the template: a WWFF reference line follows the call, grid and
        // operator lines.
        window->chooseLoggingType(LoggingType::WWFF, false);
        docs().newLog();
        const QStringList lines = fixture->editor().lines();
        QCOMPARE(lines.mid(0, 5),
                 (QStringList{QStringLiteral("# Header "), QStringLiteral("mycall "),
                              QStringLiteral("mygrid "), QStringLiteral("operator "),
                              QStringLiteral("mywwff ")}));
        QCOMPARE(window->windowTitle(), QStringLiteral("Zelmora - by 1X0ZZ"));
        QCOMPARE(fixture->statusPanel(3), QStringLiteral(" Your station call sign is required"));
        QCOMPARE(fixture->editor().caretLine(), 2);
        // A new log needs a fresh ADIF export but is not modified until the operator types.
        QVERIFY(fixture->document().isADIFOutOfDate());
        QVERIFY(!fixture->editor().isModified());
    }

    void failedSaveKeepsTheEditorModifiedAndTheFile() {
        const QString file = path("kept.txt");
        writeBytes(file, "MYCALL WB9ZZZ\n");
        fixture->editor().setLines({QStringLiteral("MYCALL WB9ZZZ"), QStringLiteral("new line")});
        fixture->editor().setModified(true);
        // "blocker" becomes an ordinary file in the next line, so no folder can be made for this
        // path and the write fails.
        fixture->document().setFileName(path("blocker") + QStringLiteral("/log.txt"));
        writeBytes(path("blocker"), "a file, not a folder");
        QVERIFY(!docs().save());
        QVERIFY(fixture->editor().isModified());
        QVERIFY(prompts->shown.last().startsWith(QStringLiteral("error: ")));
        // kept.txt, written before the failed save, still holds its original bytes.
        QCOMPARE(readBytes(file), QByteArray("MYCALL WB9ZZZ\n"));
    }

    void autoSaveLeavesAnUnnamedLogAlone() {
        fixture->editor().setLines({QStringLiteral("MYCALL WB9ZZZ")});
        fixture->editor().setModified(true);
        // The log has no file name yet, so auto-save must write nothing and ask nothing.
        docs().onAutoSaveTimeout();
        QVERIFY(fixture->editor().isModified());
        QVERIFY(prompts->shown.isEmpty());

        const QString file = path("auto.txt");
        fixture->document().setFileName(file);
        docs().onAutoSaveTimeout();
        QVERIFY(!fixture->editor().isModified());
        // A one-line log is saved with no line break after it.
        QCOMPARE(readBytes(file), QByteArray("MYCALL WB9ZZZ"));
    }

    void autoSaveCommandFlipsTheTimer() {
        // Each trigger toggles auto-save; when on, the timer fires every 120000 ms, two minutes.
        fixture->commands().autoSaveAction->trigger();
        QVERIFY(fixture->document().autoSave());
        QVERIFY(fixture->autoSaveTimer().isActive());
        QCOMPARE(fixture->autoSaveTimer().interval(), 120000);
        fixture->commands().autoSaveAction->trigger();
        QVERIFY(!fixture->autoSaveTimer().isActive());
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
        // Data tags count from 1, the action list from 0.
        fixture->commands().sampleTextActions.at(tag - 1)->trigger();
        // Each sample holds at least 30 QSOs, no errors and no file name, so any later save has to
        // ask where to write.
        QVERIFY(fixture->interpreter.qsoCount() >= 30);
        QVERIFY(!fixture->interpreter.logHasErrors);
        QCOMPARE(fixture->statusPanel(0), panel0);
        // Only the WWFF and SOTA sample shows the CSV export command.
        QCOMPARE(fixture->commands().saveCSVAction->isVisible(), sotaCsvVisible);
        QCOMPARE(window->windowTitle(), title);
        QVERIFY(fixture->document().fileName().isEmpty());
        QVERIFY(!fixture->interpreter.realtimeLogging);
        QVERIFY(prompts->shown.isEmpty());
    }

    void unreadableFileIsReportedAndKeepsTheEditor() {
        fixture->editor().setLines({QStringLiteral("kept")});
        fixture->editor().setModified(false);
        fixture->document().setFileName(path("missing.txt"));
        // The file does not exist: the read reports an error and the editor keeps its lines.
        docs().loadLogFile(path("missing.txt"));
        QVERIFY(prompts->shown.value(0).startsWith(QStringLiteral("error: ")));
        QCOMPARE(fixture->editor().lines(), QStringList{QStringLiteral("kept")});
    }

    // The open log stays the document's file: saving and auto-save go on writing it, not the
    // file that could not be read.
    void openingAFileThatCannotBeReadKeepsTheOpenLogsFile() {
        const QString kept = path("kept.txt");
        writeBytes(kept, "MYCALL WB9ZZZ\nDATE 2026-12-01\n20m CW\n1200 N0CALL\n");
        open(kept);
        // Answers No to the save question that comes before Open replaces the log, then the open
        // dialog returns a file that does not exist.
        prompts->cancelAnswers << Prompts::Answer::No; // the completed header: not saved
        prompts->openAnswers << path("missing.txt");
        docs().open();
        QVERIFY2(prompts->shown.last().startsWith(QStringLiteral("error: ")),
                 qPrintable(prompts->shown.join(u'|')));
        // Both the file name and the window title still name the log that stayed open.
        QCOMPARE(fixture->document().fileName(), kept);
        QVERIFY(window->windowTitle().contains(kept));
    }
};

QTEST_MAIN(LogDocumentsTest)
#include "tst_logdocuments.moc"
