/*
 * Keeps the state of the open log and emits changed() only when a setter really alters a value;
 * setFormat, defined in the header, emits nothing.
 */
#include "app/LogDocument.h"

LogDocument::LogDocument(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("logDocument"));
}

template <typename T> void LogDocument::assign(T& member, const T& value) {
    if (member == value)
        return;
    member = value;
    Q_EMIT changed();
}

void LogDocument::setFileName(const QString& fileName) {
    assign(m_fileName, fileName);
}

void LogDocument::setADIFOutOfDate(bool value) {
    assign(m_adifOutOfDate, value);
}

void LogDocument::setAutoSave(bool value) {
    assign(m_autoSave, value);
}

// An empty path removes the entry instead of storing it. Clearing a format that has no file
// returns early without a signal, because value() already yields an empty string.
void LogDocument::setExportFile(ExportFormatId format, const QString& path) {
    if (m_exportFiles.value(format) == path)
        return;
    if (path.isEmpty())
        m_exportFiles.remove(format);
    else
        m_exportFiles.insert(format, path);
    Q_EMIT changed();
}

void LogDocument::forgetExportFiles() {
    if (m_exportFiles.isEmpty())
        return;
    m_exportFiles.clear();
    Q_EMIT changed();
}
