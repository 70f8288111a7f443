#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

// A point in time as a count of days since 30 December 1899, the fraction being the time of
// day. All QSO dates and times are UTC. This is the one representation the log model computes
// with; conversions to Qt types happen at the edges only.
class LogDateTime {
public:
    static constexpr std::int64_t MSecsPerDay = 86'400'000;

    constexpr LogDateTime() = default;
    constexpr explicit LogDateTime(double days) : m_days(days) {}

    static LogDateTime fromDate(int year, int month, int day);
    static LogDateTime fromTime(int hour, int minute, int second = 0, int msec = 0);
    static LogDateTime fromQDateTime(const QDateTime& utc);
    static LogDateTime fromQDate(QDate date);
    // Whole milliseconds since the epoch of the day count.
    static LogDateTime fromMSecs(std::int64_t msecs);

    constexpr double days() const { return m_days; }
    // The whole-day part (truncated toward zero), used to tell whether two values share a day.
    double wholeDays() const;
    // Rounded to the millisecond, as every conversion below.
    std::int64_t toMSecs() const;

    QDate date() const;
    QTime time() const;
    QDateTime toQDateTime() const;

    LogDateTime addDays(int days) const { return LogDateTime(m_days + days); }
    LogDateTime addMSecs(std::int64_t msecs) const { return fromMSecs(toMSecs() + msecs); }
    // Absolute span between two values in whole milliseconds.
    static std::int64_t msecsBetween(LogDateTime a, LogDateTime b);

    // The parts of the value rounded to the millisecond, for the writers' fixed formats.
    struct Parts {
        int year, month, day, hour, minute, second, msec;
    };
    Parts parts() const;
    // Minutes since midnight of the value's day (seconds dropped).
    int minuteOfDay() const;
    QString toString(const QString& qtFormat) const;

    friend constexpr LogDateTime operator+(LogDateTime a, LogDateTime b) {
        return LogDateTime(a.m_days + b.m_days);
    }
    friend constexpr bool operator==(LogDateTime a, LogDateTime b) { return a.m_days == b.m_days; }
    friend constexpr auto operator<=>(LogDateTime a, LogDateTime b) {
        return a.m_days <=> b.m_days;
    }

private:
    double m_days = 0.0;
};
