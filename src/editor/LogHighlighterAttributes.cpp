/*
 * Builds the highlighter's colour attributes and maps token kinds onto them. Each
 * HighlighterAttributes holds its current foreground, background and font style beside the values
 * it was built with, so resetToDefaults can bring them back. The LogHighlighter constructor fills
 * m_attributes, keeps the section attribute apart from that list, and then loads the keyword
 * table. attributeIndexOfKind turns a token kind into an AttributeIndex, and tokenAttribute uses
 * it for the current token, answering Section with the separate attribute.
 */
#include "editor/LogHighlighter.h"

using namespace Qt::StringLiterals;

// The highlighter's attributes: their built-in looks, finding them by name and by the kind of
// token they colour.

HighlighterAttributes::HighlighterAttributes(QString name, QColor foreground, QColor background,
                                             FontStyles style)
    : name(std::move(name)), foreground(foreground), background(background), style(style),
      defaultForeground(foreground), defaultBackground(background), defaultStyle(style) {}

// Puts back the colours and style given at construction; the name stays as it is.
void HighlighterAttributes::resetToDefaults() {
    foreground = defaultForeground;
    background = defaultBackground;
    style = defaultStyle;
}

namespace {

// Font style presets: Plain has no flag set, and Bold and Italic each set one flag.
constexpr FontStyles Plain{};
constexpr FontStyles Bold{true, false, false};
constexpr FontStyles Italic{false, true, false};

// QColor::fromRgb ignores the alpha byte, so rgb(0xFF0000) is opaque red.
QColor rgb(QRgb value) {
    return QColor::fromRgb(value);
}

} // namespace

// An invalid QColor() means the attribute has no colour of its own; the lexer then falls back to
// QScintilla's default colour or paper. The section attribute sits outside m_attributes, so
// attributeByName never finds it. resetKeywords runs last and loads the header, date and reference
// words into the keyword table.
LogHighlighter::LogHighlighter()
    : m_attributes{{
          {u"Band"_s, rgb(0xFF0000), QColor(), Bold},
          {u"Call"_s, rgb(0x000080), QColor(), Bold},
          {u"Comment"_s, rgb(0x808080), QColor(), Italic},
          {u"Date"_s, rgb(0x0000FF), QColor(), Bold},
          {u"Frequency"_s, rgb(0xFF0000), QColor(), Bold},
          {u"Grid Square"_s, rgb(0x008000), QColor(), Bold},
          {u"Header"_s, rgb(0xFF0000), QColor(), Bold},
          {u"Identifier"_s, rgb(0x000000), QColor(), Plain},
          {u"InvalidCall"_s, rgb(0xFF0000), rgb(0xFFFF00), Bold},
          {u"InvalidDate"_s, rgb(0xFF0000), rgb(0xFFFF00), Bold},
          {u"InvalidHeader"_s, rgb(0xFF0000), rgb(0xFFFF00), Bold},
          {u"InvalidTime"_s, rgb(0xFF0000), rgb(0xFFFF00), Bold},
          {u"Mode"_s, rgb(0xFF0000), QColor(), Bold},
          {u"Name"_s, rgb(0x008080), QColor(), Plain},
          {u"QSL Message"_s, rgb(0x800080), QColor(), Italic},
          {u"Reference"_s, rgb(0xFF6600), QColor(), Plain},
          {u"Directive"_s, rgb(0x008080), QColor(), Italic},
          {u"Space"_s, QColor(), QColor(), Plain},
          {u"Time"_s, rgb(0x008000), QColor(), Plain},
      }},
      m_sectionAttribute(u"Section"_s, QColor(10, 36, 106), QColor(217, 234, 247), Plain) {
    resetKeywords();
}

// --- attributes ---------------------------------------------------------------------------

HighlighterAttributes* LogHighlighter::attributeByName(QStringView name) {
    // Linear search with an exact, case-sensitive match, so the name must be written as in the
    // table, e.g. "Grid Square" with its space.
    for (HighlighterAttributes& a : m_attributes) {
        if (a.name == name)
            return &a;
    }
    // Unknown names give nullptr, and so does "Section".
    return nullptr;
}

// Several kinds share one attribute: WWFF, POTA and SOTA all give Reference, and Unknown is drawn
// as Identifier.
std::optional<LogHighlighter::AttributeIndex> LogHighlighter::attributeIndexOfKind(TokenKind kind) {
    switch (kind) {
    case TokenKind::Header:
        return AttributeIndex::Header;
    case TokenKind::Date:
        return AttributeIndex::Date;
    case TokenKind::Time:
        return AttributeIndex::Time;
    case TokenKind::Call:
        return AttributeIndex::Call;
    case TokenKind::Band:
        return AttributeIndex::Band;
    case TokenKind::Mode:
        return AttributeIndex::Mode;
    case TokenKind::Grid:
        return AttributeIndex::Grid;
    case TokenKind::Comment:
        return AttributeIndex::Comment;
    case TokenKind::Remarks:
        return AttributeIndex::Remarks;
    case TokenKind::QSLMessage:
        return AttributeIndex::QSLMessage;
    case TokenKind::WWFF:
    case TokenKind::POTA:
    case TokenKind::SOTA:
        return AttributeIndex::Reference;
    case TokenKind::Frequency:
        return AttributeIndex::Frequency;
    case TokenKind::Name:
        return AttributeIndex::Name;
    case TokenKind::Identifier:
    case TokenKind::Unknown:
        return AttributeIndex::Identifier;
    case TokenKind::InvalidHeader:
        return AttributeIndex::InvalidHeader;
    case TokenKind::InvalidDate:
        return AttributeIndex::InvalidDate;
    case TokenKind::InvalidTime:
        return AttributeIndex::InvalidTime;
    case TokenKind::InvalidCall:
        return AttributeIndex::InvalidCall;
    case TokenKind::Space:
        return AttributeIndex::Space;
    // Null has no attribute, and Section's attribute is not in the indexed list, so both give
    // nullopt.
    case TokenKind::Null:
    case TokenKind::Section:
        break;
    }
    return std::nullopt;
}

// Keyword maps to the Mode attribute. String and Symbol have no attribute, so the caller gets
// nullptr.
const HighlighterAttributes* LogHighlighter::defaultAttribute(DefaultRole role) const {
    switch (role) {
    case DefaultRole::Comment:
        return &attribute(AttributeIndex::Comment);
    case DefaultRole::Identifier:
        return &attribute(AttributeIndex::Identifier);
    case DefaultRole::Keyword:
        return &attribute(AttributeIndex::Mode);
    case DefaultRole::Whitespace:
        return &attribute(AttributeIndex::Space);
    case DefaultRole::String:
    case DefaultRole::Symbol:
        break;
    }
    return nullptr;
}

const HighlighterAttributes* LogHighlighter::tokenAttribute() const {
    if (m_tokenKind == TokenKind::Section)
        return &m_sectionAttribute;
    // Null has no index, so that kind gives nullptr.
    const std::optional<AttributeIndex> index = attributeIndexOfKind(m_tokenKind);
    return index ? &attribute(*index) : nullptr;
}
