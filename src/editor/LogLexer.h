#pragma once

#include "editor/LogHighlighter.h"

#include <QFont>
#include <QStringList>
#include <Qsci/qscilexercustom.h>
#include <vector>

// Puts the log highlighter into QScintilla. Scintilla asks for what it is about to paint; each
// line is scanned from the remark state stored for the line above it (the line state), so a long
// log is styled piece by piece as it is shown. Styles: 0 the editor's default, then one style per
// highlighter attribute in the attributes' order, then the "#" section lines, filled to the
// window's edge.
class LogLexer : public QsciLexerCustom {
    Q_OBJECT

public:
    static constexpr int DefaultStyle = 0;
    static constexpr int FirstAttributeStyle = 1;
    static constexpr int SectionStyle = FirstAttributeStyle + LogHighlighter::AttributeCount;
    // The style that shows an attribute.
    static constexpr int styleOfAttribute(LogHighlighter::AttributeIndex index) {
        return FirstAttributeStyle + toUnderlying(index);
    }

    explicit LogLexer(QObject* parent = nullptr);

    const char* language() const override;
    QString description(int style) const override;
    void styleText(int start, int end) override;

    using QsciLexer::defaultColor;
    using QsciLexer::defaultFont;
    using QsciLexer::defaultPaper;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    bool defaultEolFill(int style) const override;

    LogHighlighter& highlighter() { return m_highlighter; }
    const LogHighlighter& highlighter() const { return m_highlighter; }
    // Makes the bands and modes keywords (replacing any given before) and restyles.
    void setBandsAndModes(const QStringList& bands, const QStringList& modes);

    // Forgets all styling, so that the text is scanned again with the checking events' current
    // answers (for example after an interpretation changed the date in force). Nothing is
    // scanned here: the next paint scans from the first line down to what it shows.
    void restyleAll();
    // Hands the highlighter's attributes (after they were changed) to the editor.
    void applyAttributes();
    // The font of every style; each attribute adds its bold, italic and underline to it.
    void setEditorFont(const QFont& font);
    const QFont& editorFont() const { return m_font; }

    static int styleOfKind(TokenKind kind);

private:
    const HighlighterAttributes* attributeOfStyle(int style) const;

    LogHighlighter m_highlighter;
    QFont m_font;
    // Buffers reused from line to line.
    QByteArray m_bytes;
    std::vector<char16_t> m_units;
    std::vector<int> m_byteOffsets; // byte offset of each UTF-16 unit, plus the line's end
    std::vector<LogToken> m_tokens;
    std::vector<char> m_styles; // one style per byte, waiting to be sent
};
