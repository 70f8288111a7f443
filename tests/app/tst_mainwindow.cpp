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
#include <QTest>

class MainFormTest : public QObject {
    Q_OBJECT

private:
    ScriptedPrompts* prompts = nullptr;
    MainWindow* window = nullptr;
    std::unique_ptr<WindowUnderTest> fixture;

    void setLog(const char* text) {
        window->Memo1().setLines(QString::fromUtf8(text).split(u'\n'));
    }

private Q_SLOTS:
    void init() {
        fixture = std::make_unique<WindowUnderTest>();
        window = fixture->window.get();
        prompts = &fixture->prompts;
    }
    void cleanup() { fixture.reset(); }

    void typicalRealTimePath() {
        window->chooseLoggingMode(true);
        setLog("MYCALL WB9ZZZ\nDATE 2026-12-12\n20m SSB\n");
        window->UpdateLogActionExecute(); // as after loading: the header is known
        window->Memo1().moveCaretToLineEnd(4);
        QTest::keyClicks(&window->Memo1(), QStringLiteral("1X0ZZ 59"));
        QTest::keyClick(&window->Memo1(), Qt::Key_Return);
        const QStringList lines = window->Memo1().lines();
        QCOMPARE(lines.at(3), QStringLiteral("1507 1X0ZZ 59"));
        QCOMPARE(window->ZELInterface().QSOCount(), 1);
        QCOMPARE(window->VST().model()->rowCount(), 1);
        QCOMPARE(window->statusPanel(3), QStringLiteral(" 1 QSO"));
        QCOMPARE(window->statusPanel(1), QStringLiteral(" Real-Time Mode"));
    }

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
    void enablingRulesFollowTheLog() {
        QFETCH(QString, log);
        QFETCH(bool, exportsEnabled);
        QFETCH(bool, filterEnabled);
        QFETCH(QString, panel3);
        window->Memo1().setLines(log.split(u'\n'));
        window->UpdateLogActionExecute();
        CommandSet& c = window->Commands();
        QCOMPARE(c.SaveADIFAction->isEnabled(), exportsEnabled);
        QCOMPARE(c.SaveCabrilloAction->isEnabled(), exportsEnabled);
        QCOMPARE(c.FilterAction->isEnabled(), filterEnabled);
        QVERIFY(!c.eQSLUploadAction->isEnabled()); // no ADIF file chosen yet
        QVERIFY(!c.LoTWUploadAction->isEnabled());
        QVERIFY(!c.SaveAsAction->isEnabled()); // never saved
        QCOMPARE(window->statusPanel(3), panel3);
    }

    void loggingTypeCommandsSetPanelColumnsAndCommands() {
        setLog(CleanLog);
        CommandSet& c = window->Commands();
        c.LoggingContestAction->trigger();
        QCOMPARE(window->statusPanel(0), QStringLiteral(" Contest Logging"));
        QVERIFY(c.LoggingConsecutiveSTXAction->isEnabled());
        QVERIFY(!c.SaveCSVAction->isVisible());
        QVERIFY(!window->VST().isColumnHidden(9));      // STX
        QCOMPARE(window->ZELInterface().QSOCount(), 2); // the change ran the interpreter

        c.LoggingWWFFSOTAAction->trigger();
        QCOMPARE(window->statusPanel(0), QStringLiteral(" WWFF + SOTA Logging"));
        QVERIFY(!c.LoggingConsecutiveSTXAction->isEnabled());
        QVERIFY(c.SaveCSVAction->isVisible());
        QVERIFY(window->VST().isColumnHidden(9));
        QVERIFY(!window->VST().isColumnHidden(18)); // My SOTA Ref
        QVERIFY(window->VST().isColumnHidden(16));  // My WWFF Ref
    }

    void loggingTypeBeforeStartUpDoesNotRunTheInterpreter() {
        window->StartupDone = false;
        setLog(CleanLog);
        window->Commands().LoggingContestAction->trigger();
        QCOMPARE(window->ZELInterface().QSOCount(), 0);
        QCOMPARE(window->statusPanel(0), QStringLiteral(" Contest Logging"));
    }

