#pragma once

#include "editor/SearchText.h"

// "Replace text": the search dialog with a second history drop-down for the replacement, which
// closing with OK puts on top of its history just as the search text.
class TextReplaceDialog : public TextSearchDialog {
    Q_OBJECT
public:
    explicit TextReplaceDialog(QWidget* parent = nullptr);

    QString replaceText() const;
    void setReplaceText(const QString& value);
    QString replaceTextHistory() const;
    void setReplaceTextHistory(const QString& value);

    void done(int result) override;

private:
    QComboBox* m_replaceText;
};
