#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Export files are Windows-1252 text (look-alikes for characters the code page lacks), with
// CR LF after every line including the last and no byte-order mark.
QByteArray encodeExportLines(const QStringList& lines);

// Writes the lines all-or-nothing; throws FileError with the system's reason.
void saveExportLines(const QString& path, const QStringList& lines);
