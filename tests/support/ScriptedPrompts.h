#pragma once

#include "core/Prompts.h"

#include <QList>
#include <QString>
#include <QStringList>

// Prompts for tests: every message and question is recorded, and questions and file dialogs
// are answered from queues the test fills beforehand. An unexpected question answers No/Cancel
// and is recorded, so the test sees it.
class ScriptedPrompts : public Prompts {
public:
    QStringList
        shown; // "warning: …", "information: …", "confirm: …", "error: …", "open: …", "save: …"
    QList<bool> confirmAnswers;
    QList<Answer> cancelAnswers;
    QStringList openAnswers; // empty text = cancel
    QStringList saveAnswers;
    QList<FileDialogRequest> fileRequests;

    void warning(const QString& text) override { shown << QStringLiteral("warning: ") + text; }
    void information(const QString& text) override {
        shown << QStringLiteral("information: ") + text;
    }
    void error(const QString& text) override { shown << QStringLiteral("error: ") + text; }
    bool confirm(const QString& text) override {
        shown << QStringLiteral("confirm: ") + text;
        return confirmAnswers.isEmpty() ? false : confirmAnswers.takeFirst();
    }
    Answer confirmWithCancel(const QString& text) override {
        shown << QStringLiteral("confirm: ") + text;
        return cancelAnswers.isEmpty() ? Answer::Cancel : cancelAnswers.takeFirst();
    }
    QString openFileName(const FileDialogRequest& request) override {
        shown << QStringLiteral("open: ") + request.caption;
        fileRequests << request;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveFileName(const FileDialogRequest& request) override {
        shown << QStringLiteral("save: ") + request.caption;
        fileRequests << request;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
};
