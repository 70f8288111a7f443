#include "editor/DateFolding.h"

#include "editor/LogLexer.h"

#include <Qsci/qsciscintilla.h>
#include <algorithm>

using Sci = QsciScintillaBase;

static_assert(FoldLevelBase == Sci::SC_FOLDLEVELBASE);
static_assert(FoldLevelHeaderFlag == Sci::SC_FOLDLEVELHEADERFLAG);

DateFolding::DateFolding(QsciScintilla& editor) : QObject(&editor), m_editor(editor) {
    connect(&editor, &Sci::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int, int linesAdded, int, int, int, int,
                   int) { textModified(position, type, linesAdded); });
}

// --- the editor -----------------------------------------------------------------------------

long DateFolding::sci(unsigned int message, unsigned long wParam, long lParam) const {
    return m_editor.SendScintilla(message, wParam, lParam);
}

int DateFolding::lineCount() const {
    return int(sci(Sci::SCI_GETLINECOUNT));
}

int DateFolding::caretLine() const {
    return int(sci(Sci::SCI_LINEFROMPOSITION, sci(Sci::SCI_GETCURRENTPOS))) + 1;
}

QString DateFolding::lineText(int index) {
    const long start = sci(Sci::SCI_POSITIONFROMLINE, index);
    const long end = sci(Sci::SCI_GETLINEENDPOSITION, index);
    m_bytes.resize(end - start + 1);
    m_editor.SendScintilla(Sci::SCI_GETTEXTRANGE, start, end, m_bytes.data());
    return QString::fromUtf8(m_bytes.constData(), end - start);
}

DateFoldLines::LineText DateFolding::lineReader() {
    return [this](int index) { return lineText(index); };
}

LogHighlighter& DateFolding::highlighter() {
    if (auto* lexer = qobject_cast<LogLexer*>(m_editor.lexer()))
        return lexer->highlighter();
    return m_plainHighlighter;
}

// --- the option -----------------------------------------------------------------------------

void DateFolding::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    showEveryLine();
    if (enabled) {
        m_editor.setWrapMode(QsciScintilla::WrapNone);
        m_editor.setFolding(QsciScintilla::BoxedTreeFoldStyle, FoldMargin);
        rescan();
    } else {
        m_lines.clear();
        applyLevels();
        m_editor.setFolding(QsciScintilla::NoFoldStyle, FoldMargin);
        m_levels.clear();
    }
    Q_EMIT enabledChanged(enabled);
}

void DateFolding::rescan() {
    if (!m_enabled)
        return;
    DateFoldScan scan(highlighter());
    m_lines.rescan(scan, lineCount(), lineReader());
    applyLevels();
}

// --- following the text ---------------------------------------------------------------------

void DateFolding::textModified(int position, int type, int linesAdded) {
    if (!m_enabled || !(type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT)))
        return;
    // The line that held the change now stands for the lines it replaced: an insertion turned
    // one line into linesAdded + 1, a deletion joined 1 - linesAdded lines into one.
    const int first = int(sci(Sci::SCI_LINEFROMPOSITION, position));
    const bool inserted = type & Sci::SC_MOD_INSERTTEXT;
    const int removed = inserted ? 1 : 1 - linesAdded;
    const int added = inserted ? linesAdded + 1 : 1;
    if (m_lines.lineCount() - removed + added != lineCount() ||
        int(m_levels.size()) != m_lines.lineCount()) {
        rescan();
        return;
    }
    // Scintilla gives new lines the level of a neighbour and moves the header flag of a removed
    // line to the line it joined: the levels of the changed lines are no longer known here.
    const auto at = m_levels.begin() + first;
    m_levels.insert(m_levels.erase(at, at + removed), std::size_t(added), -1);

    DateFoldScan scan(highlighter());
    m_lines.scanForFoldRanges(scan, first, removed, added, lineReader());
    applyLevels();
}

void DateFolding::applyLevels() {
    m_ranges = m_lines.ranges();
    const int count = lineCount();
    const std::vector<int> levels = dateFoldLevels(m_ranges, count);
    m_levels.resize(std::size_t(count), -1);
    // A whole text sets a level on every line; unannounced, that takes a fraction of the time.
    // What the editor does on an announced change (opening a collapsed line that heads no fold
    // any more) is done below for all lines at once.
    const long eventMask = sci(Sci::SCI_GETMODEVENTMASK);
    sci(Sci::SCI_SETMODEVENTMASK, eventMask & ~long(Sci::SC_MOD_CHANGEFOLD));
    for (int i = 0; i < count; ++i) {
        const int level = levels[std::size_t(i)];
        if (m_levels[std::size_t(i)] != level) {
            sci(Sci::SCI_SETFOLDLEVEL, i, level);
            m_levels[std::size_t(i)] = level;
        }
    }
    sci(Sci::SCI_SETMODEVENTMASK, eventMask);
    keepHiddenLinesInCollapsedFolds();
}

namespace {

// Tells whether the lines of a range [from, to) (0-based) are all shown or all hidden, from the
// display's line numbers where it can: a hidden line takes no line of the display, a shown one
// at least one, exactly one when lines are not wrapped and carry no annotations. The ranges are
// asked for from top to bottom, so a range usually starts where the one before ended.
class LineVisibility {
public:
    explicit LineVisibility(const QsciScintilla& editor)
        : m_editor(editor),
          m_oneDisplayLineEach(sci(Sci::SCI_GETWRAPMODE) == Sci::SC_WRAP_NONE &&
                               sci(Sci::SCI_ANNOTATIONGETVISIBLE) == Sci::ANNOTATION_HIDDEN) {}

