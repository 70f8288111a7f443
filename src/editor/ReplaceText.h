#pragma once

#include "editor/SearchText.h"

// "Replace text": the search dialog with a second history drop-down for the replacement, which
// closing with OK puts on top of its history just as the search text.
class TextReplaceDialog : public TextSearchDialog {
    Q_OBJECT
public:
    explicit TextReplaceDialog(QWidget* parent = nullptr);

    QString ReplaceText() const;
    void SetReplaceText(const QString& value);
    QString ReplaceTextHistory() const;
    void SetReplaceTextHistory(const QString& value);

    void done(int result) override;

private:
    QComboBox* m_replaceText;
};
