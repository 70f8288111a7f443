#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Writes a whole file or nothing: the bytes go to a file without a name in the target's folder
// (where the system offers one), which takes a name of its own only once everything is written
// and then replaces the target in one step. On failure the existing file is left as it was and
// FileError is thrown with the system's reason. A program killed while it saves leaves the old
// file or the new one, never a mix; where it is killed in the instant between naming and
// replacing, the named intermediate (".<name>.zelmora-save-<process id>") is removed by the
// next save of that file once its process has gone. A link is followed: the file it points to
// is replaced. An existing file keeps its permissions.
void saveFileAtomically(const QString& path, const QByteArray& bytes);
// The same, the file getting `permissions` (e.g. readable by its owner only) from the start.
void saveFileAtomically(const QString& path, const QByteArray& bytes,
                        QFileDevice::Permissions permissions);

// Reads a whole file; throws FileError with the system's reason when it cannot.
QByteArray readWholeFile(const QString& path);
