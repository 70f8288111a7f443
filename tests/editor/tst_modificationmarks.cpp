/*
 * Tests ModificationMarks, which marks changed lines in an editor margin. Lines edited since the
 * last markSaved carry the unsaved marker, and lines edited before it carry the saved marker.
 * MarkedEditor loads a document, empties the undo buffer and only then shows the marks, so each
 * test starts with no marks and no undo steps. pattern turns each line's markOf result into one
 * letter. It asks with line numbers from 1, while typeAt and the data rows count lines from 0.
 * Edits arrive either as key clicks or as raw SCI_INSERTTEXT and SCI_DELETERANGE calls, so both
 * user typing and changes made by code are covered.
 */
#include "editor/ModificationMarks.h"

#include <Qsci/qsciscintilla.h>
#include <QtTest>

using namespace Qt::StringLiterals;
using Sci = QsciScintillaBase;
using Mark = ModificationMarks::Mark;

namespace {

// An editor with its marks shown, holding `text` as a fresh, unmarked document.
struct MarkedEditor {
    // UTF-8 and Unix line ends make Return insert a single "\n", so the text comparisons below
    // hold.
    explicit MarkedEditor(const QString& text = u"aaa\nbbb\nccc"_s) {
        editor.setUtf8(true);
        editor.setEolMode(QsciScintilla::EolUnix);
        editor.setMarginLineNumbers(0, true);
        editor.setMarginWidth(0, u"000"_s);
        editor.resize(400, 300);
        editor.setText(text);
        // Without emptying the buffer, loading the text would be an undo step, and
        // undoAndRedoStillWork could not check that undo runs out.
        editor.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
        // The text is loaded while the marks are still hidden, and hidden marks record nothing, so
        // the loaded lines start unmarked.
        marks->setShown(true);
    }

    // One letter a line: "." no mark, "U" unsaved, "S" saved.
    QString pattern() const {
        QString p;
        // markOf counts lines from 1, hence the loop over 1..lines().
        for (int line = 1; line <= editor.lines(); ++line) {
            switch (marks->markOf(line)) {
            case Mark::None:
                p += u'.';
                break;
            case Mark::Unsaved:
                p += u'U';
                break;
            case Mark::Saved:
                p += u'S';
                break;
            }
        }
        return p;
    }

    // Puts the caret at a line and index (from 0) and types there.
    void typeAt(int line, int index, const QString& keys) {
        // Typing through key events makes the edit take the same path as user input.
        editor.setCursorPosition(line, index);
        QTest::keyClicks(&editor, keys);
    }

    QsciScintilla editor;
    // Declared after `editor`, so the editor exists when its address is handed over. The editor is
    // the Qt parent.
    ModificationMarks* marks = new ModificationMarks(&editor);
};

} // namespace

class ModificationMarksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editsMarkTheLinesTouched_data();
    void editsMarkTheLinesTouched();
    void typingMarksTheLineUnsaved();
    void savingTurnsMarksSavedAndANewEditUnsaved();
    void marksMoveWithTheirLines();
    void joiningMarkedLinesLeavesOneMark();
    void undoAndRedoStillWork();
    void hiddenMarksTakeNoRoomAndMarkNothing();
    void showingAndHidingStartsAfresh();
    void clearTakesEveryMarkAway();
    void largeEditsMarkEveryNewLine();
};

