#pragma once

#include "core/Prompts.h"

class QWidget;

// Prompts shown with Qt's standard message boxes and file dialogs, centred on the window.
class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    void warning(const QString& text) override;
    void information(const QString& text) override;
    bool confirm(const QString& text) override;
    Answer confirmWithCancel(const QString& text) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    void error(const QString& text) override;

private:
    QWidget* m_parent;
};
