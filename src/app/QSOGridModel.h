#pragma once

#include "core/EnumValue.h"
#include "core/QSORecord.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <array>
#include <vector>

// One column of the QSO grid: header text, width limits and width at creation (pixels),
// whether a header click sorts by it, and whether it shows before the first log.
struct QSOGridColumn {
    const char* header;
    int minWidth;
    int maxWidth;
    int width;
    bool sortable;
    bool visibleAtCreation;
};

// The log-wide values that every row shows.
struct QSOGridLogValues {
    QString stationCallsign;
    QString wwffMySigInfo;
    QString sotaMySummit;
    QString myPOTA;
};

// A read-only table over a copy of the interpreter's QSO list. The copy is the list's shared
// data, so taking it costs nothing and it stays valid while the interpreter refills its own list.
// The grid's row order is an index vector over the records: sorting reorders the vector (stably,
// in both directions) and the error filter picks positions out of it. Cell texts are made only
// when a view asks for them.
class QSOGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum class Column : int {
        Number,
        MyCall,
        Date,
        Time,
        Call,
        Band,
        Frequency,
        Mode,
        RSTSent,
        STX,
        RSTRcvd,
        SRX,
        Name,
        Grid,
        Comment,
        QSLMessage,
        MyWWFF,
        HisWWFF,
        MySOTA,
        HisSOTA,
        Operator,
        MyPOTA,
        HisPOTA,
    };
    static constexpr int ColumnCount = toUnderlying(Column::HisPOTA) + 1;
    // A column as the views number it (their section), and back.
    static constexpr int sectionOf(Column column) { return toUnderlying(column); }
    static constexpr Column columnAt(int section) { return fromUnderlying<Column>(section); }

    static const std::array<QSOGridColumn, ColumnCount>& columns();

    // Row backgrounds by the row's position in the grid's order, and the text colour of an
    // invalid date, time or call.
    static constexpr QColor EvenRowColor{189, 219, 240};
    static constexpr QColor OddRowColor{217, 234, 247};
    static constexpr QColor InvalidTextColor{255, 0, 0};

    // The separator between hours and minutes in a time format such as "HH:mm:ss"; ":" when
    // the format shows none.
    static QString timeSeparatorOf(const QString& timeFormat);

    explicit QSOGridModel(QObject* parent = nullptr);

    // Shows these records in list order, or in reversed list order for a descending grid;
    // clears the error filter.
    void setLog(const QList<QSORecord>& items, const QSOGridLogValues& values,
                Qt::SortOrder order = Qt::AscendingOrder);
    void clear();

    // Stable sort of the rows by a sortable column; equal keys keep their current order.
    // Persistent indexes (the selection) follow their records.
    void sortBy(int column, Qt::SortOrder order);

    // Only rows whose QSO has a call, date, time or record error.
    void setErrorFilter(bool on);
    bool errorFilter() const { return m_filterOn; }

    // The record shown in a row.
    const QSORecord& qso(int row) const { return m_items.at(m_order[size_t(position(row))]); }
    // The row of the last row (in grid order) whose QSO lies on this editor line; -1 for none.
    int rowForLine(int line) const;
    // The row showing the record at this list position; -1 when none does.
    int rowOfListPosition(int listPosition) const;
    // The list position of the record in a row.
    int listPosition(int row) const { return m_order[size_t(position(row))]; }

    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // The row's position in the grid's whole order, hidden rows counted.
    int position(int row) const { return m_filterOn ? m_visible[size_t(row)] : row; }
    void buildVisible();

    QList<QSORecord> m_items;
    QSOGridLogValues m_values;
    QString m_timeSeparator;
    std::vector<int> m_order;   // list positions in grid order
    std::vector<int> m_visible; // positions in m_order that pass the filter
    bool m_filterOn = false;
};
