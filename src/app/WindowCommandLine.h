#pragma once

#include <QString>
#include <QStringList>

// The window's command line: `zelmora [--help] [--version] [LOGFILE...]`. A desktop entry passes
// the files it was given to open; the window opens the first.
struct WindowCommandLine {
    enum class Action { Run, Help, Version, UsageError };

    Action action = Action::Run;
    // The log to open at start, as an absolute path; empty for the usual start.
    QString logFile;
    // What was wrong with the command line (UsageError).
    QString error;
};

// `arguments` as QCoreApplication::arguments() gives them, the program first; relative file names
// are taken from the current folder. Help and version win over a wrong option, so that they can
// be answered before Qt has taken its own options (-platform, -style, ...) out of the list.
WindowCommandLine parseWindowCommandLine(const QStringList& arguments);

// The text of `zelmora --help`.
QString windowCommandLineHelp();

// The text of `zelmora --version`: "zelmora <version>".
QString windowVersionLine();
