/*
 * Shows the interpreter's QSO list as a read-only table with single-row selection, a flat header,
 * vertical cell lines and columns fitted to their text. rebuild passes the QSO list and the
 * station values to QSOGridModel, shows the optional columns the log uses, puts the sort mark back
 * on the number column, fits the columns from number to call, and selects the row for the caret
 * line, all with painting suspended. Sorting, the error filter and the mapping between rows, list
 * positions and editor lines all go through the model. A cell click emits qsoClicked with the
 * QSO's editor line and call, and every rebuild or clear emits filterReset.
 */
#include "app/QSOGrid.h"

#include "app/QSOGridModel.h"
#include "core/LogInterpreter.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Text and selection colours. They are set for both the active and the inactive groups, so the
// grid looks the same with or without focus.
const QColor FontColor(10, 36, 106);
const QColor SelectedBackground(38, 90, 113);
// The row height is derived from this font size in the constructor.
constexpr int GridFontPointSize = 8;

// How many rows at each end of the grid the column fitting measures. Ordinary logs are
// measured whole; a huge log is not walked through for a few pixels of column width.
constexpr int FitSampleRows = 500;

// Cells without a focus rectangle, with a line at their right edge (the grid has vertical lines
// only).
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // After the usual painting, draws the cell's right-hand line. It uses the style's grid line
    // colour, or the palette's Mid colour when there is no widget or the style hint gives 0.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QWidget* view = option.widget;
        const int rgb =
            view ? view->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view) : 0;
        painter->save();
        painter->setPen(rgb ? QColor::fromRgba(QRgb(rgb)) : option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }

protected:
    // Clearing State_HasFocus keeps the focus rectangle from being drawn around the current cell.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
    }
};

// Header sections drawn as flat buttons: a plain face with a line to the right and below, the
// same whether pressed or not.
class FlatHeaderStyle : public QProxyStyle {
public:
    // Draws everything else as the application's style does.
    FlatHeaderStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    // CE_HeaderSection is only the section's face. The label and the sort arrow are separate
    // elements and are still drawn by the proxied style.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element != CE_HeaderSection) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QRect r = option->rect;
        painter->save();
        painter->fillRect(r, option->palette.brush(QPalette::Button));
        painter->setPen(option->palette.color(QPalette::Mid));
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }
};

// Suspends the grid's painting for a scope, also when the scope is left by an exception.
class UpdatesSuspended {
public:
    // Remembers whether updates were on, so a nested suspension restores the outer state and does
    // not turn painting back on too early.
    explicit UpdatesSuspended(QWidget* w) : m_widget(w), m_wasEnabled(w->updatesEnabled()) {
        m_widget->setUpdatesEnabled(false);
    }
    ~UpdatesSuspended() { m_widget->setUpdatesEnabled(m_wasEnabled); }
    // Copying is deleted because a copy would restore the state a second time.
    UpdatesSuspended(const UpdatesSuspended&) = delete;
    UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

private:
    QWidget* m_widget;
    bool m_wasEnabled;
};

// There is no bounds check. Callers pass a section from 0 to ColumnCount - 1.
const QSOGridColumn& columnInfo(int column) {
    return QSOGridModel::columns()[size_t(column)];
}

} // namespace

QSOGrid::QSOGrid(QWidget* parent) : QTableView(parent), m_model(new QSOGridModel(this)) {
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));

    // The sans-serif hint lets another sans-serif face stand in where Verdana is missing.
    QFont f(QStringLiteral("Verdana"), GridFontPointSize);
    f.setStyleHint(QFont::SansSerif);
    setFont(f);
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Text, FontColor);
        pal.setColor(group, QPalette::Highlight, SelectedBackground);
        pal.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    setPalette(pal);

    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::ClickFocus);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font's height plus 4 pixels, with 18 as the minimum. A font
    // 13 pixels high gives 18; one 16 pixels high gives 20.
    const int rowHeight = std::max(18, fontMetrics().height() + 4);
    rows->setMinimumSectionSize(rowHeight);
    rows->setDefaultSectionSize(rowHeight);

    QHeaderView* header = horizontalHeader();
    // QWidget::setStyle does not take ownership of the style, so the grid is made its parent and
    // deletes it.
    auto* headerStyle = new FlatHeaderStyle;
    headerStyle->setParent(this);
    header->setStyle(headerStyle);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // These limits are wide enough that the header never bounds a resize itself.
    // keepColumnWithinLimits applies each column's own limits.
    header->setMinimumSectionSize(1);
    header->setMaximumSectionSize(1 << 16);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(m_sortColumn, m_sortOrder);
    // Each section's starting width and visibility come from the model's column table.
    for (int c = 0; c < QSOGridModel::ColumnCount; ++c) {
        header->resizeSection(c, columnInfo(c).width);
        setColumnHidden(c, !columnInfo(c).visibleAtCreation);
    }
    // Every resize, including one made by the program, is checked against the column's limits.
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { keepColumnWithinLimits(column, newSize); });
    connect(header, &QHeaderView::sectionClicked, this, &QSOGrid::onHeaderClicked);
    connect(this, &QAbstractItemView::clicked, this, &QSOGrid::onCellClicked);

    m_columnMenu = new QMenu(this);
    m_columnMenu->setObjectName(QStringLiteral("columnMenu"));
    // One checkable entry per column, in section order. updateColumnMenu depends on each action's
    // index being its column.
    for (int c = 0; c < QSOGridModel::ColumnCount; ++c) {
        QAction* action = m_columnMenu->addAction(QString::fromLatin1(columnInfo(c).header));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this,
                [this, c](bool checked) { setColumnVisible(c, checked); });
    }
    connect(m_columnMenu, &QMenu::aboutToShow, this, &QSOGrid::updateColumnMenu);
    // Makes a context-menu handler for one widget. For scroll areas the request position is given
    // in viewport coordinates, so the header and the grid each pass their own viewport.
    const auto popUp = [this](QWidget* source) {
        return [this, source](const QPoint& pos) { m_columnMenu->popup(source->mapToGlobal(pos)); };
    };
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, popUp(header->viewport()));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, popUp(viewport()));
}

