/*
 * Collects what the own-station header lacks for the logging type. The call is always checked; the
 * SOTA summit, WWFF reference and POTA park are checked only for the types that use them, in that
 * order. An invalid value is a Problem that stops export. A valid but empty WWFF or POTA reference
 * is a Question, while an empty SOTA summit is a Problem.
 */
#include "core/StationHeaderCheck.h"

#include "core/LogInterpreter.h"

namespace {

// A problem may carry several paragraphs: the message, the format and an example.
StationHeaderFinding problem(int line, QStringList paragraphs) {
    return {StationHeaderFinding::Kind::Problem, std::move(paragraphs), line};
}

StationHeaderFinding question(int line, QString text) {
    return {StationHeaderFinding::Kind::Question, {std::move(text)}, line};
}

} // namespace

QList<StationHeaderFinding> stationHeaderFindings(const LogInterpreter& z) {
    QList<StationHeaderFinding> findings;
    const LogHeader& h = z.logHeader();
    const LoggingType type = z.loggingType;

    // The same line is reported whether the call is missing or invalid; only the message differs.
    if (!h.myCallValid()) {
        findings << problem(h.lineOf(header::MyCall),
                            {h.myCall().isEmpty()
                                 ? QStringLiteral("Your own call sign is required!")
                                 : QStringLiteral("Your own call sign is not valid!")});
    }

    // A WWFFSOTA log is checked twice, so a bad summit together with an empty WWFF reference
    // yields a Problem followed by a Question.
    if (type == LoggingType::SOTA || type == LoggingType::WWFFSOTA || type == LoggingType::GMA) {
        const int line = h.lineOf(header::MySOTA);
        // Validity is judged on the header, while emptiness is read from the interpreter's summit
        // value.
        if (!h.mySOTAValid())
            findings << problem(line,
                                {QStringLiteral("Your own SOTA summit reference is not valid!"),
                                 QStringLiteral("AA/NN-CCC: Association/Name-3-digit numeric Code"),
                                 QStringLiteral("e.g. G/CE-001")});
        else if (z.sotaMySummit().isEmpty())
            findings << problem(line,
                                {QStringLiteral("Your own SOTA summit reference is required!")});
    }

    if (type == LoggingType::WWFF || type == LoggingType::WWFFSOTA) {
        const int line = h.lineOf(header::MyWWFF);
        if (!h.myWWFFValid())
            findings << problem(
                line,
                {QStringLiteral("Your own WWFF reference is not valid!"),
                 QStringLiteral("AAFF-CCCC: AA = national prefix, CCCC = 4-digit numeric code"),
                 QStringLiteral("e.g. ONFF-0001")});
        else if (z.wwffMySigInfo.isEmpty())
            findings << question(
                line, QStringLiteral("Your own WWFF reference should not be empty! Continue?"));
    }

    if (type == LoggingType::POTA) {
        const int line = h.lineOf(header::MyPOTA);
        if (!h.myPOTAValid())
            findings << problem(
                line,
                {QStringLiteral("Your own POTA park reference is not valid!"),
                 QStringLiteral("A-CCCCC: A = national prefix, CCCCC = 4 or 5 digit numeric code"),
                 QStringLiteral("e.g. K-0001")});
        else if (z.potaMyPark().isEmpty())
            findings << question(
                line,
                QStringLiteral("Your own POTA park reference should not be empty! Continue?"));
    }
    // An empty list means nothing blocks the export.
    return findings;
}
