#pragma once

#include <cstdint>

// The kind of log; the ordinal is what the settings store keeps.
enum class TLoggingType : std::uint8_t {
    ltRegular = 0,
    ltContest = 1,
    ltWWFF = 2,
    ltSOTA = 3,
    ltWWFFSOTA = 4,
    ltGMA = 5,
    ltPOTA = 6,
};

// How a date word is read: a full or partial calendar date, or a day of the current month.
enum class TDateType { dtDate, dtDay };
