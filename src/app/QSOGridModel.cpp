/*
 * Implements the grid's read-only table model over a copied list of QSO records. Column limits
 * come from a fixed table whose zero widths are filled in at compile time. Rows are read through
 * an order vector of list positions and, when the error filter is on, through a second vector of
 * positions into that order. setLog resets both vectors, sortBy reorders the first while moving
 * persistent indexes with their records, and setErrorFilter rebuilds the second. Any change of
 * order must be followed by a rebuild of the filter, because every row lookup goes through
 * position(). Texts, alignments and colours are computed in data() only when a view asks.
 */
#include "app/QSOGridModel.h"

#include <QLocale>
#include <algorithm>
#include <numeric>

namespace {

// A width or minimum of 0 here means the grid's default (50 wide, 10 at least).
constexpr int DefaultWidth = 50;
constexpr int DefaultMinWidth = 10;

// clang-format off
constexpr std::array<QSOGridColumn, QSOGridModel::ColumnCount> ColumnTable{{
    {"#",            36,  60,  54, true,  true},
    {"My Call",      64, 100,  80, false, true},
    {"Date",         88, 110,  92, true,  true},
    {"Time",         52,  80,  56, true,  true},
    {"Call",         64, 130,  80, true,  true},
    {"Band",         50,  64,  52, true,  true},
    {"Freq.",        60,  70,  60, false, true},
    {"Mode",         50,  64,  52, true,  true},
    {"RSTs",          0,  64,   0, false, true},
    {"STX",           0,  64,   0, false, false},
    {"RSTr",          0,  64,   0, false, true},
    {"SRX",           0,  64,   0, false, false},
    {"Name",          0,  80,   0, false, false},
    {"Grid",          0,  64,   0, false, false},
    {"Comment",       0, 200, 100, false, false},
    {"QSL Message",   0, 120,   0, false, false},
    {"My WWFF Ref",   0,  90,  90, false, false},
    {"His WWFF Ref",  0,  90,  90, false, false},
    {"My SOTA Ref",   0,  90,  90, false, false},
    {"His SOTA Ref",  0,  90,  90, false, false},
    {"Operator",      0, 110,  80, false, false},
    {"My POTA Ref",   0,  90,  90, false, false},
    {"His POTA Ref",  0,  90,  90, false, false},
}};
// clang-format on

constexpr std::array<QSOGridColumn, QSOGridModel::ColumnCount> withDefaults() {
    // Works on a copy so that ColumnTable keeps its zeros, and the result is a constant. For
    // example, RSTs {0, 64, 0} becomes minimum 10, maximum 64 and width 50, and Comment {0, 200,
    // 100} gets minimum 10 and keeps its width of 100.
    auto table = ColumnTable;
    for (auto& c : table) {
        if (c.minWidth == 0)
            c.minWidth = DefaultMinWidth;
        if (c.width == 0)
            c.width = DefaultWidth;
    }
    return table;
}

// Built once and never changed; columns() hands out a reference to it.
constexpr auto ColumnsWithDefaults = withDefaults();

// Pads on the left only, so 7 gives "07" and 123 stays "123", because rightJustified does not
// truncate by default.
QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

// Three-way comparison of two records by a sortable column that holds a number.
int compareBy(QSOGridModel::Column column, const QSORecord& a, const QSORecord& b) {
    // The (a > b) - (a < b) form yields -1, 0 or 1 without subtracting. Date and Time both compare
    // the whole DateTime, so sorting by time also orders by date. Call and Mode reach the default
    // case only because sortBy compares them as folded strings instead, and any other column ties
    // everywhere, which leaves a stable sort unchanged.
    switch (column) {
    case QSOGridModel::Column::Number:
        return (a.Index > b.Index) - (a.Index < b.Index);
    case QSOGridModel::Column::Date:
    case QSOGridModel::Column::Time:
        return (a.DateTime > b.DateTime) - (a.DateTime < b.DateTime);
    case QSOGridModel::Column::Band:
        return (a.BandNumber > b.BandNumber) - (a.BandNumber < b.BandNumber);
    default:
        return 0;
    }
}

// The test the error filter applies to each record.
bool hasError(const QSORecord& q) {
    return q.InvalidCall || q.InvalidDate || q.InvalidTime || q.InvalidQSO;
}

} // namespace

