#pragma once

#include <QFileInfo>
#include <QString>

// The folders the file dialogs of the window open in.

// The folder a file lies in.
inline QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// `remembered` when it names a folder that exists, else `fallback`: a folder that is not there
// would be taken by the file dialog as a file name.
inline QString existingFolderOr(const QString& remembered, const QString& fallback) {
    return !remembered.isEmpty() && QFileInfo(remembered).isDir() ? remembered : fallback;
}
