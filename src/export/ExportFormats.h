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
    CabrilloHeader cabrillo; // Cabrillo
    QString gmaUser;         // GMA
    QString gmaPassword;     // GMA
};

// Something a writer leaves out or doubts, at a log line (from 1; 0 for the log as a whole).
struct ExportNote {
    std::int32_t line = 0;
    QString text;
};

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
};

// Every export format, in the order the help lists them.
std::span<const ExportFormat> exportFormats();
const ExportFormat& exportFormat(ExportFormatId id);
// The format with that command word, or nullptr.
const ExportFormat* exportFormatOfCommand(QStringView command);
