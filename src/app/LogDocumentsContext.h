#pragma once

#include "app/WindowContext.h"
#include "core/LoggingType.h"

#include <QString>

// What the log documents need from the window around them. The main window implements it.
class LogDocumentsContext : public WindowContext {
public:
    // Read the header lines of the editor's text into the interpreter's station values.
    virtual void readHeader() = 0;
    // The window shows an empty log: no grid rows, no call, the date picker at its last day, and
    // `status` in the log's status panel.
    virtual void showEmptyLog(const QString& status) = 0;
    // The grid forgets the QSOs of the log before.
    virtual void clearGrid() = 0;
    // The status bar forgets the station call of the log before.
    virtual void clearStationCall() = 0;
    // The title names `subject`; the program's name alone when it is empty.
    virtual void showTitle(const QString& subject) = 0;
    // The switches a sample log is written for; a negative `serials` leaves that switch alone.
    virtual void applySampleSwitches(LoggingType type, bool interpolate, int serials) = 0;
    // The caption of the sample command (1-based).
    virtual QString sampleCaption(int number) const = 0;
    // Write the log's ADIF file as the "Save ADIF" command does.
    virtual void saveADIF() = 0;
    virtual void addRecentFile(const QString& path) = 0;
    virtual void removeRecentFile(const QString& path) = 0;
    // The editor's modification marks start again (a log loaded) or become saved ones.
    virtual void clearModificationMarks() = 0;
    virtual void markModificationsSaved() = 0;
};
