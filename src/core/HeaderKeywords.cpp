#include "core/HeaderKeywords.h"

#include "core/TextUtil.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace header {

const std::array<QLatin1StringView, KeywordCount> Keywords = {
    "MYCALL"_L1,   "MYGRID"_L1, "MYWWFF"_L1,   "MYSOTA"_L1,
    "OPERATOR"_L1, "QSLMSG"_L1, "NICKNAME"_L1, "MYPOTA"_L1,
};

namespace {

// Index of a keyword starting at p, or -1.
int keywordAt(QStringView line, qsizetype p) {
    if (p + 6 > line.size()) // the shortest keyword has six letters
        return -1;
    const char16_t c = text::upperUnit(line[p].unicode());
    if (c != u'M' && c != u'O' && c != u'Q' && c != u'N')
        return -1;
    // The second letter tells the keywords' groups apart: MY…, OP…, QS…, NI….
    const char16_t second = text::upperUnit(line[p + 1].unicode());
    if (second != u'Y' && second != u'P' && second != u'S' && second != u'I')
        return -1;
    for (int k = 0; k < KeywordCount; ++k) {
        if (Keywords[k].front() == QLatin1Char(char(c)) && text::matchesAt(line, p, Keywords[k]))
            return k;
    }
    return -1;
}

// Whether a "{" at pos stands where the log scan would meet it: at the start of a word, or
// right after what ends a comment, a QSL message or a remark.
bool startsToken(QStringView line, qsizetype pos) {
    if (pos == 0)
        return true;
    const char16_t before = line[pos - 1].unicode();
    return before == u' ' || before == u'}' || before == u'>' || before == u']';
}

} // namespace

KeywordFinder::KeywordFinder(QStringView line, bool headerLine) : m_line(line) {
    const qsizetype n = line.size();
    // Every search for a closing character goes on from where the last one ended, so a line of
    // a hundred thousand "{" costs no more than one of a hundred thousand letters.
    text::NextOccurrence nextBrace(line, u'}');
    text::NextOccurrence nextAngle(line, u'>');
    text::NextOccurrence nextBracket(line, u']');
    bool inMessage = false; // after a QSLMSG or NICKNAME keyword
    for (qsizetype p = 0; p < n; ++p) {
        const char16_t c = line[p].unicode();
        if (c == u'<' || c == u'[') {
            const qsizetype end = (c == u'<' ? nextAngle : nextBracket).from(p + 1);
            if (end < 0) {
                m_spans.append({p, n});
                break;
            }
            m_spans.append({p, end + 1});
            p = end;
        } else if (c == u'{') {
            const qsizetype end = nextBrace.from(p + 1);
            if (end >= 0) {
                m_spans.append({p, end + 1});
                p = end;
            } else if (!inMessage && startsToken(line, p)) {
                m_spans.append({p, n});
                m_opensRemark = true;
                break;
            }
        } else if (headerLine && !inMessage && (c == u'Q' || c == u'q' || c == u'N' || c == u'n')) {
            const int k = keywordAt(line, p);
            inMessage = k == QSLMsg || k == Nickname;
        }
    }
}

bool KeywordFinder::inFreeText(qsizetype pos) const {
    // The spans are in line order: the one that could hold pos is the last that begins at or
    // before it.
    const auto after = std::upper_bound(m_spans.begin(), m_spans.end(), pos,
                                        [](qsizetype p, const Span& s) { return p < s.begin; });
    return after != m_spans.begin() && pos < std::prev(after)->end;
}

qsizetype KeywordFinder::find(Keyword keyword, qsizetype from) const {
    const QLatin1StringView k = Keywords[keyword];
    for (qsizetype p = text::indexOfUpper(m_line, k, from); p >= 0;
         p = text::indexOfUpper(m_line, k, p + 1)) {
        if (!inFreeText(p))
            return p;
    }
    return -1;
}

bool KeywordFinder::mayContainKeyword(QStringView line) {
    const qsizetype last = line.size() - 6;
    for (qsizetype p = 0; p <= last; ++p) {
        const char16_t c = line[p].unicode();
        // Most characters are told apart by one comparison: ASCII other than the four letters
        // keywords start with.
        if (c < 0x80) {
            const char16_t lower = c | 0x20;
            if (lower != u'm' && lower != u'o' && lower != u'q' && lower != u'n')
                continue;
        }
        if (keywordAt(line, p) >= 0)
            return true;
    }
    return false;
}

bool KeywordFinder::containsAny() const {
    for (qsizetype p = 0; p + 6 <= m_line.size(); ++p) {
        if (keywordAt(m_line, p) >= 0 && !inFreeText(p))
            return true;
    }
    return false;
}

qsizetype remarkCloseEnd(QStringView line) {
    text::NextOccurrence nextBrace(line, u'}');
    for (qsizetype p = 0; p < line.size(); ++p) {
        const char16_t c = line[p].unicode();
        if (c == u'}')
            return p + 1;
        if (c == u'{') {
            // A pair inside the remark is passed over whole.
            const qsizetype end = nextBrace.from(p + 1);
            if (end < 0)
                return -1;
            p = end;
        }
    }
    return -1;
}

bool remarkOpenAfter(QStringView line, bool openBefore) {
    if (!openBefore)
        return KeywordFinder(line).opensRemark();
    const qsizetype end = remarkCloseEnd(line);
    return end < 0 || KeywordFinder(line.sliced(end), false).opensRemark();
}

} // namespace header
