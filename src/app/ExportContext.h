#pragma once

struct AppSettings;
class LogDocument;
class LogEditor;
class LogInterpreter;
class Prompts;
class QWidget;

// What the export and upload commands need from the window around them. The main window
// implements it.
class ExportContext {
public:
    virtual ~ExportContext() = default;

    virtual LogDocument& document() = 0;
    virtual LogEditor& editor() = 0;
    virtual LogInterpreter& interpreter() = 0;
    virtual Prompts& prompts() = 0;
    virtual AppSettings& settings() = 0;

    // Run the interpreter over the editor's text as the "Update" command does, so that a file
    // written next matches the editor.
    virtual void updateLog() = 0;
    // Recompute the enabled state of every command (and the title).
    virtual void checkActions() = 0;
    // The window the dialogs stand on.
    virtual QWidget* dialogParent() = 0;
};
