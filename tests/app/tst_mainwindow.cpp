// The main window driven as an operator would: commands, the interpreter's results in the
// status bar and the grid, and the enabling rules.

#include "ScriptedPrompts.h"
#include "WindowTestData.h"
#include "WindowUnderTest.h"
#include "app/CommandSet.h"
#include "app/MainWindow.h"
#include "app/QSOGrid.h"
#include "editor/DateFolding.h"
#include "editor/LogEditor.h"
#include "editor/LogLexer.h"

#include <QAction>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Qt Test case that drives the main window the way an operator would. Each test function gets a
// fresh WindowUnderTest from init and loses it in cleanup, so no test sees another's window. The
// raw pointers below point into that fixture and must be set again whenever the fixture is
// replaced.
class MainFormTest : public QObject {
    Q_OBJECT

private:
    // Points into the fixture's scripted prompts. The tests read the messages the window showed
    // from its shown list, and give answers through saveAnswers.
    ScriptedPrompts* prompts = nullptr;
    // Not owned. It is taken from fixture->window, so it is valid only while that fixture lives.
    MainWindow* window = nullptr;
    // Owns the window, the interpreter, the prompts and the settings the window works with.
    // Assigning a new fixture destroys the old one first.
    std::unique_ptr<WindowUnderTest> fixture;

    // Splits on '\n' only, so a trailing newline leaves an empty last line in the editor. The
    // interpreter is not run here; tests that need its results call updateLog themselves.
    void setLog(const char* text) {
        fixture->editor().setLines(QString::fromUtf8(text).split(u'\n'));
    }

private Q_SLOTS:
    // Runs before every test function. It builds the default fixture, with no settings changed,
    // which firstStartWithAnEmptyStore relies on.
    void init() {
        fixture = std::make_unique<WindowUnderTest>();
        window = fixture->window.get();
        prompts = &fixture->prompts;
    }
    // Runs after every test function and destroys the fixture and everything it owns.
    void cleanup() { fixture.reset(); }

    // Typing a call on an empty line in real-time mode and pressing Return should stamp the line
    // with a time (1507 here). It should also run the interpreter, fill the grid with one row and
    // write the singular " 1 QSO" into status panel 3.
    void typicalRealTimePath() {
        window->chooseLoggingMode(true);
        setLog("MYCALL WB9ZZZ\nDATE 2026-12-12\n20m SSB\n");
        window->updateLog(); // as after loading: the header is known
        fixture->editor().moveCaretToLineEnd(4);
        QTest::keyClicks(&fixture->editor(), QStringLiteral("1X0ZZ 59"));
        QTest::keyClick(&fixture->editor(), Qt::Key_Return);
        const QStringList lines = fixture->editor().lines();
        QCOMPARE(lines.at(3), QStringLiteral("1507 1X0ZZ 59"));
        QCOMPARE(fixture->interpreter.qsoCount(), 1);
        QCOMPARE(fixture->grid().model()->rowCount(), 1);
        QCOMPARE(fixture->statusPanel(3), QStringLiteral(" 1 QSO"));
        QCOMPARE(fixture->statusPanel(1), QStringLiteral(" Real-Time Mode"));
    }

    // Three logs set the rules. A log with errors disables both exports and enables the error
    // filter. A log without errors, or one whose header only lacks MYCALL, keeps the exports
    // enabled and the filter disabled. Panel 3 shows the count, the error notice or the header
    // notice.
    void enablingRulesFollowTheLog_data() {
        QTest::addColumn<QString>("log");
        QTest::addColumn<bool>("exportsEnabled");
        QTest::addColumn<bool>("filterEnabled");
        QTest::addColumn<QString>("panel3");
        QTest::newRow("clean") << QString::fromUtf8(CleanLog) << true << false
                               << QStringLiteral(" 2 QSOs");
        QTest::newRow("invalid call")
            << QStringLiteral("MYCALL WB9ZZZ\nDATE 2026-12-01\n20m CW\n1200 Q1ABC\n1201 N0CALL")
            << false << true << QStringLiteral(" Log has errors!");
        QTest::newRow("no own call")
            << QStringLiteral("DATE 2026-12-01\n20m CW\n1200 N0CALL") << true << false
            << QStringLiteral(" Your header lines are not complete or not valid!");
    }
    // The upload and Save As commands are checked outside the data rows because none of these logs
    // makes them enabled.
    void enablingRulesFollowTheLog() {
        QFETCH(QString, log);
        QFETCH(bool, exportsEnabled);
        QFETCH(bool, filterEnabled);
        QFETCH(QString, panel3);
        fixture->editor().setLines(log.split(u'\n'));
        window->updateLog();
        CommandSet& c = fixture->commands();
        QCOMPARE(c.saveADIFAction->isEnabled(), exportsEnabled);
        QCOMPARE(c.saveCabrilloAction->isEnabled(), exportsEnabled);
        QCOMPARE(c.filterAction->isEnabled(), filterEnabled);
        QVERIFY(!c.eQSLUploadAction->isEnabled()); // no ADIF file chosen yet
        QVERIFY(!c.lotwUploadAction->isEnabled());
        QVERIFY(!c.saveAsAction->isEnabled()); // never saved
        QCOMPARE(fixture->statusPanel(3), panel3);
    }

