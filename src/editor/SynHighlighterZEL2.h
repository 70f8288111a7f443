#pragma once

#include "HeaderKeywords.h"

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
// the editor control; ZelLexer puts it into QScintilla.

// Token kinds; the ordinal is what GetTokenKind returns.
enum TtkTokenKind : int {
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
enum TRangeState : int { rsUnknown = 0, rsRemarks = 1, rsComment = 2, rsQSLMessage = 3 };

struct TFontStyles {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    friend bool operator==(const TFontStyles&, const TFontStyles&) = default;
};

// How one kind of token is shown. An invalid colour means "the editor's own": its text colour
// for the foreground, its paper (no background of its own) for the background.
struct TSynHighlighterAttributes {
    TSynHighlighterAttributes() = default;
    TSynHighlighterAttributes(QString name, QColor foreground, QColor background,
                              TFontStyles style);

    QString Name; // the name the settings store keeps it under
    QColor Foreground;
    QColor Background;
    TFontStyles Style;

    QColor DefaultForeground;
    QColor DefaultBackground;
    TFontStyles DefaultStyle;

    void ResetToDefaults();
};

// One token of a scanned line, in UTF-16 code units of the line.
struct TZelToken {
    TtkTokenKind Kind;
    int Start;
    int Length;
    friend bool operator==(const TZelToken&, const TZelToken&) = default;
};

class TSynZEL2Syn {
public:
    using TCheckCallEvent = std::function<void(QString& value, bool& valid, bool mustBeValid)>;
    using TCheckDateEvent =
        std::function<void(QString& value, bool& valid, const QString& dateType)>;
    using TCheckTokenEvent = std::function<void(QString& value, bool& valid)>;

    // The display attributes in the order they are registered (and offered for editing).
    enum TAttributeIndex : int {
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
    enum class TDefaultRole { Comment, Identifier, Keyword, String, Symbol, Whitespace };

    TSynZEL2Syn();

    // --- attributes ---
    TSynHighlighterAttributes& Attribute(int index) { return m_attributes[index]; }
    const TSynHighlighterAttributes& Attribute(int index) const { return m_attributes[index]; }
    // The attribute stored under `name`, or nullptr.
    TSynHighlighterAttributes* AttributeByName(QStringView name);
    // Index of the attribute a token kind is shown with; -1 for tkNull and tkSection.
    static int AttributeIndexOfKind(TtkTokenKind kind);
    // The fixed colours of a "#" section line (not one of the editable attributes).
    const TSynHighlighterAttributes& SectionAttri() const { return m_sectionAttri; }
    const TSynHighlighterAttributes* GetDefaultAttribute(TDefaultRole role) const;

    TSynHighlighterAttributes& BandAttri() { return m_attributes[aiBand]; }
    TSynHighlighterAttributes& CallAttri() { return m_attributes[aiCall]; }
    TSynHighlighterAttributes& CommentAttri() { return m_attributes[aiComment]; }
    TSynHighlighterAttributes& DateAttri() { return m_attributes[aiDate]; }
    TSynHighlighterAttributes& FrequencyAttri() { return m_attributes[aiFrequency]; }
    TSynHighlighterAttributes& GridAttri() { return m_attributes[aiGrid]; }
    TSynHighlighterAttributes& HeaderAttri() { return m_attributes[aiHeader]; }
    TSynHighlighterAttributes& IdentifierAttri() { return m_attributes[aiIdentifier]; }
    TSynHighlighterAttributes& InvalidCallAttri() { return m_attributes[aiInvalidCall]; }
    TSynHighlighterAttributes& InvalidDateAttri() { return m_attributes[aiInvalidDate]; }
    TSynHighlighterAttributes& InvalidHeaderAttri() { return m_attributes[aiInvalidHeader]; }
    TSynHighlighterAttributes& InvalidTimeAttri() { return m_attributes[aiInvalidTime]; }
    TSynHighlighterAttributes& ModeAttri() { return m_attributes[aiMode]; }
    TSynHighlighterAttributes& NameAttri() { return m_attributes[aiName]; }
    TSynHighlighterAttributes& QSLMessageAttri() { return m_attributes[aiQSLMessage]; }
    TSynHighlighterAttributes& ReferenceAttri() { return m_attributes[aiReference]; }
    TSynHighlighterAttributes& RemarksAttri() { return m_attributes[aiRemarks]; }
    TSynHighlighterAttributes& TimeAttri() { return m_attributes[aiTime]; }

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
    void SetRange(TRangeState range) { m_range = range; }
    TRangeState GetRange() const { return m_range; }
    // The scan keeps a view of `line`: the text must stay alive until the line is done. The
    // line may end in CR, LF or CR LF. Starting a line also clears the per-line flags.
    void SetLine(QStringView line, int lineIndex);
    void Next();
    bool GetEol() const { return m_eol; }
    TtkTokenKind GetTokenKind() const { return m_tokenKind; }
    TtkTokenKind GetTokenID() const { return m_tokenKind; }
    int GetTokenPos() const { return int(m_tokenPos); }
    int GetTokenLen() const { return int(m_run - m_tokenPos); }
    QStringView GetToken() const { return m_line.sliced(m_tokenPos, m_run - m_tokenPos); }
    // nullptr for tkNull.
    const TSynHighlighterAttributes* GetTokenAttribute() const;

    // --- scanning a whole line ---
    // Scans `line` starting from `previous` into `tokens` (cleared first; the tokens cover the
    // line without gaps) and returns the state for the next line.
    TRangeState ScanLine(QStringView line, TRangeState previous, std::vector<TZelToken>& tokens);
    // As ScanLine, but a section line becomes one tkSection token over the whole line. A section
    // line outside a remark is a comment line for the interpreter, so it hands on the state it
    // got: a brace in a section title does not turn the lines below it into a remark.
    TRangeState ScanLineForDisplay(QStringView line, TRangeState previous,
                                   std::vector<TZelToken>& tokens);
    // Whether the line's trimmed text starts with "#".
    static bool IsSectionLine(QStringView line);

    // --- checking events (each used only when assigned) ---
    TCheckCallEvent OnTokenCall;
    TCheckCallEvent OnTokenMyCall;
    TCheckDateEvent OnTokenDate;
    TCheckTokenEvent OnTokenFreq;
    TCheckTokenEvent OnTokenGrid;
    TCheckTokenEvent OnTokenPOTA;
    TCheckTokenEvent OnTokenSOTA;
    TCheckTokenEvent OnTokenWWFF;

private:
    struct Keyword {
        QString Word; // upper case
        TtkTokenKind Kind;
        header::Keyword Header; // KeywordCount for a word that is no header word
    };
    static constexpr int BucketCount = 512;

    void addKeyword(QStringView word, TtkTokenKind kind,
                    header::Keyword headerWord = header::KeywordCount);
    void addWordsOf(const QStringList& list, TtkTokenKind kind);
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
    bool checkToken(const TCheckTokenEvent& event, QStringView value) const;
    bool checkDate(QStringView value, const QString& dateType) const;

    std::array<TSynHighlighterAttributes, AttributeCount> m_attributes;
    TSynHighlighterAttributes m_sectionAttri;
    std::array<std::vector<Keyword>, BucketCount> m_buckets;

    QStringView m_line;
    qsizetype m_run = 0;      // scan position
    qsizetype m_tokenPos = 0; // start of the current token
    TtkTokenKind m_tokenKind = tkNull;
    TRangeState m_range = rsUnknown;
    bool m_eol = false;
    bool m_runTime = false; // a word of this line was taken as the QSO time
    bool m_runCall = false; // a word of this line was taken as the call sign
};
