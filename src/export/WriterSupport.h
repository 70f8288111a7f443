#pragma once

#include "QSOData.h"

#include <QString>
#include <stdexcept>

// Small helpers shared by the writers, which build many thousands of lines.
namespace writer {

// Appends `value` in decimal, padded with leading zeros to at least `width` digits.
inline void appendNumber(QString& out, long long value, int width = 1) {
    if (value < 0) {
        out += u'-';
        value = -value;
    }
    char16_t digits[24];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = n; i < width; ++i)
        out += u'0';
    while (n > 0)
        out += QChar(digits[--n]);
}

// The record at `index`; an index outside the list throws std::out_of_range.
inline const TQSOData& recordAt(const TQSODataList& list, qsizetype index) {
    if (index < 0 || index >= list.Count())
        throw std::out_of_range("QSO index " + std::to_string(index) + " outside the list of " +
                                std::to_string(list.Count()));
    return list[index];
}

} // namespace writer