// Each edit is: remove `removed` characters at line/index (from 0), then insert `inserted`
// there. Lines that only moved keep no mark.
void ModificationMarksTest::editsMarkTheLinesTouched_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("marks");

    const QString abc = u"aaa\nbbb\nccc"_s;
    QTest::addRow("character in a line")
        << abc << 1 << 1 << 0 << u"x"_s << u"aaa\nbxbb\nccc"_s << u".U."_s;
    QTest::addRow("line break at a line end")
        << abc << 1 << 3 << 0 << u"\n"_s << u"aaa\nbbb\n\nccc"_s << u"..U."_s;
    QTest::addRow("line break inside a line")
        << abc << 1 << 1 << 0 << u"\n"_s << u"aaa\nb\nbb\nccc"_s << u".UU."_s;
    QTest::addRow("line break at a line start")
        << abc << 1 << 0 << 0 << u"\n"_s << u"aaa\n\nbbb\nccc"_s << u".U.."_s;
    QTest::addRow("line break in an empty line")
        << u"aaa\n\nccc"_s << 1 << 0 << 0 << u"\n"_s << u"aaa\n\n\nccc"_s << u"..U."_s;
    QTest::addRow("lines put in front of a line")
        << abc << 1 << 0 << 0 << u"x\ny\n"_s << u"aaa\nx\ny\nbbb\nccc"_s << u".UU.."_s;
    QTest::addRow("lines put after a line")
        << abc << 1 << 3 << 0 << u"\nx\ny"_s << u"aaa\nbbb\nx\ny\nccc"_s << u"..UU."_s;
    QTest::addRow("lines put inside a line")
        << abc << 1 << 1 << 0 << u"x\ny"_s << u"aaa\nbx\nybb\nccc"_s << u".UU."_s;
    QTest::addRow("line added at the end")
        << abc << 2 << 3 << 0 << u"\nddd"_s << u"aaa\nbbb\nccc\nddd"_s << u"...U"_s;
    QTest::addRow("character removed")
        << abc << 1 << 0 << 1 << QString() << u"aaa\nbb\nccc"_s << u".U."_s;
    QTest::addRow("lines joined") << abc << 0 << 3 << 1 << QString() << u"aaabbb\nccc"_s << u"U."_s;
    // Removing all of "bbb\n" lands the deletion at the start of "ccc", so that line is marked.
    QTest::addRow("whole line removed")
        << abc << 1 << 0 << 4 << QString() << u"aaa\nccc"_s << u".U"_s;
    QTest::addRow("lines replaced")
        << abc << 0 << 2 << 6 << u"X\nY\nZ"_s << u"aaX\nY\nZccc"_s << u"UUU"_s;
}

void ModificationMarksTest::editsMarkTheLinesTouched() {
    QFETCH(QString, before);
    QFETCH(int, line);
    QFETCH(int, index);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    QFETCH(QString, marks);

    MarkedEditor e(before);
    // The fresh document must start with no marks at all.
    QCOMPARE(e.pattern(), QString(e.editor.lines(), u'.'));
    const long pos = e.editor.positionFromLineIndex(line, index);
    // Removal comes before insertion at the same position, so a row with both is a replacement.
    if (removed > 0)
        e.editor.SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(pos),
                               long(removed));
    if (!inserted.isEmpty())
        e.editor.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(pos),
                               inserted.toUtf8().constData());
    QCOMPARE(e.editor.text(), after);
    QCOMPARE(e.pattern(), marks);
}

void ModificationMarksTest::typingMarksTheLineUnsaved() {
    MarkedEditor e;
    e.typeAt(1, 3, u"x"_s);
    QCOMPARE(e.editor.text(), u"aaa\nbbbx\nccc"_s);
    QCOMPARE(e.pattern(), u".U."_s);
    QTest::keyClick(&e.editor, Qt::Key_Return);
    QTest::keyClicks(&e.editor, u"new"_s);
    QCOMPARE(e.editor.text(), u"aaa\nbbbx\nnew\nccc"_s);
    QCOMPARE(e.pattern(), u".UU."_s);
    // Backspace deletes the last letter of "new", and that line is already unsaved, so the pattern
    // stays the same.
    QTest::keyClick(&e.editor, Qt::Key_Backspace);
    QCOMPARE(e.pattern(), u".UU."_s);
}

void ModificationMarksTest::savingTurnsMarksSavedAndANewEditUnsaved() {
    MarkedEditor e(u"aaa\nbbb\nccc\nddd"_s);
    e.typeAt(0, 0, u"x"_s);
    e.typeAt(2, 0, u"y"_s);
    e.marks->markSaved();
    QCOMPARE(e.pattern(), u"S.S."_s);
    e.typeAt(2, 1, u"z"_s);
    e.typeAt(3, 0, u"w"_s);
    QCOMPARE(e.pattern(), u"S.UU"_s);
    e.marks->markSaved();
    QCOMPARE(e.pattern(), u"S.SS"_s);
    // Joining a saved line with an unchanged one is a change of its own.
    e.editor.setCursorPosition(0, 4);
    QTest::keyClick(&e.editor, Qt::Key_Delete);
    QCOMPARE(e.editor.text(), u"xaaabbb\nyzccc\nwddd"_s);
    QCOMPARE(e.pattern(), u"USS"_s);
}

