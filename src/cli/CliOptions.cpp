/*
 * Parses the zelmora-cli command line into CliOptions and writes its help text. The command word
 * is matched against the two fixed commands and then against the export formats' command words, so
 * the command list and the --output line of the help follow exportFormats(). Each option is then
 * checked against the command: --output goes with the export commands and each of them needs it,
 * --cabrillo-header goes only with cabrillo, and the GMA options only with gma. Every failure
 * becomes a UsageError result that carries one message.
 */
#include "cli/CliOptions.h"

#include <QCommandLineParser>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The commands besides the export formats'.
const std::array<std::pair<QLatin1StringView, CliCommand>, 2> Commands = {{
    {"check"_L1, CliCommand::Check},
    {"json"_L1, CliCommand::Json},
}};

// The names --type accepts; they are compared exactly, so "SOTA" is refused.
const std::array<std::pair<QLatin1StringView, LoggingType>, 7> LoggingTypes = {{
    {"regular"_L1, LoggingType::Regular},
    {"contest"_L1, LoggingType::Contest},
    {"wwff"_L1, LoggingType::WWFF},
    {"sota"_L1, LoggingType::SOTA},
    {"wwff-sota"_L1, LoggingType::WWFFSOTA},
    {"gma"_L1, LoggingType::GMA},
    {"pota"_L1, LoggingType::POTA},
}};

// "adif, cabrillo, sota and gma"
QString exportCommandWords() {
    QStringList words;
    for (const ExportFormat& format : exportFormats())
        words.append(format.command);
    // The last word is joined with "and", the rest with commas: two words "a" and "b" give "a and
    // b".
    const QString last = words.takeLast();
    return words.isEmpty() ? last : words.join(u", "_s) + u" and "_s + last;
}

// One line of the help's command list.
QString commandLine(QLatin1StringView word, QLatin1StringView description) {
    // The word is padded to 12 columns so that the descriptions line up: "check" gets 7 spaces. A
    // longer word is not cut, and its description follows it directly.
    return u"  "_s + QString(word).leftJustified(12) + description + u'\n';
}

// The options stay at their defaults; callers only read the message.
CliParseResult usageError(const QString& message) {
    CliParseResult r;
    r.action = CliParseResult::Action::UsageError;
    r.error = message;
    return r;
}

} // namespace

// A plain search of the table; an unknown name gives nullopt, which parseCliArguments reports with
// the name.
std::optional<LoggingType> loggingTypeFromName(const QString& name) {
    for (const auto& [text, type] : LoggingTypes) {
        if (name == text)
            return type;
    }
    return std::nullopt;
}

QString cliUsage() {
    // The fixed commands come first, then each export format in the order of exportFormats().
    QString commands = commandLine("check"_L1, "print the diagnostics and the number of QSOs"_L1) +
                       commandLine("json"_L1, "print the interpreted log as JSON"_L1);
    for (const ExportFormat& format : exportFormats())
        commands += commandLine(format.command, format.description);
    // The %1 of the --output line is filled with the export command words.
    return QStringLiteral(
               "Usage: zelmora-cli COMMAND [OPTIONS] LOGFILE\n"
               "\n"
               "Interprets a Zelmora log text file and checks or exports it. LOGFILE \"-\" reads\n"
               "standard input.\n"
               "\n"
               "Commands:\n") +
           commands +
           QStringLiteral("\n"
                          "Options:\n"
                          "  -o, --output FILE          output file of %1 (required);\n")
               .arg(exportCommandWords()) +
           QStringLiteral(
               "                             \"-\" writes standard output\n"
               "  -t, --type TYPE            logging type: regular (default), contest, wwff, "
               "sota,\n"
               "                             wwff-sota, gma, pota\n"
               "      --interpolate          spread times over QSOs logged without a time\n"
               "      --serials              number the sent exchange of contest QSOs\n"
               "      --cabrillo-header FILE cabrillo: take the header values from the TAG: value\n"
               "                             lines of FILE (an earlier Cabrillo log serves)\n"
               "      --gma-user USER        gma: the GMA user name\n"
               "      --gma-password-file FILE\n"
               "                             gma: read the GMA password from the first line of "
               "FILE\n"
               "      --force                write the export even when the log has errors or the\n"
               "                             station header fails its check\n"
               "  -h, --help                 show this help\n"
               "      --version              show the version\n"
               "\n"
               "Diagnostics go to standard error as FILE:LINE: error|warning: MESSAGE.\n"
               "Exit status: 0 clean; 1 the log has errors, fails the header check or holds no "
               "QSO;\n"
               "2 usage error, unreadable input or unwritable output.\n");
}

