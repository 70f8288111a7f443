/*
 * Shows a modal dialog for picking one text from a list laid out in fixed columns, top to bottom.
 * setEntries fills the list and sizes the dialog to fit it. choose marks the entry matching the
 * current value, centres the dialog on its parent, runs it, and returns the picked text, or an
 * empty text on cancel. An event filter on the list turns Enter into acceptance and makes the
 * first arrow key select an entry. BandsForm is this dialog set up borderless with two columns.
 */
#include "editor/BandsForm.h"

#include "widgets/CentreOnParent.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

PickListForm::PickListForm(const QString& caption, int columns, bool borderless, QWidget* parent)
    : QDialog(parent), m_columns(std::max(columns, 1)), m_list(new QListWidget(this)) {
    setWindowTitle(caption);
    Qt::WindowFlags flags = Qt::Dialog;
    if (borderless)
        flags |= Qt::FramelessWindowHint;
    setWindowFlags(flags);

    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The filter sees key presses before the list handles them, which eventFilter needs to catch
    // Enter.
    m_list->installEventFilter(this);
    // A double-click accepts the dialog, and pickedEntry then reads the selection.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
}

void PickListForm::setEntries(const QStringList& entries) {
    // An unchanged list is not rebuilt, so the selection and size are kept.
    if (entries == this->entries())
        return;
    m_list->clear();
    m_list->addItems(entries);
    fitToColumns();
}

QStringList PickListForm::entries() const {
    QStringList result;
    result.reserve(m_list->count());
    for (int i = 0; i < m_list->count(); ++i)
        result << m_list->item(i)->text();
    return result;
}

QString PickListForm::pickedEntry() const {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// Sizes the list so that the entries fill exactly m_columns columns, top to bottom, without
// scroll bars.
void PickListForm::fitToColumns() {
    const QFontMetrics fm(m_list->font());
    // The width starts at the width of "M", so an empty list still gets a cell of some width.
    int textWidth = fm.horizontalAdvance(u"M"_s);
    for (int i = 0; i < m_list->count(); ++i)
        textWidth = std::max(textWidth, fm.horizontalAdvance(m_list->item(i)->text()));
    const QSize cell(textWidth + 2 * fm.averageCharWidth() + 8, fm.height() + 4);
    m_list->setGridSize(cell);
    // Rows round up: 7 entries in 2 columns need 4 rows.
    const int rows = std::max(1, int((m_list->count() + m_columns - 1) / m_columns));
    const int frame = 2 * m_list->frameWidth();
    // The view starts a new column when an entry would reach its last pixel row: one spare.
    m_list->setFixedSize(m_columns * cell.width() + frame, rows * cell.height() + frame + 1);
    adjustSize();
    // Fixing the size keeps the dialog from being resized out of its column layout.
    setFixedSize(size());
}

QString PickListForm::choose(const QString& current) {
    // When no entry matches, ignoring case, the first row is made current.
    int row = 0;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->text().compare(current, Qt::CaseInsensitive) == 0) {
            row = i;
            break;
        }
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(row);
    centreOnParent(*this);
    m_list->setFocus();
    // A rejected dialog or an empty selection both give an empty text.
    return exec() == QDialog::Accepted ? pickedEntry() : QString();
}

bool PickListForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            accept();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            // The first arrow key selects the entry under the focus frame instead of skipping it.
            if (m_list->selectedItems().isEmpty() && m_list->count() > 0) {
                // The current row is -1 when none is set; 0 is used then.
                m_list->setCurrentRow(std::max(m_list->currentRow(), 0));
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

BandsForm::BandsForm(QWidget* parent) : PickListForm(u"Insert Band"_s, 2, true, parent) {
    list()->setToolTip(u"Double-click or hit Enter to select a band"_s);
}
