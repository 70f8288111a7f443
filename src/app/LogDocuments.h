#pragma once

#include "core/LogTextFile.h"

#include <QObject>
#include <QString>

class LogDocumentsContext;

// The log the window works on as a document: new, open, save, save as, the questions before a
// log is replaced, auto-save and the sample logs. Works on the context's document and editor.
class LogDocuments : public QObject {
    Q_OBJECT

public:
    explicit LogDocuments(LogDocumentsContext& context, QObject* parent = nullptr);

    // May the current log be replaced or the program end?
    bool canCloseLog();
    void newLog();
    void open();
    // True when the log was written.
    bool save();
    bool saveAs();
    // Opens the log in that file as Open does once the file is chosen; true when it was read.
    bool openFile(const QString& path);
    // Puts the log in that file into the editor and makes it the document's file; a file that
    // cannot be read is reported and changes nothing. True when it was read.
    bool loadLogFile(const QString& path);
    // Loads the sample log of that number (1-based).
    void openSample(int number);
    // A recent-files entry was chosen.
    void openRecentFile(const QString& fileName);
    void onAutoSaveTimeout();
    // Puts text kept from an earlier run into the editor as an unsaved change of its log
    // (`fileName` empty: a log never saved), to be written as `format` says.
    void restoreText(const QStringList& lines, const QString& fileName,
                     const logtext::Format& format);

private:
    bool saveTo(const QString& path);
    // Where the open and save dialogs start: the folder of the last log while it exists, else
    // the current log's, else the user's documents folder (the home folder where there is none).
    QString logFolder() const;

    LogDocumentsContext& m_context;
};