CliParseResult parseCliArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    // A single dash before a word reads it as a long option, so "-output" is taken as "--output"
    // and not as a bundle of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption output(QStringList{u"o"_s, u"output"_s}, QString(), u"FILE"_s);
    const QCommandLineOption type(QStringList{u"t"_s, u"type"_s}, QString(), u"TYPE"_s);
    const QCommandLineOption interpolate(u"interpolate"_s);
    const QCommandLineOption serials(u"serials"_s);
    const QCommandLineOption cabrilloHeader(u"cabrillo-header"_s, QString(), u"FILE"_s);
    const QCommandLineOption gmaUser(u"gma-user"_s, QString(), u"USER"_s);
    const QCommandLineOption gmaPasswordFile(u"gma-password-file"_s, QString(), u"FILE"_s);
    const QCommandLineOption force(u"force"_s);
    const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption version(u"version"_s);
    parser.addOptions({output, type, interpolate, serials, cabrilloHeader, gmaUser, gmaPasswordFile,
                       force, help, version});

    // The parser takes the first entry for the program name.
    if (!parser.parse(QStringList{u"zelmora-cli"_s} + arguments))
        return usageError(parser.errorText());
    // Help and version are checked before the command, so "zelmora-cli --help" needs no COMMAND;
    // given both, help wins.
    if (parser.isSet(help)) {
        CliParseResult r;
        r.action = CliParseResult::Action::Help;
        return r;
    }
    if (parser.isSet(version)) {
        CliParseResult r;
        r.action = CliParseResult::Action::Version;
        return r;
    }

    // What is left once the options are taken out, expected as COMMAND and LOGFILE.
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(QStringLiteral("missing COMMAND"));

    CliParseResult r;
    CliOptions& o = r.options;
    bool known = false;
    for (const auto& [name, command] : Commands) {
        if (positional[0] == name) {
            o.command = command;
            known = true;
        }
    }
    // Checked after the fixed commands, so an export command word equal to one of them would take
    // over.
    if (const ExportFormat* format = exportFormatOfCommand(positional[0])) {
        o.command = CliCommand::Export;
        o.format = format;
        known = true;
    }
    if (!known)
        return usageError(QStringLiteral("unknown command \"%1\"").arg(positional[0]));
    // The command is checked first: "zelmora-cli foo" reports unknown command "foo", not a missing
    // LOGFILE.
    if (positional.size() < 2)
        return usageError(QStringLiteral("missing LOGFILE"));
    // "check a b" gives unexpected argument "b".
    if (positional.size() > 2)
        return usageError(QStringLiteral("unexpected argument \"%1\"").arg(positional[2]));
    o.logFile = positional[1];

    // An option given more than once takes its last value.
    auto last = [&](const QCommandLineOption& option) {
        const QStringList values = parser.values(option);
        return values.isEmpty() ? QString() : values.last();
    };

    // Without --type the logging type stays Regular.
    if (parser.isSet(type)) {
        const std::optional<LoggingType> t = loggingTypeFromName(last(type));
        if (!t)
            return usageError(QStringLiteral("unknown logging type \"%1\"").arg(last(type)));
        o.loggingType = *t;
    }
    // These flags are taken with any command.
    o.interpolate = parser.isSet(interpolate);
    o.serials = parser.isSet(serials);
    o.force = parser.isSet(force);

    // --output with check or json is refused, and an export without it is refused, naming the word
    // typed.
    if (parser.isSet(output)) {
        if (!o.isExport())
            return usageError(u"--output is for the commands "_s + exportCommandWords());
        o.outputFile = last(output);
    } else if (o.isExport()) {
        return usageError(
            QStringLiteral("the command \"%1\" needs --output FILE").arg(positional[0]));
    }
    if (parser.isSet(cabrilloHeader)) {
        // format is null for check and json, so the option is refused for them as for any other
        // format.
        if (o.format != &exportFormat(ExportFormatId::Cabrillo))
            return usageError(QStringLiteral("--cabrillo-header is for the command cabrillo"));
        o.cabrilloHeaderFile = last(cabrilloHeader);
    }
    // Either GMA option is enough to open this check; the one not given is left empty through
    // last.
    if (parser.isSet(gmaUser) || parser.isSet(gmaPasswordFile)) {
        if (o.format != &exportFormat(ExportFormatId::GMA))
            return usageError(
                QStringLiteral("--gma-user and --gma-password-file are for the command gma"));
        o.gmaUser = last(gmaUser);
        o.gmaPasswordFile = last(gmaPasswordFile);
    }
    return r;
}
