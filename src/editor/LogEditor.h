#pragma once

#include "editor/LogEditorHost.h"

#include <QString>
#include <QStringList>
#include <Qsci/qsciscintilla.h>

class BandsForm;
class ModesForm;
class LogInterpreter;

// The log editor: a plain-text editor for the log notation with the typing aids of the logger.
// Typed characters tell the interpreter which call the caret line holds; Enter stamps the UTC
// time on a finished QSO line in real-time mode and reinterprets the log when the log panel
// follows the text; the navigation keys and clicks keep the grid on the caret's QSO; the gutter
// numbers only the caret line and every tenth line ("-" every fifth, "." elsewhere), with room
// for the largest line number. An Alt chord that is no command of the window types nothing.
//
// Lines are counted from 1 in this interface. The text's line ends are always LF inside the
// editor. An empty editor is one without a single character: lines() then is an empty list
// and hasLines() false; any other text has at least one line (a text ending in a line break
// has an empty last line).
class LogEditor : public QsciScintilla {
    Q_OBJECT
public:
    // The gutter: the margin with the line labels, in a small font, at least MinGutterDigits
    // digits wide, with GutterTextGap pixels of paper between it and the text.
    static constexpr int GutterMargin = 0;
    static constexpr int GutterFontPointSize = 8;
    static constexpr int MinGutterDigits = 5;
    static constexpr int GutterTextGap = 4;
    // Columns per tab stop.
    static constexpr int TabWidth = 5;

    LogEditor(LogInterpreter& interpreter, LogEditorHost& host, QWidget* parent = nullptr);

    // The text as the interpreter's lines (empty list for an empty editor).
    QStringList lines() const;
    // Replaces the text by these lines as a fresh document: no undo history, not modified, and
    // the log document is not marked modified by it.
    void setLines(const QStringList& lines);
    bool hasLines() const;

    int caretLine() const;
    void moveCaretToLineEnd(int line);
    void moveCaretToLine(int line);

    // Insert commands: each puts its text and one blank in place of the selection.
    void insertToday();
    void insertNow();
    void insertPickedDate();
    void insertNextDay();
    void insertWord(const QString& text);
    void insertBandFromPicker();
    void insertModeFromPicker();

    // Adds the own-station lines the header lacks for the interpreter's logging type ("mycall "
    // on top with the caret after it, the others below the first line) and marks the log
    // document modified, also when nothing was missing. True when the "mycall " line was added
    // (afterwards the header no longer reports the call-sign line missing).
    bool insertLogHeader();
    // Replaces the text by the template of a new log for the interpreter's logging type; the
    // editor is left unmodified and the log document marked modified.
    void newLogTemplate();
    // Removes the leading blanks and control characters of every line that starts with "#"
    // after them; the editor is left unmodified.
    void trimHashLines();

    // For a click on a grid row: caret to the line, and the first occurrence of the upper-case
    // text in the line (compared upper-cased) selected with the caret after it. Takes the focus.
    void selectTextInLine(int line, const QString& upperText);

    // The gutter cell of a line as shown ("." for a line not yet drawn with a label).
    QString gutterText(int line) const;
    // What the gutter shows for line n while the caret is on caretLine.
    static QString gutterLabel(int line, int caretLine);

    // Also sets the flag without an edit (the editor's own setModified only clears it): the
    // document then counts as changed until it is saved or that mark is undone.
    void setModified(bool modified) override;

    void setLexer(QsciLexer* lexer = nullptr) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    long sci(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    int lineCount() const; // 0 for an empty editor
    QString lineText(int index) const;
    long lineStart(int index) const;
    long positionInLine(int index, qsizetype unit) const;
    void insertBytes(long position, const QString& text);

    void insertText(const QString& text);
    template <typename Form>
    void insertPicked(Form*& form, const QStringList& entries, int wordStyle);
    // The last word before the caret that the highlighter styled so; empty without one.
    QString lastWordStyledBeforeCaret(int style) const;
    void insertLinesAt(int index, const QStringList& newLines);
    void finishLine(int index);
    void caretMovedByKey();
    void clicked();
    void showStatusHint(const QString& line);
    void textEdited();
    void applyGutterStyle();
    void fitGutterWidth();
    void refreshGutter();
    void freeWindowShortcuts();

    LogInterpreter& m_interpreter;
    LogEditorHost& m_host;
    BandsForm* m_bandsForm = nullptr;
    ModesForm* m_modesForm = nullptr;
    bool m_replacingText = false;
    int m_gutterDigits = 0; // the gutter has room for numbers of this many digits
};
