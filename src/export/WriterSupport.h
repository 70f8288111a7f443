#pragma once

#include "core/QSORecord.h"

#include <QString>
#include <stdexcept>

// Small helpers shared by the writers, which build many thousands of lines.
namespace writer {

// Room for any number formatNumber writes: the digits of a 64-bit value, its sign and padding.
inline constexpr int NumberRoom = 48;

// Writes `value` in decimal, padded with leading zeros to at least `width` digits, so that it
// ends just before `end` (with NumberRoom characters before it); returns where it begins.
inline char16_t* formatNumber(char16_t* end, long long value, int width) {
    char16_t* const limit = end - NumberRoom;
    char16_t* p = end;
    const bool negative = value < 0;
    unsigned long long v = negative ? 0ULL - (unsigned long long)value : (unsigned long long)value;
    do {
        *--p = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (end - p < width && p > limit + 1)
        *--p = u'0';
    if (negative)
        *--p = u'-';
    return p;
}

// Appends `value` in decimal, padded with leading zeros to at least `width` digits.
inline void appendNumber(QString& out, long long value, int width = 1) {
    char16_t buffer[NumberRoom];
    char16_t* const end = buffer + NumberRoom;
    out.append(QStringView(formatNumber(end, value, width), end));
}

// A few numbers written one after another on the stack, for a field made of digits (a date, a
// time) that is handed on as a text without building a string for it.
class NumberText {
public:
    NumberText& add(long long value, int width) {
        char16_t buffer[NumberRoom];
        char16_t* const end = buffer + NumberRoom;
        for (const char16_t* p = formatNumber(end, value, width); p < end && m_size < Capacity; ++p)
            m_text[m_size++] = *p;
        return *this;
    }
    QStringView view() const { return QStringView(m_text, m_size); }

private:
    static constexpr int Capacity = 32;
    char16_t m_text[Capacity];
    int m_size = 0;
};

// The record at `index`; an index outside the list throws std::out_of_range.
inline const QSORecord& recordAt(const QSOList& list, qsizetype index) {
    if (index < 0 || index >= list.count())
        throw std::out_of_range("QSO index " + std::to_string(index) + " outside the list of " +
                                std::to_string(list.count()));
    return list[index];
}

} // namespace writer
