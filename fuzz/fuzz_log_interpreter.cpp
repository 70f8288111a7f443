// The log as the window and the command line read it: raw bytes are decoded (byte-order mark,
// UTF-8 or Windows-1252), the header is checked and the text interpreted under the logging type
// and switches the first byte chooses. Then every output must hold together: the same text
// interpreted again gives the same log, every QSO points at a line of the text, the JSON
// document parses, every ADIF field is exactly as long as it says, and every Cabrillo QSO line
// has the format's fixed width.

#include "FuzzSupport.h"
#include "cli/Diagnostics.h"
#include "cli/JsonLog.h"
#include "core/EnumValue.h"
#include "core/LogInterpreter.h"
#include "core/LogTextFile.h"
#include "core/StationHeaderCheck.h"
#include "export/ExportFormats.h"
#include "export/ExportText.h"

#include <QJsonDocument>
#include <QJsonParseError>

using fuzzing::check;

namespace {

// "QSO: ", frequency (6), mode (3), date (11), time (5), the exchange columns from 31 to 82
// and the transmitter number in the last column.
constexpr qsizetype CabrilloQSOLineWidth = 83;

struct Options {
    LoggingType type;
    bool interpolate;
    bool serials;
    bool realtime;
};

Options optionsOf(unsigned char byte) {
    return {fromUnderlying<LoggingType>(std::uint8_t(byte % 7)), (byte & 0x08) != 0,
            (byte & 0x10) != 0, (byte & 0x20) != 0};
}

struct Run {
    QByteArray json;
    QList<InterpreterWarning> warnings;
};

Run interpretOnce(LogInterpreter& z, const QStringList& lines) {
    Run run;
    z.onWarning = [&run](LogInterpreter&, const QString& message, std::int32_t line) {
        run.warnings.append({message, line});
    };
    z.interpret(lines);
    run.json = logToJson(z, run.warnings);
    z.onWarning = nullptr;
    return run;
}

// Walks the tags of an ADIF file: a tag with a length is followed by exactly that many bytes,
// then only white space up to the next tag.
void checkADIFLengths(const QByteArray& file) {
    qsizetype pos = 0;
    bool inFields = false; // before the first tag is the free header text
    while (pos < file.size()) {
        const char c = file[pos];
        if (c != '<') {
            check(!inFields || c == ' ' || c == '\r' || c == '\n',
                  "ADIF: a byte beyond a field's declared length",
                  QString::fromLatin1(file.mid(qMax<qsizetype>(0, pos - 40), 80)));
            ++pos;
            continue;
        }
        inFields = true;
        const qsizetype close = file.indexOf('>', pos);
        check(close > pos, "ADIF: a tag without its closing bracket");
        const QByteArray tag = file.mid(pos + 1, close - pos - 1);
        pos = close + 1;
        const QList<QByteArray> parts = tag.split(':');
        if (parts.size() < 2)
            continue;
        bool ok = false;
        const qsizetype length = parts[1].toLongLong(&ok);
        check(ok && length >= 0, "ADIF: a length that is not a number", QString::fromLatin1(tag));
        check(pos + length <= file.size(), "ADIF: a field runs past the end of the file");
        pos += length;
    }
}

void checkCabrilloWidths(const QByteArray& file) {
    for (const QByteArray& line : file.split('\n')) {
        const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
        if (text.startsWith("QSO: "))
            check(text.size() == CabrilloQSOLineWidth, "Cabrillo: a QSO line of the wrong width",
                  QString::fromLatin1(text));
    }
}

void checkExports(const LogInterpreter& z) {
    const StationInfo station = z.stationInfo();
    ExportInput input{
        z.qsoList(), station, {}, QStringLiteral("GMAUSER"), QStringLiteral("pässword")};
    input.cabrillo.Callsign = station.call;
    for (const ExportFormat& format : exportFormats()) {
        (void)format.notes(input);
        const QByteArray file = encodeExportLines(format.write(input));
        switch (format.id) {
        case ExportFormatId::ADIF:
        case ExportFormatId::GMA:
            checkADIFLengths(file);
            break;
        case ExportFormatId::Cabrillo:
            checkCabrilloWidths(file);
            break;
        case ExportFormatId::SOTA:
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size == 0)
        return 0;
    const Options options = optionsOf(data[0]);
    const logtext::Document log = logtext::decode(fuzzing::bytesOf(data + 1, size - 1));

    LogInterpreter z;
    z.clock = fuzzing::fixedNow;
    z.loggingType = options.type;
    z.interpolateTimes = options.interpolate;
    z.consecutiveSTX = options.serials;
    z.realtimeLogging = options.realtime;

    const Run first = interpretOnce(z, log.lines);
    QJsonParseError error;
    QJsonDocument::fromJson(first.json, &error);
    check(error.error == QJsonParseError::NoError, "the JSON document does not parse",
          error.errorString());

    for (qsizetype i = 0; i < z.qsoList().count(); ++i) {
        const std::int32_t line = z.qsoList()[i].MemoLineNo;
        check(line >= 1 && line <= log.lines.size(), "a QSO outside the text",
              QString::number(line));
    }
    for (const InterpreterWarning& warning : first.warnings)
        check(warning.line >= 0 && warning.line <= log.lines.size(), "a warning outside the text",
              QString::number(warning.line));

    (void)collectDiagnostics(z, first.warnings, stationHeaderFindings(z));
    checkExports(z);

    const Run second = interpretOnce(z, log.lines);
    check(second.json == first.json, "interpreting the same text again gives another log",
          QString::fromUtf8(first.json.left(2000)) + QStringLiteral("\n---\n") +
              QString::fromUtf8(second.json.left(2000)));
    return 0;
}
