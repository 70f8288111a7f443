/*
 * Cuts one line of log text into tokens. setLine resets the per-line state, and each next() call
 * picks a handler from the character at the scan position. Letters and digits go to wordProc,
 * which either follows a keyword from the table into the header, date or reference handlers or
 * lets classifyWord judge the word by its character counts. m_range is the only state that lasts
 * from one line to the next; m_runTime and m_runCall allow at most one time and one call per line.
 * scanLine calls next() until a Null token appears, and scanLineForDisplay replaces a section
 * line's tokens with a single one.
 */
#include "editor/LogHighlighter.h"

#include "core/TextUtil.h"
#include "editor/AsciiLetter.h"

using namespace Qt::StringLiterals;

// The highlighter's scan: the tokens of one line, from its words, the keyword table and the
// remark state it starts in. The attributes are in LogHighlighterAttributes.cpp, the keyword
// table in LogHighlighterKeywords.cpp.

// --- positions within the line ------------------------------------------------------------

bool LogHighlighter::isLineEnd(qsizetype pos) const {
    // A position past the view counts as the line end, so every scanning loop stops at the end of
    // the text even when the line has no CR or LF.
    if (pos >= m_line.size())
        return true;
    const char16_t c = m_line[pos].unicode();
    return c == u'\r' || c == u'\n';
}

