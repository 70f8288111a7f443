#include "app/ShippedFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// `installed` is the path below share/zelmora, `inSources` the same file in the source tree.
QString locate(const QString& installed, const QString& inSources,
               QStandardPaths::LocateOptions kind) {
    const QDir program(QCoreApplication::applicationDirPath());
    const QString besideProgram =
        QDir::cleanPath(program.filePath(QStringLiteral("../share/zelmora/") + installed));
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    const QString sources = QStringLiteral(ZELMORA_SOURCE_DIR "/") + inSources;
    if (QFileInfo::exists(sources))
        return sources;
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("zelmora/") + installed, kind);
}

} // namespace

namespace shippedfiles {

QString sampleLogFolder() {
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/Sample Logs");
    if (QFileInfo(beside).isDir())
        return beside;
    return locate(QStringLiteral("samples"), QStringLiteral("data"),
                  QStandardPaths::LocateDirectory);
}

QString userGuide() {
    return locate(QStringLiteral("guide/guide.md"), QStringLiteral("docs/guide.md"),
                  QStandardPaths::LocateFile);
}

} // namespace shippedfiles
