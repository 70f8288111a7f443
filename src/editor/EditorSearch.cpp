/*
 * Runs find and replace in a QsciScintilla editor for Find, Replace, Find Next and Find Previous.
 * showDialog loads m_settings into a search or replace dialog and reads it back on OK. Each step
 * then goes from runSearchStep to searchAndReplace, which finds matches with findIn (or
 * findFoldedIn for terms with letters beyond ASCII), selects them and, when replacing, asks the
 * confirmation object. m_searchFromCaret decides whether a step starts at the caret, and
 * m_selectionScope carries the first selection between steps of a search limited to a selection.
 * The dialog runner and the confirmation can both be replaced; by default they are a modal exec
 * and the built-in box.
 */
#include "editor/EditorSearch.h"

#include "editor/ReplaceText.h"
#include "editor/SearchText.h"

#include <QApplication>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <memory>

namespace {

// The editor matches without regard to case only for ASCII letters: "JÖRG" would miss "Jörg".
bool hasNonAsciiCase(const QString& term) {
    // For example, "ö" has an upper-case form and counts, while "€" has no case and does not;
    // ASCII letters never count.
    for (const QChar c : term)
        if (c.unicode() > 127 && (c.toLower() != c || c.toUpper() != c))
            return true;
    return false;
}

} // namespace

// m_box is the built-in confirmation, built with the editor, and m_confirmation points at it until
// another is set; the default runner shows the dialog modally.
EditorSearch::EditorSearch(QsciScintilla& editor, QObject* parent)
    : QObject(parent), m_editor(editor), m_box(&editor), m_confirmation(&m_box),
      m_runDialog([](TextSearchDialog& dialog) { dialog.exec(); }) {}

EditorSearch::~EditorSearch() = default;

void EditorSearch::setDialogRunner(DialogRunner runner) {
    m_runDialog = std::move(runner);
}

void EditorSearch::setConfirmation(ReplaceConfirmation* confirmation) {
    // A null pointer returns to the built-in box, so m_confirmation is never null.
    m_confirmation = confirmation ? confirmation : &m_box;
}

void EditorSearch::find() {
    showDialog(false);
}

void EditorSearch::replace() {
    showDialog(true);
}

void EditorSearch::findNext() {
    runSearchStep(false, false);
}

void EditorSearch::findPrevious() {
    runSearchStep(false, true);
}

void EditorSearch::showDialog(bool replace) {
    // The unique_ptr owns the dialog in both cases; replaceDialog is only a typed view of it for
    // the replace fields.
    QWidget* window = m_editor.window();
    std::unique_ptr<TextSearchDialog> dialog;
    TextReplaceDialog* replaceDialog = nullptr;
    if (replace)
        dialog.reset(replaceDialog = new TextReplaceDialog(window));
    else
        dialog = std::make_unique<TextSearchDialog>(window);

    SearchSettings& s = m_settings;
    dialog->setSearchBackwards(s.backwards);
    dialog->setSearchCaseSensitive(s.caseSensitive);
    dialog->setSearchFromCursor(s.fromCaret);
    dialog->setSearchInSelectionOnly(s.selectionOnly);
    dialog->setSearchTextHistory(s.searchTextHistory);
    dialog->setSearchText(s.searchText);
    dialog->setSearchWholeWords(s.wholeWords);
    if (replaceDialog) {
        replaceDialog->setReplaceTextHistory(s.replaceTextHistory);
        replaceDialog->setReplaceText(s.replaceText);
    }
    dialog->centreOnParent();
    // The runner must return once the dialog is closed, because result() is read right after it.
    m_runDialog(*dialog);
    if (dialog->result() != QDialog::Accepted)
        return;

    // The old text is kept so that the signal fires only on a real change.
    const QString oldSearchText = s.searchText;
    s.backwards = dialog->searchBackwards();
    s.caseSensitive = dialog->searchCaseSensitive();
    s.fromCaret = dialog->searchFromCursor();
    s.selectionOnly = dialog->searchInSelectionOnly();
    s.wholeWords = dialog->searchWholeWords();
    s.searchText = dialog->searchText();
    s.searchTextHistory = dialog->searchTextHistory();
    if (replaceDialog) {
        s.replaceText = replaceDialog->replaceText();
        s.replaceTextHistory = replaceDialog->replaceTextHistory();
    }
    // The dialog is destroyed before the signal and the search run.
    dialog.reset();
    if (s.searchText != oldSearchText)
        emit searchTextChanged();

    // The first step follows the dialog's from-cursor choice; later steps started here and by Find
    // Next or Find Previous start at the caret. An empty search text runs nothing and leaves
    // m_searchFromCaret as chosen.
    m_searchFromCaret = s.fromCaret;
    if (!s.searchText.isEmpty()) {
        runSearchStep(replace, s.backwards);
        m_searchFromCaret = true;
    }
}

