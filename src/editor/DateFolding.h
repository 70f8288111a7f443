#pragma once

#include "editor/DateFoldScan.h"
#include "editor/LogHighlighter.h"

#include <QByteArray>
#include <QObject>
#include <vector>

class QsciScintilla;

// "Date folding" for an editor: while it is on, every day of the log can be collapsed to its date
// line with the boxes in the fold margin or the four fold commands. The folds follow every edit
// and always equal those of a full scan of the text. Dates are judged by the editor's LogLexer
// (its highlighter with the checks bound to it), or without checks when the editor has another
// lexer. The fold levels are set here only; the lexer's styling never touches them.
//
// Lines count from 1 in this interface. Folding starts off.
class DateFolding : public QObject {
    Q_OBJECT

public:
    // The margin with the fold boxes; 0 is the gutter and 1 the modification marks.
    static constexpr int FoldMargin = 2;

    // Lives as long as the editor (its parent).
    explicit DateFolding(QsciScintilla& editor);

    bool isEnabled() const { return m_enabled; }
    // The folds as they stand, each with its collapsed state; empty while folding is off.
    FoldRanges ranges() const;

public Q_SLOTS:
    // Switching on drops every collapsed fold, shows the fold margin, scans the whole text and
    // turns word wrap off; switching off shows every line again, removes the folds and hides the
    // margin (word wrap stays off).
    void setEnabled(bool enabled);

    // The fold commands; each does nothing while folding is off. Collapsing moves the caret out
    // of the lines it hides to the end of the fold's date line.
    void foldAll();
    void unfoldAll();
    // Collapses the open fold that holds the caret line.
    void foldNearest();
    // Opens the collapsed fold whose date line is the caret line.
    void unfoldNearest();

    // Judges every line again, for when the date check answers differently than before (after
    // the log was interpreted, the date in force may have changed). Collapsed folds stay.
    void rescan();

Q_SIGNALS:
    // For the fold commands, which are enabled only while folding is on.
    void enabledChanged(bool enabled);

private:
    long sci(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    int lineCount() const;
    int caretLine() const;
    QString lineText(int index);
    DateFoldLines::LineText lineReader();
    LogHighlighter& highlighter();

    void textModified(int position, int type, int linesAdded);
    void applyLevels();
    void keepHiddenLinesInCollapsedFolds();
    bool isExpanded(const FoldRange& range) const;
    void collapse(const FoldRange& range);
    void expand(const FoldRange& range);
    void showEveryLine();

    QsciScintilla& m_editor;
    bool m_enabled = false;
    LogHighlighter m_plainHighlighter; // for an editor without LogLexer
    DateFoldLines m_lines;
    FoldRanges m_ranges;
    std::vector<int> m_levels; // the level last set on each line; -1 where it is not known
    QByteArray m_bytes;
};
