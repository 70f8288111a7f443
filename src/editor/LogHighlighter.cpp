#include "editor/LogHighlighter.h"

#include "core/TextUtil.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

HighlighterAttributes::HighlighterAttributes(QString name, QColor foreground, QColor background,
                                             FontStyles style)
    : Name(std::move(name)), Foreground(foreground), Background(background), Style(style),
      DefaultForeground(foreground), DefaultBackground(background), DefaultStyle(style) {}

void HighlighterAttributes::ResetToDefaults() {
    Foreground = DefaultForeground;
    Background = DefaultBackground;
    Style = DefaultStyle;
}

namespace {

constexpr FontStyles Plain{};
constexpr FontStyles Bold{true, false, false};
constexpr FontStyles Italic{false, true, false};

QColor rgb(QRgb value) {
    return QColor::fromRgb(value);
}

bool isAsciiLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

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
      m_sectionAttri(u"Section"_s, QColor(10, 36, 106), QColor(217, 234, 247), Plain) {
    ResetKeywords();
}

// --- attributes ---------------------------------------------------------------------------

HighlighterAttributes* LogHighlighter::AttributeByName(QStringView name) {
    for (HighlighterAttributes& a : m_attributes) {
        if (a.Name == name)
            return &a;
    }
    return nullptr;
}

int LogHighlighter::AttributeIndexOfKind(TokenKind kind) {
    switch (kind) {
    case tkHeader:
        return aiHeader;
    case tkDate:
        return aiDate;
    case tkTime:
        return aiTime;
    case tkCall:
        return aiCall;
    case tkBand:
        return aiBand;
    case tkMode:
        return aiMode;
    case tkGrid:
        return aiGrid;
    case tkComment:
        return aiComment;
    case tkRemarks:
        return aiRemarks;
    case tkQSLMessage:
        return aiQSLMessage;
    case tkWWFF:
    case tkPOTA:
    case tkSOTA:
        return aiReference;
    case tkFrequency:
        return aiFrequency;
    case tkName:
        return aiName;
    case tkIdentifier:
    case tkUnknown:
        return aiIdentifier;
    case tkInvalidHeader:
        return aiInvalidHeader;
    case tkInvalidDate:
        return aiInvalidDate;
    case tkInvalidTime:
        return aiInvalidTime;
    case tkInvalidCall:
        return aiInvalidCall;
    case tkSpace:
        return aiSpace;
    case tkNull:
    case tkSection:
        break;
    }
    return -1;
}

const HighlighterAttributes* LogHighlighter::GetDefaultAttribute(DefaultRole role) const {
    switch (role) {
    case DefaultRole::Comment:
        return &m_attributes[aiComment];
    case DefaultRole::Identifier:
        return &m_attributes[aiIdentifier];
    case DefaultRole::Keyword:
        return &m_attributes[aiMode];
    case DefaultRole::Whitespace:
        return &m_attributes[aiSpace];
    case DefaultRole::String:
    case DefaultRole::Symbol:
        break;
    }
    return nullptr;
}

const HighlighterAttributes* LogHighlighter::GetTokenAttribute() const {
    if (m_tokenKind == tkSection)
        return &m_sectionAttri;
    const int index = AttributeIndexOfKind(m_tokenKind);
    return index < 0 ? nullptr : &m_attributes[index];
}

// --- keyword table ------------------------------------------------------------------------

bool LogHighlighter::IsIdentChar(QChar c) {
    const char16_t u = c.unicode();
    return u == u'.' || text::isDigit(u) || isAsciiLetter(u);
}

unsigned LogHighlighter::hashOf(QStringView run) {
    unsigned h = 0;
    for (QChar c : run) {
        const char16_t u = c.unicode();
        unsigned v = 0;
        if (u >= u'A' && u <= u'Z')
            v = 2 + (u - u'A');
        else if (u >= u'a' && u <= u'z')
            v = 2 + (u - u'a');
        else if (u == u'_')
            v = 1;
        h = 7 * h + v;
    }
    return h % BucketCount;
}

const LogHighlighter::Keyword* LogHighlighter::findKeyword(QStringView run) const {
    for (const Keyword& k : m_buckets[hashOf(run)]) {
        if (k.Word.size() > run.size())
            break;
        if (k.Word.size() == run.size() && text::equalsUpper(run, k.Word))
            return &k;
    }
    return nullptr;
}

void LogHighlighter::addKeyword(QStringView word, TokenKind kind, header::Keyword headerWord) {
    if (findKeyword(word))
        throw std::invalid_argument("keyword already in the highlighter's table: " +
                                    word.toString().toStdString());
    std::vector<Keyword>& bucket = m_buckets[hashOf(word)];
    auto at = bucket.begin();
    while (at != bucket.end() && at->Word.size() <= word.size())
        ++at;
    bucket.insert(at, Keyword{text::upper(word), kind, headerWord});
}

void LogHighlighter::ResetKeywords() {
    for (std::vector<Keyword>& bucket : m_buckets)
        bucket.clear();
    for (int k = 0; k < header::KeywordCount; ++k)
        addKeyword(QString(header::Keywords[std::size_t(k)]), tkHeader, header::Keyword(k));
    addKeyword(u"date", tkDate);
    addKeyword(u"day", tkDate);
    addKeyword(u"wwff", tkWWFF);
    addKeyword(u"pota", tkPOTA);
    addKeyword(u"sota", tkSOTA);
}

QString LogHighlighter::GetKeywordList(const QStringList& list) {
    QString result;
    for (const QString& entry : list) {
        if (entry.isEmpty())
            continue;
        if (!result.isEmpty())
            result += u',';
        result += text::lower(entry);
    }
    return result;
}

void LogHighlighter::addWordsOf(const QStringList& list, TokenKind kind) {
    const QString words = GetKeywordList(list);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= words.size(); ++i) {
        if (i < words.size() && IsIdentChar(words[i]))
            continue;
        if (i > start)
            addKeyword(QStringView(words).sliced(start, i - start), kind);
        start = i + 1;
    }
}

