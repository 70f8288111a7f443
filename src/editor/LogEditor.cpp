#include "editor/LogEditor.h"

#include "core/LogInterpreter.h"
#include "core/TextUtil.h"
#include "editor/BandsForm.h"
#include "editor/EditorFont.h"
#include "editor/HeaderTemplate.h"
#include "editor/LogLexer.h"
#include "editor/ModesForm.h"
#include "editor/ModificationMarks.h"

#include <QByteArray>
#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool isEnter(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Alt with a key that types a character: a command key, never text. Ctrl and Alt together are
// AltGr on Windows, which types characters such as "@"; on macOS the Option key (Alt to Qt)
// types characters too.
bool isAltChord(const QKeyEvent* e) {
#ifdef Q_OS_MACOS
    Q_UNUSED(e);
    return false;
#else
    const Qt::KeyboardModifiers m = e->modifiers();
    return (m & Qt::AltModifier) && !(m & Qt::ControlModifier) && !e->text().isEmpty() &&
           e->text().front().isPrint();
#endif
}

} // namespace

LogEditor::LogEditor(LogInterpreter& interpreter, LogEditorHost& host, QWidget* parent)
    : QsciScintilla(parent), m_interpreter(interpreter), m_host(host) {
    setUtf8(true);
    setEolMode(EolUnix);
    sci(SCI_SETPASTECONVERTENDINGS, 1);
    setFont(defaultEditorFont());

    setTabWidth(TabWidth);
    setIndentationsUseTabs(false);
    setTabIndents(true);
    setBackspaceUnindents(true);
    setWrapMode(WrapWord);
    setEdgeMode(EdgeNone);

    // The modification marks' margin stays hidden until the marks are wanted.
    setMarginWidth(ModificationMarks::DefaultMargin, 0);
    setMarginType(GutterMargin, TextMarginRightJustified);
    applyGutterStyle();
    freeWindowShortcuts();

    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { refreshGutter(); });
    connect(this, &QsciScintilla::linesChanged, this, &LogEditor::fitGutterWidth);
    connect(this, &QsciScintilla::textChanged, this, &LogEditor::textEdited);
}

long LogEditor::sci(unsigned int message, unsigned long wParam, long lParam) const {
    return SendScintilla(message, wParam, lParam);
}

// --- Text and lines ------------------------------------------------------------------------

