/*
 * Turns the window program's arguments into an action and the log to open, and gives the texts of
 * its help and version. The arguments are scanned once: help or version returns at once and so
 * wins over any wrong option before or after it, a wrong option is only noted and the scan goes
 * on, and of the files gathered only the first is kept, made absolute.
 */
#include "app/WindowCommandLine.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

WindowCommandLine parseWindowCommandLine(const QStringList& arguments) {
    WindowCommandLine result;
    QStringList files;
    bool onlyFiles = false; // after "--"
    // Starts at 1 to pass over the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A bare "-" counts as a file, and after "--" everything does, so "zelmora -- -h" opens a
        // log named "-h".
        if (onlyFiles || argument == "-"_L1 || !argument.startsWith(u'-')) {
            files.append(argument);
        } else if (argument == "--"_L1) {
            onlyFiles = true;
        } else if (argument == "-h"_L1 || argument == "--help"_L1) {
            return {WindowCommandLine::Action::Help, {}, {}};
        } else if (argument == "-v"_L1 || argument == "--version"_L1) {
            return {WindowCommandLine::Action::Version, {}, {}};
        } else if (result.error.isEmpty()) {
            result.error = u"unknown option \"%1\""_s.arg(argument);
        }
    }
    if (!result.error.isEmpty()) {
        result.action = WindowCommandLine::Action::UsageError;
        return result;
    }
    // A relative name is taken from the current folder: "log.txt" in /home/a becomes
    // /home/a/log.txt.
    if (!files.isEmpty())
        result.logFile = QFileInfo(files.first()).absoluteFilePath();
    return result;
}

QString windowCommandLineHelp() {
    return QStringLiteral(
        "Usage: zelmora [OPTIONS] [LOGFILE]\n"
        "\n"
        "Opens the Zelmora window, the logging program for radio amateurs who write\n"
        "their log as text. With LOGFILE the window opens that log text file; without\n"
        "it, the last log. Of several files, the first is opened.\n"
        "\n"
        "Options:\n"
        "  -h, --help     show this help\n"
        "  -v, --version  show the version\n"
        "\n"
        "zelmora-cli checks and exports logs without a window (zelmora-cli --help).\n");
}

QString windowVersionLine() {
    // ZELMORA_VERSION must expand to a string literal, as QStringLiteral needs one.
    return u"zelmora "_s + QStringLiteral(ZELMORA_VERSION);
}
