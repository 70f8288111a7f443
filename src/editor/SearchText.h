#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QRadioButton;

// A history as the dialogs exchange it: one text, entries newest first, separated by CR LF.
// Reading one yields at most its first HistoryLimit entries; empty entries are dropped.
inline constexpr int HistoryLimit = 10;
QStringList historyEntries(const QString& history);
QString historyText(const QStringList& entries);

// "Search Text": the text to look for with its history, the matching options and the
// direction. It opens with the remembered texts selected, so that typing replaces them. Closing
// with OK puts the entered text on top of the history (an entry that differs only in letter case
// gives way to it).
class TextSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit TextSearchDialog(QWidget* parent = nullptr);

    QString searchText() const;
    void setSearchText(const QString& value);
    QString searchTextHistory() const;
    void setSearchTextHistory(const QString& value);
    bool searchBackwards() const;
    void setSearchBackwards(bool value);
    bool searchCaseSensitive() const;
    void setSearchCaseSensitive(bool value);
    bool searchFromCursor() const;
    void setSearchFromCursor(bool value);
    bool searchInSelectionOnly() const;
    void setSearchInSelectionOnly(bool value);
    bool searchWholeWords() const;
    void setSearchWholeWords(bool value);

    // Places the dialog over the middle of its parent's window.
    void centreOnParent();

    void done(int result) override;

protected:
    TextSearchDialog(const QString& caption, QWidget* parent);

    // Opens with the search text selected in its field, so that typing replaces it.
    void showEvent(QShowEvent* event) override;

    // Adds a labelled history drop-down as the next row of the text fields.
    QComboBox* addTextRow(const QString& label, const QString& objectName);
    // Puts the combo's text on top of its item list.
    static void rememberEntry(QComboBox* combo);
    static QString comboHistory(const QComboBox* combo);
    static void setComboHistory(QComboBox* combo, const QString& history);
    QComboBox* searchCombo() const { return m_searchText; }

private:
    QGridLayout* m_fields;
    QList<QComboBox*> m_textRows;
    QComboBox* m_searchText;
    QCheckBox* m_caseSensitive;
    QCheckBox* m_wholeWords;
    QCheckBox* m_fromCaret;
    QCheckBox* m_selectedOnly;
    QRadioButton* m_forward;
    QRadioButton* m_backward;
};
