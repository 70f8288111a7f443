#include "core/QSOTimeCheck.h"

#include "core/TextUtil.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

bool sameDay(LogDateTime a, LogDateTime b) {
    return a.wholeDays() == b.wholeDays();
}

LogDateTime endOfDay(LogDateTime t) {
    return LogDateTime(t.wholeDays()) + LogDateTime::fromTime(23, 59, 59);
}

} // namespace

QSOTimeCheck::QSOTimeCheck(QSOList& list, LogErrorSink addError)
    : m_list(list), m_addError(std::move(addError)) {}

bool QSOTimeCheck::run(bool interpolate) {
    QSOList& list = m_list;
    const std::int32_t lastIndex = std::int32_t(list.count()) - 1;
    bool ok = true;
    LogDateTime previousDate;
    m_firstBadLine = 0;
    std::int32_t i = -1;

    do {
        ++i;
        // Record i as it stands before this step changes it.
        const LogDateTime cDateTime = list[i].DateTime;
        const bool cTimeProvided = list[i].TimeProvided;
        if (!sameDay(cDateTime, previousDate) && !cTimeProvided) {
            resetDayTimes(i);
            if (m_firstBadLine == 0)
                m_firstBadLine = list[i].MemoLineNo;
            ok = false;
        }
        previousDate = cDateTime;

        if (ok && !cTimeProvided) {
            // A run of untimed QSOs starts here; it ends with its day or at a timed QSO.
            std::int32_t first = i;
            std::int32_t last = i;
            std::int64_t k = 1;
            bool ended = false;
            for (std::int32_t j = i + 1; j <= lastIndex; ++j) {
                const QSORecord& n = list[j];
                if (!sameDay(n.DateTime, cDateTime)) {
                    if (interpolate) {
                        const std::int64_t span =
                            LogDateTime::msecsBetween(cDateTime, endOfDay(cDateTime));
                        spreadTimes(first, last, span / k);
                    }
                    i = last;
                    ended = true;
                    break;
                }
                if (n.TimeProvided) {
                    if (interpolate) {
                        const std::int64_t span = LogDateTime::msecsBetween(cDateTime, n.DateTime);
                        ++k;
                        spreadTimes(first, last, span / k);
                    }
                    i = j;
                    ended = true;
                    break;
                }
                last = j;
                ++k;
            }
            // Untimed QSOs at the end of the log keep the time they inherited. Every later record
            // would start the same fruitless run again, so the check is complete here.
            if (!ended)
                i = lastIndex;
        }
    } while (i < lastIndex);
    return ok;
}

void QSOTimeCheck::spreadTimes(std::int32_t first, std::int32_t last, std::int64_t step) {
    LogDateTime t = m_list[first].DateTime;
    for (std::int32_t r = first; r <= last; ++r) {
        t = t.addMSecs(step);
        QSORecord& record = m_list[r];
        record.DateTime = t;
        record.TimeProvided = true;
    }
}

void QSOTimeCheck::resetDayTimes(std::int32_t index) {
    const LogDateTime day = m_list[index].DateTime;
    for (qsizetype r = index; r < m_list.count(); ++r) {
        QSORecord& record = m_list[r];
        if (!sameDay(record.DateTime, day))
            break;
        if (!record.TimeProvided) {
            record.DateTime = LogDateTime(record.DateTime.wholeDays());
            // A wrong time word was told at its line already.
            if (!record.InvalidTime)
                m_addError(record.MemoLineNo - 1, u"invalid time for %1 (logged as 00:00)"_s.arg(
                                                      text::elided(record.Call)));
            record.InvalidTime = true;
        }
    }
}
