#pragma once

#include "QSOData.h"

#include <QString>
#include <stdexcept>

// Small helpers shared by the writers, which build many thousands of lines.
namespace writer {

// Appends `value` in decimal, padded with leading zeros to at least `width` digits.
inline void appendNumber(QString& out, long long value, int width = 1) {
    // Digits are written from the end of a buffer, then appended in one go.
    char16_t buffer[48];
    char16_t* end = buffer + 48;
    char16_t* p = end;
    const bool negative = value < 0;
    unsigned long long v = negative ? 0ULL - (unsigned long long)value : (unsigned long long)value;
    do {
        *--p = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (end - p < width && p > buffer + 1)
        *--p = u'0';
    if (negative)
        *--p = u'-';
    out.append(QStringView(p, end - p));
}

// The record at `index`; an index outside the list throws std::out_of_range.
inline const TQSOData& recordAt(const TQSODataList& list, qsizetype index) {
    if (index < 0 || index >= list.Count())
        throw std::out_of_range("QSO index " + std::to_string(index) + " outside the list of " +
                                std::to_string(list.Count()));
    return list[index];
}

} // namespace writer
