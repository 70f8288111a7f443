// Prints where the program finds the files that come with it, one per line: the sample log
// folder and the user guide. The installed-tree test copies it into an installed bin folder.

#include "app/ShippedFiles.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::printf("%s\n%s\n", qUtf8Printable(shippedfiles::sampleLogFolder()),
                qUtf8Printable(shippedfiles::userGuide()));
    return 0;
}