void ModificationMarksTest::marksMoveWithTheirLines() {
    MarkedEditor e;
    e.typeAt(2, 0, u"x"_s);
    e.marks->markSaved();
    e.typeAt(1, 0, u"y"_s);
    QCOMPARE(e.pattern(), u".US"_s);
    e.editor.SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "n1\nn2\n");
    // The two inserted lines are marked, and the existing marks move down two lines with their
    // text.
    QCOMPARE(e.pattern(), u"UU.US"_s);
    // Deleting the six bytes "n1\nn2\n" lands at the start of "aaa", so that line is now marked
    // unsaved while the other marks move back up.
    e.editor.SendScintilla(Sci::SCI_DELETERANGE, 0UL, 6L);
    QCOMPARE(e.editor.text(), u"aaa\nybbb\nxccc"_s);
    QCOMPARE(e.pattern(), u"UUS"_s);
}

// Joined lines pool their marks; the line must not keep a saved mark under its unsaved one.
void ModificationMarksTest::joiningMarkedLinesLeavesOneMark() {
    MarkedEditor e;
    e.typeAt(0, 0, u"x"_s);
    e.typeAt(1, 0, u"y"_s);
    e.typeAt(2, 0, u"z"_s);
    e.marks->markSaved();
    const unsigned otherMarker = 1u << 5; // someone else's marker stays
    e.editor.markerDefine(QsciScintilla::Circle, 5);
    e.editor.markerAdd(2, 5);
    // From position 1 this removes all but the first and last characters of "xaaa\nybbb\nzccc",
    // leaving "xc". All three saved lines collapse into one.
    e.editor.SendScintilla(Sci::SCI_DELETERANGE, 1UL, long(e.editor.text().size()) - 2);
    QCOMPARE(e.editor.text(), u"xc"_s);
    // The joined line has only the unsaved bit, with no saved bit under it. Marker 5, which
    // belongs to no mark, travels with the text unchanged.
    QCOMPARE(e.editor.markersAtLine(0), (1u << ModificationMarks::UnsavedMarker) | otherMarker);
    // Removing the foreign marker lets the next comparisons see only this class's bits.
    e.editor.markerDelete(0, 5);
    e.marks->markSaved();
    QCOMPARE(e.editor.markersAtLine(0), 1u << ModificationMarks::SavedMarker);
    e.typeAt(0, 0, u"a"_s);
    QCOMPARE(e.editor.markersAtLine(0), 1u << ModificationMarks::UnsavedMarker);
    e.marks->clear();
    QCOMPARE(e.editor.markersAtLine(0), 0u);
}

// Marks are no edits: they add no undo steps, and undoing an edit is a change of its own.
void ModificationMarksTest::undoAndRedoStillWork() {
    MarkedEditor e;
    e.typeAt(1, 3, u"xyz"_s);
    e.marks->markSaved();
    QCOMPARE(e.pattern(), u".S."_s);
    e.editor.undo();
    // One undo restores the loaded text and leaves nothing more to undo. So neither setting
    // markers nor markSaved added undo steps.
    QCOMPARE(e.editor.text(), u"aaa\nbbb\nccc"_s);
    QVERIFY(!e.editor.isUndoAvailable());
    // Undoing is treated as an edit of its own, so the line that was saved turns unsaved.
    QCOMPARE(e.pattern(), u".U."_s);
    e.editor.redo();
    QCOMPARE(e.editor.text(), u"aaa\nbbbxyz\nccc"_s);
    QVERIFY(!e.editor.isRedoAvailable());
    e.editor.undo();
    QCOMPARE(e.editor.text(), u"aaa\nbbb\nccc"_s);
}