QStringList LogEditor::lines() const {
    QStringList result;
    const QString all = text();
    if (all.isEmpty())
        return result;
    // Split where the editor itself breaks lines: LF, CR LF or a lone CR.
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const char16_t c = all[i].unicode();
        if (c == u'\n' || c == u'\r') {
            result << all.mid(start, i - start);
            if (c == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    result << all.mid(start);
    return result;
}

void LogEditor::setLines(const QStringList& newLines) {
    m_replacingText = true;
    setText(newLines.join(u'\n'));
    sci(SCI_CONVERTEOLS, SC_EOL_LF);
    sci(SCI_EMPTYUNDOBUFFER);
    setModified(false);
    m_replacingText = false;
    refreshGutter();
}

void LogEditor::setModified(bool modified) {
    if (!modified || isModified()) {
        QsciScintilla::setModified(modified);
        return;
    }
    // An undo step of our own that changes no text moves the document away from its save point;
    // it merges with the edits around it, so undo does not spend a key press on it.
    // Scintilla does not announce that this left the save point; the widget learns it from the
    // notice it would have sent.
    sci(SCI_ADDUNDOACTION, 0, UNDO_MAY_COALESCE);
    if (sci(SCI_GETMODIFY))
        Q_EMIT SCN_SAVEPOINTLEFT();
}

bool LogEditor::hasLines() const {
    return sci(SCI_GETLENGTH) > 0;
}

int LogEditor::lineCount() const {
    return hasLines() ? int(sci(SCI_GETLINECOUNT)) : 0;
}

QString LogEditor::lineText(int index) const {
    QString t = text(index);
    while (t.endsWith(u'\n') || t.endsWith(u'\r'))
        t.chop(1);
    return t;
}

long LogEditor::lineStart(int index) const {
    return sci(SCI_POSITIONFROMLINE, index);
}

// The editor's byte position of a UTF-16 offset into a line's text.
long LogEditor::positionInLine(int index, qsizetype unit) const {
    return lineStart(index) + long(lineText(index).left(unit).toUtf8().size());
}

void LogEditor::insertBytes(long position, const QString& text) {
    SendScintilla(SCI_INSERTTEXT, uintptr_t(position), text.toUtf8().constData());
}

// --- Caret ---------------------------------------------------------------------------------

int LogEditor::caretLine() const {
    return int(sci(SCI_LINEFROMPOSITION, sci(SCI_GETCURRENTPOS))) + 1;
}

void LogEditor::moveCaretToLineEnd(int line) {
    const int index = qBound(0, line - 1, int(sci(SCI_GETLINECOUNT)) - 1);
    sci(SCI_GOTOPOS, sci(SCI_GETLINEENDPOSITION, index));
}

void LogEditor::moveCaretToLine(int line) {
    const int index = qBound(0, line - 1, int(sci(SCI_GETLINECOUNT)) - 1);
    sci(SCI_GOTOLINE, index);
}

void LogEditor::selectTextInLine(int line, const QString& upperText) {
    if (line >= 1 && line <= lineCount()) {
        const int index = line - 1;
        sci(SCI_GOTOLINE, index);
        const qsizetype at =
            upperText.isEmpty() ? -1 : text::upper(lineText(index)).indexOf(upperText);
        if (at >= 0) {
            const long from = positionInLine(index, at);
            const long to = positionInLine(index, at + upperText.size());
            sci(SCI_SETSEL, from, to);
        }
    }
    setFocus();
}

// --- Insert commands -----------------------------------------------------------------------

void LogEditor::insertText(const QString& text) {
    replaceSelectedText(text + u' ');
    ensureCursorVisible();
}

void LogEditor::insertToday() {
    insertText(headertemplate::dateWords(m_interpreter.utcNow().date()));
}

void LogEditor::insertNow() {
    insertText(m_interpreter.utcNow().time().toString(u"hhmm"_s));
}

void LogEditor::insertPickedDate() {
    const QDate date = m_host.pickedDate();
    if (date.isValid())
        insertText(headertemplate::dateWords(date));
}

void LogEditor::insertNextDay() {
    insertText(u"day +"_s);
}

void LogEditor::insertWord(const QString& text) {
    insertText(text);
}

// Opens the picker on the entry in force at the caret and inserts what was picked.
template <typename Form>
void LogEditor::insertPicked(Form*& form, const QStringList& entries, int wordStyle) {
    if (!form)
        form = new Form(this);
    form->setEntries(entries);
    const QString picked = form->choose(lastWordStyledBeforeCaret(wordStyle));
    if (!picked.isEmpty())
        insertText(picked);
}

void LogEditor::insertBandFromPicker() {
    insertPicked(m_bandsForm, m_interpreter.bands, LogLexer::styleOfKind(TokenKind::Band));
}

void LogEditor::insertModeFromPicker() {
    insertPicked(m_modesForm, m_interpreter.modes, LogLexer::styleOfKind(TokenKind::Mode));
}

// The highlighter marks band and mode words where they take effect (not in remarks, comments or
// header lines), so the last such word before the caret is the one in force there.
QString LogEditor::lastWordStyledBeforeCaret(int style) const {
    if (!qobject_cast<LogLexer*>(lexer()))
        return {};
    const long caret = sci(SCI_GETCURRENTPOS);
    // Styles what has not been styled up to the caret (the highlighter styles what is shown).
    sci(SCI_COLOURISE, static_cast<unsigned long>(sci(SCI_GETENDSTYLED)), caret);
    QByteArray styled;
    for (long line = sci(SCI_LINEFROMPOSITION, caret); line >= 0; --line) {
        const long start = lineStart(int(line));
        const long end = std::min(caret, long(sci(SCI_GETLINEENDPOSITION, line)));
        if (end <= start)
            continue;
        // Character and style byte by byte, then two closing zero bytes.
        styled.resize(2 * (end - start) + 2);
        SendScintilla(SCI_GETSTYLEDTEXT, start, end, styled.data());
        const auto styleAt = [&styled](qsizetype i) { return styled.at(2 * i + 1); };
        qsizetype last = end - start - 1;
        while (last >= 0 && styleAt(last) != char(style))
            --last;
        if (last < 0)
            continue;
        qsizetype first = last;
        while (first > 0 && styleAt(first - 1) == char(style))
            --first;
        QByteArray word;
        for (qsizetype i = first; i <= last; ++i)
            word += styled.at(2 * i);
        return QString::fromUtf8(word);
    }
    return {};
}

// --- Header --------------------------------------------------------------------------------

// Inserts whole lines so that they become lines index, index + 1, … of the text.
void LogEditor::insertLinesAt(int index, const QStringList& newLines) {
    if (newLines.isEmpty())
        return;
    const QString block = newLines.join(u'\n');
    const int count = lineCount();
    if (count == 0) {
        insertBytes(0, block);
    } else if (index < count) {
        insertBytes(lineStart(qMax(index, 0)), block + u'\n');
    } else {
        insertBytes(sci(SCI_GETLENGTH), u'\n' + block);
    }
}

bool LogEditor::insertLogHeader() {
    const QStringList current = lines();
    LogHeader& header = m_interpreter.logHeader();
    header.validateHeader(current);
    const headertemplate::HeaderCompletion plan = headertemplate::planHeaderCompletion(
        m_interpreter.loggingType, headertemplate::MissingLines::of(header), current);

    beginUndoAction();
    if (plan.addMyCall) {
        insertLinesAt(0, {u"mycall "_s});
        sci(SCI_GOTOPOS, positionInLine(0, 7));
    }
    insertLinesAt(int(plan.blockIndex), plan.block);
    endUndoAction();
    m_host.markLogModified();
    return plan.addMyCall;
}

void LogEditor::newLogTemplate() {
    setLines(headertemplate::newLogLines(m_interpreter.loggingType, m_interpreter.utcNow().date()));
    m_host.markLogModified();
}

void LogEditor::trimHashLines() {
    const QStringList all = lines();
    beginUndoAction();
    for (int i = 0; i < all.size(); ++i) {
        const QString& line = all[i];
        const QStringView t = text::trimmed(line);
        if (t.isEmpty() || t.front() != u'#')
            continue;
        // The removed characters are all at or below U+0020: one byte each in the editor.
        const qsizetype lead = t.data() - line.constData();
        if (lead > 0)
            sci(SCI_DELETERANGE, lineStart(i), long(lead));
    }
    endUndoAction();
    setModified(false);
}

// --- Typing, keys and clicks ---------------------------------------------------------------

void LogEditor::keyPressEvent(QKeyEvent* event) {
    // The window's commands and menus have taken their Alt keys before the editor sees them.
    if (isAltChord(event)) {
        event->ignore();
        return;
    }
    const bool typed = !event->text().isEmpty();
    const bool enter = isEnter(event);
    QsciScintilla::keyPressEvent(event);
    if (!typed)
        return;
    m_interpreter.checkLineForCall(lineText(caretLine() - 1));
    // Enter has inserted its line break when the caret now starts a line below another.
    const long pos = sci(SCI_GETCURRENTPOS);
    if (enter && pos > 0 && sci(SCI_GETCHARAT, pos - 1) == '\n')
        finishLine(caretLine() - 2);
}

void LogEditor::inputMethodEvent(QInputMethodEvent* event) {
    QsciScintilla::inputMethodEvent(event);
    if (!event->commitString().isEmpty())
        m_interpreter.checkLineForCall(lineText(caretLine() - 1));
}

// The line at index was just ended by Enter.
void LogEditor::finishLine(int index) {
    const QString line = lineText(index);
    if (text::trimmed(line).isEmpty() || m_interpreter.parseHeaderLine(line))
        return;
    bool callFound = false;
    bool timeFound = false;
    m_interpreter.checkLineForCallAndDate(line, callFound, timeFound, false);
    if (m_interpreter.realtimeLogging && callFound && !timeFound) {
        const QString stamp = m_interpreter.utcNow().time().toString(u"hhmm"_s) + u' ';
        insertBytes(lineStart(index), stamp);
    }
    if (callFound && m_host.logPanelShown() && m_interpreter.immediateLogUpdate)
        m_host.reinterpretLog();
}

void LogEditor::keyReleaseEvent(QKeyEvent* event) {
    QsciScintilla::keyReleaseEvent(event);
    // A held key repeats its release on some platforms; act once, when it is let go.
    if (event->isAutoRepeat())
        return;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        caretMovedByKey();
        break;
    default:
        if (m_host.logPanelShown() && caretLine() >= int(sci(SCI_GETLINECOUNT)))
            m_host.selectLastGridRow();
        break;
    }
}

void LogEditor::caretMovedByKey() {
    const int line = caretLine();
    const QString t = lineText(line - 1);
    if (m_interpreter.parseHeaderLine(t))
        return;
    // checkLineForCall rather than the plain check: the lookup command follows the caret line.
    if (!m_interpreter.checkLineForCall(t))
        return;
    if (m_host.logPanelShown()) {
        if (m_interpreter.immediateLogUpdate)
            m_host.reinterpretLog();
        else
            m_host.selectQSOForLine(line);
    }
    showStatusHint(t);
    m_host.checkActions();
}

void LogEditor::mouseReleaseEvent(QMouseEvent* event) {
    QsciScintilla::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        clicked();
}

void LogEditor::clicked() {
    const int line = caretLine();
    const QString t = lineText(line - 1);
    m_interpreter.checkLineForCall(t);
    if (m_host.logPanelShown())
        m_host.selectQSOForLine(line);
    showStatusHint(t);
    m_host.checkActions();
}

void LogEditor::showStatusHint(const QString& line) {
    const QString hint = headertemplate::headerLineHint(line);
    if (!hint.isEmpty())
        m_host.setLogStatus(hint);
}

void LogEditor::textEdited() {
    if (!m_replacingText && isModified())
        m_host.markLogModified();
}

// --- Gutter --------------------------------------------------------------------------------

QString LogEditor::gutterLabel(int line, int caretLine) {
    if (line == caretLine || line % 10 == 0)
        return QString::number(line);
    return line % 5 == 0 ? u"-"_s : u"."_s;
}

QString LogEditor::gutterText(int line) const {
    const auto index = static_cast<unsigned long>(line - 1);
    const long length = SendScintilla(SCI_MARGINGETTEXT, index, static_cast<void*>(nullptr));
    if (length <= 0)
        return {};
    QByteArray bytes(length + 1, '\0');
    SendScintilla(SCI_MARGINGETTEXT, index, static_cast<void*>(bytes.data()));
    bytes.truncate(length);
    return QString::fromUtf8(bytes);
}

void LogEditor::applyGutterStyle() {
    setMarginsFont(fixedPitchFont(u"Terminal"_s, GutterFontPointSize));
    m_gutterDigits = 0; // measured again in the new font
    fitGutterWidth();
    sci(SCI_SETMARGINLEFT, 0, GutterTextGap); // a little paper between the labels and the text
    // Restyled labels must be drawn again with the margin style.
    sci(SCI_MARGINTEXTCLEARALL);
    refreshGutter();
}

// Room for the largest line number of the text, at least five digits, and a blank.
void LogEditor::fitGutterWidth() {
    const int digits =
        std::max(MinGutterDigits, int(QString::number(std::max(lineCount(), 1)).size()));
    if (digits == m_gutterDigits)
        return;
    m_gutterDigits = digits;
    const QByteArray widest(digits, '0');
    const long numbers =
        SendScintilla(SCI_TEXTWIDTH, uintptr_t(STYLE_LINENUMBER), widest.constData());
    const long blank = SendScintilla(SCI_TEXTWIDTH, uintptr_t(STYLE_LINENUMBER), " ");
    setMarginWidth(GutterMargin, int(numbers + blank));
}

// Labels only the lines on screen: a label stays with its line when lines are inserted or
// removed, so every scroll, edit and caret move relabels what is visible. The lines are counted
// from the top line on, one screen row each at least: the rows a wrapped line takes are
// measured again only when it is drawn (after a resize, for one), and counting rows through
// them would miss the lines that a wider editor brings into view.
void LogEditor::refreshGutter() {
    const long lineTotal = sci(SCI_GETLINECOUNT);
    long line = sci(SCI_DOCLINEFROMVISIBLE, sci(SCI_GETFIRSTVISIBLELINE));
    const int caret = caretLine();
    for (long rows = sci(SCI_LINESONSCREEN) + 1; rows > 0 && line < lineTotal; --rows) {
        const QString label = gutterLabel(int(line) + 1, caret);
        if (gutterText(int(line) + 1) != label)
            setMarginText(int(line), label, STYLE_LINENUMBER);
        // The next line on screen, past the lines folded away.
        const auto index = static_cast<unsigned long>(line);
        const long next = sci(SCI_DOCLINEFROMVISIBLE,
                              sci(SCI_VISIBLEFROMDOCLINE, index) + sci(SCI_WRAPCOUNT, index));
        if (next <= line)
            break;
        line = next;
    }
}

void LogEditor::setLexer(QsciLexer* lexer) {
    QsciScintilla::setLexer(lexer);
    applyGutterStyle();
}

void LogEditor::resizeEvent(QResizeEvent* event) {
    QsciScintilla::resizeEvent(event);
    refreshGutter();
}

// The window's commands own these keys (Insert Date on Ctrl+D, Insert next day on Ctrl and the
// plus key); the editor's built-in bindings would take them first. Zooming out goes with zooming
// in, so that the keyboard cannot shrink the text beyond its own repair.
void LogEditor::freeWindowShortcuts() {
    const int keys[] = {(Qt::CTRL | Qt::Key_D).toCombined(), (Qt::CTRL | Qt::Key_Plus).toCombined(),
                        (Qt::CTRL | Qt::Key_Equal).toCombined(),
                        (Qt::CTRL | Qt::Key_Minus).toCombined()};
    for (int key : keys) {
        while (QsciCommand* command = standardCommands()->boundTo(key)) {
            if (command->key() == key)
                command->setKey(0);
            if (command->alternateKey() == key)
                command->setAlternateKey(0);
        }
    }
}