void LogHighlighter::SetBands(const QStringList& bands) {
    addWordsOf(bands, tkBand);
}

void LogHighlighter::SetModes(const QStringList& modes) {
    addWordsOf(modes, tkMode);
}

// --- positions within the line ------------------------------------------------------------

bool LogHighlighter::isLineEnd(qsizetype pos) const {
    if (pos >= m_line.size())
        return true;
    const char16_t c = m_line[pos].unicode();
    return c == u'\r' || c == u'\n';
}

qsizetype LogHighlighter::wordEnd(qsizetype pos) const {
    while (!isLineEnd(pos) && m_line[pos] != u' ')
        ++pos;
    return pos;
}

qsizetype LogHighlighter::lineEnd(qsizetype pos) const {
    while (!isLineEnd(pos))
        ++pos;
    return pos;
}

qsizetype LogHighlighter::skipBlanks(qsizetype pos) const {
    while (isBlank(pos))
        ++pos;
    return pos;
}

// --- the scan -----------------------------------------------------------------------------

void LogHighlighter::SetLine(QStringView line, int lineIndex) {
    Q_UNUSED(lineIndex);
    m_line = line;
    m_run = 0;
    m_tokenPos = 0;
    m_tokenKind = tkNull;
    m_eol = false;
    // A caller that stopped scanning the previous line early must not leave its time or call
    // behind for this one.
    m_runTime = false;
    m_runCall = false;
}

void LogHighlighter::lineEndProc() {
    m_tokenKind = tkSpace;
    if (m_run >= m_line.size()) {
        m_tokenKind = tkNull;
        m_eol = true;
        m_runTime = false;
        m_runCall = false;
    } else if (m_line[m_run] == u'\r') {
        ++m_run;
        if (m_run < m_line.size() && m_line[m_run] == u'\n')
            ++m_run;
    } else {
        ++m_run;
    }
}

void LogHighlighter::remarksProc() {
    if (isLineEnd(m_run)) {
        lineEndProc();
        return;
    }
    m_tokenKind = tkRemarks;
    while (!isLineEnd(m_run)) {
        if (m_line[m_run++] == u'}') {
            m_range = rsUnknown;
            break;
        }
    }
}

void LogHighlighter::Next() {
    if (m_eol)
        return;
    m_tokenPos = m_run;
    if (m_range == rsRemarks) {
        remarksProc();
        return;
    }
    if (isLineEnd(m_run)) {
        lineEndProc();
        return;
    }
    const char16_t c = m_line[m_run].unicode();
    if (c <= 32) {
        m_tokenKind = tkSpace;
        while (!isLineEnd(m_run) && m_line[m_run].unicode() <= 32)
            ++m_run;
        return;
    }
    if (isAsciiLetter(c) || text::isDigit(c)) {
        wordProc();
        return;
    }
    switch (c) {
    case u'#':
        m_tokenKind = tkGrid;
        m_run = wordEnd(m_run);
        break;
    case u',':
    case u'.':
        m_tokenKind = tkIdentifier;
        m_run = wordEnd(m_run);
        break;
    case u'@':
        m_tokenKind = tkName;
        m_run = wordEnd(m_run);
        break;
    case u';': {
        m_tokenKind = tkUnknown;
        bool textBefore = false;
        for (qsizetype i = 0; i < m_run && !textBefore; ++i)
            textBefore = m_line[i].unicode() > 32;
        m_run = textBefore ? m_run + 1 : lineEnd(m_run);
        break;
    }
    case u'<':
    case u'[': {
        m_tokenKind = c == u'<' ? tkComment : tkQSLMessage;
        const char16_t close = c == u'<' ? u'>' : u']';
        ++m_run;
        while (!isLineEnd(m_run)) {
            if (m_line[m_run++] == close)
                break;
        }
        break;
    }
    case u'{':
        m_tokenKind = tkRemarks;
        m_range = rsRemarks;
        ++m_run;
        break;
    default:
        m_tokenKind = tkUnknown;
        ++m_run;
        break;
    }
}

