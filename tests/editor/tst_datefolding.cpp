/*
 * Checks that date folding on a QScintilla editor keeps its fold levels equal to a fresh full scan
 * through replacements, typing, undo and restyling. It also checks that the fold commands
 * collapse, hide and reopen the right lines and move the caret off hidden ones. FoldingEditor
 * wires one editor to a LogLexer, a LogInterpreter whose clock reads a field the test can move,
 * and a DateFolding; its helpers read levels, visibility, the caret and ranges back through
 * Scintilla, using 1-based line numbers. The expected side runs DateFoldScan over the editor's
 * current lines and dateFoldLevels over the result. Both sides go through render(), so a failure
 * prints strings such as ".H++.H++H+".
 */
#include "Fixtures.h"
#include "core/LogInterpreter.h"
#include "editor/DateFoldScan.h"
#include "editor/DateFolding.h"
#include "editor/LogLexer.h"
#include "editor/TokenChecks.h"

#include <Qsci/qsciscintilla.h>
#include <QtTest>

using namespace Qt::StringLiterals;
using Sci = QsciScintillaBase;

namespace {

// Levels as text for readable failures: "H" a fold's first line, "+" a line it hides, "." any
// other line at the base level, "?" anything else.
QString render(const std::vector<int>& levels) {
    // Each line gives one character, so the string's length equals the line count and a
    // character's position is the line's 0-based number.
    QString out;
    for (int level : levels) {
        out += level == (FoldLevelBase | FoldLevelHeaderFlag) ? u'H'
               : level == FoldLevelBase + 1                   ? u'+'
               : level == FoldLevelBase                       ? u'.'
                                                              : u'?';
    }
    return out;
}

// Each range prints as from..to, with a trailing '-' when collapsed, and ranges are joined by
// single blanks; ThreeDays with only its second day collapsed would print "2..4 6..8- 9..11".
QString render(const FoldRanges& ranges) {
    QStringList out;
    for (const FoldRange& r : ranges)
        out << u"%1..%2%3"_s.arg(r.fromLine).arg(r.toLine).arg(r.collapsed ? u"-"_s : QString());
    return out.join(u' ');
}

// An editor with the lexer as the main window sets it up ("today" is 12 December 2026) and date
// folding attached to it.
struct FoldingEditor {
    FoldingEditor() {
        // The lambda captures this and reads now on every call, so moving now later (as
        // rescanAsksTheDateCheckAgain does) changes the interpreter's today without rebuilding
        // anything; it also means a FoldingEditor must stay where it was built.
        interpreter.clock = [this] { return now; };
        lexer = new LogLexer(&editor);
        lexer->setBandsAndModes(interpreter.bands, interpreter.modes);
        // The same highlighter instance is handed to DateFoldScan in fullScan(), so the editor's
        // styling and the expected scan both work with whatever this binding sets up.
        bindCheckingEvents(lexer->highlighter(), interpreter);
        editor.setLexer(lexer);
        // Return then inserts a bare '\n', so text typed in levelsFollowTypingAndUndo splits in
        // lines() into the same lines Scintilla counts.
        editor.setEolMode(QsciScintilla::EolUnix);
        editor.resize(640, 400);
        folding = new DateFolding(editor);
    }

    long sci(unsigned int message, unsigned long wParam = 0, long lParam = 0) const {
        return editor.SendScintilla(message, wParam, lParam);
    }
    int lineCount() const { return int(sci(Sci::SCI_GETLINECOUNT)); }
    // Splitting keeps a trailing empty string after a final '\n' and gives one empty line for
    // empty text, matching Scintilla, which also counts that last empty line.
    QStringList lines() const { return editor.text().split(u'\n'); }

