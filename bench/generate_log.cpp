// Writes a generated log of N QSOs to a file, for trying the command-line program and the
// window on big logs:  zelmora-generate-log <qso count> <file> [seed]

#include "LogGenerator.h"
#include "core/FileError.h"
#include "core/LogTextFile.h"

#include <QString>
#include <cstdio>

namespace {

int usage() {
    std::fprintf(stderr, "usage: zelmora-generate-log <qso count> <file> [seed]\n"
                         "Writes a realistic log of that many QSOs (UTF-8, CR LF).\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3 || argc > 4)
        return usage();
    bool ok = false;
    const int qsoCount = QString::fromLocal8Bit(argv[1]).toInt(&ok);
    if (!ok || qsoCount < 0)
        return usage();
    std::uint64_t seed = bench::kDefaultSeed;
    if (argc == 4) {
        seed = QString::fromLocal8Bit(argv[3]).toULongLong(&ok);
        if (!ok)
            return usage();
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QStringList lines = bench::generateLog(qsoCount, seed);
    try {
        logtext::write(path, lines,
                       logtext::Format{logtext::Encoding::Utf8, logtext::LineBreak::CRLF});
    } catch (const FileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%d QSOs in %lld lines written to %s\n", qsoCount,
                static_cast<long long>(lines.size()), argv[2]);
    return 0;
}