void LogHighlighter::wordProc() {
    qsizetype runEnd = m_run;
    while (runEnd < m_line.size() && IsIdentChar(m_line[runEnd]))
        ++runEnd;
    const Keyword* keyword = findKeyword(m_line.sliced(m_run, runEnd - m_run));
    if (!keyword) {
        classifyWord();
        return;
    }
    switch (keyword->Kind) {
    case tkHeader:
        headerProc(*keyword, runEnd);
        break;
    case tkDate:
        dateKeywordProc(*keyword, runEnd);
        break;
    case tkWWFF:
    case tkPOTA:
    case tkSOTA:
        referenceKeywordProc(*keyword, runEnd);
        break;
    default: // band or mode: exactly the identifier run
        m_tokenKind = keyword->Kind;
        m_run = runEnd;
        break;
    }
}

bool LogHighlighter::checkToken(const CheckTokenEvent& event, QStringView value) const {
    if (!event)
        return true;
    QString copy = value.toString();
    bool valid = true;
    event(copy, valid);
    return valid;
}

bool LogHighlighter::checkDate(QStringView value, const QString& dateType) const {
    QString copy = value.toString();
    bool valid = true;
    OnTokenDate(copy, valid, dateType);
    return valid;
}

void LogHighlighter::headerProc(const Keyword& keyword, qsizetype afterKeyword) {
    m_tokenKind = tkHeader;
    if (keyword.Header == header::QSLMsg || keyword.Header == header::Nickname) {
        m_run = lineEnd(afterKeyword);
        return;
    }
    const qsizetype valueStart = skipBlanks(afterKeyword);
    const qsizetype valueEnd = wordEnd(valueStart);
    m_run = valueEnd;
    if (valueEnd == valueStart) {
        if (keyword.Header == header::MyCall)
            m_tokenKind = tkInvalidHeader;
        return;
    }
    const QStringView value = m_line.sliced(valueStart, valueEnd - valueStart);
    bool valid = true;
    switch (keyword.Header) {
    case header::MyCall:
    case header::Operator:
        if (OnTokenMyCall) {
            QString copy = value.toString();
            OnTokenMyCall(copy, valid, true);
        }
        break;
    case header::MyGrid:
        valid = checkToken(OnTokenGrid, value);
        break;
    case header::MyPOTA:
        valid = checkToken(OnTokenPOTA, value);
        break;
    case header::MySOTA:
        valid = checkToken(OnTokenSOTA, value);
        break;
    case header::MyWWFF:
        valid = checkToken(OnTokenWWFF, value);
        break;
    default:
        break;
    }
    if (!valid)
        m_tokenKind = tkInvalidHeader;
}

void LogHighlighter::dateKeywordProc(const Keyword& keyword, qsizetype afterKeyword) {
    m_tokenKind = tkDate;
    if (!OnTokenDate) {
        m_run = wordEnd(m_run);
        return;
    }
    qsizetype p = skipBlanks(afterKeyword);
    // "DATE=2017-12-31" is as good as "DATE 2017-12-31" to the interpreter.
    if (p < m_line.size() && m_line[p] == u'=')
        p = skipBlanks(p + 1);
    const qsizetype end = wordEnd(p);
    m_run = end;
    bool hasDigit = false;
    bool hasPlus = false;
    for (qsizetype i = p; i < end; ++i) {
        hasDigit = hasDigit || text::isDigit(m_line[i]);
        hasPlus = hasPlus || m_line[i] == u'+';
    }
    if ((hasDigit || hasPlus) && !checkDate(m_line.sliced(p, end - p), keyword.Word))
        m_tokenKind = tkInvalidDate;
}

