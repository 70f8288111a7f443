#pragma once

#include "core/HeaderKeywords.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <vector>

// The log highlighter: a line scanner that cuts one line of log text into coloured tokens. It
// judges words by their shape and their place in the line, asks the application through its
// checking events whether a call, date, frequency, grid square or reference is valid, and keeps
// no state between lines except whether a remark in braces is still open. It knows nothing of
// the editor control; LogLexer puts it into QScintilla.

// Token kinds; the ordinal is what GetTokenKind returns.
enum TokenKind : int {
    tkHeader,
    tkDate,
    tkTime,
    tkCall,
    tkBand,
    tkMode,
    tkGrid,
    tkComment,
    tkRemarks,
    tkQSLMessage,
    tkWWFF,
    tkPOTA,
    tkSOTA,
    tkFrequency,
    tkName,
    tkIdentifier,
    tkInvalidHeader,
    tkInvalidDate,
    tkInvalidTime,
    tkInvalidCall,
    tkNull,
    tkSpace,
    tkUnknown,
    // The editor's own kind for a "#" section line painted as one piece; the scan itself never
    // yields it (see ScanLineForDisplay).
    tkSection,
};

// What a line hands on to the next one. Only rsUnknown and rsRemarks are ever set: comments and
// QSL messages end at the line end.
enum RangeState : int { rsUnknown = 0, rsRemarks = 1, rsComment = 2, rsQSLMessage = 3 };

struct FontStyles {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    friend bool operator==(const FontStyles&, const FontStyles&) = default;
};

// How one kind of token is shown. An invalid colour means "the editor's own": its text colour
// for the foreground, its paper (no background of its own) for the background.
struct HighlighterAttributes {
    HighlighterAttributes() = default;
    HighlighterAttributes(QString name, QColor foreground, QColor background, FontStyles style);

    QString Name; // the name the settings store keeps it under
    QColor Foreground;
    QColor Background;
    FontStyles Style;

    QColor DefaultForeground;
    QColor DefaultBackground;
    FontStyles DefaultStyle;

    void ResetToDefaults();
};

// One token of a scanned line, in UTF-16 code units of the line.
struct LogToken {
    TokenKind Kind;
    int Start;
    int Length;
    friend bool operator==(const LogToken&, const LogToken&) = default;
};

class LogHighlighter {
public:
    using CheckCallEvent = std::function<void(QString& value, bool& valid, bool mustBeValid)>;
    using CheckDateEvent =
        std::function<void(QString& value, bool& valid, const QString& dateType)>;
    using CheckTokenEvent = std::function<void(QString& value, bool& valid)>;

    // The display attributes in the order they are registered (and offered for editing).
    enum AttributeIndex : int {
        aiBand,
        aiCall,
        aiComment,
        aiDate,
        aiFrequency,
        aiGrid,
        aiHeader,
        aiIdentifier,
        aiInvalidCall,
        aiInvalidDate,
        aiInvalidHeader,
        aiInvalidTime,
        aiMode,
        aiName,
        aiQSLMessage,
        aiReference,
        aiRemarks,
        aiSpace,
        aiTime,
        AttributeCount
    };

    // The editor's generic roles that a highlighter names a default attribute for.
    enum class DefaultRole { Comment, Identifier, Keyword, String, Symbol, Whitespace };

    LogHighlighter();

    // --- attributes ---
    HighlighterAttributes& Attribute(int index) { return m_attributes[index]; }
    const HighlighterAttributes& Attribute(int index) const { return m_attributes[index]; }
    // The attribute stored under `name`, or nullptr.
    HighlighterAttributes* AttributeByName(QStringView name);
    // Index of the attribute a token kind is shown with; -1 for tkNull and tkSection.
    static int AttributeIndexOfKind(TokenKind kind);
    // The fixed colours of a "#" section line (not one of the editable attributes).
    const HighlighterAttributes& SectionAttri() const { return m_sectionAttri; }
    const HighlighterAttributes* GetDefaultAttribute(DefaultRole role) const;

