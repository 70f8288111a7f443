#include "ExportText.h"

#include "Cp1252.h"
#include "SaveFile.h"

QByteArray encodeExportLines(const QStringList& lines) {
    if (lines.isEmpty())
        return QByteArray();
    QString text = lines.join(QStringLiteral("\r\n"));
    text += QStringLiteral("\r\n");
    return cp1252::encode(text);
}

void saveExportLines(const QString& path, const QStringList& lines) {
    saveFileAtomically(path, encodeExportLines(lines));
}
