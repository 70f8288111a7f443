#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// One wrong thing in a log, on the line to fix: a date, time or call the interpreter could not
// accept, or a serial number it could not count on. The interpreter collects them while it reads
// the log, in the order it meets them, so that every error it counts can be shown where it is.
struct LogError {
    std::int32_t line = 0; // from 1
    QString message;

    friend bool operator==(const LogError&, const LogError&) = default;
};

// Where a part of the interpreter hands an error on: the line's index from 0 and the message.
using LogErrorSink = std::function<void(std::int32_t lineIndex, QString message)>;
