/*
 * Implements the length-keeping text helpers declared with them. Case mapping writes one output
 * unit per input unit into a buffer already sized to match. The search and compare helpers
 * upper-case the text unit by unit as they go, so they never build an upper-cased copy.
 */
#include "core/TextUtil.h"

#include <algorithm>

namespace text {

QString upper(QStringView s) {
    // The buffer is left unfilled because the loop writes every one of its units.
    QString r(s.size(), Qt::Uninitialized);
    QChar* out = r.data();
    for (qsizetype i = 0; i < s.size(); ++i)
        out[i] = QChar(upperUnit(s[i].unicode()));
    return r;
}

QString lower(QStringView s) {
    QString r(s.size(), Qt::Uninitialized);
    QChar* out = r.data();
    for (qsizetype i = 0; i < s.size(); ++i)
        out[i] = QChar(lowerUnit(s[i].unicode()));
    return r;
}

QStringView trimmed(QStringView s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    // Spaces and control characters count as blank, so an all-blank text makes b reach e and gives
    // an empty view.
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.sliced(b, e - b);
}

QStringView wordAt(QStringView s, qsizetype pos) {
    // A negative position, or one at or past the end, gives an empty view instead of reading out
    // of range.
    if (pos < 0 || pos >= s.size())
        return {};
    qsizetype end = pos;
    while (end < s.size() && s[end].unicode() != u' ')
        ++end;
    return s.sliced(pos, end - pos);
}

bool matchesAt(QStringView s, qsizetype pos, QLatin1StringView keyword) {
    // The keyword is compared with upper-cased units, so only an upper-case keyword can ever
    // match.
    if (pos < 0 || pos + keyword.size() > s.size())
        return false;
    for (qsizetype i = 0; i < keyword.size(); ++i) {
        if (upperUnit(s[pos + i].unicode()) != char16_t(keyword[i].unicode()))
            return false;
    }
    return true;
}

qsizetype indexOfUpper(QStringView s, QLatin1StringView keyword, qsizetype from) {
    // When the keyword is longer than s, last is negative, the loop never runs and the answer is
    // -1.
    const qsizetype last = s.size() - keyword.size();
    for (qsizetype p = qMax<qsizetype>(from, 0); p <= last; ++p) {
        if (matchesAt(s, p, keyword))
            return p;
    }
    return -1;
}

bool equalsUpper(QStringView s, QStringView upperText) {
    if (s.size() != upperText.size())
        return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (upperUnit(s[i].unicode()) != upperText[i].unicode())
            return false;
    }
    return true;
}

QString elided(QStringView s, qsizetype max) {
    if (s.size() <= max)
        return s.toString();
    // The cut keeps max - 1 characters and the ellipsis makes max: "abcdefgh" with max 5 gives
    // "abcd…".
    return s.first(qMax<qsizetype>(max - 1, 0)).toString() + QChar(0x2026);
}

QString permanentText(QStringView s) {
    auto* storage = new char16_t[size_t(s.size())]; // never freed: the text is permanent
    std::copy(s.utf16(), s.utf16() + s.size(), storage);
    // fromRawData does not copy: the returned text and all its copies point at the storage above.
    return QString::fromRawData(reinterpret_cast<const QChar*>(storage), s.size());
}

} // namespace text
