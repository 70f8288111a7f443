#include "HeaderKeywords.h"

#include "TextUtil.h"

using namespace Qt::StringLiterals;

namespace header {

const std::array<QLatin1StringView, KeywordCount> Keywords = {
    "MYCALL"_L1,   "MYGRID"_L1, "MYWWFF"_L1,   "MYSOTA"_L1,
    "OPERATOR"_L1, "QSLMSG"_L1, "NICKNAME"_L1, "MYPOTA"_L1,
};

KeywordFinder::KeywordFinder(QStringView line) : m_line(line) {
    const qsizetype n = line.size();
    for (qsizetype p = 0; p < n; ++p) {
        const char16_t c = line[p].unicode();
        char16_t close = 0;
        if (c == u'<')
            close = u'>';
        else if (c == u'[')
            close = u']';
        else if (c == u'{')
            close = u'}';
        else
            continue;
        const qsizetype end = text::indexOf(line, close, p + 1);
        if (end < 0) {
            if (c == u'{')
                continue; // a remark left open is not free text of this line
            m_spans.append({p, n});
            break;
        }
        m_spans.append({p, end + 1});
        p = end;
    }
}

bool KeywordFinder::inFreeText(qsizetype pos) const {
    for (const Span& s : m_spans) {
        if (pos >= s.begin && pos < s.end)
            return true;
    }
    return false;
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

namespace {

// Index of a keyword starting at p, or -1; p must lie before the line's last five characters.
int keywordAt(QStringView line, qsizetype p) {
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

} // namespace

bool KeywordFinder::mayContainKeyword(QStringView line) {
    const qsizetype last = line.size() - 6; // the shortest keyword has six letters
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

} // namespace header
