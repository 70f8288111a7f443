#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class LogInterpreter;
struct StationHeaderFinding;

// One message about the log, printed in the FILE:LINE: form that editors understand.
struct Diagnostic {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    std::int32_t line = 0; // from 1; 0 when no line applies
    QString message;

    QString format(const QString& fileName) const;
};

struct InterpreterWarning {
    QString message;
    std::int32_t line = 0;

    friend bool operator==(const InterpreterWarning&, const InterpreterWarning&) = default;
};

// Everything the engine knows is wrong with an interpreted log: the interpreter's errors and
// warnings and the station-header findings, in line order (header findings first on a line).
QList<Diagnostic> collectDiagnostics(const LogInterpreter& interpreter,
                                     const QList<InterpreterWarning>& warnings,
                                     const QList<StationHeaderFinding>& headerFindings);
