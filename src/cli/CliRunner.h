#pragma once

#include <QStringList>

class QIODevice;

// Runs zelmora-cli on the given arguments (without the program name) and returns its exit
// status. The streams stand for standard input, output and error, so that tests can run it in
// process.
int runCli(const QStringList& arguments, QIODevice& in, QIODevice& out, QIODevice& err);

namespace cli_exit {
inline constexpr int Clean = 0;
inline constexpr int LogProblems = 1;
inline constexpr int Failure = 2;
} // namespace cli_exit
