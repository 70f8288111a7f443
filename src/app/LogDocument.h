#pragma once

#include "core/LogTextFile.h"
#include "export/ExportFormats.h"

#include <QMap>
#include <QObject>
#include <QString>

// The log the window works on: its file, how the file's text is encoded, whether the log has
// changed since its ADIF file was written, auto-save, and the export file of each format (asked
// for once, then reused until another log is loaded). Emits changed() after any of them changed.
class LogDocument : public QObject {
    Q_OBJECT

public:
    explicit LogDocument(QObject* parent = nullptr);

    // The log file; empty for a new log or a sample.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& fileName);

    // The encoding and line breaks of the file last read into the editor.
    logtext::Format format() const { return m_format; }
    void setFormat(const logtext::Format& format) { m_format = format; }

    // The log changed since its ADIF file was written (or it was loaded): closing offers to write
    // the ADIF file again.
    bool isADIFOutOfDate() const { return m_adifOutOfDate; }
    void setADIFOutOfDate(bool value);

    bool autoSave() const { return m_autoSave; }
    void setAutoSave(bool value);

    // The log's file of an export format; empty until it has been named.
    QString exportFile(ExportFormatId format) const { return m_exportFiles.value(format); }
    void setExportFile(ExportFormatId format, const QString& path);
    // The ADIF file, which the uploads send and the close question offers to write again.
    QString adifFile() const { return exportFile(ExportFormatId::ADIF); }
    // A log from elsewhere has none of the export files of the one before.
    void forgetExportFiles();

Q_SIGNALS:
    void changed();

private:
    template <typename T> void assign(T& member, const T& value);

    QString m_fileName;
    logtext::Format m_format;
    bool m_adifOutOfDate = false;
    bool m_autoSave = false;
    QMap<ExportFormatId, QString> m_exportFiles;
};