    // A logging-type command changes, in one step, the panel 0 text, whether the consecutive-STX
    // command is enabled, whether CSV export shows, and which grid columns show. It also reruns
    // the interpreter, since qsoCount is 2 without any updateLog call. Columns 9, 16 and 18 are
    // STX, My WWFF Ref and My SOTA Ref in the grid's header order.
    void loggingTypeCommandsSetPanelColumnsAndCommands() {
        setLog(CleanLog);
        CommandSet& c = fixture->commands();
        c.loggingContestAction->trigger();
        QCOMPARE(fixture->statusPanel(0), QStringLiteral(" Contest Logging"));
        QVERIFY(c.loggingConsecutiveSTXAction->isEnabled());
        QVERIFY(!c.saveCSVAction->isVisible());
        QVERIFY(!fixture->grid().isColumnHidden(9));  // STX
        QCOMPARE(fixture->interpreter.qsoCount(), 2); // the change ran the interpreter

        c.loggingWWFFSOTAAction->trigger();
        QCOMPARE(fixture->statusPanel(0), QStringLiteral(" WWFF + SOTA Logging"));
        QVERIFY(!c.loggingConsecutiveSTXAction->isEnabled());
        QVERIFY(c.saveCSVAction->isVisible());
        QVERIFY(fixture->grid().isColumnHidden(9));
        QVERIFY(!fixture->grid().isColumnHidden(18)); // My SOTA Ref
        QVERIFY(fixture->grid().isColumnHidden(16));  // My WWFF Ref
    }

    // The fixture made by init is replaced by one whose startup is still pending. While startup is
    // pending, a logging-type command updates only the panel, and the interpreter keeps zero QSOs.
    void loggingTypeBeforeStartUpDoesNotRunTheInterpreter() {
        fixture = std::make_unique<WindowUnderTest>(nullptr, MainWindow::Startup::Pending);
        window = fixture->window.get();
        QVERIFY(!window->startupDone());
        setLog(CleanLog);
        fixture->commands().loggingContestAction->trigger();
        QCOMPARE(fixture->interpreter.qsoCount(), 0);
        QCOMPARE(fixture->statusPanel(0), QStringLiteral(" Contest Logging"));
    }

    // The second trigger of an already checked real-time command must leave it checked rather than
    // toggle it. Interpolation is enabled only in off-line mode.
    void realTimeModeDisablesInterpolation() {
        CommandSet& c = fixture->commands();
        c.modeRealtimeAction->trigger();
        c.modeRealtimeAction->trigger(); // already checked: stays so
        QVERIFY(fixture->interpreter.realtimeLogging);
        QVERIFY(c.modeRealtimeAction->isChecked());
        QVERIFY(!c.interpolateAction->isEnabled());
        QCOMPARE(fixture->statusPanel(1), QStringLiteral(" Real-Time Mode"));
        c.modeOfflineAction->trigger();
        QVERIFY(c.interpolateAction->isEnabled());
        QCOMPARE(fixture->statusPanel(1), QStringLiteral(" Off-Line Mode"));
    }

    void dateWithoutStartTimeWarnsAndMovesTheCaret() {
        setLog("MYCALL WB9ZZZ\nDATE 2026-12-01\n20m CW\n1200 N0CALL\nDATE 2026-12-02\nDL1ABC\n");
        window->updateLog();
        QVERIFY(prompts->shown.contains(
            QStringLiteral("warning: Log check: each new QSO date requires a start time")));
        QCOMPARE(fixture->editor().caretLine(), 6);
    }

