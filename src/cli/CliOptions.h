#pragma once

#include "core/LoggingType.h"
#include "export/ExportFormats.h"

#include <QString>
#include <QStringList>
#include <optional>

// The command line of zelmora-cli: COMMAND [OPTIONS] LOGFILE. The export commands are the
// export formats' command words.
enum class CliCommand { Check, Json, Export };

struct CliOptions {
    CliCommand command = CliCommand::Check;
    const ExportFormat* format = nullptr; // the format of the Export command
    QString logFile;                      // "-" reads standard input
    QString outputFile;                   // "-" writes standard output; export commands only
    LoggingType loggingType = LoggingType::Regular;
    bool interpolate = false;
    bool serials = false;
    QString cabrilloHeaderFile;
    QString gmaUser;
    QString gmaPasswordFile;
    bool force = false;

    bool isExport() const { return command == CliCommand::Export; }
};

struct CliParseResult {
    enum class Action { Run, Help, Version, UsageError } action = Action::Run;
    CliOptions options;
    QString error; // for UsageError
};

CliParseResult parseCliArguments(const QStringList& arguments);
QString cliUsage();
std::optional<LoggingType> loggingTypeFromName(const QString& name);
