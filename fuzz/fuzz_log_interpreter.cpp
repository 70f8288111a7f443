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
#include "core/LogError.h"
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

// What an interpretation leaves: the QSOs, the errors and warnings, and the own station.
struct Run {
    QList<QSORecord> qsos;
    QList<LogError> errors;
    QList<InterpreterWarning> warnings;
    StationInfo station;
    bool operator==(const Run&) const = default;
};

Run interpretOnce(LogInterpreter& z, const QStringList& lines) {
    Run run;
    z.onWarning = [&run](LogInterpreter&, const QString& message, std::int32_t line) {
        run.warnings.append({message, line});
    };
    z.interpret(lines);
    z.onWarning = nullptr;
    run.qsos.reserve(z.qsoList().count());
    for (qsizetype i = 0; i < z.qsoList().count(); ++i)
        run.qsos.append(z.qsoList()[i]);
    run.errors = z.errors();
    run.station = z.stationInfo();
    return run;
}

// Walks the tags of an ADIF file: a tag with a length is followed by exactly that many bytes,
// then only white space up to the next tag.
void checkADIFLengths(const QByteArray& file) {
    const auto fail = [&file](const char* what, qsizetype at) {
        fuzzing::fail(what, QString::fromLatin1(file.mid(qMax<qsizetype>(0, at - 40), 80)));
    };
    const qsizetype size = file.size();
    qsizetype pos = 0;
    bool inFields = false; // before the first tag is the free header text
    while (pos < size) {
        const char c = file[pos];
        if (c != '<') {
            if (inFields && c != ' ' && c != '\r' && c != '\n')
                fail("ADIF: a byte beyond a field's declared length", pos);
            ++pos;
            continue;
        }
        inFields = true;
        const qsizetype close = file.indexOf('>', pos);
        if (close < 0)
            fail("ADIF: a tag without its closing bracket", pos);
        const qsizetype colon = file.indexOf(':', pos);
        qsizetype next = close + 1;
        if (colon >= 0 && colon < close) {
            qsizetype length = 0;
            qsizetype digit = colon + 1;
            for (; digit < close && file[digit] >= '0' && file[digit] <= '9'; ++digit)
                length = length * 10 + (file[digit] - '0');
            if (digit == colon + 1 || (digit < close && file[digit] != ':'))
                fail("ADIF: a length that is not a number", pos);
            next += length;
            if (next > size)
                fail("ADIF: a field runs past the end of the file", pos);
        }
        pos = next;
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
    QJsonDocument::fromJson(logToJson(z, first.warnings), &error);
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

    check(interpretOnce(z, log.lines) == first,
          "interpreting the same text again gives another log");
    return 0;
}