    // A header and a braced comment give the interpreter no QSO. The result is one warning prompt
    // and the same text in panel 3.
    void emptyResultWarnsNoValidQSOs() {
        setLog("MYCALL WB9ZZZ\n{ nothing yet }");
        window->updateLog();
        QVERIFY(prompts->shown.contains(QStringLiteral("warning: No valid QSOs!")));
        QCOMPARE(fixture->statusPanel(3), QStringLiteral(" No valid QSOs!"));
    }

    // The signal is emitted as the grid emits it, with an editor line and a call. The window is
    // expected to move the caret to that line, select the call there, and hand the call to the QRZ
    // lookup: the command is enabled and its tooltip is the caption followed by the call.
    void gridRowClickSelectsTheCallInTheEditor() {
        setLog(CleanLog);
        window->updateLog();
        Q_EMIT fixture->grid().qsoClicked(5, QStringLiteral("DL1ABC"));
        QCOMPARE(fixture->editor().caretLine(), 5);
        QCOMPARE(fixture->editor().selectedText(), QStringLiteral("DL1ABC"));
        QCOMPARE(fixture->interpreter.qrzLookupCallsign(), QStringLiteral("DL1ABC"));
        QVERIFY(fixture->commands().qrzLookupAction->isEnabled());
        QCOMPARE(fixture->commands().qrzLookupAction->toolTip(),
                 CommandSet::qrzLookupCaption() + QStringLiteral(" DL1ABC"));
    }

    // Q1ABC gives the log an error, so the filter command is enabled. Triggering it checks it and
    // turns the grid filter on. The next interpreter run unchecks it, because the grid drops its
    // filter on a rebuild.
    void filterCommandShowsOnlyFlaggedRows() {
        setLog("MYCALL WB9ZZZ\nDATE 2026-12-01\n20m CW\n1200 Q1ABC\n1201 N0CALL\n1202 DL1ABC");
        window->updateLog();
        QAction* filter = fixture->commands().filterAction;
        QVERIFY(filter->isEnabled());
        filter->trigger();
        QVERIFY(filter->isChecked());
        QCOMPARE(fixture->grid().filterOn(), true);
        window->updateLog(); // a new run clears the filter
        QVERIFY(!filter->isChecked());
        QCOMPARE(fixture->grid().filterOn(), false);
    }

