#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class LogInterpreter;

// What the own station header lacks for the logging type, checked before a log is exported.
// A problem stops the export; a question lets the user decide whether to go on.
struct StationHeaderFinding {
    enum class Kind { Problem, Question };
    Kind kind;
    QStringList paragraphs; // the message, one entry per paragraph
    int line = 0;           // the header line of the value concerned (from 1), 0 when none

    QString text() const { return paragraphs.join(QStringLiteral("\n\n")); }
};

// Reads the header values as the last header validation left them; the caller validates the
// header of the current text first.
QList<StationHeaderFinding> stationHeaderFindings(const LogInterpreter& interpreter);