    void realTimeModeDisablesInterpolation() {
        CommandSet& c = window->Commands();
        c.ModeRealtimeAction->trigger();
        c.ModeRealtimeAction->trigger(); // already checked: stays so
        QVERIFY(window->ZELInterface().RealtimeLogging);
        QVERIFY(c.ModeRealtimeAction->isChecked());
        QVERIFY(!c.InterpolateAction->isEnabled());
        QCOMPARE(window->statusPanel(1), QStringLiteral(" Real-Time Mode"));
        c.ModeOfflineAction->trigger();
        QVERIFY(c.InterpolateAction->isEnabled());
        QCOMPARE(window->statusPanel(1), QStringLiteral(" Off-Line Mode"));
    }

    void dateWithoutStartTimeWarnsAndMovesTheCaret() {
        setLog("MYCALL WB9ZZZ\nDATE 2026-12-01\n20m CW\n1200 N0CALL\nDATE 2026-12-02\nDL1ABC\n");
        window->UpdateLogActionExecute();
        QVERIFY(prompts->shown.contains(
            QStringLiteral("warning: Log check: each new QSO date requires a start time")));
        QCOMPARE(window->Memo1().caretLine(), 6);
    }

    void emptyResultWarnsNoValidQSOs() {
        setLog("MYCALL WB9ZZZ\n{ nothing yet }");
        window->UpdateLogActionExecute();
        QVERIFY(prompts->shown.contains(QStringLiteral("warning: No valid QSOs!")));
        QCOMPARE(window->statusPanel(3), QStringLiteral(" No valid QSOs!"));
    }

    void gridRowClickSelectsTheCallInTheEditor() {
        setLog(CleanLog);
        window->UpdateLogActionExecute();
        Q_EMIT window->VST().qsoClicked(5, QStringLiteral("DL1ABC"));
        QCOMPARE(window->Memo1().caretLine(), 5);
        QCOMPARE(window->Memo1().selectedText(), QStringLiteral("DL1ABC"));
        QCOMPARE(window->ZELInterface().QRZLookupCallsign(), QStringLiteral("DL1ABC"));
        QVERIFY(window->Commands().QRZLookupAction->isEnabled());
        QCOMPARE(window->Commands().QRZLookupAction->toolTip(),
                 CommandSet::qrzLookupCaption() + QStringLiteral(" DL1ABC"));
    }

    void filterCommandShowsOnlyFlaggedRows() {
        setLog("MYCALL WB9ZZZ\nDATE 2026-12-01\n20m CW\n1200 Q1ABC\n1201 N0CALL\n1202 DL1ABC");
        window->UpdateLogActionExecute();
        QAction* filter = window->Commands().FilterAction;
        QVERIFY(filter->isEnabled());
        filter->trigger();
        QVERIFY(filter->isChecked());
        QCOMPARE(window->VST().FilterOn(), true);
        window->UpdateLogActionExecute(); // a new run clears the filter
        QVERIFY(!filter->isChecked());
        QCOMPARE(window->VST().FilterOn(), false);
    }

