#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class TZELInterfaceII;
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
};

// Everything the engine knows is wrong with an interpreted log: flagged QSOs, the interpreter's
// warnings and the station-header findings. Header findings come first, then the rest by line.
QList<Diagnostic> collectDiagnostics(const TZELInterfaceII& interpreter,
                                     const QList<InterpreterWarning>& warnings,
                                     const QList<StationHeaderFinding>& headerFindings);
