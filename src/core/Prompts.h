#pragma once

#include <QString>

// The one way the program asks the user something or tells them something: message boxes,
// questions and file dialogs. The window uses Qt's dialogs; tests answer from a script.
struct FileDialogRequest {
    QString caption;
    QString folder;   // the folder the dialog opens in
    QString fileName; // preset file name, e.g. "*.txt"
    QString filter;   // "Text Files (*.txt)"
};

class Prompts {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompts() = default;

    virtual void warning(const QString& text) = 0;
    virtual void information(const QString& text) = 0;
    // Yes and No; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // Yes, No and Cancel.
    virtual Answer confirmWithCancel(const QString& text) = 0;
    // The chosen path, or an empty text when the user cancels. The open dialog accepts only an
    // existing file; the save dialog asks before replacing one.
    virtual QString openFileName(const FileDialogRequest& request) = 0;
    virtual QString saveFileName(const FileDialogRequest& request) = 0;
    // The platform's general error report: a failure the current command could not handle.
    virtual void error(const QString& text) = 0;
};
