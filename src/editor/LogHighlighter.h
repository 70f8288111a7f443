#pragma once

#include "core/EnumValue.h"
#include "core/HeaderKeywords.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// The log highlighter: a line scanner that cuts one line of log text into coloured tokens. It
// judges words by their shape and their place in the line, asks the application through its
// checking events whether a call, date, frequency, grid square or reference is valid, and keeps
// no state between lines except whether a remark in braces is still open. It knows nothing of
// the editor control; LogLexer puts it into QScintilla.

// Token kinds; the ordinal is what tokenKind returns.
enum class TokenKind : int {
    Header,
    Date,
    Time,
    Call,
    Band,
    Mode,
    Grid,
    Comment,
    Remarks,
    QSLMessage,
    WWFF,
    POTA,
    SOTA,
    Frequency,
    Name,
    Identifier,
    InvalidHeader,
    InvalidDate,
    InvalidTime,
    InvalidCall,
    Null,
    Space,
    Unknown,
    // The editor's own kind for a "#" section line painted as one piece; the scan itself never
    // yields it (see scanLineForDisplay).
    Section,
};

// What a line hands on to the next one. Only RangeState::Unknown and RangeState::Remarks are ever
// set: comments and QSL messages end at the line end.
enum class RangeState : int { Unknown = 0, Remarks = 1, Comment = 2, QSLMessage = 3 };

struct FontStyles {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const FontStyles&, const FontStyles&) = default;
};

// How one kind of token is shown. An invalid colour means "the editor's own": its text colour
// for the foreground, its paper (no background of its own) for the background.
struct HighlighterAttributes {
    HighlighterAttributes() = default;
    HighlighterAttributes(QString name, QColor foreground, QColor background, FontStyles style);

    QString name; // the name the settings store keeps it under
    QColor foreground;
    QColor background;
    FontStyles style;

    QColor defaultForeground;
    QColor defaultBackground;
    FontStyles defaultStyle;

    void resetToDefaults();
};

// One token of a scanned line, in UTF-16 code units of the line.
struct LogToken {
    TokenKind kind;
    int start;
    int length;
    friend bool operator==(const LogToken&, const LogToken&) = default;
};

class LogHighlighter {
public:
    using CheckCallEvent = std::function<void(QString& value, bool& valid, bool mustBeValid)>;
    using CheckDateEvent =
        std::function<void(QString& value, bool& valid, const QString& dateType)>;
    using CheckTokenEvent = std::function<void(QString& value, bool& valid)>;

    // The display attributes in the order they are registered (and offered for editing).
    enum class AttributeIndex : int {
        Band,
        Call,
        Comment,
        Date,
        Frequency,
        Grid,
        Header,
        Identifier,
        InvalidCall,
        InvalidDate,
        InvalidHeader,
        InvalidTime,
        Mode,
        Name,
        QSLMessage,
        Reference,
        Remarks,
        Space,
        Time,
    };
    static constexpr int AttributeCount = toUnderlying(AttributeIndex::Time) + 1;

    // The editor's generic roles that a highlighter names a default attribute for.
    enum class DefaultRole { Comment, Identifier, Keyword, String, Symbol, Whitespace };

    LogHighlighter();

    // --- attributes ---
    HighlighterAttributes& attribute(AttributeIndex index) {
        return m_attributes[std::size_t(toUnderlying(index))];
    }
    const HighlighterAttributes& attribute(AttributeIndex index) const {
        return m_attributes[std::size_t(toUnderlying(index))];
    }
    // The attribute stored under `name`, or nullptr.
    HighlighterAttributes* attributeByName(QStringView name);
    // The attribute a token kind is shown with; none for TokenKind::Null and TokenKind::Section.
    static std::optional<AttributeIndex> attributeIndexOfKind(TokenKind kind);
    // The fixed colours of a "#" section line (not one of the editable attributes).
    const HighlighterAttributes& sectionAttribute() const { return m_sectionAttribute; }
    const HighlighterAttributes* defaultAttribute(DefaultRole role) const;

    HighlighterAttributes& bandAttribute() { return attribute(AttributeIndex::Band); }
    HighlighterAttributes& callAttribute() { return attribute(AttributeIndex::Call); }
    HighlighterAttributes& commentAttribute() { return attribute(AttributeIndex::Comment); }
    HighlighterAttributes& dateAttribute() { return attribute(AttributeIndex::Date); }
    HighlighterAttributes& frequencyAttribute() { return attribute(AttributeIndex::Frequency); }
    HighlighterAttributes& gridAttribute() { return attribute(AttributeIndex::Grid); }
    HighlighterAttributes& headerAttribute() { return attribute(AttributeIndex::Header); }
    HighlighterAttributes& identifierAttribute() { return attribute(AttributeIndex::Identifier); }
    HighlighterAttributes& invalidCallAttribute() { return attribute(AttributeIndex::InvalidCall); }
    HighlighterAttributes& invalidDateAttribute() { return attribute(AttributeIndex::InvalidDate); }
    HighlighterAttributes& invalidHeaderAttribute() {
        return attribute(AttributeIndex::InvalidHeader);
    }
    HighlighterAttributes& invalidTimeAttribute() { return attribute(AttributeIndex::InvalidTime); }
    HighlighterAttributes& modeAttribute() { return attribute(AttributeIndex::Mode); }
    HighlighterAttributes& nameAttribute() { return attribute(AttributeIndex::Name); }
    HighlighterAttributes& qslMessageAttribute() { return attribute(AttributeIndex::QSLMessage); }
    HighlighterAttributes& referenceAttribute() { return attribute(AttributeIndex::Reference); }
    HighlighterAttributes& remarksAttribute() { return attribute(AttributeIndex::Remarks); }
    HighlighterAttributes& timeAttribute() { return attribute(AttributeIndex::Time); }

