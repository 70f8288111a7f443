/*
 * Builds the JSON text of an interpreted log. Each QSO record becomes an object keyed by its field
 * names, and warnings and interpreter errors become message and line pairs. The header values and
 * the column flags go into the same root object with them. Date-times are written as ISO-style
 * text with zero-padded fields.
 */
#include "cli/JsonLog.h"

#include "core/LogInterpreter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Pads every field to a fixed width, so hour 9, minute 5, second 0 and msec 42 give
// "T09:05:00.042"; no time zone suffix is added.
QString isoDateTime(LogDateTime t) {
    const LogDateTime::Parts p = t.parts();
    return QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
        .arg(p.year, 4, 10, QLatin1Char('0'))
        .arg(p.month, 2, 10, QLatin1Char('0'))
        .arg(p.day, 2, 10, QLatin1Char('0'))
        .arg(p.hour, 2, 10, QLatin1Char('0'))
        .arg(p.minute, 2, 10, QLatin1Char('0'))
        .arg(p.second, 2, 10, QLatin1Char('0'))
        .arg(p.msec, 3, 10, QLatin1Char('0'));
}

// The keys repeat the record's field names; the band number is converted to int so that it is
// stored as a JSON number.
QJsonObject recordToJson(const QSORecord& q) {
    return QJsonObject{
        {QStringLiteral("Index"), q.Index},
        {QStringLiteral("MemoLineNo"), q.MemoLineNo},
        {QStringLiteral("DateTime"), isoDateTime(q.DateTime)},
        {QStringLiteral("Call"), q.Call},
        {QStringLiteral("Band"), q.Band},
        {QStringLiteral("BandNumber"), int(q.BandNumber)},
        {QStringLiteral("Frequency"), q.Frequency},
        {QStringLiteral("Mode"), q.Mode},
        {QStringLiteral("RSTSent"), q.RSTSent},
        {QStringLiteral("STX"), q.STX},
        {QStringLiteral("RSTRcvd"), q.RSTRcvd},
        {QStringLiteral("SRX"), q.SRX},
        {QStringLiteral("Name"), q.Name},
        {QStringLiteral("Grid"), q.Grid},
        {QStringLiteral("Comment"), q.Comment},
        {QStringLiteral("QSLMessage"), q.QSLMessage},
        {QStringLiteral("SigInfo"), q.SigInfo},
        {QStringLiteral("WWFFSigInfo"), q.WWFFSigInfo},
        {QStringLiteral("SOTAHisSummit"), q.SOTAHisSummit},
        {QStringLiteral("StationOperator"), q.StationOperator},
        {QStringLiteral("TimeProvided"), q.TimeProvided},
        {QStringLiteral("InvalidCall"), q.InvalidCall},
        {QStringLiteral("InvalidDate"), q.InvalidDate},
        {QStringLiteral("InvalidTime"), q.InvalidTime},
        {QStringLiteral("InvalidQSO"), q.InvalidQSO},
    };
}

} // namespace

// Reads the records, errors, header and columns from the interpreter, while the warnings come from
// the caller's list; both lists keep the order they arrive in.
QByteArray logToJson(const LogInterpreter& z, const QList<InterpreterWarning>& warnings) {
    QJsonArray qsos;
    for (const QSORecord& q : z.qsoList())
        qsos.append(recordToJson(q));

    QJsonArray warningList;
    for (const InterpreterWarning& w : warnings)
        warningList.append(
            QJsonObject{{QStringLiteral("message"), w.message}, {QStringLiteral("line"), w.line}});

    // Errors use the same message and line shape as warnings, so a reader can handle both lists
    // alike.
    QJsonArray errorList;
    for (const LogError& e : z.errors())
        errorList.append(
            QJsonObject{{QStringLiteral("message"), e.message}, {QStringLiteral("line"), e.line}});

    // The header values are written as they stand, and each has a matching Valid flag beside it,
    // so a value can be present and still be marked invalid.
    const LogHeader& h = z.logHeader();
    const LogColumns& c = z.logColumns();
    // The column flags go into one nested object rather than as separate root keys.
    const QJsonObject columns{
        {QStringLiteral("HasComments"), c.HasComments},
        {QStringLiteral("HasFrequencies"), c.HasFrequencies},
        {QStringLiteral("HasGridSquares"), c.HasGridSquares},
        {QStringLiteral("HasNames"), c.HasNames},
        {QStringLiteral("HasOperators"), c.HasOperators},
        {QStringLiteral("HasQSLMessage"), c.HasQSLMessage},
    };

    // Log-wide values from the interpreter and own-station values from the header sit side by side
    // at the top level; QJsonObject keeps its keys sorted, so they come out in alphabetical order,
    // not in the order written here.
    const QJsonObject root{
        {QStringLiteral("qsos"), qsos},
        {QStringLiteral("warnings"), warningList},
        {QStringLiteral("errors"), errorList},
        {QStringLiteral("LogHasErrors"), z.logHasErrors},
        {QStringLiteral("LogHasValidHeader"), z.logHasValidHeader},
        {QStringLiteral("StationCallsign"), z.stationCallsign()},
        {QStringLiteral("MyGridSquare"), z.myGridSquare()},
        {QStringLiteral("WWFFMySigInfo"), z.wwffMySigInfo},
        {QStringLiteral("SOTAMySummit"), z.sotaMySummit()},
        {QStringLiteral("POTAMyPark"), z.potaMyPark()},
        {QStringLiteral("MyCall"), h.myCall()},
        {QStringLiteral("MyOperator"), h.myOperator()},
        {QStringLiteral("MyWWFF"), h.myWWFF()},
        {QStringLiteral("MySOTA"), h.mySOTA()},
        {QStringLiteral("MyPOTA"), h.myPOTA()},
        {QStringLiteral("MyCallValid"), h.myCallValid()},
        {QStringLiteral("MyOperatorValid"), h.myOperatorValid()},
        {QStringLiteral("MyWWFFValid"), h.myWWFFValid()},
        {QStringLiteral("MySOTAValid"), h.mySOTAValid()},
        {QStringLiteral("MyPOTAValid"), h.myPOTAValid()},
        {QStringLiteral("MyQSLMessage"), h.myQSLMessage},
        {QStringLiteral("MyeQSLNickname"), h.myEQSLNickname},
        {QStringLiteral("LogColumns"), columns},
    };
    // Indented output puts each key on its own line; the bytes are UTF-8.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