void LogHighlighter::referenceKeywordProc(const Keyword& keyword, qsizetype afterKeyword) {
    m_tokenKind = keyword.Kind;
    const CheckTokenEvent& event = keyword.Kind == tkWWFF   ? OnTokenWWFF
                                   : keyword.Kind == tkPOTA ? OnTokenPOTA
                                                            : OnTokenSOTA;
    if (!event) {
        m_run = wordEnd(m_run);
        return;
    }
    if (!isBlank(afterKeyword)) {
        m_run = afterKeyword;
        return;
    }
    const qsizetype refStart = afterKeyword + 1;
    const qsizetype refEnd = wordEnd(refStart);
    m_run = refEnd;
    if (refEnd == refStart || !checkToken(event, m_line.sliced(refStart, refEnd - refStart)))
        m_tokenKind = tkInvalidDate;
}

void LogHighlighter::classifyWord() {
    const qsizetype start = m_run;
    const qsizetype end = wordEnd(start);
    m_run = end;
    m_tokenKind = tkUnknown;

    int letters = 0, digits = 0, dashes = 0, slashes = 0, points = 0, others = 0, effs = 0;
    for (qsizetype i = start; i < end; ++i) {
        const char16_t c = m_line[i].unicode();
        if (isAsciiLetter(c)) {
            ++letters;
            if (c == u'F' || c == u'f')
                ++effs;
        } else if (text::isDigit(c)) {
            ++digits;
        } else if (c == u'-') {
            ++dashes;
        } else if (c == u'/') {
            ++slashes;
        } else if (c == u'.') {
            ++points;
        } else {
            ++others;
        }
    }
    const qsizetype length = end - start;
    const QStringView word = m_line.sliced(start, length);

    if (digits > 1 && points == 1) {
        m_tokenKind = tkFrequency;
        if (OnTokenFreq && !checkToken(OnTokenFreq, word))
            m_tokenKind = tkInvalidCall;
        return;
    }
    if (digits >= 4 && digits <= 8 && letters == 0 && dashes == 2 && slashes == 0 && others == 0) {
        if (OnTokenDate)
            m_tokenKind = checkDate(word, QString()) ? tkDate : tkInvalidDate;
        return;
    }
    if (digits >= 1 && digits <= 4 && letters == 0 && dashes == 0 && slashes == 0 && others == 0) {
        if (m_runTime || m_runCall)
            return;
        m_runTime = true;
        // A dot among the digits makes no time of day.
        if (points > 0) {
            m_tokenKind = tkInvalidTime;
            return;
        }
        int hhmm = 0;
        for (QChar c : word)
            hhmm = hhmm * 10 + (c.unicode() - u'0');
        m_tokenKind = (hhmm / 100 > 23 || hhmm % 100 > 59) ? tkInvalidTime : tkTime;
        return;
    }
    if (length >= 5 && letters >= 3 && slashes == 1 && dashes == 1 && others == 0) {
        if (OnTokenSOTA)
            m_tokenKind = checkToken(OnTokenSOTA, word) ? tkSOTA : tkInvalidDate;
        return;
    }
    if (effs >= 2 && letters >= 3 && dashes == 1 && slashes == 0 && others == 0) {
        if (OnTokenWWFF)
            m_tokenKind = checkToken(OnTokenWWFF, word) ? tkWWFF : tkInvalidDate;
        return;
    }
    if (letters >= 2 && digits >= 1 && !m_runCall) {
        m_runCall = true;
        if (OnTokenCall) {
            QString copy = word.toString();
            bool valid = true;
            OnTokenCall(copy, valid, true);
            m_tokenKind = valid ? tkCall : tkInvalidCall;
        } else {
            m_tokenKind = others == 0 ? tkCall : tkInvalidCall;
        }
    }
}

// --- whole lines --------------------------------------------------------------------------

RangeState LogHighlighter::ScanLine(QStringView line, RangeState previous,
                                    std::vector<LogToken>& tokens) {
    tokens.clear();
    SetRange(previous);
    SetLine(line, 0);
    for (;;) {
        Next();
        if (m_tokenKind == tkNull)
            break;
        tokens.push_back(LogToken{m_tokenKind, GetTokenPos(), GetTokenLen()});
    }
    return m_range;
}

bool LogHighlighter::IsSectionLine(QStringView line) {
    const QStringView t = text::trimmed(line);
    return !t.isEmpty() && t[0] == u'#';
}

RangeState LogHighlighter::ScanLineForDisplay(QStringView line, RangeState previous,
                                              std::vector<LogToken>& tokens) {
    if (!IsSectionLine(line))
        return ScanLine(line, previous, tokens);
    // Inside an open remark the line is still read for the closing brace.
    const RangeState next = previous == rsRemarks ? ScanLine(line, previous, tokens) : previous;
    tokens.clear();
    tokens.push_back(LogToken{tkSection, 0, int(line.size())});
    return next;
}
