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
        const qsizetype end = line.indexOf(QChar(close), p + 1);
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

bool KeywordFinder::containsAny() const {
    const qsizetype n = m_line.size();
    for (qsizetype p = 0; p + 6 <= n; ++p) {
        const char16_t c = text::upperUnit(m_line[p].unicode());
        if (c != u'M' && c != u'O' && c != u'Q' && c != u'N')
            continue;
        for (QLatin1StringView k : Keywords) {
            if (k.front() == QLatin1Char(char(c)) && text::matchesAt(m_line, p, k) &&
                !inFreeText(p))
                return true;
        }
    }
    return false;
}

} // namespace header
