/*
 * Connects the log highlighter to QScintilla. For each line styleText is asked for, it fetches the
 * bytes and decodes them to UTF-16 with byte offsets. It then scans the line from the state stored
 * on the line above, converts the tokens into one style number per byte, and sends those styles in
 * batches. The state at the end of each line is stored as that line's Scintilla line state. Style
 * numbers map back to highlighter attributes through attributeOfStyle, which drives the default
 * colour, paper and font; applyAttributes pushes them to the editor after changes.
 */
#include "editor/LogLexer.h"

#include "editor/EditorFont.h"

#include <Qsci/qsciscintilla.h>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

// Decodes one line of the document into UTF-16 and notes where each unit starts in the bytes.
// A byte that does not begin a well-formed UTF-8 sequence stands for one character, as it does
// for Scintilla. The low half of a surrogate pair starts where the character ends, so a token
// that ends between the halves takes all four bytes and the other half none.
void decodeUtf8(const char* s, int n, std::vector<char16_t>& units, std::vector<int>& offsets) {
    units.clear();
    offsets.clear();
    int i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            units.push_back(b);
            offsets.push_back(i++);
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        // Starting at 0xC2 excludes overlong two-byte forms. Stray continuation bytes, C0, C1 and
        // F5 to FF leave len at 0 and become U+FFFD.
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
        }
        // A sequence cut off by the end of the line fails here.
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Rejects overlong three-byte forms below U+0800 and encoded surrogates.
        if (ok && len == 3)
            ok = cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
        // Rejects overlong four-byte forms and anything above U+10FFFF.
        if (ok && len == 4)
            ok = cp >= 0x10000 && cp <= 0x10FFFF;
        // On failure only the lead byte is replaced with U+FFFD and decoding moves on by one byte,
        // so each following continuation byte becomes its own U+FFFD.
        if (!ok) {
            units.push_back(0xFFFD);
            offsets.push_back(i++);
            continue;
        }
        // U+1F600 gives 0xF600 after subtracting 0x10000. The high unit is then 0xD800 + 0x3D =
        // 0xD83D and the low unit is 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            units.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
            offsets.push_back(i);
            units.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
            offsets.push_back(i + len);
        } else {
            units.push_back(char16_t(cp));
            offsets.push_back(i);
        }
        i += len;
    }
    // The closing entry maps a token that ends at the line's last unit to byte n.
    offsets.push_back(n);
}

} // namespace

LogLexer::LogLexer(QObject* parent) : QsciLexerCustom(parent), m_font(defaultEditorFont()) {
    setDefaultFont(m_font);
}

const char* LogLexer::language() const {
    return "ZEL";
}

// Section gets its own style, and any kind without an attribute index gets style 0. Otherwise the
// style is 1 plus the attribute's index.
int LogLexer::styleOfKind(TokenKind kind) {
    if (kind == TokenKind::Section)
        return SectionStyle;
    const std::optional<LogHighlighter::AttributeIndex> index =
        LogHighlighter::attributeIndexOfKind(kind);
    return index ? styleOfAttribute(*index) : DefaultStyle;
}

// The inverse of styleOfAttribute: styles 1 up to SectionStyle-1 are attributes. Style 0 and
// numbers out of range give nullptr.
const HighlighterAttributes* LogLexer::attributeOfStyle(int style) const {
    if (style == SectionStyle)
        return &m_highlighter.sectionAttribute();
    if (style >= FirstAttributeStyle && style < SectionStyle)
        return &m_highlighter.attribute(
            fromUnderlying<LogHighlighter::AttributeIndex>(style - FirstAttributeStyle));
    return nullptr;
}

// An empty description tells QScintilla that the style number is not used.
QString LogLexer::description(int style) const {
    if (style == DefaultStyle)
        return u"Default"_s;
    const HighlighterAttributes* a = attributeOfStyle(style);
    return a ? a->name : QString();
}

// A missing or invalid foreground, as with the Space attribute or style 0, falls back to
// QScintilla's default.
QColor LogLexer::defaultColor(int style) const {
    const HighlighterAttributes* a = attributeOfStyle(style);
    return a && a->foreground.isValid() ? a->foreground : QsciLexer::defaultColor();
}

QColor LogLexer::defaultPaper(int style) const {
    const HighlighterAttributes* a = attributeOfStyle(style);
    return a && a->background.isValid() ? a->background : QsciLexer::defaultPaper();
}

// Every style starts from m_font, so only the bold, italic and underline flags differ between
// styles. Style 0 gets m_font unchanged.
QFont LogLexer::defaultFont(int style) const {
    QFont font = m_font;
    if (const HighlighterAttributes* a = attributeOfStyle(style)) {
        font.setBold(a->style.bold);
        font.setItalic(a->style.italic);
        font.setUnderline(a->style.underline);
    }
    return font;
}

