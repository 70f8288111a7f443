#pragma once

#include <QDate>
#include <QString>

// What the log editor needs from the window around it. The main window implements it; tests
// give a small fake.
class LogEditorHost {
public:
    virtual ~LogEditorHost() = default;

    // "Show Log Panel" is checked.
    virtual bool logPanelShown() const = 0;
    // Recompute the enabled state of every command (and the title).
    virtual void checkActions() = 0;
    // Interpret the whole text again, its header lines included, so that the grid and the
    // status bar follow the text (the immediate update after Enter and the navigation keys).
    virtual void reinterpretLog() = 0;
    // The fourth status-bar panel.
    virtual void setLogStatus(const QString& text) = 0;
    // Select the grid row of the QSO on this editor line (1-based).
    virtual void selectQSOForLine(int line) = 0;
    virtual void selectLastGridRow() = 0;
    // The log document changed (its LogFileModified becomes true).
    virtual void markLogModified() = 0;
    // The date picked in the toolbar, for "Insert Date".
    virtual QDate pickedDate() const = 0;
};
