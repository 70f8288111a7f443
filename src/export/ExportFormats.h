#pragma once

#include "core/LoggingType.h"
#include "core/QSORecord.h"
#include "core/StationInfo.h"
#include "export/CabrilloHeader.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <span>

enum class ExportFormatId { ADIF, Cabrillo, SOTA, GMA };

// What a writer is given: the QSOs, the own station, and the values only some formats use.
struct ExportInput {
    const QSOList& qsos;
    const StationInfo& station;
    CabrilloHeader cabrillo = {}; // Cabrillo
    QString gmaUser = {};         // GMA
    QString gmaPassword = {};     // GMA
};

// Something a writer leaves out or doubts, at a log line (from 1; 0 for the log as a whole).
struct ExportNote {
    std::int32_t line = 0;
    QString text;
    // A question the window asks before it writes anything; the export stops on "No". The
    // command line reports it as a warning like any other note.
    bool asksFirst = false;
};

// What the number of a written file counts: its QSOs or its lines.
enum class WrittenCount { QSOs, Lines };

// One export format: everything the commands that write it need to know.
struct ExportFormat {
    ExportFormatId id;
    QLatin1StringView command;     // the command line's command word
    QLatin1StringView description; // its line in the command line's help
    QString caption;               // the save dialog's caption
    QString extension;             // with its dot
    QString filter;                // the save dialog's file filter
    // Whether the commands of the format are shown for a logging type.
    bool (*shownFor)(LoggingType type);
    bool checksStationHeader; // the station header is checked before the file is first named
    // The file's lines; empty when there is nothing to write.
    QStringList (*write)(const ExportInput& input);
    // What the file leaves out or what the user should know before writing it.
    QList<ExportNote> (*notes)(const ExportInput& input);
    // The window's report of a written file: "<n> QSOs saved to <kind> file", or `noneSaved`.
    WrittenCount counts;
    QString kind;
    QString noneSaved;
    // The window offers the format in its File menu (the GMA file is written only for the
    // upload).
    bool inFileMenu;
};

// Every export format, in the order the help lists them.
std::span<const ExportFormat> exportFormats();
const ExportFormat& exportFormat(ExportFormatId id);
// The format with that command word, or nullptr.
const ExportFormat* exportFormatOfCommand(QStringView command);

// Writes the format's file all or nothing and returns how many QSOs or lines it holds. With
// nothing to write, no file is written (an existing one stays as it is) and the result is 0.
// Throws FileError when the file cannot be written.
int saveExport(const ExportFormat& format, const ExportInput& input, const QString& fileName);
