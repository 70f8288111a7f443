#include "editor/ModificationMarks.h"

#include <Qsci/qsciscintilla.h>
#include <vector>

namespace {

using Sci = QsciScintillaBase;

constexpr long UnsavedBit = 1L << ModificationMarks::UnsavedMarker;
constexpr long SavedBit = 1L << ModificationMarks::SavedMarker;

bool isLineBreak(long c) {
    return c == '\n' || c == '\r';
}

} // namespace

ModificationMarks::ModificationMarks(QsciScintilla* editor, int margin)
    : QObject(editor), m_editor(editor), m_margin(margin) {
    m_editor->markerDefine(QsciScintilla::FullRectangle, UnsavedMarker);
    m_editor->markerDefine(QsciScintilla::FullRectangle, SavedMarker);
    m_editor->setMarkerBackgroundColor(unsavedColour(), UnsavedMarker);
    m_editor->setMarkerBackgroundColor(savedColour(), SavedMarker);
    m_editor->setMarkerForegroundColor(unsavedColour(), UnsavedMarker);
    m_editor->setMarkerForegroundColor(savedColour(), SavedMarker);

    m_editor->setMarginType(m_margin, QsciScintilla::SymbolMargin);
    m_editor->setMarginMarkerMask(m_margin, int(UnsavedBit | SavedBit));
    m_editor->setMarginSensitivity(m_margin, false);
    m_editor->setMarginWidth(m_margin, 0);

    connect(m_editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char* text, int length, int linesAdded, int, int,
                   int, int, int) { textModified(position, type, text, length, linesAdded); });
}

QColor ModificationMarks::unsavedColour() {
    return QColor(0xF2, 0xC1, 0x00); // amber: changed, not saved yet
}

QColor ModificationMarks::savedColour() {
    return QColor(0x2E, 0xA0, 0x43); // green: changed and saved
}

long ModificationMarks::sci(unsigned int message, unsigned long wParam, long lParam) const {
    return m_editor->SendScintilla(message, wParam, lParam);
}

void ModificationMarks::setShown(bool shown) {
    if (shown == m_shown)
        return;
    m_shown = shown;
    clear();
    m_editor->setMarginWidth(m_margin, shown ? MarginWidth : 0);
}

void ModificationMarks::clear() {
    sci(Sci::SCI_MARKERDELETEALL, UnsavedMarker);
    sci(Sci::SCI_MARKERDELETEALL, SavedMarker);
}

void ModificationMarks::markSaved() {
    // Only the marked lines are visited; the unsaved marks go in one sweep.
    std::vector<long> lines;
    for (long line = sci(Sci::SCI_MARKERNEXT, 0, UnsavedBit); line >= 0;
         line = sci(Sci::SCI_MARKERNEXT, line + 1, UnsavedBit))
        lines.push_back(line);
    sci(Sci::SCI_MARKERDELETEALL, UnsavedMarker);
    for (long line : lines) {
        if (!(sci(Sci::SCI_MARKERGET, line) & SavedBit))
            sci(Sci::SCI_MARKERADD, line, SavedMarker);
    }
}

ModificationMarks::Mark ModificationMarks::markOf(int line) const {
    if (line < 1 || line > sci(Sci::SCI_GETLINECOUNT))
        return Mark::None;
    const long marks = sci(Sci::SCI_MARKERGET, line - 1);
    if (marks & UnsavedBit)
        return Mark::Unsaved;
    if (marks & SavedBit)
        return Mark::Saved;
    return Mark::None;
}

// The notice comes after the change: the document already holds inserted text and no longer
// holds deleted text.
void ModificationMarks::textModified(int position, int type, const char*, int length,
                                     int linesAdded) {
    if (!m_shown || !(type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT)))
        return;
    long first = sci(Sci::SCI_LINEFROMPOSITION, position);
    if (type & Sci::SC_MOD_DELETETEXT) {
        // What was left of the lines touched is joined into one line.
        if (linesAdded < 0)
            markJoinedLine(first);
        else
            markUnsaved(first, first);
        return;
    }
    if (length <= 0)
        return;
    const long end = position + length;
    long last = sci(Sci::SCI_LINEFROMPOSITION, end);
    if (linesAdded > 0) {
        const long docLength = sci(Sci::SCI_GETLENGTH);
        const auto charAt = [this](long pos) { return sci(Sci::SCI_GETCHARAT, pos); };
        const bool startsWithBreak = isLineBreak(charAt(position));
        const bool endsWithBreak = isLineBreak(charAt(end - 1));
        const bool atLineEnd = end >= docLength || isLineBreak(charAt(end));
        const bool atLineStart = position == sci(Sci::SCI_POSITIONFROMLINE, first);
        // Enter at the end of a line leaves that line as it was; lines put in front of a line
        // leave the line that moved down as it was. Only the lines that are new count then.
        if (startsWithBreak && atLineEnd)
            ++first;
        else if (endsWithBreak && atLineStart)
            --last;
    }
    markUnsaved(first, last);
}

// The markers of the lines removed were pooled on the line that stays, one of each per line, so
// the line may hold the saved mark many times over. It gets its marks afresh: the unsaved mark
// once, and any other markers by number.
void ModificationMarks::markJoinedLine(long index) {
    const long others = sci(Sci::SCI_MARKERGET, index) & ~(UnsavedBit | SavedBit);
    sci(Sci::SCI_MARKERDELETE, index, -1L);
    sci(Sci::SCI_MARKERADDSET, index, others | UnsavedBit);
}

void ModificationMarks::markUnsaved(long firstIndex, long lastIndex) {
    for (long line = firstIndex; line <= lastIndex; ++line) {
        const long marks = sci(Sci::SCI_MARKERGET, line);
        if (marks & SavedBit)
            sci(Sci::SCI_MARKERDELETE, line, SavedMarker);
        if (!(marks & UnsavedBit))
            sci(Sci::SCI_MARKERADD, line, UnsavedMarker);
    }
}