    bool allHidden(int from, int to) { return to <= from || display(to) == display(from); }
    bool allShown(int from, int to) {
        if (to <= from)
            return true;
        if (m_oneDisplayLineEach)
            return display(to) - display(from) == to - from;
        for (int line = from; line < to; ++line) {
            if (!sci(Sci::SCI_GETLINEVISIBLE, line))
                return false;
        }
        return true;
    }
    // After lines were shown or hidden.
    void forget() { m_line = -1; }

private:
    long sci(unsigned int message, unsigned long wParam = 0) const {
        return m_editor.SendScintilla(message, wParam, 0L);
    }
    long display(int line) {
        if (line != m_line) {
            m_line = line;
            m_display = sci(Sci::SCI_VISIBLEFROMDOCLINE, line);
        }
        return m_display;
    }

    const QsciScintilla& m_editor;
    const bool m_oneDisplayLineEach;
    int m_line = -1;
    long m_display = 0;
};

} // namespace

// An edit can move the end of a collapsed fold: lines that join it stay shown, and a line that
// leaves it would stay hidden with no box to open it. A fold whose lines are no longer all
// hidden is opened, and every hidden line outside the collapsed folds is shown.
void DateFolding::keepHiddenLinesInCollapsedFolds() {
    // A line marked collapsed that heads no fold any more is marked open again.
    for (long line = sci(Sci::SCI_CONTRACTEDFOLDNEXT, 0); line >= 0;
         line = sci(Sci::SCI_CONTRACTEDFOLDNEXT, line + 1)) {
        const auto r = std::lower_bound(
            m_ranges.begin(), m_ranges.end(), int(line) + 1,
            [](const FoldRange& range, int from) { return range.fromLine < from; });
        if (r == m_ranges.end() || r->fromLine != int(line) + 1 || !r->hidesLines())
            sci(Sci::SCI_SETFOLDEXPANDED, line, 1);
    }
    const int count = lineCount();
    LineVisibility visibility(m_editor);
    const auto showAll = [&](int from, int to) {
        if (!visibility.allShown(from, to)) {
            sci(Sci::SCI_SHOWLINES, from, to - 1);
            visibility.forget();
        }
    };
    int shownFrom = 0; // the first line after the last collapsed fold, 0-based
    for (const FoldRange& r : m_ranges) {
        if (!r.hidesLines() || isExpanded(r))
            continue;
        // The lines it hides, 0-based: from its date line's successor to its last line.
        const int hiddenFrom = r.fromLine;
        const int hiddenTo = std::min(r.toLine, count);
        showAll(shownFrom, hiddenFrom);
        if (!visibility.allHidden(hiddenFrom, hiddenTo)) {
            expand(r);
            visibility.forget();
        }
        shownFrom = hiddenTo;
    }
    showAll(shownFrom, count);
}

// --- collapsing and expanding ---------------------------------------------------------------

bool DateFolding::isExpanded(const FoldRange& range) const {
    return sci(Sci::SCI_GETFOLDEXPANDED, range.fromLine - 1) != 0;
}

void DateFolding::collapse(const FoldRange& range) {
    const int last = std::min(range.toLine, lineCount());
    const int caret = caretLine();
    if (caret > range.fromLine && caret <= last)
        sci(Sci::SCI_GOTOPOS, sci(Sci::SCI_GETLINEENDPOSITION, range.fromLine - 1));
    sci(Sci::SCI_SETFOLDEXPANDED, range.fromLine - 1, 0L);
    sci(Sci::SCI_HIDELINES, range.fromLine, last - 1);
}

void DateFolding::expand(const FoldRange& range) {
    const int last = std::min(range.toLine, lineCount());
    sci(Sci::SCI_SETFOLDEXPANDED, range.fromLine - 1, 1);
    sci(Sci::SCI_SHOWLINES, range.fromLine, last - 1);
}

void DateFolding::showEveryLine() {
    sci(Sci::SCI_SHOWLINES, 0L, lineCount() - 1);
    for (long line = sci(Sci::SCI_CONTRACTEDFOLDNEXT, 0); line >= 0;
         line = sci(Sci::SCI_CONTRACTEDFOLDNEXT, line + 1))
        sci(Sci::SCI_SETFOLDEXPANDED, line, 1);
}

FoldRanges DateFolding::ranges() const {
    FoldRanges result = m_ranges;
    for (FoldRange& r : result)
        r.collapsed = r.hidesLines() && !isExpanded(r);
    return result;
}

// --- the commands ---------------------------------------------------------------------------

void DateFolding::foldAll() {
    if (!m_enabled)
        return;
    for (const FoldRange& r : m_ranges) {
        if (r.hidesLines() && isExpanded(r))
            collapse(r);
    }
    sci(Sci::SCI_SCROLLCARET);
}

void DateFolding::unfoldAll() {
    if (!m_enabled)
        return;
    showEveryLine();
    sci(Sci::SCI_SCROLLCARET);
}

void DateFolding::foldNearest() {
    if (!m_enabled)
        return;
    const int caret = caretLine();
    const FoldRange* nearest = nullptr;
    for (const FoldRange& r : m_ranges) {
        if (r.fromLine <= caret && r.toLine >= caret && isExpanded(r))
            nearest = &r;
    }
    if (!nearest)
        return;
    collapse(*nearest);
    sci(Sci::SCI_SCROLLCARET);
}

void DateFolding::unfoldNearest() {
    if (!m_enabled)
        return;
    const int caret = caretLine();
    const auto r = std::find_if(m_ranges.begin(), m_ranges.end(), [caret](const FoldRange& range) {
        return range.fromLine == caret;
    });
    if (r != m_ranges.end() && r->hidesLines() && !isExpanded(*r))
        expand(*r);
    sci(Sci::SCI_SCROLLCARET);
}
