#pragma once

struct AppSettings;
class LogDocument;
class LogEditor;
class LogInterpreter;
class Prompts;

// What every part of the window that works on the log is given: the log document, the editor,
// the interpreter, the prompts and the settings, and the two things it may ask of the window.
// The narrower contexts of the documents and the export commands build on it.
class WindowContext {
public:
    virtual ~WindowContext() = default;

    virtual LogDocument& document() = 0;
    virtual LogEditor& editor() = 0;
    virtual LogInterpreter& interpreter() = 0;
    virtual Prompts& prompts() = 0;
    virtual AppSettings& settings() = 0;

    // Run the interpreter over the editor's text as the "Update" command does, so that what
    // follows (the grid, a file written next) matches the editor.
    virtual void updateLog() = 0;
    // Recompute the enabled state of every command (and the title).
    virtual void checkActions() = 0;
};
