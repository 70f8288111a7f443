#include "ReplaceText.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

TTextReplaceDialog::TTextReplaceDialog(QWidget* parent)
    : TTextSearchDialog(u"Replace text"_s, parent),
      m_replaceText(addTextRow(u"&Replace with:"_s, u"ReplaceText"_s)) {
    setObjectName(u"ReplaceDialog"_s);
    setTabOrder(searchCombo(), m_replaceText);
}

QString TTextReplaceDialog::ReplaceText() const {
    return m_replaceText->currentText();
}
void TTextReplaceDialog::SetReplaceText(const QString& value) {
    m_replaceText->setEditText(value);
}
QString TTextReplaceDialog::ReplaceTextHistory() const {
    return comboHistory(m_replaceText);
}
void TTextReplaceDialog::SetReplaceTextHistory(const QString& value) {
    setComboHistory(m_replaceText, value);
}

void TTextReplaceDialog::done(int result) {
    if (result == QDialog::Accepted)
        rememberEntry(m_replaceText);
    TTextSearchDialog::done(result);
}