// Only section lines paint their background to the window's edge.
bool LogLexer::defaultEolFill(int style) const {
    return style == SectionStyle;
}

void LogLexer::applyAttributes() {
    // Covers every style number from 0 through SectionStyle inclusive.
    for (int style = DefaultStyle; style <= SectionStyle; ++style) {
        setColor(defaultColor(style), style);
        setPaper(defaultPaper(style), style);
        setFont(defaultFont(style), style);
        setEolFill(defaultEolFill(style), style);
    }
}

void LogLexer::setEditorFont(const QFont& font) {
    // m_font must be set before applyAttributes runs, because defaultFont reads it.
    m_font = font;
    setDefaultFont(font);
    applyAttributes();
}

void LogLexer::setBandsAndModes(const QStringList& bands, const QStringList& modes) {
    // The reset removes the old bands and modes; the header, date and reference words are loaded
    // again with them.
    m_highlighter.resetKeywords();
    m_highlighter.setBands(bands);
    m_highlighter.setModes(modes);
    restyleAll();
}

void LogLexer::restyleAll() {
    QsciScintilla* ed = editor();
    if (!ed)
        return;
    // Styled up to position 0: the next paint asks for the lines again.
    ed->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, 0L, 0L);
    ed->viewport()->update();
}

void LogLexer::styleText(int start, int end) {
    QsciScintilla* ed = editor();
    if (!ed)
        return;
    using Sci = QsciScintillaBase;
    const long length = ed->SendScintilla(Sci::SCI_GETLENGTH);
    const long lineCount = ed->SendScintilla(Sci::SCI_GETLINECOUNT);
    // Clamps the requested end to the document length.
    end = int(qMin<long>(end, length));
    // Moves back to the start of the line, since the scan works on whole lines.
    long line = ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, long(start));
    long pos = ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    // The previous line's stored state is carried over only when it is Remarks; anything else, and
    // the first line, starts as Unknown.
    RangeState state = line > 0 ? RangeState(ed->SendScintilla(Sci::SCI_GETLINESTATE, line - 1))
                                : RangeState::Unknown;
    if (state != RangeState::Remarks)
        state = RangeState::Unknown;

    // Styles go to Scintilla in blocks of whole lines: one message per block, not per token.
    constexpr std::size_t BlockSize = 64 * 1024;
    m_styles.clear();
    // Scintilla applies the styles sent by SCI_SETSTYLINGEX one after another from this position,
    // so m_styles must cover every byte from pos onward.
    startStyling(int(pos));
    const auto flush = [&] {
        if (m_styles.empty())
            return;
        ed->SendScintilla(Sci::SCI_SETSTYLINGEX, uintptr_t(m_styles.size()), m_styles.data());
        m_styles.clear();
    };
    // Whole lines, so that the state handed on is that of a line's end.
    while (pos < end && line < lineCount) {
        const long next =
            line + 1 < lineCount ? ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, line + 1) : length;
        const int n = int(next - pos);
        // One extra byte for the terminating NUL that SCI_GETTEXTRANGE writes.
        m_bytes.resize(n + 1);
        ed->SendScintilla(Sci::SCI_GETTEXTRANGE, pos, next, m_bytes.data());
        decodeUtf8(m_bytes.constData(), n, m_units, m_byteOffsets);

        const QStringView text(m_units.data(), qsizetype(m_units.size()));
        // The scan fills m_tokens for this line and returns the state at the line's end.
        state = m_highlighter.scanLineForDisplay(text, state, m_tokens);
        const std::size_t lineStart = m_styles.size();
        // Each token's style extends the line's styles up to the token's end byte. With tokens in
        // line order, "20m " scanned as a band then a space gives B,B,B,S.
        for (const LogToken& t : m_tokens) {
            const int tokenEnd = m_byteOffsets[t.start + t.length];
            m_styles.resize(lineStart + tokenEnd, char(styleOfKind(t.kind)));
        }
        // Whatever follows the last token, including the line break, gets the default style.
        m_styles.resize(lineStart + n, char(DefaultStyle));
        // Stores the end state so the next line's scan, now or in a later call, can start from it.
        ed->SendScintilla(Sci::SCI_SETLINESTATE, line, long(state));
        // Flushes once about 64 KiB of styles are waiting. The check happens only between lines,
        // so each message covers whole lines.
        if (m_styles.size() >= BlockSize)
            flush();
        pos = next;
        ++line;
    }
    // Sends whatever is left after the last line.
    flush();
}