    // What a full scan of the editor's text gives, and the levels that go with it.
    FoldRanges fullScan() {
        // A new scan over the whole text on each call, independent of any state DateFolding kept
        // from earlier edits.
        DateFoldScan scan(lexer->highlighter());
        return scan.adjustFoldRanges(lines());
    }
    QString expectedLevels() { return render(dateFoldLevels(fullScan(), lineCount())); }
    QString levels() const {
        std::vector<int> result;
        for (int i = 0; i < lineCount(); ++i)
            result.push_back(int(sci(Sci::SCI_GETFOLDLEVEL, i)));
        return render(result);
    }
    QString ranges() const { return render(folding->ranges()); }
    // The 1-based numbers of the hidden lines.
    QList<int> hiddenLines() const {
        QList<int> result;
        for (int i = 0; i < lineCount(); ++i) {
            // SCI_GETLINEVISIBLE returns 0 for a line hidden inside a contracted fold.
            if (!sci(Sci::SCI_GETLINEVISIBLE, i))
                result << i + 1;
        }
        return result;
    }
    // The first lines of the collapsed folds.
    QList<int> collapsed() const {
        QList<int> result;
        for (const FoldRange& r : folding->ranges()) {
            if (r.collapsed)
                result << r.fromLine;
        }
        return result;
    }
    // Hidden are exactly the lines below the date line of each collapsed fold.
    bool hiddenLinesMatchTheCollapsedFolds() const {
        QList<int> expected;
        for (const FoldRange& r : folding->ranges()) {
            for (int line = r.fromLine + 1; r.collapsed && line <= qMin(r.toLine, lineCount());
                 ++line)
                expected << line;
        }
        return hiddenLines() == expected;
    }
    // The line is 1-based like the other helpers; the index is 0-based, as QScintilla takes it.
    void setCaret(int line, int index = 0) { editor.setCursorPosition(line - 1, index); }
    int caretLine() const {
        int line = 0;
        int index = 0;
        editor.getCursorPosition(&line, &index);
        return line + 1;
    }
    bool caretAtLineEnd() const {
        int line = 0;
        int index = 0;
        editor.getCursorPosition(&line, &index);
        // lineLength includes the line break, which every line but the last has, so for "date
        // 2024-01-02\n" (16) the end is index 15, while on the last line the end is the full
        // length.
        return index == editor.lineLength(line) - (line + 1 < lineCount() ? 1 : 0);
    }

    QDateTime now = testing_support::fixedNow();
    LogInterpreter interpreter;
    QsciScintilla editor;
    LogLexer* lexer = nullptr;
    DateFolding* folding = nullptr;
};

// Three days; line 5 is a header line between the first two, line 1 one above them all.
const QString ThreeDays = u"mycall N0CALL\n"   // 1
                          u"date 2024-01-01\n" // 2  fold 2..4
                          u"1200 N1CALL\n"     // 3
                          u"1201 N2CALL\n"     // 4
                          u"qslmsg TNX\n"      // 5
                          u"date 2024-01-02\n" // 6  fold 6..8
                          u"20m CW\n"          // 7
                          u"1300 N3CALL\n"     // 8
                          u"date 2024-01-03\n" // 9  fold 9..11 (beyond the text)
                          u"1400 N4CALL"_s;    // 10

} // namespace

// Each slot builds its own FoldingEditor, so no editor, undo history or fold state carries from
// one test to the next.
class TestDateFolding : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void levelsFollowEveryEdit_data();
    void levelsFollowEveryEdit();
    void levelsFollowTypingAndUndo();
    void levelsSurviveTheLexersStyling();
    void foldAllAndUnfoldAll();
    void foldNearest_data();
    void foldNearest();
    void unfoldNearestOpensOnlyTheCaretLinesFold();
    void anEditNeverLeavesLinesHiddenOutsideACollapsedFold_data();
    void anEditNeverLeavesLinesHiddenOutsideACollapsedFold();
    void switchingOnTurnsWordWrapOffAndShowsTheMargin();
    void switchingOffUnfoldsEverythingAndHidesTheMargin();
    void rescanAsksTheDateCheckAgain();
};

void TestDateFolding::levelsFollowEveryEdit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fromLine"); // 1-based, index 0-based
    QTest::addColumn<int>("fromIndex");
    QTest::addColumn<int>("toLine");
    QTest::addColumn<int>("toIndex");
    QTest::addColumn<QString>("replacement");

    // Index 11 is the end of "1400 N4CALL", so this empty selection at the end of the text appends
    // a line.
    QTest::addRow("QSO appended") << ThreeDays << 10 << 11 << 10 << 11 << u"\n1401 N5CALL"_s;
    QTest::addRow("date line appended")
        << ThreeDays << 10 << 11 << 10 << 11 << u"\ndate 2024-01-04"_s;
    QTest::addRow("last line becomes a date line")
        << ThreeDays << 10 << 0 << 10 << 11 << u"date 2024-01-04"_s;
    QTest::addRow("last day removed") << ThreeDays << 8 << 11 << 10 << 11 << QString();
    QTest::addRow("date made invalid") << ThreeDays << 6 << 13 << 6 << 15 << u"99"_s;
    QTest::addRow("header line becomes a QSO")
        << ThreeDays << 5 << 0 << 5 << 10 << u"1202 N6CALL"_s;
    QTest::addRow("date line inserted") << ThreeDays << 3 << 0 << 3 << 0 << u"date 2024-01-05\n"_s;
    QTest::addRow("two days joined") << ThreeDays << 4 << 11 << 6 << 15 << QString();
    QTest::addRow("remark opened above the dates") << ThreeDays << 1 << 13 << 1 << 13 << u" {"_s;
    QTest::addRow("remark closed") << (u"{\n"_s + ThreeDays) << 1 << 1 << 1 << 1 << u"}"_s;
    QTest::addRow("everything replaced")
        << ThreeDays << 1 << 0 << 10 << 11 << u"date 2024-02-01\n0900 N9CALL\n"_s;
    QTest::addRow("everything removed") << ThreeDays << 1 << 0 << 10 << 11 << QString();
    QTest::addRow("empty text filled") << QString() << 1 << 0 << 1 << 0 << ThreeDays;
}

