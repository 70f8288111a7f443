// The log editor driven with keys and clicks as an operator types a log, with a small window
// stand-in that records what the editor asks of it.

#include "Fixtures.h"
#include "editor/BandsForm.h"
#include "editor/HeaderTemplate.h"
#include "editor/LogEditor.h"
#include "editor/LogEditorHost.h"
#include "editor/LogLexer.h"
#include "editor/ModesForm.h"
#include "widgets/CentreOnParent.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace {

// Records every request of the editor.
class FakeHost : public LogEditorHost {
public:
    // Returned by logPanelShown; rows set it to false to check that the editor then selects no
    // grid row and asks for no reinterpretation.
    bool panelShown = true;
    // Returned by pickedDate; the "picked date" insert row expects exactly this day, formatted as
    // a date line.
    QDate picked = QDate(2026, 11, 30);
    // Every text passed to setLogStatus, in order; tests compare the whole list, so a hint sent
    // twice or an empty text would fail them.
    QStringList statusTexts;
    // Line numbers passed to selectQSOForLine; tests compare them with caretLine, so they are
    // 1-based.
    QList<int> selectedLines;
    int checkActionsCalls = 0;
    int lastRowSelections = 0;
    int modifiedMarks = 0;
    // Set in init to parse the editor's current lines; reinterpretLog calls it directly, so an
    // empty std::function here would throw std::bad_function_call.
    std::function<void()> reinterpret; // what the window would run

    bool logPanelShown() const override { return panelShown; }
    void checkActions() override { ++checkActionsCalls; }
    void reinterpretLog() override { reinterpret(); }
    void setLogStatus(const QString& text) override { statusTexts << text; }
    void selectQSOForLine(int line) override { selectedLines << line; }
    void selectLastGridRow() override { ++lastRowSelections; }
    void markLogModified() override { ++modifiedMarks; }
    QDate pickedDate() const override { return picked; }
};

// Builds expected line lists the same way the texts are loaded; a trailing newline yields a final
// empty line, which the Enter tests use as the caret's target line.
QStringList split(const char* text) {
    return testing_support::lines(text);
}

} // namespace

// Each test slot gets a fresh interpreter, host, window and editor from init, and cleanup destroys
// them, so no test sees another's state.
class LogEditorTest : public QObject {
    Q_OBJECT

private:
    // Owned here because the editor keeps a reference to it; cleanup resets it only after the
    // window, and with it the editor, is deleted.
    std::unique_ptr<LogInterpreter> interpreter;
    // Raw pointer deleted in cleanup after the window, because the editor keeps a reference to it
    // until then.
    FakeHost* host = nullptr;
    QWidget* window = nullptr;
    LogEditor* editor = nullptr;
    // Counts the interpreter's onLogLoaded callbacks; init resets it so each test counts only its
    // own parses.
    int fillLogRuns = 0;

    // Lets the editor finish its notices and paint, as between two keystrokes.
    void settle() {
        // The first pass runs the notices queued by the last edit or key, the repaint lets
        // paint-time work run, and the second pass handles whatever that repaint posted.
        QCoreApplication::processEvents();
        editor->viewport()->repaint();
        QCoreApplication::processEvents();
    }

    void load(const char* text) {
        // Replaces the whole text and then settles, so the caret reactions and gutter are current
        // before the test acts.
        editor->setLines(split(text));
        settle();
    }

    // The middle of the first character cell of a line (1-based).
    QPoint pointOfLine(int line) const {
        // Scintilla counts lines from 0, hence line - 1; the result is the document position where
        // that line starts.
        const long pos = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line - 1);
        const int x =
            int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0L, pos));
        const int y =
            int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0L, pos));
        const int h = int(editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, line - 1));
        // Two pixels right of the line's start lands inside the first character cell rather than
        // on its left edge, and half the text height is its vertical middle; a line drawn at y 40
        // with height 16 is clicked at y 48.
        return {x + 2, y + h / 2};
    }

    // The caret as (line, index), both from 0.
    QPair<int, int> cursor() const {
        // Left at -1 if getCursorPosition writes nothing, so such a failure shows as (-1, -1)
        // rather than a plausible position.
        int line = -1;
        int index = -1;
        editor->getCursorPosition(&line, &index);
        return {line, index};
    }

    void clickLine(int line) {
        // A plain left click with no modifiers on the viewport, where the editor receives mouse
        // input, at the first cell of that line.
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, pointOfLine(line));
        settle();
    }

    void typeLine(const QString& text) {
        // Types the text key by key and finishes it with Return, as an operator would, so the
        // editor's Enter handling runs on the whole line.
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }

    // Runs `answer` on the picker once it is shown modally.
    static void whenModal(std::function<void(PickListForm*)> answer) {
        // Queued with zero delay so it runs inside the modal dialog's own event loop; it must be
        // scheduled before the insert call, because that call blocks until the picker closes.
        QTimer::singleShot(0, [answer] {
            QWidget* modal = QApplication::activeModalWidget();
            // qobject_cast yields null when the active modal widget is something other than a
            // picker, or when none is shown.
            auto* form = qobject_cast<PickListForm*>(modal);
            if (!form) {
                // Any other modal dialog is closed first, so the blocking call under test returns
                // and the run does not hang.
                if (modal)
                    modal->close();
                // QFAIL inside the lambda only returns from the lambda; the failure is recorded
                // and reported with the test.
                QFAIL("no picker shown");
            }
            answer(form);
            // An answer that should have closed the picker but did not is rejected here, so the
            // blocking insert call still returns.
            if (form->isVisible()) { // the answer failed: do not leave the test hanging
                form->reject();
                QFAIL("the picker stayed open");
            }
        });
    }

