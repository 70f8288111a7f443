/*
 * Stores a moment as a double count of days since 30 December 1899, where the whole part is the
 * day and the fraction is the time of day. Conversions go through whole milliseconds with floor
 * division, so moments before the epoch split into a day and a nonnegative time.
 */
#include "DateTime.h"

#include <cmath>

namespace {

// Julian day number of 30 December 1899, day 0 of the count.
constexpr qint64 EpochJulianDay = 2415019;

// Rounds toward minus infinity, unlike the / operator: floorDiv(-1, 1000) gives -1, where -1 /
// 1000 gives 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Milliseconds since the start of the day that holds `ms`.
std::int64_t msOfDay(std::int64_t ms) {
    // The result always lies from 0 to MSecsPerDay - 1; -1 ms gives 86'399'999.
    return ms - floorDiv(ms, TDateTime::MSecsPerDay) * TDateTime::MSecsPerDay;
}

} // namespace

TDateTime TDateTime::fromDate(int year, int month, int day) {
    const QDate d(year, month, day);
    return fromQDate(d);
}

TDateTime TDateTime::fromQDate(QDate date) {
    // For an invalid date this returns a default-constructed TDateTime instead of a computed day.
    if (!date.isValid())
        return TDateTime();
    return TDateTime(double(date.toJulianDay() - EpochJulianDay));
}

TDateTime TDateTime::fromTime(int hour, int minute, int second, int msec) {
    // There is no range check, so 25:00 gives 25/24 days, which runs into the next day; 12:00
    // gives 0.5.
    const std::int64_t ms = ((std::int64_t(hour) * 60 + minute) * 60 + second) * 1000 + msec;
    return TDateTime(double(ms) / double(MSecsPerDay));
}

TDateTime TDateTime::fromQDateTime(const QDateTime& utc) {
    const QDateTime u = utc.toUTC();
    return fromMSecs((u.date().toJulianDay() - EpochJulianDay) * MSecsPerDay +
                     u.time().msecsSinceStartOfDay());
}

TDateTime TDateTime::fromMSecs(std::int64_t msecs) {
    const std::int64_t day = floorDiv(msecs, MSecsPerDay);
    const std::int64_t rest = msecs - day * MSecsPerDay;
    return TDateTime(double(day) + double(rest) / double(MSecsPerDay));
}

double TDateTime::wholeDays() const {
    return std::trunc(m_days);
}

std::int64_t TDateTime::toMSecs() const {
    // Rounding to the nearest millisecond removes the small error of the double fraction before
    // the value is split into parts.
    return std::llround(m_days * double(MSecsPerDay));
}

std::int64_t TDateTime::msecsBetween(TDateTime a, TDateTime b) {
    const std::int64_t d = a.toMSecs() - b.toMSecs();
    return d < 0 ? -d : d;
}

QDate TDateTime::date() const {
    // Uses floor, so -0.5 days falls on the day before the epoch, whereas wholeDays truncates it
    // to zero.
    return QDate::fromJulianDay(EpochJulianDay + floorDiv(toMSecs(), MSecsPerDay));
}

QTime TDateTime::time() const {
    return QTime::fromMSecsSinceStartOfDay(int(msOfDay(toMSecs())));
}

QDateTime TDateTime::toQDateTime() const {
    return QDateTime(date(), time(), Qt::UTC);
}

QString TDateTime::toString(const QString& qtFormat) const {
    return toQDateTime().toString(qtFormat);
}

TDateTime::Parts TDateTime::parts() const {
    const std::int64_t ms = toMSecs();
    const std::int64_t day = floorDiv(ms, MSecsPerDay);
    // For example, 90'061'001 ms gives day 1 and 3'661'001 ms into it, which splits into hour 1,
    // minute 1, second 1 and msec 1.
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

int TDateTime::minuteOfDay() const {
    return int(msOfDay(toMSecs()) / 60'000);
}