// After setText and after every edit the levels equal those of a full scan.
void TestDateFolding::levelsFollowEveryEdit() {
    QFETCH(QString, text);
    QFETCH(int, fromLine);
    QFETCH(int, fromIndex);
    QFETCH(int, toLine);
    QFETCH(int, toIndex);
    QFETCH(QString, replacement);

    FoldingEditor e;
    // Folding is on before setText, so setting the text is itself an edit the levels have to
    // follow.
    e.folding->setEnabled(true);
    e.editor.setText(text);
    QCOMPARE(e.levels(), e.expectedLevels());

    e.editor.setSelection(fromLine - 1, fromIndex, toLine - 1, toIndex);
    e.editor.replaceSelectedText(replacement);
    QCOMPARE(e.levels(), e.expectedLevels());
    // Undo must give back the exact text and, with it, levels that again match a full scan.
    e.editor.undo();
    QCOMPARE(e.editor.text(), text);
    QCOMPARE(e.levels(), e.expectedLevels());
}

void TestDateFolding::levelsFollowTypingAndUndo() {
    FoldingEditor e;
    e.editor.setText(ThreeDays);
    // Emptying the undo buffer before folding is switched on keeps the undo loop at the end from
    // undoing setText too; without it the text would end empty instead of equal to ThreeDays.
    e.sci(Sci::SCI_EMPTYUNDOBUFFER);
    e.folding->setEnabled(true);
    QCOMPARE(e.levels(), e.expectedLevels());
    QCOMPARE(e.levels(), u".H++.H++H+"_s);

    e.editor.setFocus();
    e.editor.setCursorPosition(9, 11); // the end of the text
    QTest::keyClick(&e.editor, Qt::Key_Return);
    // The incomplete date is checked as well, so the levels must also be right while a date line
    // is only half typed.
    QTest::keyClicks(&e.editor, u"date 2024-01-0"_s);
    QCOMPARE(e.levels(), e.expectedLevels());
    QTest::keyClicks(&e.editor, u"4"_s);
    QCOMPARE(e.levels(), e.expectedLevels());
    QVERIFY(e.ranges().endsWith(u" 11..0"_s));
    QTest::keyClick(&e.editor, Qt::Key_Return);
    QTest::keyClicks(&e.editor, u"1500 N7CALL"_s);
    QCOMPARE(e.levels(), e.expectedLevels());
    QVERIFY(e.ranges().endsWith(u" 11..13"_s));
    // Back to the first line: a brace turns everything below into a remark.
    e.editor.setCursorPosition(0, 13);
    QTest::keyClicks(&e.editor, u" {"_s);
    QCOMPARE(e.levels(), e.expectedLevels());
    QVERIFY(e.folding->ranges().empty());
    // Undo goes back one step at a time, each step compared, until the point where the buffer was
    // emptied at the start.
    while (e.editor.isUndoAvailable()) {
        e.editor.undo();
        QCOMPARE(e.levels(), e.expectedLevels());
    }
    QCOMPARE(e.editor.text(), ThreeDays);
}

void TestDateFolding::levelsSurviveTheLexersStyling() {
    FoldingEditor e;
    e.folding->setEnabled(true);
    e.editor.setText(ThreeDays);
    const QString before = e.levels();
    QCOMPARE(before, e.expectedLevels());
    // SCI_COLOURISE from 0 to -1 styles the whole document at once; running it around restyleAll
    // checks that a full restyle by the lexer leaves the levels DateFolding set as they were.
    e.sci(Sci::SCI_COLOURISE, 0L, -1L);
    e.lexer->restyleAll();
    e.sci(Sci::SCI_COLOURISE, 0L, -1L);
    QCOMPARE(e.levels(), before);
}

