/*
 * Holds the table of the four export formats and the lookups into it, by id and by command word.
 * Each entry pairs a writer lambda with a notes function and the texts the save dialog and the
 * report need. The lambda picks the inputs its format uses out of an ExportInput. saveExport runs
 * an entry's writer once, hands the lines to saveExportLines, and turns the result into the count
 * the entry asks for.
 */
#include "export/ExportFormats.h"

#include "export/ADIFExport.h"
#include "export/CabrilloExport.h"
#include "export/ExportText.h"
#include "export/GMAExport.h"
#include "export/SOTAExport.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Used by the ADIF, Cabrillo and GMA entries, which are offered whatever the logging type.
bool everyType(LoggingType) {
    return true;
}

// Only the two summit logging types get the SOTA file, whose every line carries the own summit
// reference.
bool summitTypes(LoggingType type) {
    return type == LoggingType::SOTA || type == LoggingType::WWFFSOTA;
}

// For the ADIF and GMA entries, which have nothing to report before or after writing.
QList<ExportNote> noNotes(const ExportInput&) {
    return {};
}

// QSOs whose band, frequency or mode Cabrillo cannot hold are left out of the log.
QList<ExportNote> cabrilloNotes(const ExportInput& in) {
    QList<ExportNote> notes;
    // An empty record from cabrilloRecord marks a QSO the log cannot hold. Each such QSO gets one
    // note, placed at its MemoLineNo.
    for (qsizetype i = 0; i < in.qsos.count(); ++i) {
        if (!cabrilloRecord(in.qsos, in.cabrillo, i).isEmpty())
            continue;
        const QSORecord& q = in.qsos[i];
        notes.append({q.MemoLineNo,
                      u"QSO with %1 (%2 %3) cannot be written to Cabrillo and is left out"_s.arg(
                          q.Call, q.Band, q.Mode)});
    }
    return notes;
}

QList<ExportNote> sotaNotes(const ExportInput& in) {
    if (!in.station.sotaSummit.isEmpty())
        return {};
    return {{0, u"Your SOTA Summit Reference is empty! Continue?"_s, true}};
}

// Field order per entry: id, command, help line, caption, extension, filter, shown-for test,
// header check, writer, notes, count kind, report kind, empty report, File menu. SOTA counts lines
// because its file has one line per QSO and no header. The others count QSOs, since header lines
// would inflate a line count.
const std::array<ExportFormat, 4> formats{{
    {ExportFormatId::ADIF, "adif"_L1, "write the ADIF file"_L1, u"Save ADIF File"_s, u".adi"_s,
     u"ADIF Files (*.adi)"_s, everyType, true,
     [](const ExportInput& in) { return adifLines(in.qsos, in.station); }, noNotes,
     WrittenCount::QSOs, u"ADIF"_s, u"No QSOs saved!"_s, true},
    {ExportFormatId::Cabrillo, "cabrillo"_L1, "write the Cabrillo log"_L1, u"Export Cabrillo"_s,
     u".LOG"_s, u"Cabrillo Log Files (*.LOG)"_s, everyType, false,
     [](const ExportInput& in) { return cabrilloLines(in.qsos, in.cabrillo); }, cabrilloNotes,
     WrittenCount::QSOs, u"Cabrillo"_s, u"No QSOs saved!"_s, true},
    {ExportFormatId::SOTA, "sota"_L1, "write the SOTA CSV file"_L1, u"Save SOTA CSV File"_s,
     u".csv"_s, u"CSV Files (*.csv)"_s, summitTypes, true,
     [](const ExportInput& in) { return sotaLines(in.qsos, in.station); }, sotaNotes,
     WrittenCount::Lines, u"SOTA"_s, u"No SOTA QSOs saved!"_s, true},
    {ExportFormatId::GMA, "gma"_L1, "write the GMA ADIF file"_L1, u"Save ADIF File"_s, u".adi"_s,
     u"ADIF Files (*.adi)"_s, everyType, false,
     [](const ExportInput& in) {
         // Only this writer reads the login; the other entries ignore gmaUser and gmaPassword.
         return gmaADIFLines(in.qsos, in.station, in.gmaUser, in.gmaPassword);
     },
     noNotes, WrittenCount::QSOs, u"GMA ADIF"_s, u"No QSOs saved!"_s, false},
}};

} // namespace

// A span over the static table, so entries and their addresses stay valid for the whole run.
std::span<const ExportFormat> exportFormats() {
    return formats;
}

const ExportFormat& exportFormat(ExportFormatId id) {
    for (const ExportFormat& format : formats) {
        if (format.id == id)
            return format;
    }
    return formats.front(); // every id has its entry; a test checks it
}

// A case-sensitive comparison, so "ADIF" matches no command word while "adif" does.
const ExportFormat* exportFormatOfCommand(QStringView command) {
    for (const ExportFormat& format : formats) {
        if (command == format.command)
            return &format;
    }
    return nullptr;
}

// The writer runs once, and the same lines are both written and counted. Returning on an empty
// result skips saveExportLines altogether.
int saveExport(const ExportFormat& format, const ExportInput& input, const QString& fileName) {
    const QStringList lines = format.write(input);
    if (lines.isEmpty())
        return 0;
    saveExportLines(fileName, lines);
    // Take three QSOs. The GMA file has six header lines plus its records, yet reports 3. The SOTA
    // file has three lines and also reports 3.
    return format.counts == WrittenCount::Lines ? int(lines.size()) : int(input.qsos.count());
}
