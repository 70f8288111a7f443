#pragma once

#include "core/LogError.h"
#include "core/QSORecord.h"

#include <QString>
#include <cstdint>

// Checks the QSO times after a log is read: every date must start with a timed QSO, and runs of
// untimed QSOs may be given evenly spaced times. Works on the list it is given; tells each QSO
// whose time it had to set to 00:00 through `addError`.
class QSOTimeCheck {
public:
    // An error at the line with the given index (from 0).

    QSOTimeCheck(QSOList& list, LogErrorSink addError);

    // True when every date starts with a timed QSO. With `interpolate`, the untimed QSOs of a
    // run get times spread evenly up to the next timed QSO or the end of their day.
    bool run(bool interpolate);
    // The line (from 1) of the first QSO that opens a date without a time; 0 when none does.
    std::int32_t firstBadLine() const { return m_firstBadLine; }

private:
    void spreadTimes(std::int32_t first, std::int32_t last, std::int64_t step);
    void resetDayTimes(std::int32_t index);

    QSOList& m_list;
    LogErrorSink m_addError;
    std::int32_t m_firstBadLine = 0;
};
