#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file or nothing: the bytes go to a temporary file beside the target, which
// replaces the target only when everything was written. On failure the existing file is left
// as it was and FileError is thrown with the system's reason.
void saveFileAtomically(const QString& path, const QByteArray& bytes);

// Reads a whole file; throws FileError with the system's reason when it cannot.
QByteArray readWholeFile(const QString& path);