qsizetype LogHighlighter::wordEnd(qsizetype pos) const {
    // Only a blank ends a word; tabs and other control characters stay inside it.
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

void LogHighlighter::setLine(QStringView line, int lineIndex) {
    Q_UNUSED(lineIndex);
    m_line = line;
    m_run = 0;
    m_tokenPos = 0;
    m_tokenKind = TokenKind::Null;
    m_eol = false;
    // A caller that stopped scanning the previous line early must not leave its time or call
    // behind for this one.
    m_runTime = false;
    m_runCall = false;
}

// A CR, LF or CR LF is consumed as one Space token; only the end of the view gives Null and sets
// m_eol. For example, "K1ABC\r\n" gives a Space of length 2 at position 5, then Null at 7.
void LogHighlighter::lineEndProc() {
    m_tokenKind = TokenKind::Space;
    if (m_run >= m_line.size()) {
        m_tokenKind = TokenKind::Null;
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
    // The line end inside an open remark still becomes its own Space token, and m_range stays
    // Remarks for the next line.
    if (isLineEnd(m_run)) {
        lineEndProc();
        return;
    }
    m_tokenKind = TokenKind::Remarks;
    while (!isLineEnd(m_run)) {
        // The token includes the closing brace, and the text after it is scanned normally. Without
        // a brace, the rest of the line is Remarks.
        if (m_line[m_run++] == u'}') {
            m_range = RangeState::Unknown;
            break;
        }
    }
}

void LogHighlighter::next() {
    // Once Null has been returned, further calls change nothing, so tokenKind keeps reporting
    // Null.
    if (m_eol)
        return;
    m_tokenPos = m_run;
    if (m_range == RangeState::Remarks) {
        remarksProc();
        return;
    }
    if (isLineEnd(m_run)) {
        lineEndProc();
        return;
    }
    const char16_t c = m_line[m_run].unicode();
    // Blanks, tabs and control characters are grouped into one Space token. CR and LF never get
    // here because isLineEnd is checked first.
    if (c <= 32) {
        m_tokenKind = TokenKind::Space;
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
        m_tokenKind = TokenKind::Grid;
        m_run = wordEnd(m_run);
        break;
    case u',':
    case u'.':
        m_tokenKind = TokenKind::Identifier;
        m_run = wordEnd(m_run);
        break;
    case u'@':
        m_tokenKind = TokenKind::Name;
        m_run = wordEnd(m_run);
        break;
    case u';': {
        m_tokenKind = TokenKind::Unknown;
        // A semicolon with only blanks before it takes the rest of the line: "  ; note" is one
        // Unknown token from position 2. After text, as in "K1ABC ; x", the token is the semicolon
        // alone.
        bool textBefore = false;
        for (qsizetype i = 0; i < m_run && !textBefore; ++i)
            textBefore = m_line[i].unicode() > 32;
        m_run = textBefore ? m_run + 1 : lineEnd(m_run);
        break;
    }
    case u'<':
    case u'[': {
        m_tokenKind = c == u'<' ? TokenKind::Comment : TokenKind::QSLMessage;
        const char16_t close = c == u'<' ? u'>' : u']';
        ++m_run;
        // The token includes the closing character, or runs to the line end without one. Unlike a
        // remark, it never carries over to the next line.
        while (!isLineEnd(m_run)) {
            if (m_line[m_run++] == close)
                break;
        }
        break;
    }
    case u'{':
        m_tokenKind = TokenKind::Remarks;
        m_range = RangeState::Remarks;
        // Only the brace is taken here; the remark text is read by remarksProc on the next call.
        ++m_run;
        break;
    default:
        m_tokenKind = TokenKind::Unknown;
        ++m_run;
        break;
    }
}

void LogHighlighter::wordProc() {
    qsizetype runEnd = m_run;
    while (runEnd < m_line.size() && isIdentChar(m_line[runEnd]))
        ++runEnd;
    // The keyword lookup uses only the run of identifier characters. classifyWord, by contrast,
    // reads the whole word up to the next blank.
    const Keyword* keyword = findKeyword(m_line.sliced(m_run, runEnd - m_run));
    if (!keyword) {
        classifyWord();
        return;
    }
    switch (keyword->kind) {
    case TokenKind::Header:
        headerProc(*keyword, runEnd);
        break;
    case TokenKind::Date:
        dateKeywordProc(*keyword, runEnd);
        break;
    case TokenKind::WWFF:
    case TokenKind::POTA:
    case TokenKind::SOTA:
        referenceKeywordProc(*keyword, runEnd);
        break;
    default: // band or mode: exactly the identifier run
        m_tokenKind = keyword->kind;
        m_run = runEnd;
        break;
    }
}

bool LogHighlighter::checkToken(const CheckTokenEvent& event, QStringView value) const {
    if (!event)
        return true;
    QString copy = value.toString();
    bool valid = true;
    // The event gets a copy because it takes a QString&, so any change it makes is not seen by the
    // scan.
    event(copy, valid);
    return valid;
}

bool LogHighlighter::checkDate(QStringView value, const QString& dateType) const {
    QString copy = value.toString();
    bool valid = true;
    // Calls onTokenDate without checking it; both callers test that it is assigned first.
    onTokenDate(copy, valid, dateType);
    return valid;
}

void LogHighlighter::headerProc(const Keyword& keyword, qsizetype afterKeyword) {
    m_tokenKind = TokenKind::Header;
    if (keyword.header == header::QSLMsg || keyword.header == header::Nickname) {
        // The QSL message and nickname headers take the rest of the line as their value, and it is
        // never checked.
        m_run = lineEnd(afterKeyword);
        return;
    }
    const qsizetype valueStart = skipBlanks(afterKeyword);
    const qsizetype valueEnd = wordEnd(valueStart);
    m_run = valueEnd;
    if (valueEnd == valueStart) {
        // A header with no value is invalid only for mycall; the others stay Header.
        if (keyword.header == header::MyCall)
            m_tokenKind = TokenKind::InvalidHeader;
        return;
    }
    const QStringView value = m_line.sliced(valueStart, valueEnd - valueStart);
    bool valid = true;
    switch (keyword.header) {
    case header::MyCall:
    case header::Operator:
        // Without onTokenMyCall, valid stays true.
        if (onTokenMyCall) {
            QString copy = value.toString();
            onTokenMyCall(copy, valid, true);
        }
        break;
    case header::MyGrid:
        valid = checkToken(onTokenGrid, value);
        break;
    case header::MyPOTA:
        valid = checkToken(onTokenPOTA, value);
        break;
    case header::MySOTA:
        valid = checkToken(onTokenSOTA, value);
        break;
    case header::MyWWFF:
        valid = checkToken(onTokenWWFF, value);
        break;
    default:
        break;
    }
    if (!valid)
        m_tokenKind = TokenKind::InvalidHeader;
}

void LogHighlighter::dateKeywordProc(const Keyword& keyword, qsizetype afterKeyword) {
    m_tokenKind = TokenKind::Date;
    if (!onTokenDate) {
        // Without a date event, the token is just the keyword word, and its value is scanned as a
        // separate word.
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
    // A value with neither a digit nor a "+" is not checked and stays Date. The token spans from
    // the keyword to the end of the value, and the keyword is passed on as the date type.
    if ((hasDigit || hasPlus) && !checkDate(m_line.sliced(p, end - p), keyword.word))
        m_tokenKind = TokenKind::InvalidDate;
}

void LogHighlighter::referenceKeywordProc(const Keyword& keyword, qsizetype afterKeyword) {
    m_tokenKind = keyword.kind;
    const CheckTokenEvent& event = keyword.kind == TokenKind::WWFF   ? onTokenWWFF
                                   : keyword.kind == TokenKind::POTA ? onTokenPOTA
                                                                     : onTokenSOTA;
    if (!event) {
        m_run = wordEnd(m_run);
        return;
    }
    // Exactly one blank must follow the keyword. With nothing after it, the token is the bare
    // keyword. With two blanks, refStart lands on a blank, so refEnd equals refStart and the token
    // is invalid.
    if (!isBlank(afterKeyword)) {
        m_run = afterKeyword;
        return;
    }
    const qsizetype refStart = afterKeyword + 1;
    const qsizetype refEnd = wordEnd(refStart);
    m_run = refEnd;
    if (refEnd == refStart || !checkToken(event, m_line.sliced(refStart, refEnd - refStart)))
        m_tokenKind = TokenKind::InvalidDate;
}

void LogHighlighter::classifyWord() {
    const qsizetype start = m_run;
    const qsizetype end = wordEnd(start);
    m_run = end;
    m_tokenKind = TokenKind::Unknown;

    // The character counts decide the kind. The rules below are tried in order, and the first one
    // that matches wins.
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

    // Frequency: more than one digit and exactly one point, such as "14.074". This rule comes
    // before the time rule, so "14.0" is a frequency. A rejected frequency is shown as
    // InvalidCall.
    if (digits > 1 && points == 1) {
        m_tokenKind = TokenKind::Frequency;
        if (onTokenFreq && !checkToken(onTokenFreq, word))
            m_tokenKind = TokenKind::InvalidCall;
        return;
    }
    // Date shape: 4 to 8 digits and two dashes, as in "2017-12-31". A single point cannot reach
    // here with more than one digit, because the frequency rule caught it.
    if (digits >= 4 && digits <= 8 && letters == 0 && dashes == 2 && slashes == 0 && others == 0) {
        if (onTokenDate)
            m_tokenKind = checkDate(word, QString()) ? TokenKind::Date : TokenKind::InvalidDate;
        return;
    }
    if (digits >= 1 && digits <= 4 && letters == 0 && dashes == 0 && slashes == 0 && others == 0) {
        // Only the first number before the call can be a time. A number after the call, or a
        // second number, stays Unknown.
        if (m_runTime || m_runCall)
            return;
        m_runTime = true;
        // A dot among the digits makes no time of day.
        if (points > 0) {
            m_tokenKind = TokenKind::InvalidTime;
            return;
        }
        int hhmm = 0;
        // The digits are read as hhmm: "2359" is valid, "2460" fails on the hour, "75" fails as 0
        // hours 75 minutes, and "5" is 00:05.
        for (QChar c : word)
            hhmm = hhmm * 10 + (c.unicode() - u'0');
        m_tokenKind =
            (hhmm / 100 > 23 || hhmm % 100 > 59) ? TokenKind::InvalidTime : TokenKind::Time;
        return;
    }
    // SOTA shape, such as "W7W/LC-001": four letters, one slash, one dash. Without its event, the
    // word stays Unknown; a rejected reference is shown as InvalidDate.
    if (length >= 5 && letters >= 3 && slashes == 1 && dashes == 1 && others == 0) {
        if (onTokenSOTA)
            m_tokenKind = checkToken(onTokenSOTA, word) ? TokenKind::SOTA : TokenKind::InvalidDate;
        return;
    }
    // WWFF shape requires two F letters, as in "KFF-1234".
    if (effs >= 2 && letters >= 3 && dashes == 1 && slashes == 0 && others == 0) {
        if (onTokenWWFF)
            m_tokenKind = checkToken(onTokenWWFF, word) ? TokenKind::WWFF : TokenKind::InvalidDate;
        return;
    }
    // The first word with at least two letters and one digit is the call, and later such words
    // stay Unknown. Without an event, any character other than a letter, digit, dash, slash or
    // point makes it InvalidCall.
    if (letters >= 2 && digits >= 1 && !m_runCall) {
        m_runCall = true;
        if (onTokenCall) {
            QString copy = word.toString();
            bool valid = true;
            onTokenCall(copy, valid, true);
            m_tokenKind = valid ? TokenKind::Call : TokenKind::InvalidCall;
        } else {
            m_tokenKind = others == 0 ? TokenKind::Call : TokenKind::InvalidCall;
        }
    }
}

// --- whole lines --------------------------------------------------------------------------

RangeState LogHighlighter::scanLine(QStringView line, RangeState previous,
                                    std::vector<LogToken>& tokens) {
    tokens.clear();
    // setLine leaves m_range alone, so the state handed in from the previous line survives into
    // the scan.
    setRange(previous);
    setLine(line, 0);
    for (;;) {
        next();
        // The final Null marks the end of the line and is not stored as a token.
        if (m_tokenKind == TokenKind::Null)
            break;
        tokens.push_back(LogToken{m_tokenKind, tokenPos(), tokenLength()});
    }
    return m_range;
}

bool LogHighlighter::isSectionLine(QStringView line) {
    const QStringView t = text::trimmed(line);
    // Leading blanks are ignored, so "  # title" counts as a section line.
    return !t.isEmpty() && t[0] == u'#';
}

RangeState LogHighlighter::scanLineForDisplay(QStringView line, RangeState previous,
                                              std::vector<LogToken>& tokens) {
    if (!isSectionLine(line))
        return scanLine(line, previous, tokens);
    // Inside an open remark the line is still read for the closing brace.
    const RangeState next =
        previous == RangeState::Remarks ? scanLine(line, previous, tokens) : previous;
    // Inside an open remark, the tokens from that scan are dropped; only the state it returned is
    // kept.
    tokens.clear();
    tokens.push_back(LogToken{TokenKind::Section, 0, int(line.size())});
    return next;
}
