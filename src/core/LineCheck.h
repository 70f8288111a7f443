#pragma once

#include "core/LogLineScanner.h"

#include <QString>

// What a single log line holds, for the editor between interpretations: a call, a time. The
// dates and times on the line move those in force on, as reading the log would.
class LineCheck {
public:
    struct Facts {
        bool callFound = false;
        bool timeFound = false;
        QString call; // the call found, normalised
    };

    explicit LineCheck(ScanDates& dates) : m_dates(dates) {}

    Facts check(const QString& line) const;

private:
    ScanDates& m_dates;
};