void QSOGrid::rebuild(const LogInterpreter& zel, int caretLine) {
    // Painting stays off to the end of the function, so the new rows, the column changes and the
    // selection all appear at once.
    UpdatesSuspended suspended(this);
    const QSOGridLogValues values{zel.stationCallsign(), zel.wwffMySigInfo, zel.sotaMySummit(),
                                  zel.logHeader().myPOTA()};
    m_model->setLog(zel.qsoList().items(), values, m_sortOrder);
    // Emitted on every rebuild so the owner unchecks its filter command.
    Q_EMIT filterReset();

    // These six optional columns are shown only when the log uses them. Each rebuild overrides the
    // operator's choice for them.
    const LogColumns& used = zel.logColumns();
    setColumnVisible(QSOGridModel::sectionOf(QSOGridModel::Column::Comment), used.HasComments);
    setColumnVisible(QSOGridModel::sectionOf(QSOGridModel::Column::Frequency), used.HasFrequencies);
    setColumnVisible(QSOGridModel::sectionOf(QSOGridModel::Column::Grid), used.HasGridSquares);
    setColumnVisible(QSOGridModel::sectionOf(QSOGridModel::Column::Name), used.HasNames);
    setColumnVisible(QSOGridModel::sectionOf(QSOGridModel::Column::Operator), used.HasOperators);
    setColumnVisible(QSOGridModel::sectionOf(QSOGridModel::Column::QSLMessage), used.HasQSLMessage);

    // Only the sort mark returns to the number column. m_sortOrder is kept, and it has already
    // been passed to the model.
    m_sortColumn = QSOGridModel::sectionOf(QSOGridModel::Column::Number);
    horizontalHeader()->setSortIndicator(m_sortColumn, m_sortOrder);
    fitColumnsToText();
    selectQSOForLine(caretLine);
}

void QSOGrid::clear() {
    m_model->clear();
    Q_EMIT filterReset();
}

void QSOGrid::showColumnsForLoggingType(LoggingType type) {
    using T = LoggingType;
    const bool contest = type == T::Contest;
    const bool wwff = type == T::WWFF;
    // The SOTA columns also serve WWFF + SOTA and GMA. The WWFF columns show only for WWFF itself.
    const bool sota = type == T::SOTA || type == T::WWFFSOTA || type == T::GMA;
    const bool pota = type == T::POTA;
    setColumnVisible(QSOGridModel::sectionOf(QSOGridModel::Column::STX), contest);
    setColumnVisible(QSOGridModel::sectionOf(QSOGridModel::Column::SRX), contest);
    setColumnVisible(QSOGridModel::sectionOf(QSOGridModel::Column::MyWWFF), wwff);
    setColumnVisible(QSOGridModel::sectionOf(QSOGridModel::Column::HisWWFF), wwff);
    setColumnVisible(QSOGridModel::sectionOf(QSOGridModel::Column::MySOTA), sota);
    setColumnVisible(QSOGridModel::sectionOf(QSOGridModel::Column::HisSOTA), sota);
    setColumnVisible(QSOGridModel::sectionOf(QSOGridModel::Column::MyPOTA), pota);
    setColumnVisible(QSOGridModel::sectionOf(QSOGridModel::Column::HisPOTA), pota);
}

// A section outside the table is ignored.
void QSOGrid::setColumnVisible(int column, bool visible) {
    if (column < 0 || column >= QSOGridModel::ColumnCount)
        return;
    setColumnHidden(column, !visible);
}

void QSOGrid::selectQSOForLine(int line) {
    if (line == 0)
        return;
    const int row = m_model->rowForLine(line);
    if (row >= 0)
        selectGridRow(row);
}

void QSOGrid::selectLastRow() {
    if (m_model->rowCount() > 0)
        selectGridRow(m_model->rowCount() - 1);
}

