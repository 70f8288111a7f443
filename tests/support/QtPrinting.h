/*
 * GoogleTest finds these PrintTo overloads by argument type, so failed checks show Qt strings and
 * byte arrays as quoted text rather than as raw objects.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

// Readable failure messages for Qt strings and bytes in GoogleTest.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QByteArray& b, std::ostream* os) {
    *os << '"';
    for (char c : b) {
        // Read as unsigned, so a byte such as 0xE9 counts as 0x7F or above and prints as \xe9 even
        // where char is signed; 0x05 prints as \x5, unpadded.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r')
            *os << "\\r";
        else if (c == '\n')
            *os << "\\n";
        else if (u < 0x20 || u >= 0x7F)
            *os << "\\x" << std::hex << int(u) << std::dec;
        else
            *os << c;
    }
    *os << '"';
}