    // The title shows the full path while the grid is shown and only the file name while it is
    // hidden. A " *" is added inside the brackets when the editor is modified.
    void titleFollowsNameModificationAndPanel() {
        fixture->document().setFileName(QStringLiteral("/logs/field-day.txt"));
        fixture->editor().setModified(false);
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("Zelmora - by 1X0ZZ - [/logs/field-day.txt]"));
        fixture->editor().setModified(true);
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("Zelmora - by 1X0ZZ - [/logs/field-day.txt *]"));
        fixture->commands().showLogPanelAction->trigger(); // hide the grid
        QCOMPARE(window->windowTitle(), QStringLiteral("Zelmora - by 1X0ZZ - [field-day.txt *]"));
        // A log with a file name can be saved under another one once the commands are checked,
        // as on every activation of the window.
        window->checkActions();
        QVERIFY(fixture->commands().saveAsAction->isEnabled());
    }

    // Every operator setting changed by the first window must come back in a second MainWindow
    // built afterwards on its own interpreter. These include the logging type, STX numbering,
    // mode, immediate update, auto-save, panel, modifications, colours, font, file name, the
    // first-use flag and the Cabrillo address.
    void aRestartBringsBackWhatTheOperatorSet() {
        fixture.reset();
        // firstUse is false from the start, so the restored window is checked against settings
        // that are not first-use defaults.
        fixture = std::make_unique<WindowUnderTest>([](AppSettings& s) { s.firstUse = false; });
        window = fixture->window.get();
        prompts = &fixture->prompts;
        CommandSet& c = fixture->commands();
        c.loggingContestAction->trigger();
        c.loggingConsecutiveSTXAction->trigger();
        c.modeRealtimeAction->trigger();
        // Each of these actions is checkable, and one trigger flips it from its default; the
        // trailing notes give the state that results.
        c.immediateLogUpdateAction->trigger(); // off
        c.autoSaveAction->trigger();           // on
        c.showLogPanelAction->trigger();       // hidden
        c.showModificationsAction->trigger();  // on
        fixture->lexer().highlighter().callAttribute().foreground = QColor(200, 10, 20);
        fixture->lexer().setEditorFont(QFont(QStringLiteral("Courier New"), 13));
        fixture->document().setFileName(QStringLiteral("/logs/last.txt"));
        // The Cabrillo header is kept as the operator left it in the Cabrillo dialog.
        QTemporaryDir cabrilloFolder;
        // The save prompt answers with a path inside a temporary folder, so the Cabrillo file is
        // written there. The folder is removed when cabrilloFolder goes out of scope at the end of
        // the test.
        prompts->saveAnswers = {cabrilloFolder.filePath(QStringLiteral("contest.LOG"))};
        // Replaces the running of the export dialog. The hook edits the address memo and presses
        // the Cabrillo button before returning Rejected. The test then expects the address to be
        // kept even though the dialog was not accepted.
        fixture->exports().runDialog = [](QDialog& dialog) {
            dialog.findChild<QPlainTextEdit*>(QStringLiteral("AddressMemo"))
                ->setPlainText(QStringLiteral("Main St 1\nSpringfield"));
            dialog.findChild<QPushButton*>(QStringLiteral("CabrilloButton"))->click();
            return int(QDialog::Rejected);
        };
        fixture->exports().saveExport(ExportFormatId::Cabrillo);
        // close() returns true only when the window accepts the close; the checks below read the
        // settings this first window leaves behind.
        QVERIFY(window->close());

        LogInterpreter interpreter;
        // A plain MainWindow on the stack rather than a fixture. Its parts are found by type or
        // object name through partOf, and it shares the first fixture's prompts.
        MainWindow again(interpreter, *prompts);
        CommandSet& a = WindowUnderTest::partOf<CommandSet>(again, "commands");
        const auto panel = [&](const char* name) {
            return WindowUnderTest::partOf<QLabel>(again, name).text();
        };
        LogLexer& lexer = WindowUnderTest::partOf<LogLexer>(again);
        QVERIFY(a.loggingContestAction->isChecked());
        QCOMPARE(panel("StatusPanel0"), QStringLiteral(" Contest Logging"));
        QVERIFY(a.loggingConsecutiveSTXAction->isChecked());
        QVERIFY(interpreter.consecutiveSTX);
        QVERIFY(interpreter.realtimeLogging);
        QCOMPARE(panel("StatusPanel1"), QStringLiteral(" Real-Time Mode"));
        QVERIFY(!interpreter.immediateLogUpdate);
        QVERIFY(!a.immediateLogUpdateAction->isChecked());
        QVERIFY(WindowUnderTest::partOf<LogDocument>(again, "logDocument").autoSave());
        QVERIFY(!a.showLogPanelAction->isChecked());
        QVERIFY(a.showModificationsAction->isChecked());
        QCOMPARE(lexer.highlighter().callAttribute().foreground, QColor(200, 10, 20));
        // Only the call colour was changed, yet the invalid-call attribute is expected to carry
        // the same foreground after the restart.
        QCOMPARE(lexer.highlighter().invalidCallAttribute().foreground, QColor(200, 10, 20));
        QCOMPARE(lexer.editorFont().pointSize(), 13);
        QCOMPARE(WindowUnderTest::partOf<LogDocument>(again, "logDocument").fileName(),
                 QStringLiteral("/logs/last.txt"));
        QVERIFY(!again.currentSettings().firstUse);
        QCOMPARE(again.currentSettings().cabrillo.Address,
                 (QStringList{QStringLiteral("Main St 1"), QStringLiteral("Springfield")}));
    }

    // Fold commands do nothing while date folding is off. Turning folding on switches word wrap
    // off. Each DATE line then starts one range: two here.
    void foldCommandsWorkOnlyWhileDateFoldingIsOn() {
        setLog("MYCALL WB9ZZZ\nDATE 2026-12-01\n20m CW\n1200 N0CALL\n"
               "DATE 2026-12-02\n1300 DL1ABC\n1301 G4XYZ");
        window->updateLog();
        CommandSet& c = fixture->commands();
        DateFolding& folding = fixture->folding();
        c.foldAllAction->trigger();
        QVERIFY(!folding.isEnabled());
        QVERIFY(folding.ranges().empty());

        fixture->editor().setWrapMode(QsciScintilla::WrapWord);
        c.dateFoldingAction->trigger();
        QVERIFY(c.dateFoldingAction->isChecked());
        QCOMPARE(fixture->editor().wrapMode(), QsciScintilla::WrapNone);
        c.foldAllAction->trigger();
        const FoldRanges folded = folding.ranges();
        QCOMPARE(int(folded.size()), 2);
        QVERIFY(folded[0].collapsed && folded[1].collapsed);
        c.unfoldAllAction->trigger();
        QVERIFY(!folding.ranges()[0].collapsed);

        fixture->editor().moveCaretToLineEnd(5); // the second date line
        c.foldNearestAction->trigger();
        QVERIFY(!folding.ranges()[0].collapsed);
        QVERIFY(folding.ranges()[1].collapsed);
        c.unfoldNearestAction->trigger();
        QVERIFY(!folding.ranges()[1].collapsed);

        // The folding switch must also survive a restart, as in
        // aRestartBringsBackWhatTheOperatorSet.
        QVERIFY(window->close());
        LogInterpreter interpreter;
        MainWindow again(interpreter, *prompts);
        QVERIFY(
            WindowUnderTest::partOf<CommandSet>(again, "commands").dateFoldingAction->isChecked());
        QVERIFY(WindowUnderTest::partOf<DateFolding>(again).isEnabled());
    }

    // The default fixture starts from an empty settings store. It should give regular off-line
    // logging, the grid shown, immediate update, a 385-wide editor panel, a 10-point font and the
    // window at 26,26.
    void firstStartWithAnEmptyStore() {
        CommandSet& c = fixture->commands();
        QVERIFY(fixture->settings().firstUse);
        QVERIFY(c.loggingRegularAction->isChecked());
        QVERIFY(c.modeOfflineAction->isChecked());
        QVERIFY(c.showLogPanelAction->isChecked());
        QVERIFY(c.immediateLogUpdateAction->isChecked());
        QCOMPARE(fixture->settings().editorPanelWidth, 385);
        QCOMPARE(fixture->lexer().editorFont().pointSize(), 10);
        QCOMPARE(window->pos(), QPoint(26, 26));
    }

    void gmaCommandsAreWithdrawn() {
        CommandSet& c = fixture->commands();
        QVERIFY(!c.loggingGMAAction->isEnabled());
        QVERIFY(!c.gmaLoginAction->isEnabled());
        QVERIFY(!c.gmaUploadAction->isEnabled());
    }

    // Each row gives an object name, the menu text with its '&' mnemonic, and the shortcut as
    // QKeySequence::toString writes it.
    void everyCommandHasItsCaptionAndShortcut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("new") << "NewAction"
                             << "&New Log File"
                             << "Ctrl+N";
        QTest::newRow("update") << "UpdateLogGridAction"
                                << "&Update Log Grid"
                                << "F5";
        QTest::newRow("adif") << "SaveADIFAction"
                              << "Save A&DIF File"
                              << "Ctrl+I";
        QTest::newRow("lookup") << "QRZLookupAction"
                                << "QRZ.com Callsign Lookup"
                                << "Ctrl+Q";
        QTest::newRow("exit") << "ExitAction"
                              << "E&xit"
                              << "Alt+X";
        QTest::newRow("today") << "InsertTodayAction"
                               << "Insert &Today"
                               << "F1";
        QTest::newRow("now") << "InsertNowAction"
                             << "Insert current &UTC"
                             << "F2";
        QTest::newRow("header") << "InsertLogHeaderAction"
                                << "In&sert Log Header"
                                << "Alt+C";
        QTest::newRow("band picker") << "InsertBandAction"
                                     << "..."
                                     << "Ctrl+B";
        QTest::newRow("panel") << "ShowLogPanelAction"
                               << "Show Log Panel"
                               << "F4";
        QTest::newRow("filter") << "FilterAction"
                                << "Filter on log errors"
                                << "F6";
        QTest::newRow("options") << "EditorOptionsAction"
                                 << "&Editor Options..."
                                 << "Alt+E";
        QTest::newRow("find prev") << "FindPrevAction"
                                   << "Find pre&vious"
                                   << "Shift+F3";
    }
    void everyCommandHasItsCaptionAndShortcut() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        // byName looks the command up by object name. If it returns null, QVERIFY2 reports the
        // name and ends the test before the pointer is used.
        QAction* a = fixture->commands().byName(name);
        QVERIFY2(a, qPrintable(name));
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut().toString(), shortcut);
    }
};

QTEST_MAIN(MainFormTest)
#include "tst_mainwindow.moc"
