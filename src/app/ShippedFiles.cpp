/*
 * Locates the files and folders shipped with the program. places builds the search order: below
 * share/zelmora next to the executable's prefix, then the source tree, then each standard data
 * folder. firstExisting returns the first candidate of the wanted kind, or an empty string when
 * none exists. Sample logs in a folder right beside the executable come before all of these.
 */
#include "app/ShippedFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The places a shipped file may be, in the order they are searched: `installed` is its path
// below share/zelmora, `inSources` the same file in the source tree.
QStringList places(const QString& installed, const QString& inSources) {
    const QString belowShare = QStringLiteral("zelmora/") + installed;
    // The install prefix is searched first, so an installed copy is found before the source
    // tree's.
    QStringList found{QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                      QStringLiteral("/../share/") + belowShare),
                      QStringLiteral(ZELMORA_SOURCE_DIR "/") + inSources};
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        found << QDir(folder).filePath(belowShare);
    return found;
}

enum class Kind { File, Folder };

QString firstExisting(const QStringList& candidates, Kind kind) {
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        // A candidate of the wrong kind is skipped, e.g. a file named samples where a folder is
        // wanted.
        if (kind == Kind::Folder ? info.isDir() : info.isFile())
            return candidate;
    }
    return {};
}

} // namespace

namespace shippedfiles {

QString sampleLogFolder() {
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/Sample Logs");
    if (QFileInfo(beside).isDir())
        return beside;
    return firstExisting(places(QStringLiteral("samples"), QStringLiteral("data")), Kind::Folder);
}

// Every candidate, existing or not, in search order; userGuide picks from this same list.
QStringList userGuidePlaces() {
    return places(QStringLiteral("guide/guide.md"), QStringLiteral("docs/guide.md"));
}

QString userGuide() {
    return firstExisting(userGuidePlaces(), Kind::File);
}

} // namespace shippedfiles
