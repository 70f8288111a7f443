/*
 * Encodes export lines into one byte buffer, each line followed by CR LF, and hands that whole
 * buffer to a single atomic file save.
 */
#include "export/ExportText.h"

#include "core/Cp1252.h"
#include "core/SaveFile.h"

QByteArray encodeExportLines(const QStringList& lines) {
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    QByteArray out;
    out.reserve(size);
    for (const QString& line : lines) {
        cp1252::appendEncoded(line, out);
        out.append("\r\n", 2);
    }
    return out;
}

void saveExportLines(const QString& path, const QStringList& lines) {
    saveFileAtomically(path, encodeExportLines(lines));
}
