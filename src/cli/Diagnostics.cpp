#include "Diagnostics.h"

#include "StationHeaderCheck.h"
#include "ZELInterfaceII.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QString Diagnostic::format(const QString& fileName) const {
    const QString kind = severity == Severity::Error ? u"error"_s : u"warning"_s;
    if (line > 0)
        return u"%1:%2: %3: %4"_s.arg(fileName).arg(line).arg(kind, message);
    return u"%1: %2: %3"_s.arg(fileName, kind, message);
}

QList<Diagnostic> collectDiagnostics(const TZELInterfaceII& z,
                                     const QList<InterpreterWarning>& warnings,
                                     const QList<StationHeaderFinding>& headerFindings) {
    QList<Diagnostic> header;
    for (const StationHeaderFinding& f : headerFindings) {
        header.append({f.kind == StationHeaderFinding::Kind::Problem
                           ? Diagnostic::Severity::Error
                           : Diagnostic::Severity::Warning,
                       0, f.paragraphs.join(u' ')});
    }

    QList<Diagnostic> byLine;
    bool recordFlagged = false;
    for (const TQSOData& q : z.QSODataList()) {
        if (q.InvalidCall)
            byLine.append(
                {Diagnostic::Severity::Error, q.MemoLineNo, u"invalid call sign %1"_s.arg(q.Call)});
        if (q.InvalidDate)
            byLine.append({Diagnostic::Severity::Error, q.MemoLineNo,
                           u"invalid date for %1 (logged as %2)"_s.arg(
                               q.Call, q.DateTime.toString(u"yyyy-MM-dd"_s))});
        if (q.InvalidTime)
            byLine.append({Diagnostic::Severity::Error, q.MemoLineNo,
                           u"invalid time for %1 (logged as %2)"_s.arg(
                               q.Call, q.DateTime.toString(u"HH:mm"_s))});
        recordFlagged |= q.InvalidCall || q.InvalidDate || q.InvalidTime;
    }
    for (const InterpreterWarning& w : warnings)
        byLine.append({Diagnostic::Severity::Warning, w.line, w.message});
    std::stable_sort(byLine.begin(), byLine.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });

    QList<Diagnostic> all = header + byLine;
    if (z.QSOCount() == 0)
        all.append({Diagnostic::Severity::Error, 0, u"No valid QSOs!"_s});
    else if (z.LogHasErrors && !recordFlagged)
        // A wrong word on a line that stored no QSO leaves no flagged record to point at.
        all.append({Diagnostic::Severity::Error, 0, u"Log has errors!"_s});
    return all;
}