private Q_SLOTS:
    void init() {
        interpreter = testing_support::makeInterpreter(); // 12 December 2026, 15:00 UTC
        // Counts every parse the interpreter reports, whether it comes from the host's
        // reinterpretation or from elsewhere.
        interpreter->onLogLoaded = [this](LogInterpreter&) { ++fillLogRuns; };
        fillLogRuns = 0;
        host = new FakeHost;
        window = new QWidget;
        auto* layout = new QVBoxLayout(window);
        // The editor takes the interpreter and host by reference and the window as parent, so both
        // must outlive the window.
        editor = new LogEditor(*interpreter, *host, window);
        // Gives reinterpretLog a real effect: the interpreter parses the editor's current lines,
        // which the immediate-update tests observe through fillLogRuns and qsoCount.
        host->reinterpret = [this] { interpreter->fillLog(editor->lines()); };
        layout->addWidget(editor);
        // A fixed size keeps line wrapping, visible rows and page sizes the same on every run.
        window->resize(520, 640);
        window->show();
        window->activateWindow();
        // Key events from QTest reach the focused widget only once the window is active; a failed
        // wait here fails the test before it starts.
        QVERIFY(QTest::qWaitForWindowActive(window));
        editor->setFocus();
    }
    void cleanup() {
        // The window is deleted first because it owns the editor, which still refers to the host
        // and the interpreter.
        delete window;
        delete host;
        interpreter.reset();
    }

    // --- Lines ------------------------------------------------------------------------

    void emptyEditorHasNoLines() {
        QCOMPARE(editor->lines(), QStringList());
        QVERIFY(!editor->hasLines());
        // A list holding one empty string counts as no lines.
        editor->setLines(QStringList{QString()});
        QVERIFY(!editor->hasLines());
        // A lone newline counts as lines: two empty lines still make a document.
        editor->setLines(split("\n"));
        QVERIFY(editor->hasLines());
        QCOMPARE(editor->lines(), split("\n"));
    }

    void setLinesIsAFreshUnmodifiedDocument() {
        // An edit made before loading shows that setLines drops both the modified flag and the
        // undo history.
        QTest::keyClicks(editor, QStringLiteral("x"));
        QVERIFY(editor->isModified());
        // Cleared so that the count below reflects only setLines, which must not mark the log
        // modified.
        host->modifiedMarks = 0;
        load("mycall N0CALL\n1200 DL1ABC\n");
        QCOMPARE(editor->lines(), split("mycall N0CALL\n1200 DL1ABC\n"));
        QVERIFY(!editor->isModified());
        QVERIFY(!editor->isUndoAvailable());
        QCOMPARE(host->modifiedMarks, 0);
        // caretLine is 1-based: a freshly loaded text puts the caret on the first line.
        QCOMPARE(editor->caretLine(), 1);
    }

    void modifiedFlagCanBeSetWithoutAnEdit() {
        load("MYCALL WB9ZZZ");
        // Counts the flag's transitions, so a repeated setModified(true) that emitted again would
        // be caught.
        QSignalSpy changed(editor, &QsciScintilla::modificationChanged);
        editor->setModified(true);
        QVERIFY(editor->isModified());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(editor->lines(), split("MYCALL WB9ZZZ"));
        editor->setModified(true); // already set: no second step
        editor->setModified(false);
        QVERIFY(!editor->isModified());
        editor->setModified(true);
        editor->undo(); // the mark is undone like an edit
        QVERIFY(!editor->isModified());
        QCOMPARE(editor->lines(), split("MYCALL WB9ZZZ"));
    }

    void lineEndsStayLF() {
        // A CRLF pair and a lone CR are both turned into one LF each, so three lines come out.
        editor->setLines({QStringLiteral("a\r\nb\rc")});
        QCOMPARE(editor->text(), QStringLiteral("a\nb\nc"));
        QCOMPARE(editor->lines(), split("a\nb\nc"));
        // Return must insert only an LF, matching the Unix line-end mode that editorSettings
        // checks.
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!editor->text().contains(u'\r'));
    }

    void typingMarksTheLogModified() {
        load("1200 N0CALL");
        QTest::keyClicks(editor, QStringLiteral("12"));
        // At least once, because each typed key may mark the log on its own.
        QVERIFY(host->modifiedMarks >= 1);
    }

    // --- Enter ------------------------------------------------------------------------

    void enterFinishesALine_data() {
        QTest::addColumn<bool>("realtime");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("finished");
        // Real-time logging prefixes a QSO line that has no time with the clock's current HHMM and
        // a space.
        QTest::newRow("real-time stamps a QSO without time")
            << true << QStringLiteral("N0CALL 599") << QStringLiteral("1500 N0CALL 599");
        // A line that already starts with a time is left as typed.
        QTest::newRow("real-time keeps a typed time")
            << true << QStringLiteral("1200 N0CALL") << QStringLiteral("1200 N0CALL");
        QTest::newRow("off-line adds nothing")
            << false << QStringLiteral("N0CALL 599") << QStringLiteral("N0CALL 599");
        // Header keyword lines are never stamped, even though they hold a call.
        QTest::newRow("header line")
            << true << QStringLiteral("mycall N0CALL") << QStringLiteral("mycall N0CALL");
        QTest::newRow("empty line") << true << QString() << QString();
        // Whitespace-only lines are kept as they are, spaces included.
        QTest::newRow("blank line") << true << QStringLiteral("   ") << QStringLiteral("   ");
        // A line without a call is not treated as a QSO, so nothing is stamped.
        QTest::newRow("no call") << true << QStringLiteral("20m CW") << QStringLiteral("20m CW");
        // Text in braces is a remark, even when it holds a call.
        QTest::newRow("remark") << true << QStringLiteral("{ N0CALL }")
                                << QStringLiteral("{ N0CALL }");
    }
    void enterFinishesALine() {
        QFETCH(bool, realtime);
        QFETCH(QString, typed);
        QFETCH(QString, finished);
        interpreter->realtimeLogging = realtime;
        // The trailing newline gives an empty third line for the caret to type on.
        load("date 2026-12-12\n20m SSB\n");
        editor->moveCaretToLineEnd(3);
        typeLine(typed);
        QCOMPARE(editor->lines(), (QStringList{QStringLiteral("date 2026-12-12"),
                                               QStringLiteral("20m SSB"), finished, QString()}));
        // Enter leaves the caret on the new, empty line that follows the finished one.
        QCOMPARE(editor->caretLine(), 4);
        // A second Enter on the stamped line's successor does not stamp again.
        editor->moveCaretToLineEnd(3);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(editor->lines().at(2), finished);
    }

    void enterSplittingALineWorksOnItsFirstPart() {
        interpreter->realtimeLogging = true;
        load("N0CALL 599 DL1ABC");
        editor->setCursorPosition(0, 10);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(editor->lines(), split("1500 N0CALL 599\n DL1ABC"));
        QCOMPARE(editor->caretLine(), 2);
    }

    void nonAsciiTypingIsStamped() {
        interpreter->realtimeLogging = true;
        QTest::keyClicks(editor, QStringLiteral("DL1ABC @J"));
        // A key with no Qt key code that carries only non-ASCII text, as typed through a layout or
        // input method; it must land in the line and not stop the stamp.
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QStringLiteral("ö"),
                            Qt::NoModifier);
        QTest::keyClicks(editor, QStringLiteral("rg"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(editor->lines().first(), QStringLiteral("1500 DL1ABC @Jörg"));
    }

    void typingTellsTheInterpreterTheCaretLinesCall() {
        QTest::keyClicks(editor, QStringLiteral("1200 DL1ABC"));
        // The lookup callsign tracks the call on the caret's line while the operator is still
        // typing it.
        QCOMPARE(interpreter->qrzLookupCallsign(), QStringLiteral("DL1ABC"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(interpreter->qrzLookupCallsign(), QString()); // the new line holds none
    }

    void immediateUpdateAfterEnter_data() {
        QTest::addColumn<bool>("panelShown");
        QTest::addColumn<bool>("immediate");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("runs");
        QTest::newRow("panel shown, immediate on")
            << true << true << QStringLiteral("1200 N0CALL") << 1;
        QTest::newRow("panel hidden") << false << true << QStringLiteral("1200 N0CALL") << 0;
        QTest::newRow("immediate off") << true << false << QStringLiteral("1200 N0CALL") << 0;
        // A finished line without a call triggers no parse, even with immediate update on.
        QTest::newRow("line without call") << true << true << QStringLiteral("40m CW") << 0;
        // Header lines do not trigger a parse either, although they hold a call.
        QTest::newRow("header line") << true << true << QStringLiteral("operator N0CALL") << 0;
    }
    void immediateUpdateAfterEnter() {
        QFETCH(bool, panelShown);
        QFETCH(bool, immediate);
        QFETCH(QString, typed);
        QFETCH(int, runs);
        host->panelShown = panelShown;
        interpreter->immediateLogUpdate = immediate;
        load("mycall WB9ZZZ\ndate 2026-12-12\n20m CW\n");
        editor->moveCaretToLineEnd(4);
        typeLine(typed);
        QCOMPARE(fillLogRuns, runs);
        // One QSO after the parse shows that it read the editor's text with the just-typed line in
        // it.
        if (runs > 0)
            QCOMPARE(interpreter->qsoCount(), 1); // the whole text, the new line included
    }

    // --- Navigation keys and clicks ---------------------------------------------------

    void arrowKeysFollowTheCaret_data() {
        QTest::addColumn<bool>("panelShown");
        QTest::addColumn<bool>("immediate");
        QTest::addColumn<int>("downs");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("checks");
        // Log: 1 mycall, 2 date, 3 band, 4 QSO, 5 QSO.
        QTest::newRow("onto QSO, immediate") << true << true << 3 << 1 << QList<int>{} << 1;
        QTest::newRow("onto QSO, grid follows") << true << false << 3 << 0 << QList<int>{4} << 1;
        QTest::newRow("onto QSO, panel hidden") << false << true << 3 << 0 << QList<int>{} << 1;
        // Reaching a header line asks the window for nothing at all, not even an action check.
        QTest::newRow("onto header line") << true << true << 0 << 0 << QList<int>{} << 0;
        // A band line is no QSO, so no row is selected and no action check is made.
        QTest::newRow("onto band line") << true << false << 2 << 0 << QList<int>{} << 0;
    }
    void arrowKeysFollowTheCaret() {
        QFETCH(bool, panelShown);
        QFETCH(bool, immediate);
        QFETCH(int, downs);
        QFETCH(int, runs);
        QFETCH(QList<int>, selected);
        QFETCH(int, checks);
        host->panelShown = panelShown;
        interpreter->immediateLogUpdate = immediate;
        load("mycall WB9ZZZ\ndate 2026-12-12\n20m CW\n1200 N0CALL\n1201 DL1ABC");
        // Up from line 2 lands on the header line; otherwise go down from line 1.
        if (downs == 0) {
            editor->moveCaretToLine(2);
            QTest::keyClick(editor, Qt::Key_Up);
        } else {
            // Only the last Down is released; the expected counts of one show that presses alone,
            // without a release, trigger none of the reactions.
            for (int i = 0; i < downs - 1; ++i)
                QTest::keyPress(editor, Qt::Key_Down); // moves without a release
            QTest::keyClick(editor, Qt::Key_Down);
        }
        QCOMPARE(fillLogRuns, runs);
        QCOMPARE(host->selectedLines, selected);
        QCOMPARE(host->checkActionsCalls, checks);
        // Arrow keys never write to the status panel, unlike clicks on header lines.
        QVERIFY(host->statusTexts.isEmpty());
        // The lookup command follows the caret onto QSO lines.
        if (checks > 0)
            QCOMPARE(interpreter->qrzLookupCallsign(), QStringLiteral("N0CALL"));
    }

    void pageDownCountsAsNavigation() {
        interpreter->immediateLogUpdate = false;
        QStringList log = split("mycall WB9ZZZ\ndate 2026-12-12\n20m CW");
        // A hundred QSO lines, more than a page; the minutes cycle with i % 60, zero-padded to two
        // digits, so i = 5 and i = 65 both give 1205.
        for (int i = 0; i < 100; ++i)
            log << QStringLiteral("12%1 N0CALL").arg(i % 60, 2, 10, QLatin1Char('0'));
        editor->setLines(log);
        settle();
        QTest::keyClick(editor, Qt::Key_PageDown);
        // Page Down is handled like an arrow key: exactly one grid selection, for the line where
        // the caret ends.
        QCOMPARE(host->selectedLines, QList<int>{editor->caretLine()});
        QVERIFY(editor->caretLine() > 4);
    }

    void otherKeysOnTheLastLineSelectTheLastRow() {
        load("1200 N0CALL\n1201 DL1ABC");
        QTest::keyClick(editor, Qt::Key_End);
        QCOMPARE(host->lastRowSelections, 0); // line 1 of 2
        editor->moveCaretToLineEnd(2);
        QTest::keyClick(editor, Qt::Key_End);
        QCOMPARE(host->lastRowSelections, 1);
        // With the panel hidden the same key on the last line selects nothing.
        host->panelShown = false;
        QTest::keyClick(editor, Qt::Key_End);
        QCOMPARE(host->lastRowSelections, 1);
    }

    void clickShowsHintAndSelectsTheRow_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("hint"); // empty: the status panel keeps its text
        // The file spells this keyword in capitals, so the hint lookup ignores case.
        QTest::newRow("mycall") << 1 << QStringLiteral(" Your station call sign is required");
        QTest::newRow("operator") << 2
                                  << QStringLiteral(" The station operator call sign is optional");
        QTest::newRow("mywwff") << 3 << headertemplate::headerLineHint(u"MYWWFF");
        QTest::newRow("mysota") << 4 << headertemplate::headerLineHint(u"MYSOTA");
        QTest::newRow("mypota") << 5 << headertemplate::headerLineHint(u"MYPOTA");
        // An indented hash line gets no hint even though it contains a header keyword.
        QTest::newRow("section line") << 6 << QString();
        QTest::newRow("QSO line") << 7 << QString();
    }
    void clickShowsHintAndSelectsTheRow() {
        QFETCH(int, line);
        QFETCH(QString, hint);
        load("MYCALL WB9ZZZ\nOperator DL4XQB\nmywwff ONFF-0001\nmysota G/CE-001\nmypota K-0001\n"
             "  # mycall notes\n1200 N0CALL");
        clickLine(line);
        QCOMPARE(editor->caretLine(), line);
        // Exactly one hint, or none; an empty expected hint means setLogStatus was never called.
        QCOMPARE(host->statusTexts, hint.isEmpty() ? QStringList() : QStringList{hint});
        // A click selects the grid row of the clicked line on every line kind, header lines
        // included.
        QCOMPARE(host->selectedLines, QList<int>{line});
        // One action check per click, also on header lines, where an arrow key makes none.
        QCOMPARE(host->checkActionsCalls, 1);
        if (line == 7)
            QCOMPARE(interpreter->qrzLookupCallsign(), QStringLiteral("N0CALL"));
    }

    void clickWithPanelHiddenSelectsNoRow() {
        host->panelShown = false;
        load("1200 N0CALL\n1201 DL1ABC");
        clickLine(2);
        // A hidden panel stops the row selection but not the action check.
        QVERIFY(host->selectedLines.isEmpty());
        QCOMPARE(host->checkActionsCalls, 1);
    }

    // --- Insert commands --------------------------------------------------------------

    void insertCommands_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("inserted");
        // Today's date from the interpreter's clock, as a date line.
        QTest::newRow("today") << QStringLiteral("today") << QStringLiteral("date 2026-12-12 ");
        // The clock's UTC time as HHMM, the same text that real-time logging stamps.
        QTest::newRow("now") << QStringLiteral("now") << QStringLiteral("1500 ");
        // The date held by FakeHost::picked, not the clock's date.
        QTest::newRow("picked date")
            << QStringLiteral("picked") << QStringLiteral("date 2026-11-30 ");
        QTest::newRow("next day") << QStringLiteral("next day") << QStringLiteral("day + ");
        // Any other word is inserted as given; every insertion in these rows ends with one space.
        QTest::newRow("band caption") << QStringLiteral("20m") << QStringLiteral("20m ");
    }
    void insertCommands() {
        QFETCH(QString, command);
        QFETCH(QString, inserted);
        // Chooses the editor command by the row's name; any name not matched falls through to
        // insertWord with the name itself.
        auto run = [&] {
            if (command == u"today")
                editor->insertToday();
            else if (command == u"now")
                editor->insertNow();
            else if (command == u"picked")
                editor->insertPickedDate();
            else if (command == u"next day")
                editor->insertNextDay();
            else
                editor->insertWord(command);
        };
        // At the caret of an empty line …
        load("1200 N0CALL\n\nx");
        editor->moveCaretToLine(2);
        run();
        QCOMPARE(editor->lines().at(1), inserted);
        // The caret ends after the insertion's trailing space: five characters in, for a
        // four-digit time plus space.
        QCOMPARE(cursor().second, int(inserted.size()));
        // … and in place of a selection.
        load("AAA BBB CCC");
        editor->setSelection(0, 4, 0, 7);
        run();
        QCOMPARE(editor->lines(),
                 QStringList{QStringLiteral("AAA ") + inserted + QStringLiteral(" CCC")});
        QVERIFY(!editor->hasSelectedText());
    }

    void nowIsTheUtcTimeOfTheClock() {
        // Replacing the clock shows the time is taken from it at the call; 00:07 UTC must come out
        // zero-padded.
        interpreter->clock = [] { return QDateTime(QDate(2026, 12, 12), QTime(0, 7), Qt::UTC); };
        editor->insertNow();
        QCOMPARE(editor->lines(), QStringList{QStringLiteral("0007 ")});
    }

    // The window's commands on Ctrl+D (Insert Date) and F1 (Insert Today) must reach the
    // window while the editor has the focus; the editor's own bindings must not take them.
    void windowShortcutsReachTheWindow_data() {
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("Ctrl+D") << QKeySequence(Qt::CTRL | Qt::Key_D);
        QTest::newRow("F1") << QKeySequence(Qt::Key_F1);
        QTest::newRow("F2") << QKeySequence(Qt::Key_F2);
        QTest::newRow("Ctrl++") << QKeySequence(Qt::CTRL | Qt::Key_Plus);
        // the other window keys an operator uses while typing
        QTest::newRow("Alt+C") << QKeySequence(Qt::ALT | Qt::Key_C);
        QTest::newRow("Alt+X") << QKeySequence(Qt::ALT | Qt::Key_X);
        QTest::newRow("Alt+E") << QKeySequence(Qt::ALT | Qt::Key_E);
        QTest::newRow("Ctrl+B") << QKeySequence(Qt::CTRL | Qt::Key_B);
        QTest::newRow("Ctrl+M") << QKeySequence(Qt::CTRL | Qt::Key_M);
        QTest::newRow("Ctrl+Q") << QKeySequence(Qt::CTRL | Qt::Key_Q);
        QTest::newRow("Ctrl+I") << QKeySequence(Qt::CTRL | Qt::Key_I);
        QTest::newRow("Ctrl+H") << QKeySequence(Qt::CTRL | Qt::Key_H);
        QTest::newRow("F5") << QKeySequence(Qt::Key_F5);
        QTest::newRow("F6") << QKeySequence(Qt::Key_F6);
    }
    void windowShortcutsReachTheWindow() {
        QFETCH(QKeySequence, shortcut);
        // Added to the window and not the editor, with Qt's default window-wide shortcut context,
        // as a main window's menu actions are.
        auto* action = new QAction(window);
        action->setShortcut(shortcut);
        window->addAction(action);
        int triggered = 0;
        connect(action, &QAction::triggered, [&] { ++triggered; });
        load("1200 N0CALL");
        // Sent to the focused editor; the key must pass through it up to the window's shortcut.
        QTest::keySequence(editor, shortcut);
        QCOMPARE(triggered, 1);
        // The text is unchanged, so the shortcut typed nothing and the editor ran no command of
        // its own.
        QCOMPARE(editor->lines(), QStringList{QStringLiteral("1200 N0CALL")});
    }

    // --- Pickers ----------------------------------------------------------------------

    void bandPickerInsertsThePick() {
        // An empty text, so the picked band becomes the whole line.
        load("");
        // Scheduled first because insertBandFromPicker blocks until the picker closes.
        whenModal([](PickListForm* form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Insert Band"));
            QCOMPARE(form->list()->toolTip(),
                     QStringLiteral("Double-click or hit Enter to select a band"));
            // Selects the row that holds the wanted band among the entries shown.
            form->list()->setCurrentRow(int(form->entries().indexOf(u"40m")));
            // Return in the list accepts the current row.
            QTest::keyClick(form->list(), Qt::Key_Return);
        });
        editor->insertBandFromPicker();
        // The band is inserted followed by a space, ready for the next word.
        QCOMPARE(editor->lines(), QStringList{QStringLiteral("40m ")});
        // Without a highlighter no band is known to be in force: the first entry is offered.
        const QString first = interpreter->bands.first();
        whenModal([first](PickListForm* form) {
            QCOMPARE(form->pickedEntry(), first);
            // Escape cancels: nothing is inserted and the text stays as it was.
            QTest::keyClick(form->list(), Qt::Key_Escape);
        });
        editor->insertBandFromPicker();
        QCOMPARE(editor->lines(), QStringList{QStringLiteral("40m ")});
    }

    // The pickers open on the band or mode in force at the caret, so that Enter alone inserts it.
    void pickersOpenOnTheEntryInForce_data() {
        QTest::addColumn<bool>("modes");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");      // -1: the line's end
        QTest::addColumn<QString>("inForce"); // empty: none, the first entry
        // Log: 1 header, 2 remark, 3 date, 4 band and mode, 5 QSO with a comment, 6 band and
        // mode, 7 QSO.
        QTest::newRow("band, none yet") << false << 3 << -1 << QString();
        QTest::newRow("band, line above") << false << 5 << -1 << QStringLiteral("20m");
        QTest::newRow("band, changed") << false << 7 << -1 << QStringLiteral("40m");
        QTest::newRow("band, before the change on the line")
            << false << 6 << 0 << QStringLiteral("20m");
        // A mode named only inside a remark is not in force, so the first mode is offered.
        QTest::newRow("mode, in a remark only") << true << 2 << -1 << QString();
        QTest::newRow("mode, written in lower case") << true << 5 << -1 << QStringLiteral("CW");
        QTest::newRow("mode, changed") << true << 7 << -1 << QStringLiteral("SSB");
    }
    void pickersOpenOnTheEntryInForce() {
        QFETCH(bool, modes);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, inForce);
        // The lexer is parented to the editor and learns the interpreter's bands and modes, so it
        // can tell which band and mode are in force at the caret.
        auto* lexer = new LogLexer(editor);
        lexer->setBandsAndModes(interpreter->bands, interpreter->modes);
        editor->setLexer(lexer);
        load("mycall WB9ZZZ\n{ 80m FM }\ndate 2026-12-12\n20m cw\n1200 N0CALL <on 80m SSB>\n"
             "40m SSB\n1210 DL1ABC");
        const QString before = editor->lines().at(line - 1);
        // A column of -1 means the end of the line.
        const int at = column < 0 ? int(before.size()) : column;
        // setCursorPosition takes a 0-based line, so line - 1.
        editor->setCursorPosition(line - 1, at);

        // With nothing in force the picker's first entry is expected, taken from the list the
        // picker shows.
        const QString offered =
            inForce.isEmpty() ? (modes ? interpreter->modes : interpreter->bands).first() : inForce;
        whenModal([offered](PickListForm* form) {
            QCOMPARE(form->pickedEntry(), offered);
            QTest::keyClick(form->list(), Qt::Key_Return);
        });
        if (modes)
            editor->insertModeFromPicker();
        else
            editor->insertBandFromPicker();
        QCOMPARE(editor->lines().at(line - 1), before.left(at) + offered + u' ' + before.mid(at));
    }

    void modePickerInsertsThePick() {
        load("20m ");
        editor->moveCaretToLineEnd(1);
        whenModal([](PickListForm* form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Insert Mode"));
            // Modes are laid out in four columns.
            QCOMPARE(form->columns(), 4);
            const int row = int(form->entries().indexOf(u"RTTY"));
            // The centre of the entry's rectangle, so both clicks hit that entry.
            const QPoint at = form->list()->visualItemRect(form->list()->item(row)).center();
            // A double click as the system delivers it: a click, then the second press.
            QTest::mouseClick(form->list()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(form->list()->viewport(), Qt::LeftButton, {}, at);
        });
        editor->insertModeFromPicker();
        // Inserted at the end of the line after the band, again with a trailing space.
        QCOMPARE(editor->lines(), QStringList{QStringLiteral("20m RTTY ")});
    }

    void pickerWithoutSelectionPicksNothing() {
        BandsForm form(window);
        form.setEntries(interpreter->bands);
        form.show();
        // Return with no current row still accepts the dialog.
        QTest::keyClick(form.list(), Qt::Key_Return);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // An accepted picker without a selection yields an empty pick, so nothing would be
        // inserted.
        QCOMPARE(form.pickedEntry(), QString());
    }

    void pickerFirstArrowSelectsTheFocusedEntry() {
        BandsForm form(window);
        form.setEntries(interpreter->bands);
        form.show();
        // The first Down selects the focused first entry instead of moving on to the second.
        QTest::keyClick(form.list(), Qt::Key_Down);
        QCOMPARE(form.pickedEntry(), interpreter->bands.first());
        QTest::keyClick(form.list(), Qt::Key_Down);
        QCOMPARE(form.pickedEntry(), interpreter->bands.at(1));
    }

    void pickerColumnsFillTopToBottom_data() {
        QTest::addColumn<bool>("modes");
        QTest::newRow("bands, two columns") << false;
        QTest::newRow("modes, four columns") << true;
    }
    void pickerColumnsFillTopToBottom() {
        QFETCH(bool, modes);
        std::unique_ptr<PickListForm> form;
        if (modes)
            form = std::make_unique<ModesForm>(window);
        else
            form = std::make_unique<BandsForm>(window);
        const QStringList entries = modes ? interpreter->modes : interpreter->bands;
        form->setEntries(entries);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QListWidget* list = form->list();
        // Rows per column by rounding up; 10 entries in 4 columns need 3 rows, so entry i sits in
        // column i / rows and row i % rows.
        const int rows = int((entries.size() + form->columns() - 1) / form->columns());
        QSet<int> columnsSeen;
        for (int i = 0; i < list->count(); ++i) {
            const QRect r = list->visualItemRect(list->item(i));
            // i - i % rows is the first entry of the same column; entry 7 of 3 rows per column has
            // entry 6 at its top.
            const QRect top = list->visualItemRect(list->item(i - i % rows));
            QCOMPARE(r.x(), top.x()); // same column as the first entry of its column
            // Entry i % rows is the entry of the same row in the first column.
            QCOMPARE(r.y(), list->visualItemRect(list->item(i % rows)).y()); // same row
            // Every entry lies wholly inside the viewport, so no entry needs scrolling.
            QVERIFY(list->viewport()->rect().contains(r));                   // no scrolling needed
            columnsSeen.insert(r.x());
        }
        // Every column holds at least one entry; no column is left empty.
        QCOMPARE(columnsSeen.size(), form->columns());
    }

    void pickerIsCentredOnTheWindow() {
        // A window away from the screen origin, so a picker merely centred on the screen would
        // fail.
        window->move(100, 80);
        // Parented to the editor, yet the picker must centre on the top-level window and not on
        // the editor.
        BandsForm form(editor);
        form.setEntries(interpreter->bands);
        centreOnParent(form);
        const QPoint delta = form.frameGeometry().center() - window->frameGeometry().center();
        // Up to two pixels off in total allows for integer rounding; the message shows the actual
        // distance.
        QVERIFY2(delta.manhattanLength() <= 2,
                 qPrintable(QString::number(delta.manhattanLength())));
    }

    // --- Header -----------------------------------------------------------------------

    void newLogTemplateForTheLoggingType() {
        interpreter->loggingType = LoggingType::WWFFSOTA;
        // An edit first, so the test shows the new template clears the modified flag.
        QTest::keyClicks(editor, QStringLiteral("old"));
        host->modifiedMarks = 0;
        editor->newLogTemplate();
        // The editor's lines equal the header template for the logging type and the clock's date.
        QCOMPARE(editor->lines(),
                 headertemplate::newLogLines(LoggingType::WWFFSOTA, QDate(2026, 12, 12)));
        QVERIFY(!editor->isModified());
        // Although the editor itself is unmodified, the host is marked once, so the window treats
        // the new log as unsaved.
        QCOMPARE(host->modifiedMarks, 1);
    }

    void insertLogHeaderOnACompleteHeaderOnlyMarksModified() {
        load("mycall WB9ZZZ\noperator WB9ZZZ\ndate 2026-12-12\n1200 N0CALL");
        editor->moveCaretToLineEnd(4);
        // Returns false when the header is already complete, and leaves the text unchanged.
        QVERIFY(!editor->insertLogHeader());
        QCOMPARE(editor->lines(),
                 split("mycall WB9ZZZ\noperator WB9ZZZ\ndate 2026-12-12\n1200 N0CALL"));
        QVERIFY(!editor->isModified());
        // The host is still marked once, as for a new template, while the editor's own flag stays
        // clear.
        QCOMPARE(host->modifiedMarks, 1);
        QCOMPARE(editor->caretLine(), 4);
    }

    void insertLogHeaderAddsMissingLines() {
        interpreter->loggingType = LoggingType::WWFFSOTA;
        load("date 2026-12-12\n1200 N0CALL");
        editor->moveCaretToLineEnd(2);
        QVERIFY(editor->insertLogHeader());
        // Each missing keyword is added at the top with a trailing space, in template order; the
        // date line that was already there is kept after them.
        QCOMPARE(editor->lines(), split("mycall \noperator \nmywwff \nmysota \ndate 2026-12-12\n"
                                        "1200 N0CALL"));
        // The caret goes to the end of the empty mycall line, index 7, just after its keyword and
        // space, so the call can be typed at once.
        QCOMPARE(cursor(), qMakePair(0, 7));
        QVERIFY(editor->isModified());
        QVERIFY(host->modifiedMarks >= 1);
        editor->undo(); // one step takes the whole completion back
        QCOMPARE(editor->lines(), split("date 2026-12-12\n1200 N0CALL"));
    }

    void insertLogHeaderKeepsTheCaretWhenTheCallIsThere() {
        interpreter->loggingType = LoggingType::POTA;
        // A hash line leads the text and a mycall line already exists.
        load("# Header \nmycall WB9ZZZ\n1200 N0CALL");
        editor->setCursorPosition(2, 4);
        editor->insertLogHeader();
        // The missing lines go after the hash line and before the existing mycall line.
        QCOMPARE(editor->lines(),
                 split("# Header \noperator \nmypota \nmycall WB9ZZZ\n1200 N0CALL"));
        QCOMPARE(cursor(), qMakePair(4, 4));
    }

    void insertLogHeaderOnAnEmptyEditor() {
        editor->insertLogHeader();
        // With the interpreter's logging type from makeInterpreter, only the two call lines are
        // added.
        QCOMPARE(editor->lines(), split("mycall \noperator "));
    }

    void trimHashLines() {
        // Leading whitespace before a hash is removed; a hash later in a line, a blank line and an
        // indented keyword line are left alone.
        load("   # Log \n\t#x\nx # y\n   \n  date 2026-12-12\n# Header ");
        QTest::keyClicks(editor, QStringLiteral(" ")); // modified before the clean-up
        editor->trimHashLines();
        QCOMPARE(editor->lines(), split("# Log \n#x\nx # y\n   \n  date 2026-12-12\n# Header "));
        // The clean-up clears the modified flag, even though the text had been edited.
        QVERIFY(!editor->isModified());
    }

    // --- Grid service -----------------------------------------------------------------

    void selectTextInLineSelectsTheCall() {
        load("mycall WB9ZZZ\n0812 Jörg dl1abc 599\n0813 N0CALL");
        editor->moveCaretToLine(3);
        editor->clearFocus();
        // The line number is 1-based, and the search ignores case: the upper-case call finds its
        // lower-case spelling.
        editor->selectTextInLine(2, QStringLiteral("DL1ABC"));
        QCOMPARE(editor->selectedText(), QStringLiteral("dl1abc"));
        QCOMPARE(cursor(), qMakePair(1, 16)); // caret after the call
        // The focus, cleared above, comes back to the editor, so typing can go on at once.
        QVERIFY(editor->hasFocus());
    }

    void selectTextInLineOnlyMovesTheCaretWhenAbsent() {
        load("mycall WB9ZZZ\n0812 DL1ABC 599\n0813 N0CALL");
        editor->moveCaretToLineEnd(3);
        // When the text is absent the caret still moves to that line, but nothing is selected.
        editor->selectTextInLine(2, QStringLiteral("K1ABC"));
        QVERIFY(!editor->hasSelectedText());
        QCOMPARE(editor->caretLine(), 2);
        // A line the text no longer has leaves the caret alone.
        editor->selectTextInLine(9, QStringLiteral("N0CALL"));
        QCOMPARE(editor->caretLine(), 2);
        QVERIFY(!editor->hasSelectedText());
    }

    // --- Gutter -----------------------------------------------------------------------

    void gutterNumbersSparsely() {
        QStringList log;
        for (int i = 1; i <= 25; ++i)
            log << QStringLiteral("line %1").arg(i);
        editor->setLines(log);
        editor->moveCaretToLine(7);
        settle();
        auto expected = [](int caret) {
            QStringList labels;
            for (int n = 1; n <= 25; ++n)
                labels << (n == caret || n % 10 == 0 ? QString::number(n)
                           : n % 5 == 0              ? QStringLiteral("-")
                                                     : QStringLiteral("."));
            return labels;
        };
        auto shown = [&] {
            QStringList labels;
            for (int n = 1; n <= 25; ++n)
                labels << editor->gutterText(n);
            return labels;
        };
        QCOMPARE(shown(), expected(7));
        QTest::keyClick(editor, Qt::Key_Down, Qt::NoModifier);
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(editor, Qt::Key_Down);
        settle();
        QCOMPARE(editor->caretLine(), 15);
        QCOMPARE(shown(), expected(15));
        // A line inserted above shifts every label: they follow the numbers, not the lines.
        editor->moveCaretToLine(1);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        QCOMPARE(editor->caretLine(), 2);
        QStringList after = expected(2);
        after << QStringLiteral("."); // line 26
        QStringList now = shown();
        now << editor->gutterText(26);
        QCOMPARE(now, after);
    }

    // Long lines wrap; when the editor widens, fewer screen rows hold each line and more lines
    // come into view: every line on screen has its label, before the caret moves.
    void gutterLabelsEveryLineOnScreenAfterAResize() {
        QStringList log;
        for (int n = 1; n <= 60; ++n)
            log << (n <= 8 ? QStringLiteral("{ a remark long enough to wrap in a narrow editor, "
                                            "but not in a wide one, line %1 }")
                                 .arg(n)
                           : QStringLiteral("1200 N0CALL"));
        // The text is loaded into the narrow editor first, so labels exist only for what fits
        // there before the widening.
        window->resize(220, 640);
        settle();
        editor->setLines(log);
        settle();
        window->resize(1000, 640);
        settle();
        // The first display row on screen, in display rows, which count wrapped rows separately.
        const long first = editor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
        const long rows = editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
        QStringList unlabelled;
        for (int n = 1; n <= log.size(); ++n) {
            // Converts a document line to the display row of its first wrapped row, to compare
            // with the visible range.
            const long row = editor->SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE,
                                                   static_cast<unsigned long>(n - 1));
            if (row >= first && row < first + rows &&
                editor->gutterText(n) != LogEditor::gutterLabel(n, editor->caretLine()))
                unlabelled << QString::number(n);
        }
        QVERIFY2(unlabelled.isEmpty(), qPrintable(unlabelled.join(u' ')));
    }

    // Room for five digits at least, and for the largest line number of the text.
    void gutterHoldsTheLargestLineNumber() {
        // Margin 0 shows the line labels right-justified, and margin 1 takes no room.
        QCOMPARE(editor->marginType(0), QsciScintilla::TextMarginRightJustified);
        QCOMPARE(editor->marginWidth(1), 0);
        const auto width = [this](const char* number) {
            // The pixel width of a number in the line-number style, the style the labels are drawn
            // in.
            return int(editor->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                             uintptr_t(QsciScintillaBase::STYLE_LINENUMBER),
                                             number));
        };
        // The starting width, against which growth and shrinking are checked.
        const int fiveDigits = editor->marginWidth(0);
        QVERIFY(fiveDigits >= width("99999"));

        editor->setLines(QStringList(99999, QStringLiteral("x")));
        // 99999 lines still fit the five-digit width: the margin does not grow early.
        QCOMPARE(editor->marginWidth(0), fiveDigits);
        editor->moveCaretToLineEnd(99999);
        QTest::keyClick(editor, Qt::Key_Return); // line 100000
        settle();
        QCOMPARE(editor->gutterText(100000), QStringLiteral("100000"));
        QVERIFY(editor->marginWidth(0) >= width("100000"));
        // Strictly wider than before, so the margin really grew for the sixth digit.
        QVERIFY(editor->marginWidth(0) > fiveDigits);

        editor->setLines(QStringList(25, QStringLiteral("x")));
        // Back to a short text, the margin returns to the five-digit width and never goes below
        // it.
        QCOMPARE(editor->marginWidth(0), fiveDigits);
    }

    // An Alt chord that is no command of the window types nothing. AltGr, which Windows reports
    // as Ctrl and Alt, still types its character.
    void altChordsTypeNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        // Held as an int because the data columns store modifiers as integers.
        const int alt = Qt::AltModifier;
        QTest::newRow("Alt+N") << int(Qt::Key_N) << alt << QStringLiteral("n") << QString();
        QTest::newRow("Alt+K") << int(Qt::Key_K) << alt << QStringLiteral("k") << QString();
        QTest::newRow("Alt+Shift+J")
            << int(Qt::Key_J) << int(alt | Qt::ShiftModifier) << QStringLiteral("J") << QString();
        QTest::newRow("Alt+5") << int(Qt::Key_5) << alt << QStringLiteral("5") << QString();
        // Ctrl and Alt together are treated as AltGr and type the character carried by the event.
        QTest::newRow("AltGr+Q") << int(Qt::Key_Q) << int(alt | Qt::ControlModifier)
                                 << QStringLiteral("@") << QStringLiteral("@");
        // A Shift chord types normally; this row checks that only Alt blocks typing.
        QTest::newRow("Shift+N") << int(Qt::Key_N) << int(Qt::ShiftModifier) << QStringLiteral("N")
                                 << QStringLiteral("N");
    }
    void altChordsTypeNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        load("mycall ");
        editor->moveCaretToLineEnd(1);
        // The event carries its own text, so what is typed depends on the editor's handling of the
        // modifiers and not on a keyboard layout.
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        QCOMPARE(editor->lines(), QStringList{QStringLiteral("mycall ") + typed});
        // Modified only when something was typed; a swallowed chord must not count as an edit.
        QCOMPARE(editor->isModified(), !typed.isEmpty());
    }

    void editorSettings() {
        // A tab is five columns, and spaces are used instead of tab characters.
        QCOMPARE(editor->tabWidth(), 5);
        QVERIFY(!editor->indentationsUseTabs());
        QCOMPARE(editor->wrapMode(), QsciScintilla::WrapWord);
        QCOMPARE(editor->edgeMode(), QsciScintilla::EdgeNone);
        QCOMPARE(editor->eolMode(), QsciScintilla::EolUnix);
        QVERIFY(QFontInfo(editor->font()).fixedPitch());
        load("");
        // Tab inserts five spaces at the start of the empty text, matching the tab width.
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(editor->text(), QStringLiteral("     "));
    }
};

// Creates the QApplication that these widget tests need and runs every test slot, with init and
// cleanup around each one.
QTEST_MAIN(LogEditorTest)
#include "tst_logeditor.moc"
