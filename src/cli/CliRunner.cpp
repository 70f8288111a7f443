/*
 * Runs one zelmora-cli call against the given streams: parse the arguments, answer help, version
 * or a usage error, read the log from a file or standard input, interpret it with the options, and
 * gather its diagnostics together with the export's notes. All diagnostics go to err; out gets the
 * QSO count, the JSON or the export. An error diagnostic turns the status to LogProblems, and a
 * FileError while reading or writing ends the run with Failure.
 */
#include "cli/CliRunner.h"

#include "cli/CliOptions.h"
#include "cli/Diagnostics.h"
#include "cli/JsonLog.h"
#include "core/FileError.h"
#include "core/LogInterpreter.h"
#include "core/LogTextFile.h"
#include "core/SaveFile.h"
#include "core/StationHeaderCheck.h"
#include "export/CabrilloExport.h"
#include "export/ExportFormats.h"
#include "export/ExportText.h"

#include <QFileInfo>
#include <QIODevice>

using namespace Qt::StringLiterals;

namespace {

void writeLine(QIODevice& device, const QString& line) {
    device.write((line + u'\n').toUtf8());
}

QString displayName(const QString& logFile) {
    // Diagnostics name standard input "<stdin>".
    return logFile == "-"_L1 ? u"<stdin>"_s : logFile;
}

// The log as the window would open it; "-" reads standard input.
logtext::Document readLog(const QString& path, QIODevice& in) {
    // Standard input is read whole and decoded as a log file is.
    if (path == "-"_L1)
        return logtext::decode(in.readAll());
    return logtext::read(path);
}

bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    // Both files must exist, so an output not yet written never matches; canonical paths let
    // "./log.txt" and "log.txt" match.
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

struct ExportResult {
    QStringList lines;
    QList<Diagnostic> notes; // warnings about what the export leaves out
};

// The export extras the options give: the Cabrillo header (from a file, the sent call the own
// call where the file gives none) and the GMA login.
ExportResult buildExport(const CliOptions& o, const LogInterpreter& z) {
    const StationInfo station = z.stationInfo();
    // The Cabrillo header and the GMA password start empty and are filled below.
    ExportInput input{z.qsoList(), station, {}, o.gmaUser, {}};
    if (!o.cabrilloHeaderFile.isEmpty())
        loadCabrilloFileHeader(logtext::read(o.cabrilloHeaderFile).lines, input.cabrillo);
    // A Callsign from the header file wins; otherwise the station's own call is sent.
    if (input.cabrillo.Callsign.isEmpty())
        input.cabrillo.Callsign = station.call;
    if (!o.gmaPasswordFile.isEmpty())
        input.gmaPassword = logtext::read(o.gmaPasswordFile).lines.value(0);

    ExportResult r;
    // Each note becomes a warning at its line.
    for (const ExportNote& note : o.format->notes(input))
        r.notes.append({Diagnostic::Severity::Warning, note.line, note.text});
    r.lines = o.format->write(input);
    return r;
}

} // namespace

int runCli(const QStringList& arguments, QIODevice& in, QIODevice& out, QIODevice& err) {
    const CliParseResult parsed = parseCliArguments(arguments);
    switch (parsed.action) {
    case CliParseResult::Action::Help:
        out.write(cliUsage().toUtf8());
        return cli_exit::Clean;
    case CliParseResult::Action::Version:
        writeLine(out, u"zelmora-cli "_s + QStringLiteral(ZELMORA_VERSION));
        return cli_exit::Clean;
    case CliParseResult::Action::UsageError:
        writeLine(err, u"zelmora-cli: "_s + parsed.error);
        writeLine(err, u"Try 'zelmora-cli --help' for more information."_s);
        return cli_exit::Failure;
    case CliParseResult::Action::Run:
        break;
    }
    const CliOptions& o = parsed.options;
    const QString fileName = displayName(o.logFile);

    // Checked before the log is read, so that the export never overwrites it; "-" on either side
    // needs no check.
    if (o.isExport() && o.outputFile != "-"_L1 && o.logFile != "-"_L1 &&
        sameFile(o.outputFile, o.logFile)) {
        writeLine(err,
                  u"zelmora-cli: the output file \"%1\" is the log itself; choose another"_s.arg(
                      o.outputFile));
        return cli_exit::Failure;
    }

    try {
        const logtext::Document log = readLog(o.logFile, in);

        LogInterpreter z;
        z.loggingType = o.loggingType;
        z.interpolateTimes = o.interpolate;
        z.consecutiveSTX = o.serials;
        QList<InterpreterWarning> warnings;
        // Warnings are kept in order for the diagnostics and for the JSON.
        z.onWarning = [&warnings](LogInterpreter&, const QString& message, std::int32_t line) {
            warnings.append({message, line});
        };
        z.interpret(log.lines);

        const QList<StationHeaderFinding> findings = stationHeaderFindings(z);
        QList<Diagnostic> diagnostics = collectDiagnostics(z, warnings, findings);
        ExportResult exported;
        // The export is built even when the log has errors, so that its notes are still reported;
        // whether it is written is decided below.
        if (o.isExport())
            exported = buildExport(o, z);
        diagnostics += exported.notes;

        bool clean = true;
        for (const Diagnostic& d : std::as_const(diagnostics)) {
            writeLine(err, d.format(fileName));
            // Warnings leave the run clean; any error, "No valid QSOs!" included, does not.
            clean &= d.severity != Diagnostic::Severity::Error;
        }

        switch (o.command) {
        case CliCommand::Check:
            // One QSO prints "1 QSO", three print "3 QSOs".
            writeLine(out, z.qsoCount() == 1 ? u"1 QSO"_s : u"%1 QSOs"_s.arg(z.qsoCount()));
            break;
        case CliCommand::Json:
            out.write(logToJson(z, warnings));
            break;
        case CliCommand::Export:
            // With errors and without --force nothing is written; an export with no lines is never
            // written, so no output file is made.
            if ((clean || o.force) && !exported.lines.isEmpty()) {
                if (o.outputFile == "-"_L1)
                    out.write(encodeExportLines(exported.lines));
                else
                    saveExportLines(o.outputFile, exported.lines);
            }
            break;
        }
        // Check and JSON print their output and still return LogProblems when the log has errors.
        return clean ? cli_exit::Clean : cli_exit::LogProblems;
    } catch (const FileError& e) {
        writeLine(err, u"zelmora-cli: "_s + e.message());
        return cli_exit::Failure;
    }
}
