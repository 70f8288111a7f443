#pragma once

#include <QString>
#include <QStringView>
#include <limits>

// Small text operations shared by the log reader: they work on UTF-16 code units and never
// change a text's length, so positions found in an upper-cased copy stay valid in the original.
namespace text {

// Upper case of one code unit; ASCII fast path, otherwise Qt's one-to-one case mapping.
inline char16_t upperUnit(char16_t c) {
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
    return QChar::toUpper(c);
}

inline char16_t lowerUnit(char16_t c) {
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return QChar::toLower(c);
}

inline bool isDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}
inline bool isUpperLetter(QChar c) {
    return c.unicode() >= u'A' && c.unicode() <= u'Z';
}

// Position of the first `c` at or after `from`, or -1. A plain loop: these lines are short and
// the search is done for nearly every word of a log.
inline qsizetype indexOf(QStringView s, char16_t c, qsizetype from = 0) {
    for (qsizetype i = from < 0 ? 0 : from; i < s.size(); ++i) {
        if (s[i].unicode() == c)
            return i;
    }
    return -1;
}

inline bool contains(QStringView s, char16_t c) {
    return indexOf(s, c) >= 0;
}

// The next position of one character at or after a position, for scans that ask again and again
// while moving forward through a line: the last answer is remembered, so however often it is
// asked, the line is read once. (Asking from scratch at every position would read a line of
// a hundred thousand "{" without a "}" a hundred thousand times.) Asking for an earlier
// position than before is allowed; it searches again.
class NextOccurrence {
public:
    NextOccurrence(QStringView s, char16_t c) : m_s(s), m_c(c) {}

    qsizetype from(qsizetype pos) {
        if (pos < m_searchedFrom || (m_found >= 0 && m_found < pos)) {
            m_searchedFrom = pos;
            m_found = indexOf(m_s, m_c, pos);
        }
        return m_found;
    }

private:
    QStringView m_s;
    char16_t m_c;
    qsizetype m_searchedFrom = std::numeric_limits<qsizetype>::max();
    qsizetype m_found = -1;
};

// Upper-cases unit by unit (so "ß" stays one character).
QString upper(QStringView s);
QString lower(QStringView s);

// Removes every character at or below U+0020 from both ends.
QStringView trimmed(QStringView s);

// The word starting at pos: up to, not including, the next space (U+0020) or the end.
// Empty when pos is at a space or beyond the end.
QStringView wordAt(QStringView s, qsizetype pos);

// Whether `keyword` (upper-case ASCII) stands at pos of s, comparing s upper-cased.
bool matchesAt(QStringView s, qsizetype pos, QLatin1StringView keyword);

// First position at or after `from` where `keyword` (upper-case ASCII) stands in s upper-cased.
qsizetype indexOfUpper(QStringView s, QLatin1StringView keyword, qsizetype from = 0);

// Equality of s upper-cased with an upper-case text.
bool equalsUpper(QStringView s, QStringView upperText);

// The text itself when it has at most `max` characters, else its first characters and "…" in
// `max` characters: a word quoted in a message stays readable however long it was written.
QString elided(QStringView s, qsizetype max = 40);

// A text that lives as long as the program, for the fixed values copied into every QSO record
// (band and mode names, reports): copies of it share its characters without counting
// references, which a log of a hundred thousand QSOs notices.
QString permanentText(QStringView s);

} // namespace text
