#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

// What the fuzz targets share: a fixed "today" for the interpreter, so that a crash input
// behaves the same on every day it is replayed, and a check that stops the run with a message.
namespace fuzzing {

inline QDateTime fixedNow() {
    return QDateTime(QDate(2026, 12, 12), QTime(15, 0), Qt::UTC);
}

[[noreturn]] inline void fail(const char* what, const QString& detail = QString()) {
    std::fprintf(stderr, "invariant broken: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

inline void check(bool condition, const char* what, const QString& detail = QString()) {
    if (!condition)
        fail(what, detail);
}

// The bytes libFuzzer hands over, without copying them.
inline QByteArray bytesOf(const unsigned char* data, std::size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace fuzzing
