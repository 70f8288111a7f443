#pragma once

#include "core/LoggingType.h"

#include <QTableView>

class QMenu;
class QSOGridModel;
class LogInterpreter;

// The QSO grid beside the editor: one row per QSO of the last interpretation, 23 columns, red
// cells for wrong dates, times and calls, striped rows, sorting by a few columns through the
// header, a filter on log errors and a column menu. It never changes the log; a click on a row
// reports the QSO's editor line so that the window can put the caret there.
class QSOGrid : public QTableView {
    Q_OBJECT

public:
    explicit QSOGrid(QWidget* parent = nullptr);

    // Shows the interpreter's QSOs in list order (the sort mark returns to "#"), clears the
    // filter, shows the optional columns the log uses, fits the first five columns to their
    // texts and selects the QSO on the editor's caret line (1-based).
    void rebuild(const LogInterpreter& zel, int caretLine);
    // Removes every row (and the filter).
    void clear();

    void showColumnsForLoggingType(LoggingType type);
    void setColumnVisible(int column, bool visible);

    // Selects the last row (in grid order) whose QSO lies on this editor line and scrolls it into
    // view; line 0 or a line without a QSO leaves the selection as it is.
    void selectQSOForLine(int line);
    void selectLastRow();

    // Shows only the QSOs with a call, date, time or record error.
    void setFilter(bool onlyErrors);
    bool filterOn() const;

    // The menu that shows and hides columns (the header's and the grid's context menu).
    QMenu* columnMenu() const { return m_columnMenu; }

Q_SIGNALS:
    // A row was clicked: the QSO's editor line (1-based) and its call.
    void qsoClicked(int memoLineNo, const QString& call);
    // A rebuild or clear switched the filter off.
    void filterReset();

private:
    void onHeaderClicked(int column);
    void onCellClicked(const QModelIndex& index);
    void keepColumnWithinLimits(int column, int newSize);
    void fitColumnsToText();
    void selectGridRow(int row);
    int selectedListPosition() const;
    void updateColumnMenu();

    QSOGridModel* m_model = nullptr;
    QMenu* m_columnMenu = nullptr;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
