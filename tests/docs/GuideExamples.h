#pragma once

#include "core/LoggingType.h"

#include <QList>
#include <QString>
#include <QStringList>

// The log examples of the user guide, read from its Markdown text.
//
// An example is a fenced code block whose info string starts with "log", optionally followed
// by the switches it is read with: "type=NAME" (the names of zelmora-cli's -t), "interpolate",
// "serials", and "header" (the station-header check an export runs first). The first
// non-blank line after the block states its outcome:
//
//   Result: 3 QSOs, no errors.
//   Result: 1 QSO; error on line 4: `invalid call sign Q1ABC`.
//   Result: no QSOs; error on line 1: `Your own call sign is required!`; warning on line 2: `…`.
//
// Lines are those of the example's own text, from 1, as the program counts them.
namespace guide {

struct Diagnostic {
    enum class Kind { Error, Warning };
    Kind kind = Kind::Error;
    int line = 0;
    QString message;

    QString text() const; // "error on line 4: `…`"
    friend bool operator==(const Diagnostic&, const Diagnostic&) = default;
};

struct Example {
    int guideLine = 0; // the opening fence's line in the guide, from 1
    QStringList lines; // the log text
    LoggingType type = LoggingType::Regular;
    bool interpolate = false;
    bool serials = false;
    bool headerCheck = false;
    int qsoCount = 0;
    QList<Diagnostic> diagnostics; // as stated
};

// Something in the guide that keeps its examples from being checked.
struct Problem {
    int guideLine = 0;
    QString text;
};

struct Examples {
    QList<Example> examples;
    QList<Problem> problems;
};

Examples readExamples(const QString& markdown);

// What the program makes of an example's text.
struct Outcome {
    int qsoCount = 0;
    QList<Diagnostic> diagnostics;
};

// Interprets the example as the window does with the example's switches: the header, then the
// log; with "header" also the station-header check of an export.
Outcome run(const Example& example);

// How the outcome differs from what the example states; each text names the example's line in
// the guide. Empty when they agree.
QStringList differences(const Example& example, const Outcome& outcome);

} // namespace guide
