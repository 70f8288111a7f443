/*
 * Builds the search dialog: a grid of labelled, editable history drop-downs (the search row first,
 * with further rows added through addTextRow), an options group, a direction group, and OK and
 * Cancel. Histories come in and go out as text with one entry per line, capped at HistoryLimit
 * entries. Accepting the dialog moves the typed text to the top of its drop-down. Each search
 * option's getter and setter maps onto a single widget.
 */
#include "editor/SearchText.h"

#include "widgets/CentreOnParent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Splits on '\n' and strips a trailing '\r', so both LF and CRLF text is read. Empty lines are
// dropped, and reading stops after HistoryLimit entries: "a\r\n\r\nb" gives ["a", "b"].
QStringList historyEntries(const QString& history) {
    QStringList entries;
    for (const QString& entry : history.split(u'\n')) {
        if (entries.size() == HistoryLimit)
            break;
        QString text = entry;
        if (text.endsWith(u'\r'))
            text.chop(1);
        if (!text.isEmpty())
            entries << text;
    }
    return entries;
}

QString historyText(const QStringList& entries) {
    // Writes at most HistoryLimit entries with CRLF, which historyEntries reads back unchanged.
    return entries.mid(0, HistoryLimit).join(u"\r\n"_s);
}

TextSearchDialog::TextSearchDialog(QWidget* parent) : TextSearchDialog(u"Search Text"_s, parent) {}

TextSearchDialog::TextSearchDialog(const QString& caption, QWidget* parent)
    : QDialog(parent), m_fields(new QGridLayout) {
    setWindowTitle(caption);
    setObjectName(u"SearchDialog"_s);
    // The drop-down column takes any extra width.
    m_fields->setColumnStretch(1, 1);
    m_searchText = addTextRow(u"&Search for:"_s, u"SearchText"_s);

    auto* options = new QGroupBox(u"Options"_s, this);
    m_caseSensitive = new QCheckBox(u"C&ase sensitivity"_s, options);
    m_wholeWords = new QCheckBox(u"&Whole words only"_s, options);
    m_fromCaret = new QCheckBox(u"Search from &caret"_s, options);
    // "&Search for:" has S.
    m_selectedOnly = new QCheckBox(u"Selected text &only"_s, options);
    m_caseSensitive->setObjectName(u"CaseSensitive"_s);
    m_wholeWords->setObjectName(u"WholeWords"_s);
    m_fromCaret->setObjectName(u"FromCaret"_s);
    m_selectedOnly->setObjectName(u"SelectedOnly"_s);
    auto* optionsLayout = new QVBoxLayout(options);
    for (QCheckBox* box : {m_caseSensitive, m_wholeWords, m_fromCaret, m_selectedOnly})
        optionsLayout->addWidget(box);

    auto* direction = new QGroupBox(u"Direction"_s, this);
    m_forward = new QRadioButton(u"&Forward"_s, direction);
    m_backward = new QRadioButton(u"&Backward"_s, direction);
    m_forward->setObjectName(u"Forward"_s);
    m_backward->setObjectName(u"Backward"_s);
    // Forward is the default direction.
    m_forward->setChecked(true);
    auto* directionLayout = new QVBoxLayout(direction);
    directionLayout->addWidget(m_forward);
    directionLayout->addWidget(m_backward);
    directionLayout->addStretch();

    auto* groups = new QHBoxLayout;
    // Options and direction share the row's width in a 3:2 ratio.
    groups->addWidget(options, 3);
    groups->addWidget(direction, 2);

    auto* ok = new QPushButton(u"OK"_s, this);
    auto* cancel = new QPushButton(u"Cancel"_s, this);
    ok->setObjectName(u"OK"_s);
    cancel->setObjectName(u"Cancel"_s);
    // Makes Enter in a field accept the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_fields);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    // The dialog takes the size of its layout and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QComboBox* TextSearchDialog::addTextRow(const QString& label, const QString& objectName) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(objectName);
    combo->setEditable(true);
    // Typing never adds items itself; the history changes only through rememberEntry and
    // setComboHistory.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The text searched for is exactly what was typed: no completion from the history.
    combo->setCompleter(nullptr);
    combo->setMinimumWidth(240);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(combo);
    // Each row adds exactly two items to the grid, so the search row is row 0 and a second row,
    // such as the replacement, is row 1.
    const int row = m_fields->count() / 2; // a label and a drop-down per row
    m_fields->addWidget(caption, row, 0);
    m_fields->addWidget(combo, row, 1);
    m_textRows << combo;
    return combo;
}

void TextSearchDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // With the old text selected, typing replaces it.
    for (QComboBox* combo : m_textRows)
        combo->lineEdit()->selectAll();
    m_searchText->setFocus();
}

void TextSearchDialog::rememberEntry(QComboBox* combo) {
    const QString text = combo->currentText();
    // Empty text is never remembered.
    if (text.isEmpty())
        return;
    // Works backwards so that removing an item does not shift the indices still to be checked.
    // With a history of ["Foo", "bar"] and "FOO" typed, the result is ["FOO", "bar"].
    for (int i = combo->count() - 1; i >= 0; --i)
        if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            combo->removeItem(i);
    combo->insertItem(0, text);
    combo->setCurrentIndex(0);
}

QString TextSearchDialog::comboHistory(const QComboBox* combo) {
    QStringList entries;
    // Only the first HistoryLimit items are saved.
    for (int i = 0; i < combo->count() && i < HistoryLimit; ++i)
        entries << combo->itemText(i);
    return historyText(entries);
}

void TextSearchDialog::setComboHistory(QComboBox* combo, const QString& history) {
    // clear() also wipes the edit text, so it is saved here and restored afterwards.
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(historyEntries(history));
    combo->setEditText(text);
}

void TextSearchDialog::done(int result) {
    // The entry is recorded before the dialog closes, so code that reads the history once exec
    // returns sees it.
    if (result == QDialog::Accepted)
        rememberEntry(m_searchText);
    QDialog::done(result);
}

void TextSearchDialog::centreOnParent() {
    // Updates the size first so the centring uses the current size.
    adjustSize();
    ::centreOnParent(*this);
}

QString TextSearchDialog::searchText() const {
    return m_searchText->currentText();
}
void TextSearchDialog::setSearchText(const QString& value) {
    m_searchText->setEditText(value);
}
QString TextSearchDialog::searchTextHistory() const {
    return comboHistory(m_searchText);
}
void TextSearchDialog::setSearchTextHistory(const QString& value) {
    setComboHistory(m_searchText, value);
}
bool TextSearchDialog::searchBackwards() const {
    return m_backward->isChecked();
}
void TextSearchDialog::setSearchBackwards(bool value) {
    (value ? m_backward : m_forward)->setChecked(true);
}
bool TextSearchDialog::searchCaseSensitive() const {
    return m_caseSensitive->isChecked();
}
void TextSearchDialog::setSearchCaseSensitive(bool value) {
    m_caseSensitive->setChecked(value);
}
bool TextSearchDialog::searchFromCursor() const {
    return m_fromCaret->isChecked();
}
void TextSearchDialog::setSearchFromCursor(bool value) {
    m_fromCaret->setChecked(value);
}
bool TextSearchDialog::searchInSelectionOnly() const {
    return m_selectedOnly->isChecked();
}
void TextSearchDialog::setSearchInSelectionOnly(bool value) {
    m_selectedOnly->setChecked(value);
}
bool TextSearchDialog::searchWholeWords() const {
    return m_wholeWords->isChecked();
}
void TextSearchDialog::setSearchWholeWords(bool value) {
    m_wholeWords->setChecked(value);
}
