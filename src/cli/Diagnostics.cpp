#include "cli/Diagnostics.h"

#include "core/LogInterpreter.h"
#include "core/StationHeaderCheck.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QString Diagnostic::format(const QString& fileName) const {
    const QString kind = severity == Severity::Error ? u"error"_s : u"warning"_s;
    if (line > 0)
        return u"%1:%2: %3: %4"_s.arg(fileName).arg(line).arg(kind, message);
    return u"%1: %2: %3"_s.arg(fileName, kind, message);
}

QList<Diagnostic> collectDiagnostics(const LogInterpreter& z,
                                     const QList<InterpreterWarning>& warnings,
                                     const QList<StationHeaderFinding>& headerFindings) {
    QList<Diagnostic> all;
    for (const StationHeaderFinding& f : headerFindings) {
        // A header value that is not written at all belongs at the top of the log.
        all.append({f.kind == StationHeaderFinding::Kind::Problem ? Diagnostic::Severity::Error
                                                                  : Diagnostic::Severity::Warning,
                    f.line > 0 ? f.line : 1, f.paragraphs.join(u' ')});
    }
    for (const LogError& e : z.errors())
        all.append({Diagnostic::Severity::Error, e.line, e.message});
    for (const InterpreterWarning& w : warnings)
        all.append({Diagnostic::Severity::Warning, w.line, w.message});
    // The sort is stable, so on one line header findings come before errors and errors before
    // warnings.
    std::stable_sort(all.begin(), all.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });

    // An empty log gets only this error, not "Log has errors!" as well.
    if (z.qsoCount() == 0)
        all.append({Diagnostic::Severity::Error, 0, u"No valid QSOs!"_s});
    else if (z.logHasErrors && z.errors().isEmpty())
        // Every error the interpreter counts comes with its line; this is only a safety net.
        all.append({Diagnostic::Severity::Error, 0, u"Log has errors!"_s});
    return all;
}