void EditorSearch::runSearchStep(bool replace, bool backwards) {
    if (!hasSearchText())
        return;
    if (searchAndReplace(replace, backwards) == 0) {
        QApplication::beep();
        // With no match, the selection collapses to its edge in the search direction, so a
        // repeated step starts from there.
        const Span sel = selection();
        const long pos = backwards ? sel.start : sel.end;
        m_editor.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, pos);
        emit notFound();
    }
    // The confirmation is discarded after every step, whatever the outcome.
    m_confirmation->discard();
}

EditorSearch::Span EditorSearch::selection() const {
    return {m_editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART),
            m_editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND)};
}

// The first match from `from` towards `to` (backwards when to < from) that lies wholly between
// them. Positions are the editor's byte offsets.
std::optional<EditorSearch::Span> EditorSearch::findIn(long from, long to) const {
    // An empty range cannot hold a match.
    if (from == to)
        return std::nullopt;
    if (!m_settings.caseSensitive && hasNonAsciiCase(m_settings.searchText))
        return findFoldedIn(from, to);
    int flags = 0;
    if (m_settings.caseSensitive)
        flags |= QsciScintillaBase::SCFIND_MATCHCASE;
    if (m_settings.wholeWords)
        flags |= QsciScintillaBase::SCFIND_WHOLEWORD;
    const QByteArray text = m_settings.searchText.toUtf8();
    // SCI_SEARCHINTARGET searches backwards when the target end lies below its start, so one call
    // serves both directions; the term goes as UTF-8 with its byte length.
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, flags);
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, from);
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, to);
    const long start =
        m_editor.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET,
                               static_cast<unsigned long>(text.size()), text.constData());
    if (start < 0)
        return std::nullopt;
    // The target now spans the match, so its end is the match's end.
    return Span{start, m_editor.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND)};
}

// findIn for terms with letters beyond ASCII, matched without regard to case line by line
// (a term never holds a line break). Whole words are judged by the editor's own rule.
std::optional<EditorSearch::Span> EditorSearch::findFoldedIn(long from, long to) const {
    const QString& term = m_settings.searchText;
    // Lines are visited from the `from` side, and each is clipped to [low, high].
    const bool forward = from < to;
    const long low = std::min(from, to), high = std::max(from, to);
    const long first = m_editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, low);
    const long last = m_editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, high);
    for (long line = forward ? first : last; line >= first && line <= last;
         line += forward ? 1 : -1) {
        const long start =
            std::max(low, m_editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line));
        const long end =
            std::min(high, m_editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line));
        if (end - start < term.size())
            continue; // no letter is shorter than one byte
        // Only the clipped part of the line is searched, so a match never crosses the range edges.
        const QString text = m_editor.text(int(start), int(end));
        qsizetype i = forward ? text.indexOf(term, 0, Qt::CaseInsensitive)
                              : text.lastIndexOf(term, -1, Qt::CaseInsensitive);
        while (i >= 0) {
            // QString indices become byte offsets by encoding the text before the match: with
            // "Jörg" at index 3 after "Zé ", that prefix is 4 bytes, so the match starts 4 bytes
            // after `start`.
            const long matchStart = start + text.left(i).toUtf8().size();
            const long matchEnd = matchStart + text.mid(i, term.size()).toUtf8().size();
            // A match the editor does not take as a whole word is passed over, and the next one in
            // the same direction is tried.
            if (!m_settings.wholeWords ||
                m_editor.SendScintilla(QsciScintillaBase::SCI_ISRANGEWORD, matchStart, matchEnd))
                return Span{matchStart, matchEnd};
            // Backwards, the next try ends before i; at index 0 nothing is left to try.
            i = forward ? text.indexOf(term, i + 1, Qt::CaseInsensitive)
                : i > 0 ? text.lastIndexOf(term, i - 1, Qt::CaseInsensitive)
                        : -1;
        }
    }
    return std::nullopt;
}

bool EditorSearch::isMatch(Span span) const {
    // True only for a non-empty span that a search over exactly its own range finds whole;
    // searchAndReplace uses this to tell whether the selection is a match.
    return span.start != span.end && findIn(span.start, span.end) == span;
}

void EditorSearch::selectMatch(Span match, bool backwards) {
    // Open folded lines so that the match can be seen; the caret goes to the end of the match
    // the search moves away from.
    const long first = m_editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, match.start);
    const long last = m_editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, match.end);
    for (long line = first; line <= last; ++line)
        m_editor.SendScintilla(QsciScintillaBase::SCI_ENSUREVISIBLEENFORCEPOLICY, line);
    // SCI_SETSEL takes the anchor, then the caret, so a backward search leaves the caret at the
    // match start.
    if (backwards)
        m_editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, match.end, match.start);
    else
        m_editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, match.start, match.end);
}