void TestDateFolding::foldAllAndUnfoldAll() {
    FoldingEditor e;
    e.editor.setText(ThreeDays);
    e.folding->setEnabled(true);
    e.setCaret(7, 3); // inside the second day

    e.folding->foldAll();
    QCOMPARE(e.collapsed(), (QList<int>{2, 6, 9}));
    QCOMPARE(e.hiddenLines(), (QList<int>{3, 4, 7, 8, 10}));
    // The caret left the hidden lines for the end of their date line.
    QCOMPARE(e.caretLine(), 6);
    QVERIFY(e.caretAtLineEnd());

    e.folding->unfoldAll();
    QVERIFY(e.collapsed().isEmpty());
    QVERIFY(e.hiddenLines().isEmpty());
    // Unfolding does not move the caret back into the second day; it stays on the date line where
    // foldAll put it.
    QCOMPARE(e.caretLine(), 6);
}

// On a header line, whether above the dates or between two days, the caret is in no fold, so
// nothing is collapsed and the caret stays put.
void TestDateFolding::foldNearest_data() {
    QTest::addColumn<int>("caret");
    QTest::addColumn<QList<int>>("collapsed");
    QTest::addColumn<int>("caretAfter");

    QTest::addRow("on a date line") << 6 << QList<int>{6} << 6;
    QTest::addRow("on a QSO line") << 8 << QList<int>{6} << 6;
    QTest::addRow("on the last line") << 10 << QList<int>{9} << 9;
    QTest::addRow("on the header line above the dates") << 1 << QList<int>{} << 1;
    QTest::addRow("on a header line between two days") << 5 << QList<int>{} << 5;
}

void TestDateFolding::foldNearest() {
    QFETCH(int, caret);
    QFETCH(QList<int>, collapsed);
    QFETCH(int, caretAfter);

    FoldingEditor e;
    e.editor.setText(ThreeDays);
    e.folding->setEnabled(true);
    e.setCaret(caret, 2);
    e.folding->foldNearest();
    QCOMPARE(e.collapsed(), collapsed);
    QVERIFY(e.hiddenLinesMatchTheCollapsedFolds());
    QCOMPARE(e.caretLine(), caretAfter);
    // Only a caret that had to leave a hidden line is checked to be at the end of its date line.
    if (caretAfter != caret)
        QVERIFY(e.caretAtLineEnd());

    // Again: the fold holding the caret is collapsed already, so nothing more happens.
    e.folding->foldNearest();
    QCOMPARE(e.collapsed(), collapsed);
}

void TestDateFolding::unfoldNearestOpensOnlyTheCaretLinesFold() {
    FoldingEditor e;
    e.editor.setText(ThreeDays);
    e.folding->setEnabled(true);
    e.folding->foldAll();

    e.setCaret(1);
    e.folding->unfoldNearest();
    QCOMPARE(e.collapsed(), (QList<int>{2, 6, 9}));

    e.setCaret(6);
    e.folding->unfoldNearest();
    QCOMPARE(e.collapsed(), (QList<int>{2, 9}));
    QVERIFY(e.hiddenLinesMatchTheCollapsedFolds());

    // The caret now on a line of the open fold: nothing to open.
    e.setCaret(7);
    e.folding->unfoldNearest();
    QCOMPARE(e.collapsed(), (QList<int>{2, 9}));
}

// Edits on the shown lines next to a collapsed fold change where it ends.
void TestDateFolding::anEditNeverLeavesLinesHiddenOutsideACollapsedFold_data() {
    QTest::addColumn<int>("line"); // the whole line is replaced
    QTest::addColumn<QString>("replacement");

    QTest::addRow("next date line removed") << 6 << u"1250 N8CALL"_s;
    QTest::addRow("next date line made invalid") << 6 << u"date 2024-01-99"_s;
    QTest::addRow("folded date line made invalid") << 2 << u"date 2024-01-99"_s;
    QTest::addRow("folded date line becomes a header line") << 2 << u"qslmsg x"_s;
    QTest::addRow("date line above a folded one") << 1 << u"date 2023-12-31"_s;
    QTest::addRow("remark opened on the folded date line") << 2 << u"date 2024-01-01 {"_s;
}