const std::array<QSOGridColumn, QSOGridModel::ColumnCount>& QSOGridModel::columns() {
    return ColumnsWithDefaults;
}

// Skips to the first run of h or H, steps past it and collects everything up to the next 'm',
// dropping quote marks. "HH:mm:ss" gives ":", "h.mm AP" gives "." and "HH'h'mm" gives "h". A
// format with no hours, no 'm' after them, or nothing between them, such as "HHmm", gives ":".
QString QSOGridModel::timeSeparatorOf(const QString& timeFormat) {
    qsizetype i = 0;
    while (i < timeFormat.size() && timeFormat[i] != u'h' && timeFormat[i] != u'H')
        ++i;
    while (i < timeFormat.size() && (timeFormat[i] == u'h' || timeFormat[i] == u'H'))
        ++i;
    QString separator;
    for (; i < timeFormat.size() && timeFormat[i] != u'm'; ++i) {
        if (timeFormat[i] != u'\'')
            separator += timeFormat[i];
    }
    if (i == timeFormat.size() || separator.isEmpty())
        return QStringLiteral(":");
    return separator;
}

// The separator is read from the system's short time format once, here, and reused by every Time
// cell.
QSOGridModel::QSOGridModel(QObject* parent)
    : QAbstractTableModel(parent),
      m_timeSeparator(timeSeparatorOf(QLocale::system().timeFormat(QLocale::ShortFormat))) {}

// The reset brackets every change, so views drop all rows and selections.
void QSOGridModel::setLog(const QList<QSORecord>& items, const QSOGridLogValues& values,
                          Qt::SortOrder order) {
    beginResetModel();
    m_items = items;
    m_values = values;
    // For a descending grid, iota over reverse iterators puts 0 last: three records give {2, 1,
    // 0}.
    m_order.resize(size_t(m_items.size()));
    if (order == Qt::AscendingOrder)
        std::iota(m_order.begin(), m_order.end(), 0);
    else
        std::iota(m_order.rbegin(), m_order.rend(), 0);
    // With the filter off, position() maps rows one to one onto m_order.
    m_filterOn = false;
    m_visible.clear();
    endResetModel();
}

void QSOGridModel::clear() {
    // Empty records and values, in ascending order.
    setLog({}, {});
}

