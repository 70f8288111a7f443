/*
 * Extends the search dialog with a replacement row whose getters and setters pass straight through
 * to that drop-down. When the dialog is accepted, the replacement text is remembered first, and
 * then the base dialog remembers the search text and closes.
 */
#include "editor/ReplaceText.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

TextReplaceDialog::TextReplaceDialog(QWidget* parent)
    : TextSearchDialog(u"Replace text"_s, parent),
      m_replaceText(addTextRow(u"&Replace with:"_s, u"ReplaceText"_s)) {
    setObjectName(u"ReplaceDialog"_s);
    // Puts the replacement field directly after the search field in tab order.
    setTabOrder(searchCombo(), m_replaceText);
}

QString TextReplaceDialog::replaceText() const {
    return m_replaceText->currentText();
}
void TextReplaceDialog::setReplaceText(const QString& value) {
    m_replaceText->setEditText(value);
}
QString TextReplaceDialog::replaceTextHistory() const {
    return comboHistory(m_replaceText);
}
void TextReplaceDialog::setReplaceTextHistory(const QString& value) {
    setComboHistory(m_replaceText, value);
}

void TextReplaceDialog::done(int result) {
    // Only OK records the text; Cancel leaves the history as it was.
    if (result == QDialog::Accepted)
        rememberEntry(m_replaceText);
    TextSearchDialog::done(result);
}