// The selection is carried across the filter change by list position, because row numbers change.
// When the selected QSO is filtered out, no row is selected again.
void QSOGrid::setFilter(bool onlyErrors) {
    if (onlyErrors == m_model->errorFilter())
        return;
    const int selected = selectedListPosition();
    m_model->setErrorFilter(onlyErrors);
    if (selected >= 0) {
        const int row = m_model->rowOfListPosition(selected);
        if (row >= 0)
            selectGridRow(row);
    }
}

bool QSOGrid::filterOn() const {
    return m_model->errorFilter();
}

void QSOGrid::onHeaderClicked(int column) {
    QHeaderView* header = horizontalHeader();
    if (column >= 0 && column < QSOGridModel::ColumnCount && columnInfo(column).sortable) {
        // A click on the sorted column flips the order. A click on another sortable column keeps
        // the order and changes the column.
        if (column == m_sortColumn) {
            m_sortOrder =
                m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        } else {
            m_sortColumn = column;
        }
        m_model->sortBy(m_sortColumn, m_sortOrder);
    }
    // The header moves its mark on any click; put it where the rows' order says.
    header->setSortIndicator(m_sortColumn, m_sortOrder);
}

void QSOGrid::onCellClicked(const QModelIndex& index) {
    if (!index.isValid())
        return;
    // The row gives the model's QSO. MemoLineNo is the editor line where the window selects the
    // call.
    const QSORecord& q = m_model->qso(index.row());
    Q_EMIT qsoClicked(q.MemoLineNo, q.Call);
}

void QSOGrid::keepColumnWithinLimits(int column, int newSize) {
    // A size of 0 or a hidden column is skipped, because hiding a column resizes it to 0 and that
    // must not be clamped up to the minimum.
    if (column < 0 || column >= QSOGridModel::ColumnCount || newSize == 0 || isColumnHidden(column))
        return;
    const int bounded =
        std::clamp(newSize, columnInfo(column).minWidth, columnInfo(column).maxWidth);
    // The new resize runs this slot once more, now with a size inside the limits, so it stops
    // there.
    if (bounded != newSize)
        horizontalHeader()->resizeSection(column, bounded);
}

void QSOGrid::fitColumnsToText() {
    const QFontMetrics metrics(font());
    // With a focus frame margin of 2, this is 2 * (2 + 1) + 1 = 7 pixels.
    const int margin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    const int rows = m_model->rowCount();
    const auto measure = [&](int column) {
        int widest = 0;
        const auto take = [&](int from, int to) {
            for (int row = from; row < to; ++row)
                widest =
                    std::max(widest, metrics.horizontalAdvance(m_model->cellText(row, column)));
        };
        // Up to 1000 rows, every row is measured. With 1200 rows, only rows 0 to 499 and 700 to
        // 1199 are measured.
        if (rows <= 2 * FitSampleRows) {
            take(0, rows);
        } else {
            take(0, FitSampleRows);
            take(rows - FitSampleRows, rows);
        }
        return widest + margin;
    };
    // Only the sections from Number to Call are fitted. An empty grid gives a width of 0, which
    // the clamp raises to each column's minimum.
    for (int c = QSOGridModel::sectionOf(QSOGridModel::Column::Number);
         c <= QSOGridModel::sectionOf(QSOGridModel::Column::Call); ++c) {
        const int width = rows == 0 ? 0 : measure(c);
        horizontalHeader()->resizeSection(
            c, std::clamp(width, columnInfo(c).minWidth, columnInfo(c).maxWidth));
    }
}

void QSOGrid::selectGridRow(int row) {
    // Uses the column at the viewport's left edge. If there is none, it takes the header's section
    // at 0, and section 0 as the last resort.
    int column = columnAt(0);
    if (column < 0)
        column = horizontalHeader()->logicalIndexAt(0);
    const QModelIndex index = m_model->index(row, std::max(column, 0));
    // Keep the horizontal scroll: only the row is to come into view.
    const int x = horizontalScrollBar()->value();
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    // scrollTo may also scroll sideways. Setting x back undoes that.
    scrollTo(index, QAbstractItemView::EnsureVisible);
    horizontalScrollBar()->setValue(x);
}

int QSOGrid::selectedListPosition() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    // Returns -1 when no row is selected. Otherwise it returns the model's list position of the
    // first selected row.
    return selected.isEmpty() ? -1 : m_model->listPosition(selected.first().row());
}

void QSOGrid::updateColumnMenu() {
    const QList<QAction*> actions = m_columnMenu->actions();
    int shown = 0;
    // Counts the visible columns, taking each action's index as its column.
    for (int c = 0; c < actions.size(); ++c)
        shown += isColumnHidden(c) ? 0 : 1;
    for (int c = 0; c < actions.size(); ++c) {
        actions[c]->setChecked(!isColumnHidden(c));
        // The last visible column stays: a grid without columns could not show the menu's way back.
        actions[c]->setEnabled(isColumnHidden(c) || shown > 1);
    }
}
