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

void LogDocument::setADIFFile(const QString& path) {
    assign(m_adifFile, path);
}

void LogDocument::setCabrilloFile(const QString& path) {
    assign(m_cabrilloFile, path);
}

void LogDocument::setSOTAFile(const QString& path) {
    assign(m_sotaFile, path);
}

void LogDocument::forgetExportFiles() {
    const bool had = !m_adifFile.isEmpty() || !m_cabrilloFile.isEmpty() || !m_sotaFile.isEmpty();
    m_adifFile.clear();
    m_cabrilloFile.clear();
    m_sotaFile.clear();
    if (had)
        Q_EMIT changed();
}
