/*
 * Converts between the day-count value and millisecond counts, calendar parts and Qt date types,
 * all in UTC. Every reading goes through toMSecs, which rounds to the millisecond. Days are split
 * off with floor division, so values before the epoch still fall on the right day with a
 * non-negative time of day.
 */
#include "core/LogDateTime.h"

#include <cmath>

namespace {

// Julian day number of 30 December 1899, day 0 of the count.
constexpr qint64 EpochJulianDay = 2415019;

// Integer division rounded toward minus infinity: floorDiv(-1, 86'400'000) gives -1 where plain
// division gives 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Milliseconds since the start of the day that holds `ms`.
std::int64_t msOfDay(std::int64_t ms) {
    // E.g. msOfDay(-1) = -1 + 86'400'000 = 86'399'999, the last millisecond of the day before.
    return ms - floorDiv(ms, LogDateTime::MSecsPerDay) * LogDateTime::MSecsPerDay;
}

} // namespace

LogDateTime LogDateTime::fromDate(int year, int month, int day) {
    const QDate d(year, month, day);
    return fromQDate(d);
}

LogDateTime LogDateTime::fromQDate(QDate date) {
    // An invalid date yields day 0, the epoch.
    if (!date.isValid())
        return LogDateTime();
    return LogDateTime(double(date.toJulianDay() - EpochJulianDay));
}

LogDateTime LogDateTime::fromTime(int hour, int minute, int second, int msec) {
    const std::int64_t ms = ((std::int64_t(hour) * 60 + minute) * 60 + second) * 1000 + msec;
    // E.g. 12:00 gives 43'200'000 / 86'400'000 = 0.5.
    return LogDateTime(double(ms) / double(MSecsPerDay));
}

LogDateTime LogDateTime::fromQDateTime(const QDateTime& utc) {
    const QDateTime u = utc.toUTC();
    return fromMSecs((u.date().toJulianDay() - EpochJulianDay) * MSecsPerDay +
                     u.time().msecsSinceStartOfDay());
}

LogDateTime LogDateTime::fromMSecs(std::int64_t msecs) {
    // Whole days and the rest are converted separately, so the fraction is built from less than
    // one day.
    const std::int64_t day = floorDiv(msecs, MSecsPerDay);
    const std::int64_t rest = msecs - day * MSecsPerDay;
    return LogDateTime(double(day) + double(rest) / double(MSecsPerDay));
}

double LogDateTime::wholeDays() const {
    // Truncation, not floor: -0.25 gives 0, while date() places it on day -1.
    return std::trunc(m_days);
}

std::int64_t LogDateTime::toMSecs() const {
    return std::llround(m_days * double(MSecsPerDay));
}

std::int64_t LogDateTime::msecsBetween(LogDateTime a, LogDateTime b) {
    const std::int64_t d = a.toMSecs() - b.toMSecs();
    return d < 0 ? -d : d;
}

QDate LogDateTime::date() const {
    return QDate::fromJulianDay(EpochJulianDay + floorDiv(toMSecs(), MSecsPerDay));
}

QTime LogDateTime::time() const {
    return QTime::fromMSecsSinceStartOfDay(int(msOfDay(toMSecs())));
}

QDateTime LogDateTime::toQDateTime() const {
    return QDateTime(date(), time(), Qt::UTC);
}

QString LogDateTime::toString(const QString& qtFormat) const {
    return toQDateTime().toString(qtFormat);
}

LogDateTime::Parts LogDateTime::parts() const {
    const std::int64_t ms = toMSecs();
    const std::int64_t day = floorDiv(ms, MSecsPerDay);
    // E.g. 43'201'234 ms of day gives msec 234, then 43'201 s gives second 1, and 720 min gives
    // minute 0, hour 12.
    int msOfDay = int(ms - day * MSecsPerDay);
    Parts p{};
    QDate::fromJulianDay(EpochJulianDay + day).getDate(&p.year, &p.month, &p.day);
    p.msec = msOfDay % 1000;
    msOfDay /= 1000;
    p.second = msOfDay % 60;
    msOfDay /= 60;
    p.minute = msOfDay % 60;
    p.hour = msOfDay / 60;
    return p;
}

int LogDateTime::minuteOfDay() const {
    return int(msOfDay(toMSecs()) / 60'000);
}
