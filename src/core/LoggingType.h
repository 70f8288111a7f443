#pragma once

#include <cstdint>

// The kind of log; the ordinal is what the settings store keeps.
enum class LoggingType : std::uint8_t {
    Regular = 0,
    Contest = 1,
    WWFF = 2,
    SOTA = 3,
    WWFFSOTA = 4,
    GMA = 5,
    POTA = 6,
};

// How a date word is read: a full or partial calendar date, or a day of the current month.
enum class DateType { Date, Day };