    HighlighterAttributes& BandAttri() { return m_attributes[aiBand]; }
    HighlighterAttributes& CallAttri() { return m_attributes[aiCall]; }
    HighlighterAttributes& CommentAttri() { return m_attributes[aiComment]; }
    HighlighterAttributes& DateAttri() { return m_attributes[aiDate]; }
    HighlighterAttributes& FrequencyAttri() { return m_attributes[aiFrequency]; }
    HighlighterAttributes& GridAttri() { return m_attributes[aiGrid]; }
    HighlighterAttributes& HeaderAttri() { return m_attributes[aiHeader]; }
    HighlighterAttributes& IdentifierAttri() { return m_attributes[aiIdentifier]; }
    HighlighterAttributes& InvalidCallAttri() { return m_attributes[aiInvalidCall]; }
    HighlighterAttributes& InvalidDateAttri() { return m_attributes[aiInvalidDate]; }
    HighlighterAttributes& InvalidHeaderAttri() { return m_attributes[aiInvalidHeader]; }
    HighlighterAttributes& InvalidTimeAttri() { return m_attributes[aiInvalidTime]; }
    HighlighterAttributes& ModeAttri() { return m_attributes[aiMode]; }
    HighlighterAttributes& NameAttri() { return m_attributes[aiName]; }
    HighlighterAttributes& QSLMessageAttri() { return m_attributes[aiQSLMessage]; }
    HighlighterAttributes& ReferenceAttri() { return m_attributes[aiReference]; }
    HighlighterAttributes& RemarksAttri() { return m_attributes[aiRemarks]; }
    HighlighterAttributes& TimeAttri() { return m_attributes[aiTime]; }

    // --- keyword table ---
    // Add every word of the list (split at non-identifier characters) as a band or mode
    // keyword. A word already in the table, in any case and under any kind, throws
    // std::invalid_argument.
    void SetBands(const QStringList& bands);
    void SetModes(const QStringList& modes);
    // Back to the fixed keywords only (header, date and reference words).
    void ResetKeywords();
    // The non-empty entries, lower-cased, joined by ",".
    static QString GetKeywordList(const QStringList& list);
    static bool IsIdentChar(QChar c);

    // --- scanning one line at a time, token by token ---
    void ResetRange() { m_range = rsUnknown; }
    void SetRange(RangeState range) { m_range = range; }
    RangeState GetRange() const { return m_range; }
    // The scan keeps a view of `line`: the text must stay alive until the line is done. The
    // line may end in CR, LF or CR LF. Starting a line also clears the per-line flags.
    void SetLine(QStringView line, int lineIndex);
    void Next();
    bool GetEol() const { return m_eol; }
    TokenKind GetTokenKind() const { return m_tokenKind; }
    TokenKind GetTokenID() const { return m_tokenKind; }
    int GetTokenPos() const { return int(m_tokenPos); }
    int GetTokenLen() const { return int(m_run - m_tokenPos); }
    QStringView GetToken() const { return m_line.sliced(m_tokenPos, m_run - m_tokenPos); }
    // nullptr for tkNull.
    const HighlighterAttributes* GetTokenAttribute() const;

    // --- scanning a whole line ---
    // Scans `line` starting from `previous` into `tokens` (cleared first; the tokens cover the
    // line without gaps) and returns the state for the next line.
    RangeState ScanLine(QStringView line, RangeState previous, std::vector<LogToken>& tokens);
    // As ScanLine, but a section line becomes one tkSection token over the whole line. A section
    // line outside a remark is a comment line for the interpreter, so it hands on the state it
    // got: a brace in a section title does not turn the lines below it into a remark.
    RangeState ScanLineForDisplay(QStringView line, RangeState previous,
                                  std::vector<LogToken>& tokens);
    // Whether the line's trimmed text starts with "#".
    static bool IsSectionLine(QStringView line);

    // --- checking events (each used only when assigned) ---
    CheckCallEvent OnTokenCall;
    CheckCallEvent OnTokenMyCall;
    CheckDateEvent OnTokenDate;
    CheckTokenEvent OnTokenFreq;
    CheckTokenEvent OnTokenGrid;
    CheckTokenEvent OnTokenPOTA;
    CheckTokenEvent OnTokenSOTA;
    CheckTokenEvent OnTokenWWFF;

private:
    struct Keyword {
        QString Word; // upper case
        TokenKind Kind;
        header::Keyword Header; // KeywordCount for a word that is no header word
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
    HighlighterAttributes m_sectionAttri;
    std::array<std::vector<Keyword>, BucketCount> m_buckets;

    QStringView m_line;
    qsizetype m_run = 0;      // scan position
    qsizetype m_tokenPos = 0; // start of the current token
    TokenKind m_tokenKind = tkNull;
    RangeState m_range = rsUnknown;
    bool m_eol = false;
    bool m_runTime = false; // a word of this line was taken as the QSO time
    bool m_runCall = false; // a word of this line was taken as the call sign
};
