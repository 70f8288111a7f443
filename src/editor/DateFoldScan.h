#pragma once

#include "editor/LogHighlighter.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

// Date folding: every date line heads a fold that reaches down to the last line before the next
// date, so that a day's QSOs collapse to their date line. This file finds the folds in a list of
// lines; DateFolding puts them into the editor.

// One fold, lines counted from 1. toLine is the last line the fold hides. The fold of the last
// day ends one line beyond its last line, so lines appended to the text fall inside it; a date
// line with nothing below it to hide gets a fold that ends before its own first line (-1, or 0
// at the end of the text).
struct FoldRange {
    int fromLine = 0;
    int toLine = -1;
    int foldType = 1;
    bool collapsed = false;

    // Whether collapsing the fold hides at least one line.
    bool hidesLines() const { return toLine > fromLine; }
    friend bool operator==(const FoldRange&, const FoldRange&) = default;
};
using FoldRanges = std::vector<FoldRange>;

// What the fold scan needs to know of one line.
struct DateFoldLine {
    bool skipped = false;                      // a header, remark or "#" line: never part of a fold
    bool hasDate = false;                      // the highlighter shows a valid date on it
    RangeState stateIn = RangeState::Unknown;  // the highlighter's state at the line's start
    RangeState stateOut = RangeState::Unknown; // and the state it hands on to the next line
    friend bool operator==(const DateFoldLine&, const DateFoldLine&) = default;
};

// Judges single lines with the log highlighter, which decides what a date is (with its date
// check, when one is bound), and runs the scan over a whole text.
class DateFoldScan {
public:
    explicit DateFoldScan(LogHighlighter& highlighter) : m_syn(highlighter) {}

    // A line the folds skip: its trimmed text starts with "{" or "#" or with one of the header
    // words (a plain prefix test, in any letter case). Blank lines are not skipped.
    static bool lineIsHeader(QStringView line);
    // Whether the highlighter, starting the line in state `previous`, shows a token with the
    // Date attribute (an invalid date does not count).
    bool lineHasDate(QStringView line, RangeState previous);
    // Both tests, and the state the line hands on as the editor stores it: a "#" line outside a
    // remark hands on the state it got.
    DateFoldLine classifyLine(QStringView line, RangeState previous);

    // The full scan over a whole text.
    FoldRanges adjustFoldRanges(const QStringList& lines);

private:
    LogHighlighter& m_syn;
    std::vector<LogToken> m_tokens;
};

// The folds of a text whose lines have been judged, in order of their first line.
FoldRanges foldRangesOf(const std::vector<DateFoldLine>& lines);

// Scintilla's fold levels.
inline constexpr int FoldLevelBase = 0x400;
inline constexpr int FoldLevelHeaderFlag = 0x2000;

// The fold level of every line (index 0 is line 1) for Scintilla: the first line of a fold is a
// header at the base level, the lines it hides one level deeper, every other line at the base
// level.
std::vector<int> dateFoldLevels(const FoldRanges& ranges, int lineCount);

// The judged lines of a text kept across edits, so that an edit rescans only the lines it
// touched and those below them whose remark state it changed. The folds are always those of a
// full scan of the edited text, as long as the highlighter judges dates as it did before (after
// the date check starts answering differently, rescan).
class DateFoldLines {
public:
    // The text of a line, index from 0, without its line break.
    using LineText = std::function<QString(int index)>;

    void rescan(DateFoldScan& scan, int lineCount, const LineText& text);
    // lines [first, first + removed) of the old text became lines [first, first + added) of the
    // new one; `text` reads the new text.
    void scanForFoldRanges(DateFoldScan& scan, int first, int removed, int added,
                           const LineText& text);
    void clear() { m_lines.clear(); }

    int lineCount() const { return int(m_lines.size()); }
    const std::vector<DateFoldLine>& lines() const { return m_lines; }
    FoldRanges ranges() const { return foldRangesOf(m_lines); }

private:
    std::vector<DateFoldLine> m_lines;
};