void QSOGridModel::sortBy(int section, Qt::SortOrder order) {
    // A bad or unsortable section returns before any layout signal, so views see no change.
    if (section < 0 || section >= ColumnCount || !columns()[size_t(section)].sortable)
        return;
    const Column column = columnAt(section);
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes name rows, which change meaning in the sort, so each one's record is
    // remembered by list position first.
    const QModelIndexList before = persistentIndexList();
    QList<int> listPositions;
    listPositions.reserve(before.size());
    for (const QModelIndex& index : before)
        listPositions.append(listPosition(index.row()));

    // Texts are compared ignoring case: fold them once rather than in every comparison.
    std::vector<QString> folded;
    if (column == Column::Call || column == Column::Mode) {
        folded.reserve(size_t(m_items.size()));
        for (const QSORecord& q : std::as_const(m_items))
            folded.push_back((column == Column::Call ? q.Call : q.Mode).toCaseFolded());
    }
    // A descending sort tests c > 0 instead of reversing an ascending result, so records with
    // equal keys keep their current order in both directions.
    const auto less = [&](int a, int b) {
        const int c = folded.empty() ? compareBy(column, m_items.at(a), m_items.at(b))
                                     : folded[size_t(a)].compare(folded[size_t(b)]);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    };
    std::stable_sort(m_order.begin(), m_order.end(), less);
    // m_visible holds positions in m_order, which the sort has just moved, so it is rebuilt.
    if (m_filterOn)
        buildVisible();

    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        // Each lookup scans the rows. A record with no row gives -1 and its persistent index
        // becomes invalid; the column of each index is kept.
        const int row = rowOfListPosition(listPositions[i]);
        after.append(row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void QSOGridModel::setErrorFilter(bool on) {
    // An unchanged state returns without a reset, so the selection survives.
    if (on == m_filterOn)
        return;
    beginResetModel();
    m_filterOn = on;
    if (on)
        buildVisible();
    else
        m_visible.clear();
    endResetModel();
}

void QSOGridModel::buildVisible() {
    m_visible.clear();
    // Stores positions p in the order, not list positions. With order {2, 0, 1} and errors in
    // records 0 and 2, the result is {0, 1}.
    for (size_t p = 0; p < m_order.size(); ++p) {
        if (hasError(m_items.at(m_order[p])))
            m_visible.push_back(int(p));
    }
}

int QSOGridModel::rowForLine(int line) const {
    // Scanning from the bottom makes the last matching row win; only the rows shown now, filtered
    // or not, are searched.
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (qso(row).MemoLineNo == line)
            return row;
    }
    return -1;
}

int QSOGridModel::rowOfListPosition(int listPosition) const {
    // m_order is a permutation of the list positions, so at most one row can match.
    for (int row = 0; row < rowCount(); ++row) {
        if (this->listPosition(row) == listPosition)
            return row;
    }
    return -1;
}

QString QSOGridModel::cellText(int row, int section) const {
    const QSORecord& q = qso(row);
    switch (columnAt(section)) {
    case Column::Number:
        // The record's own Index, shown from 1, and not its place in the list.
        return QString::number(q.Index + 1);
    case Column::MyCall:
        // The log-wide values are the same on every row.
        return m_values.stationCallsign;
    case Column::Date: {
        // Year padded to four digits, month and day to two, joined by hyphens.
        const LogDateTime::Parts p = q.DateTime.parts();
        return QString::number(p.year).rightJustified(4, u'0') + u'-' + twoDigits(p.month) + u'-' +
               twoDigits(p.day);
    }
    case Column::Time: {
        const LogDateTime::Parts p = q.DateTime.parts();
        // Only hours and minutes, joined by the locale's separator.
        return twoDigits(p.hour) + m_timeSeparator + twoDigits(p.minute);
    }
    case Column::Call:
        return q.Call;
    case Column::Band:
        return q.Band;
    case Column::Frequency:
        return q.Frequency;
    case Column::Mode:
        return q.Mode;
    case Column::RSTSent:
        return q.RSTSent;
    case Column::STX:
        return q.STX;
    case Column::RSTRcvd:
        return q.RSTRcvd;
    case Column::SRX:
        return q.SRX;
    case Column::Name:
        return q.Name;
    case Column::Grid:
        return q.Grid;
    case Column::Comment:
        return q.Comment;
    case Column::QSLMessage:
        return q.QSLMessage;
    case Column::MyWWFF:
        return m_values.wwffMySigInfo;
    case Column::HisWWFF:
        return q.WWFFSigInfo;
    case Column::MySOTA:
        return m_values.sotaMySummit;
    case Column::HisSOTA:
        return q.SOTAHisSummit;
    case Column::Operator:
        return q.StationOperator;
    case Column::MyPOTA:
        return m_values.myPOTA;
    case Column::HisPOTA:
        return q.SigInfo;
    default:
        return {};
    }
}

int QSOGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: no index has children.
    if (parent.isValid())
        return 0;
    return int(m_filterOn ? m_visible.size() : m_order.size());
}

int QSOGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QSOGridModel::data(const QModelIndex& index, int role) const {
    // Rows at or past rowCount() return early, before position() could index m_visible or m_order
    // past its end.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const Column column = columnAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (column == Column::Number)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        const QSORecord& q = qso(index.row());
        const bool invalid = (column == Column::Date && q.InvalidDate) ||
                             (column == Column::Time && q.InvalidTime) ||
                             (column == Column::Call && q.InvalidCall);
        // An empty QVariant leaves the view's default text colour.
        return invalid ? QVariant(InvalidTextColor) : QVariant();
    }
    case Qt::BackgroundRole:
        // The stripe follows the position in the whole order with hidden rows counted, so two
        // adjacent rows under the filter can share a colour.
        return position(index.row()) % 2 == 0 ? EvenRowColor : OddRowColor;
    default:
        return {};
    }
}

QVariant QSOGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The vertical header gets no data.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(columns()[size_t(section)].header);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags QSOGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without ItemIsEditable, views cannot edit cells.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
