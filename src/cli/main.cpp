/*
 * Opens the standard streams as QFile devices, passes them and the arguments to runCli, and
 * returns its status as the exit code.
 */
#include "cli/CliRunner.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    // arguments() includes the program path at index 0.
    arguments.removeFirst(); // the program itself

    QFile in, out, err;
    in.open(stdin, QIODevice::ReadOnly);
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);
    const int status = runCli(arguments, in, out, err);
    // Flushing here pushes buffered output to the streams before the process exits.
    out.flush();
    err.flush();
    return status;
}