ReplaceAnswer EditorSearch::confirm(Span match) {
    ReplaceMatch where;
    int line = 0, index = 0;
    // Line and column are reported counting from 1.
    m_editor.lineIndexFromPosition(int(match.start), &line, &index);
    where.line = line + 1;
    where.column = index + 1;
    // x and y are the match start in viewport pixels; they are mapped to screen coordinates below,
    // together with the line height and the window's screen rectangle, and handed to
    // confirmReplace.
    const int x =
        int(m_editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0L, match.start));
    const int y =
        int(m_editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0L, match.start));
    const int height = int(m_editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, line));
    const QPoint top = m_editor.viewport()->mapToGlobal(QPoint(x, y));
    where.x = top.x();
    where.lineTop = top.y();
    where.lineBottom = top.y() + height;
    const QWidget* window = m_editor.window();
    where.windowArea = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    return m_confirmation->confirmReplace(m_settings.searchText, where);
}

int EditorSearch::searchAndReplace(bool replace, bool backwards) {
    // All positions here are byte offsets into the document.
    const long length = m_editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const Span sel = selection();
    // A selection-only search needs a non-empty selection; otherwise the whole document is the
    // scope.
    const bool inSelection = m_settings.selectionOnly && sel.start != sel.end;

    // The scope and where the search starts in it.
    Span scope{0, length};
    long pos = backwards ? length : 0;
    if (inSelection) {
        const std::optional<SelectionScope>& kept = m_selectionScope;
        // The kept scope applies only while the selection is still the match the last step left
        // and the unchanged length shows no edit since then.
        if (kept && kept->match == sel && kept->length == length) {
            // Find next or previous inside the selection the first search started from.
            scope = kept->scope;
            pos = backwards ? sel.start : sel.end;
        } else {
            scope = sel;
            // A new selection becomes the scope, and the search starts at its edge where the
            // search direction begins.
            pos = backwards ? sel.end : sel.start;
        }
    } else if (m_searchFromCaret) {
        pos = m_editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
        // Turning round after a search must not find the selected match once more.
        if (!replace && isMatch(sel))
            pos = backwards ? sel.start : sel.end;
    }
    // Any kept scope is dropped here; it is set again at the end only if this step leaves a match
    // selected inside a selection-limited search.
    m_selectionScope.reset();

    const QByteArray replacement = m_settings.replaceText.toUtf8();
    // When a term is replaced with itself, each match is answered No without asking, so the count
    // ends at 0 and the step reports not found.
    const bool sameText = m_settings.searchText == m_settings.replaceText;
    bool prompt = true;
    bool replaced = false;
    // The match the search leaves selected; empty while there is none (a match never is).
    Span selected{};
    int count = 0;
    // findIn searches from pos towards the scope edge in the search direction. The loop ends on
    // Cancel, after one match on a plain find, or when no match is left.
    while (const std::optional<Span> match =
               backwards ? findIn(pos, scope.start) : findIn(pos, scope.end)) {
        ++count;
        selectMatch(*match, backwards);
        selected = *match;
        if (!replace)
            break;
        ReplaceAnswer answer = ReplaceAnswer::Yes;
        if (prompt)
            answer = sameText ? ReplaceAnswer::No : confirm(*match);
        if (answer == ReplaceAnswer::Cancel)
            break;
        if (answer == ReplaceAnswer::No) {
            // A skipped match is not counted, and the next search starts past it.
            --count;
            pos = backwards ? match->start : match->end;
            continue;
        }
        if (answer == ReplaceAnswer::YesToAll)
            prompt = false;
        if (!replaced)
            m_editor.beginUndoAction(); // the whole replace is one step to undo
        replaced = true;
        m_editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, match->start);
        m_editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, match->end);
        const long written = m_editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                                                    static_cast<unsigned long>(replacement.size()),
                                                    replacement.constData());
        // The scope's end moves by the change in length: a 5-byte match replaced by 3 bytes pulls
        // it back by 2. Its start lies before the match and never moves.
        scope.end += written - (match->end - match->start);
        // The replacement is never searched again.
        pos = backwards ? match->start : match->start + written;
        // The caret is left after the replacement (before it when going backwards), so it stays
        // there if no further match turns up.
        m_editor.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, pos);
        selected = Span{};
    }
    if (replaced)
        m_editor.endUndoAction();

    // The scope is kept only when a selection-limited search left a match selected. The current
    // document length is stored with it, so the next step can tell whether the text changed.
    if (inSelection && selected.start != selected.end && selection() == selected)
        m_selectionScope = SelectionScope{scope, selected,
                                          m_editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH)};
    return count;
}