    // --- keyword table ---
    // Add every word of the list (split at non-identifier characters) as a band or mode
    // keyword. A word already in the table, in any case and under any kind, throws
    // std::invalid_argument.
    void setBands(const QStringList& bands);
    void setModes(const QStringList& modes);
    // Back to the fixed keywords only (header, date and reference words).
    void resetKeywords();
    // The non-empty entries, lower-cased, joined by ",".
    static QString keywordList(const QStringList& list);
    static bool isIdentChar(QChar c);

    // --- scanning one line at a time, token by token ---
    void resetRange() { m_range = RangeState::Unknown; }
    void setRange(RangeState range) { m_range = range; }
    RangeState range() const { return m_range; }
    // The scan keeps a view of `line`: the text must stay alive until the line is done. The
    // line may end in CR, LF or CR LF. Starting a line also clears the per-line flags.
    void setLine(QStringView line, int lineIndex);
    void next();
    bool atLineEnd() const { return m_eol; }
    TokenKind tokenKind() const { return m_tokenKind; }
    int tokenPos() const { return int(m_tokenPos); }
    int tokenLength() const { return int(m_run - m_tokenPos); }
    QStringView token() const { return m_line.sliced(m_tokenPos, m_run - m_tokenPos); }
    // nullptr for TokenKind::Null.
    const HighlighterAttributes* tokenAttribute() const;

    // --- scanning a whole line ---
    // Scans `line` starting from `previous` into `tokens` (cleared first; the tokens cover the
    // line without gaps) and returns the state for the next line.
    RangeState scanLine(QStringView line, RangeState previous, std::vector<LogToken>& tokens);
    // As scanLine, but a section line becomes one TokenKind::Section token over the whole line. A
    // section line outside a remark is a comment line for the interpreter, so it hands on the state
    // it got: a brace in a section title does not turn the lines below it into a remark.
    RangeState scanLineForDisplay(QStringView line, RangeState previous,
                                  std::vector<LogToken>& tokens);
    // Whether the line's trimmed text starts with "#".
    static bool isSectionLine(QStringView line);

    // --- checking events (each used only when assigned) ---
    CheckCallEvent onTokenCall;
    CheckCallEvent onTokenMyCall;
    CheckDateEvent onTokenDate;
    CheckTokenEvent onTokenFreq;
    CheckTokenEvent onTokenGrid;
    CheckTokenEvent onTokenPOTA;
    CheckTokenEvent onTokenSOTA;
    CheckTokenEvent onTokenWWFF;

private:
    struct Keyword {
        QString word; // upper case
        TokenKind kind;
        header::Keyword header; // KeywordCount for a word that is no header word
    };
    static constexpr int BucketCount = 512;

    void addKeyword(QStringView word, TokenKind kind,
                    header::Keyword headerWord = header::KeywordCount);
    void addWordsOf(const QStringList& list, TokenKind kind);
    const Keyword* findKeyword(QStringView run) const;
    static unsigned hashOf(QStringView run);

    bool isLineEnd(qsizetype pos) const;
    bool isBlank(qsizetype pos) const { return pos < m_line.size() && m_line[pos] == u' '; }
    qsizetype wordEnd(qsizetype pos) const;
    qsizetype lineEnd(qsizetype pos) const;
    qsizetype skipBlanks(qsizetype pos) const;

    void remarksProc();
    void lineEndProc();
    void wordProc();
    void headerProc(const Keyword& keyword, qsizetype afterKeyword);
    void dateKeywordProc(const Keyword& keyword, qsizetype afterKeyword);
    void referenceKeywordProc(const Keyword& keyword, qsizetype afterKeyword);
    void classifyWord();
    bool checkToken(const CheckTokenEvent& event, QStringView value) const;
    bool checkDate(QStringView value, const QString& dateType) const;

    std::array<HighlighterAttributes, AttributeCount> m_attributes;
    HighlighterAttributes m_sectionAttribute;
    std::array<std::vector<Keyword>, BucketCount> m_buckets;

    QStringView m_line;
    qsizetype m_run = 0;      // scan position
    qsizetype m_tokenPos = 0; // start of the current token
    TokenKind m_tokenKind = TokenKind::Null;
    RangeState m_range = RangeState::Unknown;
    bool m_eol = false;
    bool m_runTime = false; // a word of this line was taken as the QSO time
    bool m_runCall = false; // a word of this line was taken as the call sign
};
