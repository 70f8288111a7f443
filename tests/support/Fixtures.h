#pragma once

#include "QtPrinting.h"
#include "core/LogInterpreter.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

// Helpers shared by the tests: an interpreter with a fixed "today", and log texts as line lists.
namespace testing_support {

// 12 December 2026, 15:00 UTC: far enough into the year that day and year edges do not matter.
inline QDateTime fixedNow() {
    return QDateTime(QDate(2026, 12, 12), QTime(15, 0), Qt::UTC);
}

inline std::unique_ptr<LogInterpreter> makeInterpreter(QDateTime now = fixedNow()) {
    auto z = std::make_unique<LogInterpreter>();
    z->clock = [now] { return now; };
    return z;
}

// Splits a test log written as one string at "\n".
inline QStringList lines(const char* text) {
    return QString::fromUtf8(text).split(u'\n');
}

// Validates the header and interprets the log, as the window does for a full refresh.
inline void interpret(LogInterpreter& z, const QStringList& log) {
    z.interpret(log);
}

} // namespace testing_support
