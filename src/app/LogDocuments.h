#pragma once

#include "core/LogTextFile.h"

#include <QString>

class MainWindow;

// The log the window works on as a document: new, open, save, save as, the questions before a
// log is replaced, auto-save and the sample logs. Works on the main window's document fields.
class LogDocuments {
public:
    explicit LogDocuments(MainWindow& window);

    // May the current log be replaced or the program end?
    bool CanCloseLog();
    void NewActionExecute();
    void OpenActionExecute();
    // True when the log was written.
    bool SaveActionExecute();
    bool SaveAsActionExecute();
    void LoadLogFile(const QString& path);
    void SampleTextActionExecute(int tag);
    // A recent-files entry was chosen.
    void MRUClick(const QString& fileName);
    void AutoSaveTimerTimer();

    // The folder of the sample logs: "Sample Logs" beside the program, else the installed data.
    static QString sampleFolder();

private:
    bool saveTo(const QString& path);
    // Where the open and save dialogs start: the folder of the last log while it exists, else
    // the current log's, else the user's documents folder (the home folder where there is none).
    QString logFolder() const;
    // A log from elsewhere has none of the export files of the one before.
    void forgetExportFiles();

    MainWindow& m_window;
    logtext::Format m_format; // of the file last read into the editor
};