void ModificationMarksTest::hiddenMarksTakeNoRoomAndMarkNothing() {
    QsciScintilla editor;
    editor.setText(u"aaa\nbbb"_s);
    // Created after the text is loaded and not shown by default.
    ModificationMarks marks(&editor);
    QVERIFY(!marks.isShown());
    QCOMPARE(editor.marginWidth(marks.margin()), 0);
    // The margin's mask already admits both markers while hidden; only its width is 0.
    QCOMPARE(editor.marginMarkerMask(marks.margin()),
             (1 << ModificationMarks::UnsavedMarker) | (1 << ModificationMarks::SavedMarker));
    editor.SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "x\n");
    for (int line = 0; line < editor.lines(); ++line)
        QCOMPARE(editor.markersAtLine(line), 0u);

    marks.setShown(true);
    QCOMPARE(editor.marginWidth(marks.margin()), ModificationMarks::MarginWidth);
    QCOMPARE(marks.markOf(1), Mark::None);
}

void ModificationMarksTest::showingAndHidingStartsAfresh() {
    MarkedEditor e;
    e.typeAt(0, 0, u"x"_s);
    e.marks->markSaved();
    e.typeAt(1, 0, u"y"_s);
    QCOMPARE(e.pattern(), u"SU."_s);
    // Showing again while already shown keeps the existing marks.
    e.marks->setShown(true); // already shown: nothing changes
    QCOMPARE(e.pattern(), u"SU."_s);
    // Hiding removes every marker and the margin width. The edit made while hidden is then lost
    // when the marks are shown again, so the pattern starts clean.
    e.marks->setShown(false);
    QCOMPARE(e.editor.marginWidth(e.marks->margin()), 0);
    for (int line = 0; line < e.editor.lines(); ++line)
        QCOMPARE(e.editor.markersAtLine(line), 0u);
    e.typeAt(2, 0, u"z"_s);
    e.marks->setShown(true);
    QCOMPARE(e.pattern(), u"..."_s);
}

void ModificationMarksTest::clearTakesEveryMarkAway() {
    MarkedEditor e;
    e.typeAt(0, 0, u"x"_s);
    e.marks->markSaved();
    e.typeAt(2, 0, u"y"_s);
    // clear removes the marks but leaves them shown, so the next edit is marked as usual.
    e.marks->clear();
    QCOMPARE(e.pattern(), u"..."_s);
    QVERIFY(e.marks->isShown());
    e.typeAt(1, 0, u"z"_s);
    QCOMPARE(e.pattern(), u".U."_s);
}

void ModificationMarksTest::largeEditsMarkEveryNewLine() {
    MarkedEditor e;
    QStringList block;
    for (int i = 0; i < 20000; ++i)
        block << u"1200 N0CALL 599"_s;
    e.editor.SendScintilla(Sci::SCI_INSERTTEXT, 4UL,
                           (block.join(u'\n') + u'\n').toUtf8().constData());
    QCOMPARE(e.editor.lines(), 20003);
    const QString p = e.pattern();
    QCOMPARE(p.count(u'U'), 20000);
    QVERIFY(p.startsWith(u".U"_s));
    QVERIFY(p.endsWith(u"U.."_s));
    e.marks->markSaved();
    QCOMPARE(e.pattern().count(u'S'), 20000);
    // The original text is 11 bytes, so removing length - 11 bytes from position 4 takes out
    // exactly the inserted block.
    e.editor.SendScintilla(Sci::SCI_DELETERANGE, 4UL,
                           e.editor.SendScintilla(Sci::SCI_GETLENGTH) - 11);
    QCOMPARE(e.editor.text(), u"aaa\nbbb\nccc"_s);
    QCOMPARE(e.pattern(), u".U."_s);
    // The saved marks leave with their lines. The line where the deletion landed carries only the
    // unsaved bit.
    QCOMPARE(e.editor.markersAtLine(1), 1u << ModificationMarks::UnsavedMarker);
}

QTEST_MAIN(ModificationMarksTest)
#include "tst_modificationmarks.moc"