    void titleFollowsNameModificationAndPanel() {
        window->EditorFileName = QStringLiteral("/logs/field-day.txt");
        window->Memo1().setModified(false);
        window->UpdateCaption();
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("Zelmora - by 1X0ZZ - [/logs/field-day.txt]"));
        window->Memo1().setModified(true);
        window->UpdateCaption();
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("Zelmora - by 1X0ZZ - [/logs/field-day.txt *]"));
        window->Commands().ShowLogPanelAction->trigger(); // hide the grid
        QCOMPARE(window->windowTitle(), QStringLiteral("Zelmora - by 1X0ZZ - [field-day.txt *]"));
        // A log with a file name can be saved under another one once the commands are checked,
        // as on every activation of the window.
        window->CheckActions();
        QVERIFY(window->Commands().SaveAsAction->isEnabled());
    }

    void aRestartBringsBackWhatTheOperatorSet() {
        CommandSet& c = window->Commands();
        c.LoggingContestAction->trigger();
        c.LoggingConsecutiveSTXAction->trigger();
        c.ModeRealtimeAction->trigger();
        c.ImmediateLogUpdateAction->trigger(); // off
        c.AutoSaveAction->trigger();           // on
        c.ShowLogPanelAction->trigger();       // hidden
        c.ShowModificationsAction->trigger();  // on
        window->Highlighter().highlighter().CallAttri().Foreground = QColor(200, 10, 20);
        window->Highlighter().setEditorFont(QFont(QStringLiteral("Courier New"), 13));
        window->EditorFileName = QStringLiteral("/logs/last.txt");
        window->firstUse = false;
        window->cabrilloHeader.Address = {QStringLiteral("Main St 1"),
                                          QStringLiteral("Springfield")};
        QVERIFY(window->close());

        MainWindow again(*prompts);
        CommandSet& a = again.Commands();
        QVERIFY(a.LoggingContestAction->isChecked());
        QCOMPARE(again.statusPanel(0), QStringLiteral(" Contest Logging"));
        QVERIFY(a.LoggingConsecutiveSTXAction->isChecked());
        QVERIFY(again.ZELInterface().ConsecutiveSTX);
        QVERIFY(again.ZELInterface().RealtimeLogging);
        QCOMPARE(again.statusPanel(1), QStringLiteral(" Real-Time Mode"));
        QVERIFY(!again.ZELInterface().ImmediateLogUpdate);
        QVERIFY(!a.ImmediateLogUpdateAction->isChecked());
        QVERIFY(again.AutoSave());
        QVERIFY(!a.ShowLogPanelAction->isChecked());
        QVERIFY(a.ShowModificationsAction->isChecked());
        QCOMPARE(again.Highlighter().highlighter().CallAttri().Foreground, QColor(200, 10, 20));
        QCOMPARE(again.Highlighter().highlighter().InvalidCallAttri().Foreground,
                 QColor(200, 10, 20));
        QCOMPARE(again.Highlighter().editorFont().pointSize(), 13);
        QCOMPARE(again.EditorFileName, QStringLiteral("/logs/last.txt"));
        QVERIFY(!again.firstUse);
        QCOMPARE(again.cabrilloHeader.Address,
                 (QStringList{QStringLiteral("Main St 1"), QStringLiteral("Springfield")}));
    }

    void foldCommandsWorkOnlyWhileDateFoldingIsOn() {
        setLog("MYCALL WB9ZZZ\nDATE 2026-12-01\n20m CW\n1200 N0CALL\n"
               "DATE 2026-12-02\n1300 DL1ABC\n1301 G4XYZ");
        window->UpdateLogActionExecute();
        CommandSet& c = window->Commands();
        DateFolding& folding = window->Folding();
        c.FoldAllAction->trigger();
        QVERIFY(!folding.isEnabled());
        QVERIFY(folding.ranges().empty());

        window->Memo1().setWrapMode(QsciScintilla::WrapWord);
        c.DateFoldingAction->trigger();
        QVERIFY(c.DateFoldingAction->isChecked());
        QCOMPARE(window->Memo1().wrapMode(), QsciScintilla::WrapNone);
        c.FoldAllAction->trigger();
        const FoldRanges folded = folding.ranges();
        QCOMPARE(int(folded.size()), 2);
        QVERIFY(folded[0].Collapsed && folded[1].Collapsed);
        c.UnfoldAllAction->trigger();
        QVERIFY(!folding.ranges()[0].Collapsed);

        window->Memo1().moveCaretToLineEnd(5); // the second date line
        c.FoldNearestAction->trigger();
        QVERIFY(!folding.ranges()[0].Collapsed);
        QVERIFY(folding.ranges()[1].Collapsed);
        c.UnfoldNearestAction->trigger();
        QVERIFY(!folding.ranges()[1].Collapsed);

        QVERIFY(window->close());
        MainWindow again(*prompts);
        QVERIFY(again.Commands().DateFoldingAction->isChecked());
        QVERIFY(again.Folding().isEnabled());
    }

    void firstStartWithAnEmptyStore() {
        CommandSet& c = window->Commands();
        QVERIFY(window->firstUse);
        QVERIFY(c.LoggingRegularAction->isChecked());
        QVERIFY(c.ModeOfflineAction->isChecked());
        QVERIFY(c.ShowLogPanelAction->isChecked());
        QVERIFY(c.ImmediateLogUpdateAction->isChecked());
        QCOMPARE(window->EditorPanelWidth, 385);
        QCOMPARE(window->Highlighter().editorFont().pointSize(), 10);
        QCOMPARE(window->pos(), QPoint(26, 26));
    }

    void gmaCommandsAreWithdrawn() {
        CommandSet& c = window->Commands();
        QVERIFY(!c.LoggingGMAAction->isEnabled());
        QVERIFY(!c.GMALoginAction->isEnabled());
        QVERIFY(!c.GMAUploadAction->isEnabled());
    }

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
        QAction* a = window->Commands().byName(name);
        QVERIFY2(a, qPrintable(name));
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut().toString(), shortcut);
    }
};

QTEST_MAIN(MainFormTest)
#include "tst_mainwindow.moc"