void TestDateFolding::anEditNeverLeavesLinesHiddenOutsideACollapsedFold() {
    QFETCH(int, line);
    QFETCH(QString, replacement);

    FoldingEditor e;
    e.editor.setText(ThreeDays);
    e.folding->setEnabled(true);
    e.setCaret(2);
    e.folding->foldNearest();
    QCOMPARE(e.hiddenLines(), (QList<int>{3, 4}));

    e.editor.setSelection(line - 1, 0, line - 1, e.editor.text(line - 1).size() - 1);
    e.editor.replaceSelectedText(replacement);
    QCOMPARE(e.levels(), e.expectedLevels());
    QVERIFY(e.hiddenLinesMatchTheCollapsedFolds());
    // No line stays marked collapsed unless it heads a collapsed fold.
    QList<int> contracted;
    // contractedFolds gives the 0-based lines Scintilla still marks as contracted, made 1-based
    // here to compare with collapsed().
    for (int line : e.editor.contractedFolds())
        contracted << line + 1;
    QCOMPARE(contracted, e.collapsed());
}

void TestDateFolding::switchingOnTurnsWordWrapOffAndShowsTheMargin() {
    FoldingEditor e;
    // Word wrap is on beforehand so the test can see enabling switch it off.
    e.editor.setWrapMode(QsciScintilla::WrapWord);
    e.editor.setText(ThreeDays);
    // The spy is attached before the first setEnabled, so its count covers both calls below.
    QSignalSpy enabled(e.folding, &DateFolding::enabledChanged);

    QCOMPARE(e.editor.marginWidth(DateFolding::FoldMargin), 0);
    // Off: the commands do nothing and no line heads a fold.
    e.folding->foldAll();
    QVERIFY(e.hiddenLines().isEmpty());
    QVERIFY(e.folding->ranges().empty());

    e.folding->setEnabled(true);
    QCOMPARE(e.editor.wrapMode(), QsciScintilla::WrapNone);
    QCOMPARE(e.editor.folding(), QsciScintilla::BoxedTreeFoldStyle);
    QVERIFY(e.editor.marginWidth(DateFolding::FoldMargin) > 0);
    QCOMPARE(e.levels(), e.expectedLevels());
    e.folding->setEnabled(true); // no change, no signal
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(enabled.at(0).at(0).toBool(), true);
}

void TestDateFolding::switchingOffUnfoldsEverythingAndHidesTheMargin() {
    FoldingEditor e;
    e.editor.setText(ThreeDays);
    e.folding->setEnabled(true);
    e.folding->foldAll();
    QVERIFY(!e.hiddenLines().isEmpty());

    e.folding->setEnabled(false);
    // Switching off shows every hidden line, flattens every level to the base level ('.') and
    // leaves word wrap off.
    QVERIFY(e.hiddenLines().isEmpty());
    QCOMPARE(e.editor.marginWidth(DateFolding::FoldMargin), 0);
    QCOMPARE(e.levels(), QString(e.lineCount(), u'.'));
    QCOMPARE(e.editor.wrapMode(), QsciScintilla::WrapNone);
    // With folding off, foldAll and foldNearest are no-ops, so no line becomes hidden.
    e.folding->foldAll();
    e.setCaret(2);
    e.folding->foldNearest();
    QVERIFY(e.hiddenLines().isEmpty());

    // Edits while off are picked up when folding comes back, with every fold open.
    e.editor.append(u"\ndate 2024-01-04\n1500 N9CALL"_s);
    e.folding->setEnabled(true);
    QCOMPARE(e.levels(), e.expectedLevels());
    QVERIFY(e.ranges().endsWith(u" 11..13"_s));
    QVERIFY(e.collapsed().isEmpty());
}

// Whether a date is valid depends on today's date; after the checks may answer differently,
// rescan() judges the lines again.
void TestDateFolding::rescanAsksTheDateCheckAgain() {
    FoldingEditor e;
    e.editor.setText(u"date 2026-12-11\n1200 N0CALL\ndate 2026-12-13\n1300 N1CALL"_s);
    e.folding->setEnabled(true);
    QCOMPARE(e.ranges(), u"1..5"_s);

    e.now = e.now.addDays(1);
    e.folding->rescan();
    QCOMPARE(e.ranges(), u"1..2 3..5"_s);
    QCOMPARE(e.levels(), e.expectedLevels());
}

// QTEST_MAIN creates the application object the editor widgets need and runs every private slot.
QTEST_MAIN(TestDateFolding)
#include "tst_datefolding.moc"
