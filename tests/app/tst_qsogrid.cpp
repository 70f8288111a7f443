/*
 * Tests the QSO grid and its model. A log text is interpreted by a LogInterpreter and the grid is
 * rebuilt from its QSOs, with an editor line whose QSO gets selected. The tests check headers and
 * default widths, which columns each logging type and each optional field shows, cell texts,
 * alignment and red invalid cells, stable sorting by header clicks, the error filter, selection by
 * editor line, row clicks, width limits, the column menu and painted colours. Grid drives a shown
 * view with real mouse clicks. Other tests feed QSORecords straight to a QSOGridModel and call
 * sortBy and rowForLine. The "#" column shows a record's Index plus one.
 */
#include "Fixtures.h"
#include "app/QSOGrid.h"
#include "app/QSOGridModel.h"
#include "core/LogTextFile.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace testing_support;
using M = QSOGridModel;

namespace {

// Six QSOs whose sort keys repeat in pairs, so that every sortable column shows whether equal
// keys keep their order. By "#": date and time, call, band (number), mode, editor line.
//   1  05-02 10:00  W1BBB  40m  SSB   4
//   2  05-02 10:00  K1AAA  20m  CW    6
//   3  05-01 12:00  G4DDD  20m  CW    8
//   4  05-01 12:00  K1AAA  80m  SSB  10
//   5  05-03 08:00  F5CCC  80m  SSB  12
//   6  05-03 08:00  W1BBB  20m  FT8  14
const char* const PairsLog = "MYCALL DL1ABC\n"
                             "DATE 2024-05-02\n"
                             "40m SSB\n"
                             "1000 W1BBB\n"
                             "20m CW\n"
                             "1000 K1AAA\n"
                             "DATE 2024-05-01\n"
                             "1200 G4DDD\n"
                             "80m SSB\n"
                             "1200 K1AAA\n"
                             "DATE 2024-05-03\n"
                             "0800 F5CCC\n"
                             "20m FT8\n"
                             "0800 W1BBB";

// Five QSOs, three of them wrong: #2 a call, #3 a time, #5 a date after "today".
const char* const ErrorsLog = "MYCALL DL1ABC\n"
                              "DATE 2024-05-01\n"
                              "20m CW\n"
                              "1200 K1AAA\n"
                              "1210 Q1ABC\n"
                              "2599 W1BBB\n"
                              "1230 G4DDD\n"
                              "DATE 2030-01-01\n"
                              "1000 F5CCC";

// Every field of a row filled (contest log with serial numbers).
const char* const FullLog = "MYCALL DL1ABC\n"
                            "MYWWFF DLFF-0001\n"
                            "MYSOTA DL/AM-001\n"
                            "MYPOTA DE-0001\n"
                            "OPERATOR DL2OP\n"
                            "DATE 2024-05-01\n"
                            "20m 14.025 CW\n"
                            "1207 F5CCC 579 559 <nice sig> @Jean #JN18du [hi] FFF-0002 F/AB-123 "
                            "FR-0003 .007 .012";

// Keeps the order of the given columns and looks each header up in the model's column table by
// section index.
QStringList headersOf(const QList<int>& columns) {
    QStringList headers;
    for (int c : columns)
        headers << QString::fromLatin1(M::columns()[size_t(c)].header);
    return headers;
}

// A grid shown offscreen, wide enough for every column, with a log interpreted into it.
struct Grid {
    // Owned by this helper. Its settings, such as loggingType or consecutiveSTX, must be set
    // before load to take effect.
    std::unique_ptr<LogInterpreter> zel = makeInterpreter();
    QSOGrid view;

    // The view must be shown for header clicks, row clicks and grabbed images to work. The
    // interpreter and the view both get the logging type before any log is loaded.
    explicit Grid(const char* log = nullptr, LoggingType type = LoggingType::Regular) {
        view.resize(1800, 400);
        view.show();
        zel->loggingType = type;
        view.showColumnsForLoggingType(type);
        if (log)
            load(log);
    }
    // The interpreter runs first, then the view is rebuilt from its result. caretLine picks the
    // QSO to select; with the default 0 nothing is selected, as the selectQSOForLine rows show.
    void load(const char* log, int caretLine = 0) {
        interpret(*zel, lines(log));
        view.rebuild(*zel, caretLine);
    }
    // The temporary UTF-8 array lives until the call returns, which covers the char* overload's
    // use of it.
    void load(const QString& log) { load(log.toUtf8().constData()); }
    QAbstractItemModel& model() const { return *view.model(); }
    int rows() const { return model().rowCount(); }
    QString text(int row, int column) const { return model().index(row, column).data().toString(); }
    QVariant role(int row, int column, int role) const {
        return model().index(row, column).data(role);
    }
    // The "#" column top to bottom, e.g. "3,1,2".
    QString numbers() const {
        QStringList all;
        for (int r = 0; r < rows(); ++r)
            all << text(r, M::sectionOf(M::Column::Number));
        return all.join(u',');
    }
    // The "#" of the selected row; 0 for none.
    int selectedNumber() const {
        const QModelIndexList selected = view.selectionModel()->selectedRows();
        return selected.isEmpty()
                   ? 0
                   : text(selected.first().row(), M::sectionOf(M::Column::Number)).toInt();
    }
    // Keeps the order of the given columns and drops the hidden ones before turning them into
    // headers.
    QStringList shownColumns(const QList<int>& columns) const {
        QList<int> shown;
        for (int c : columns) {
            if (!view.isColumnHidden(c))
                shown << c;
        }
        return headersOf(shown);
    }
    // A real click 5 px inside the section's left edge, at half the header height, which sorts as
    // a user's click does. The section must be visible.
    void clickHeader(int column) {
        QHeaderView* header = view.horizontalHeader();
        const QPoint pos(header->sectionViewportPosition(column) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, pos);
    }
    // Clicks the centre of the row's Call cell.
    void clickRow(int row) {
        const QRect cell = view.visualRect(model().index(row, M::sectionOf(M::Column::Call)));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    }
};

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Only the fields these model tests need are set. Index decides "#" (Index 0 shows "1") and
// MemoLineNo is the editor line.
QSORecord record(int index, int line, const char* call) {
    QSORecord q;
    q.Index = index;
    q.MemoLineNo = line;
    q.Call = s(call);
    return q;
}

} // namespace

class TestQSOGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void atCreation();
    void columnsForLoggingType_data();
    void columnsForLoggingType();
    void optionalColumns_data();
    void optionalColumns();
    void rowTexts_data();
    void rowTexts();
    void timeSeparator_data();
    void timeSeparator();
    void invalidCellsAreRed_data();
    void invalidCellsAreRed();
    void sorting_data();
    void sorting();
    void callSortIgnoresCase();
    void stableWithManyEqualKeys_data();
    void stableWithManyEqualKeys();
    void filterOnErrors();
    void selectQSOForLine_data();
    void selectQSOForLine();
    void lastMatchingRowWins();
    void rowClick_data();
    void rowClick();
    void columnLimits_data();
    void columnLimits();
    void columnsFitTheirTexts();
    void columnMenu();
    void paintedColours();
    void sampleContestLog();
    void largeLog();
};

// A new grid has no rows and a visible header with the sort mark on "#" ascending. All 23 headers
// are in order. The widths are read only after every column is shown, since each hidden column
// keeps its default width.
void TestQSOGrid::atCreation() {
    Grid g;
    QCOMPARE(g.rows(), 0);
    QHeaderView* header = g.view.horizontalHeader();
    QVERIFY(header->isVisible());
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), 0);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

    QStringList headers;
    for (int c = 0; c < M::ColumnCount; ++c)
        headers << g.model().headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers,
             QStringList({s("#"),           s("My Call"),      s("Date"),        s("Time"),
                          s("Call"),        s("Band"),         s("Freq."),       s("Mode"),
                          s("RSTs"),        s("STX"),          s("RSTr"),        s("SRX"),
                          s("Name"),        s("Grid"),         s("Comment"),     s("QSL Message"),
                          s("My WWFF Ref"), s("His WWFF Ref"), s("My SOTA Ref"), s("His SOTA Ref"),
                          s("Operator"),    s("My POTA Ref"),  s("His POTA Ref")}));
    // Hidden columns keep their width for when they are shown.
    for (int c = 0; c < M::ColumnCount; ++c)
        g.view.setColumnVisible(c, true);
    QList<int> widths;
    for (int c = 0; c < M::ColumnCount; ++c)
        widths << header->sectionSize(c);
    QCOMPARE(widths, QList<int>({54, 80, 92,  56, 80, 52, 60, 52, 50, 50, 50, 50,
                                 50, 50, 100, 50, 90, 90, 90, 90, 80, 90, 90}));
}

// Each type shows only its own pair of type columns. Regular shows none. WWFF+SOTA and GMA show
// the SOTA pair, not the WWFF pair.
void TestQSOGrid::columnsForLoggingType_data() {
    QTest::addColumn<LoggingType>("type");
    QTest::addColumn<QStringList>("shown");
    using T = LoggingType;
    QTest::newRow("regular") << T::Regular << QStringList();
    QTest::newRow("contest") << T::Contest << QStringList({s("STX"), s("SRX")});
    QTest::newRow("WWFF") << T::WWFF << QStringList({s("My WWFF Ref"), s("His WWFF Ref")});
    QTest::newRow("SOTA") << T::SOTA << QStringList({s("My SOTA Ref"), s("His SOTA Ref")});
    QTest::newRow("WWFF+SOTA") << T::WWFFSOTA << QStringList({s("My SOTA Ref"), s("His SOTA Ref")});
    QTest::newRow("GMA") << T::GMA << QStringList({s("My SOTA Ref"), s("His SOTA Ref")});
    QTest::newRow("POTA") << T::POTA << QStringList({s("My POTA Ref"), s("His POTA Ref")});
}

void TestQSOGrid::columnsForLoggingType() {
    QFETCH(LoggingType, type);
    QFETCH(QStringList, shown);
    Grid g;
    // Every other type first, so that the columns they showed must be hidden again.
    for (int t = 0; t <= 6; ++t)
        g.view.showColumnsForLoggingType(LoggingType(t));
    // Shown after all the others, so the check below also proves that the columns of earlier types
    // are hidden again.
    g.view.showColumnsForLoggingType(type);
    const QList<int> typeColumns{M::sectionOf(M::Column::STX),    M::sectionOf(M::Column::SRX),
                                 M::sectionOf(M::Column::MyWWFF), M::sectionOf(M::Column::HisWWFF),
                                 M::sectionOf(M::Column::MySOTA), M::sectionOf(M::Column::HisSOTA),
                                 M::sectionOf(M::Column::MyPOTA), M::sectionOf(M::Column::HisPOTA)};
    QCOMPARE(g.shownColumns(typeColumns), shown);
    // The logging type leaves the other columns alone.
    QCOMPARE(g.shownColumns({M::sectionOf(M::Column::Number), M::sectionOf(M::Column::Call),
                             M::sectionOf(M::Column::RSTSent), M::sectionOf(M::Column::Comment)}),
             QStringList({s("#"), s("Call"), s("RSTs")}));
}

// An optional column shows as soon as any one QSO uses it. In "one comment" only the second of two
// QSOs has a comment.
void TestQSOGrid::optionalColumns_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("none") << s("1200 K1AAA\n1201 W1BBB") << QStringList();
    QTest::newRow("one comment") << s("1200 K1AAA\n1201 W1BBB <hello>")
                                 << QStringList({s("Comment")});
    QTest::newRow("frequency") << s("14.025\n1200 K1AAA") << QStringList({s("Freq.")});
    QTest::newRow("grid square") << s("1200 K1AAA #FN42") << QStringList({s("Grid")});
    QTest::newRow("name") << s("1200 K1AAA @Bob") << QStringList({s("Name")});
    QTest::newRow("operator") << s("OPERATOR DL2OP\n1200 K1AAA") << QStringList({s("Operator")});
    QTest::newRow("QSL message") << s("1200 K1AAA [tnx]") << QStringList({s("QSL Message")});
    QTest::newRow("all") << s("OPERATOR DL2OP\n14.025\n1200 K1AAA <c> @Bob #FN42 [tnx]")
                         << QStringList({s("Freq."), s("Name"), s("Grid"), s("Comment"),
                                         s("QSL Message"), s("Operator")});
}

void TestQSOGrid::optionalColumns() {
    QFETCH(QString, body);
    QFETCH(QStringList, shown);
    const QString head = s("MYCALL DL1ABC\nDATE 2024-05-01\n20m CW\n");
    Grid g;
    // A log that uses every optional column first: the next rebuild must hide what it lacks.
    g.load(head + s("OPERATOR DL2OP\n14.025\n1200 K1AAA <c> @Bob #FN42 [tnx]"));
    g.load(head + body);
    QCOMPARE(
        g.shownColumns({M::sectionOf(M::Column::Frequency), M::sectionOf(M::Column::Name),
                        M::sectionOf(M::Column::Grid), M::sectionOf(M::Column::Comment),
                        M::sectionOf(M::Column::QSLMessage), M::sectionOf(M::Column::Operator)}),
        shown);
}

// One row per column, named by its header, holding the text of FullLog's single QSO. With
// consecutiveSTX on, STX reads "001" although the line holds ".007", while SRX shows the ".012" as
// "012".
void TestQSOGrid::rowTexts_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    const QStringList texts{
        s("1"),         s("DL1ABC"),   s("2024-05-01"), s("12:07"),   s("F5CCC"),     s("20m"),
        s("14.025"),    s("CW"),       s("579"),        s("001"),     s("559"),       s("012"),
        s("Jean"),      s("JN18du"),   s("nice sig"),   s("hi"),      s("DLFF-0001"), s("FFF-0002"),
        s("DL/AM-001"), s("F/AB-123"), s("DL2OP"),      s("DE-0001"), s("FR-0003")};
    for (int c = 0; c < M::ColumnCount; ++c)
        QTest::newRow(M::columns()[size_t(c)].header) << c << texts[c];
}

void TestQSOGrid::rowTexts() {
    QFETCH(int, column);
    QFETCH(QString, expected);
    Grid g;
    g.zel->loggingType = LoggingType::Contest;
    g.zel->consecutiveSTX = true;
    g.load(FullLog);
    QCOMPARE(g.rows(), 1);
    // The log's "1207" is shown with the system locale's time separator, so the expected colon is
    // replaced by that separator.
    if (column == M::sectionOf(M::Column::Time))
        expected.replace(u':',
                         M::timeSeparatorOf(QLocale::system().timeFormat(QLocale::ShortFormat)));
    QCOMPARE(g.text(0, column), expected);
    const auto alignment = Qt::Alignment(g.role(0, column, Qt::TextAlignmentRole).toInt());
    // "#" is the only right-aligned column.
    QCOMPARE(alignment & Qt::AlignHorizontal_Mask,
             column == M::sectionOf(M::Column::Number) ? Qt::AlignRight : Qt::AlignLeft);
}

// The separator is the text between the hour and minute fields, with quotes removed. When there is
// no minute field, or nothing lies between the fields, ":" is used.
void TestQSOGrid::timeSeparator_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("separator");
    QTest::newRow("colon") << s("HH:mm:ss") << s(":");
    QTest::newRow("dot, 12-hour") << s("h.mm AP") << s(".");
    QTest::newRow("quoted text") << s("HH' h 'mm") << s(" h ");
    QTest::newRow("no minutes") << s("HH") << s(":");
    QTest::newRow("nothing between") << s("HHmm") << s(":");
}

void TestQSOGrid::timeSeparator() {
    QFETCH(QString, format);
    QFETCH(QString, separator);
    QCOMPARE(M::timeSeparatorOf(format), separator);
}

// Rows count from 0 over ErrorsLog's five QSOs. Row 3 is valid although it follows two wrong QSOs.
void TestQSOGrid::invalidCellsAreRed_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("redColumn"); // -1: none
    QTest::newRow("valid QSO") << 0 << -1;
    QTest::newRow("wrong call") << 1 << int(M::sectionOf(M::Column::Call));
    QTest::newRow("wrong time") << 2 << int(M::sectionOf(M::Column::Time));
    QTest::newRow("valid after errors") << 3 << -1;
    QTest::newRow("date after today") << 4 << int(M::sectionOf(M::Column::Date));
}

void TestQSOGrid::invalidCellsAreRed() {
    QFETCH(int, row);
    QFETCH(int, redColumn);
    Grid g(ErrorsLog);
    QCOMPARE(g.rows(), 5);
    // Only the wrong cell has a ForegroundRole, pure red. Every other cell returns an invalid
    // QVariant, so the view's own text colour applies there.
    for (int c = 0; c < M::ColumnCount; ++c) {
        const QVariant foreground = g.role(row, c, Qt::ForegroundRole);
        if (c == redColumn)
            QCOMPARE(foreground.value<QColor>(), QColor(255, 0, 0));
        else
            QVERIFY2(!foreground.isValid(), qPrintable(QString::number(c)));
    }
}

// Worked on PairsLog. The first click on a new column sorts ascending, and a click on the current
// column flips the direction. Date ascending groups 05-01 (#3, #4), 05-02 (#1, #2) and 05-03 (#5,
// #6). Date descending gives 5,6,1,2,3,4 because ties are not reversed. Band sorts by band number,
// with 80m before 40m before 20m.
void TestQSOGrid::sorting_data() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("order"); // "#" top to bottom
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<Qt::SortOrder>("direction");
    const auto asc = Qt::AscendingOrder;
    const auto desc = Qt::DescendingOrder;
    QTest::newRow("no click") << QList<int>{} << s("1,2,3,4,5,6") << 0 << asc;
    QTest::newRow("# flips") << QList<int>{0} << s("6,5,4,3,2,1") << 0 << desc;
    QTest::newRow("# twice") << QList<int>{0, 0} << s("1,2,3,4,5,6") << 0 << asc;
    QTest::newRow("date") << QList<int>{2} << s("3,4,1,2,5,6") << 2 << asc;
    QTest::newRow("date twice") << QList<int>{2, 2} << s("5,6,1,2,3,4") << 2 << desc;
    QTest::newRow("time") << QList<int>{3} << s("3,4,1,2,5,6") << 3 << asc;
    QTest::newRow("time twice") << QList<int>{3, 3} << s("5,6,1,2,3,4") << 3 << desc;
    QTest::newRow("call") << QList<int>{4} << s("5,3,2,4,1,6") << 4 << asc;
    QTest::newRow("call twice") << QList<int>{4, 4} << s("1,6,2,4,3,5") << 4 << desc;
    QTest::newRow("band") << QList<int>{5} << s("4,5,1,2,3,6") << 5 << asc;
    QTest::newRow("band twice") << QList<int>{5, 5} << s("2,3,6,1,4,5") << 5 << desc;
    QTest::newRow("mode") << QList<int>{7} << s("2,3,6,1,4,5") << 7 << asc;
    QTest::newRow("mode twice") << QList<int>{7, 7} << s("1,4,5,6,2,3") << 7 << desc;
    // Ties keep the order of the previous sort, not the log's.
    QTest::newRow("call, then band") << QList<int>{4, 5} << s("5,4,1,3,2,6") << 5 << asc;
    // A new column takes the current direction. Starting from 6..1 descending, call descending
    // gives W1BBB 6,1, K1AAA 4,2, then G4DDD 3 and F5CCC 5.
    QTest::newRow("# descending, then call keeps descending")
        << QList<int>{0, 4} << s("6,1,4,2,3,5") << 4 << desc;
    // Clicks on My Call and Freq. change neither the order nor the mark.
    QTest::newRow("my call is not sortable") << QList<int>{1} << s("1,2,3,4,5,6") << 0 << asc;
    QTest::newRow("freq. is not sortable") << QList<int>{4, 6} << s("5,3,2,4,1,6") << 4 << asc;
}

void TestQSOGrid::sorting() {
    QFETCH(QList<int>, clicks);
    QFETCH(QString, order);
    QFETCH(int, sortColumn);
    QFETCH(Qt::SortOrder, direction);
    Grid g(PairsLog);
    // Freq. is hidden for this log, so it is shown to make its header clickable.
    g.view.setColumnVisible(M::sectionOf(M::Column::Frequency), true);
    for (int column : clicks)
        g.clickHeader(column);
    QCOMPARE(g.numbers(), order);
    QCOMPARE(g.view.horizontalHeader()->sortIndicatorSection(), sortColumn);
    QCOMPARE(g.view.horizontalHeader()->sortIndicatorOrder(), direction);

    // Rows moved whole: each row's "#" still names its own QSO; stripes follow the new order.
    const QStringList callOf{s("W1BBB"), s("K1AAA"), s("G4DDD"),
                             s("K1AAA"), s("F5CCC"), s("W1BBB")};
    for (int r = 0; r < g.rows(); ++r) {
        QCOMPARE(g.text(r, M::sectionOf(M::Column::Call)),
                 callOf[g.text(r, M::sectionOf(M::Column::Number)).toInt() - 1]);
        // Stripes go by the row's position on screen, not by its QSO.
        QCOMPARE(g.role(r, M::sectionOf(M::Column::Mode), Qt::BackgroundRole).value<QColor>(),
                 r % 2 == 0 ? M::EvenRowColor : M::OddRowColor);
    }

    // A rebuild brings the list order back and the mark to "#", keeping the direction.
    g.load(PairsLog);
    QCOMPARE(g.view.horizontalHeader()->sortIndicatorSection(), 0);
    QCOMPARE(g.view.horizontalHeader()->sortIndicatorOrder(), direction);
    // After "date twice" this gives 6,5,4,3,2,1, because the rebuild returns to "#" in the
    // direction last used.
    QCOMPARE(g.numbers(), direction == Qt::AscendingOrder ? s("1,2,3,4,5,6") : s("6,5,4,3,2,1"));
}

// Call keys are compared case-insensitively, so G4DDD (#2) comes first. The three K1AAA spellings
// are then equal and keep their Index order: #1, #3, #4.
void TestQSOGrid::callSortIgnoresCase() {
    M model;
    model.setLog({record(0, 1, "k1aaa"), record(1, 2, "G4DDD"), record(2, 3, "K1AAA"),
                  record(3, 4, "k1aaa")},
                 {});
    model.sortBy(M::sectionOf(M::Column::Call), Qt::AscendingOrder);
    QStringList order;
    for (int r = 0; r < model.rowCount(); ++r)
        order << model.cellText(r, M::sectionOf(M::Column::Number));
    QCOMPARE(order.join(u','), s("2,1,3,4"));
}

// Ten rows, five sortable columns times two directions, named like "Call up".
void TestQSOGrid::stableWithManyEqualKeys_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("direction");
    for (int column : {M::sectionOf(M::Column::Date), M::sectionOf(M::Column::Time),
                       M::sectionOf(M::Column::Call), M::sectionOf(M::Column::Band),
                       M::sectionOf(M::Column::Mode)}) {
        for (auto direction : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            const QByteArray name = QByteArray(M::columns()[size_t(column)].header) +
                                    (direction == Qt::AscendingOrder ? " up" : " down");
            QTest::newRow(name.constData()) << column << direction;
        }
    }
}

// Each column's key is built with only four values over 300 rows. The call has period 4, the mode
// changes every three rows and its spelling varies in case, the band is (i*7)%4 and the date is
// 45000.5 plus (i*5)%4 days. For example, i = 1 gives "g4ddd", "SSB", band 3 and 45001.5.
void TestQSOGrid::stableWithManyEqualKeys() {
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, direction);
    // Enough rows for a sort that is not stable to show it; four values of each key.
    const char* const calls[] = {"K1AAA", "g4ddd", "k1aaa", "G4DDD"};
    const char* const modes[] = {"SSB", "cw", "CW", "ssb"};
    QList<QSORecord> records;
    for (int i = 0; i < 300; ++i) {
        QSORecord q = record(i, i + 1, calls[i % 4]);
        q.Mode = s(modes[(i / 3) % 4]);
        q.BandNumber = std::uint8_t((i * 7) % 4);
        q.DateTime = LogDateTime(45000.5 + (i * 5) % 4);
        records << q;
    }
    M model;
    model.setLog(records, {});
    model.sortBy(column, direction);
    // Date and Time both fall to the default, the day count, since every record has the same time
    // of day.
    const auto key = [&](int row) {
        const QSORecord& q = model.qso(row);
        switch (column) {
        case M::sectionOf(M::Column::Call):
            return q.Call.toLower();
        case M::sectionOf(M::Column::Mode):
            return q.Mode.toLower();
        case M::sectionOf(M::Column::Band):
            return QString::number(q.BandNumber);
        default:
            return QString::number(q.DateTime.days());
        }
    };
    QCOMPARE(model.rowCount(), 300);
    for (int r = 1; r < model.rowCount(); ++r) {
        // Neighbouring keys must be in order. Equal keys must keep Index increasing even when
        // sorting descending, which shows the sort is stable rather than reversed.
        const int c = key(r - 1).compare(key(r));
        QVERIFY2(direction == Qt::AscendingOrder ? c <= 0 : c >= 0, qPrintable(QString::number(r)));
        if (c == 0)
            QVERIFY2(model.qso(r - 1).Index < model.qso(r).Index, qPrintable(QString::number(r)));
    }
}

void TestQSOGrid::filterOnErrors() {
    Grid g(ErrorsLog);
    QSignalSpy reset(&g.view, &QSOGrid::filterReset);
    g.view.selectQSOForLine(6); // #3, which has an error
    g.view.setFilter(true);
    QVERIFY(g.view.filterOn());
    QCOMPARE(g.numbers(), s("2,3,5"));
    QCOMPARE(g.selectedNumber(), 3);
    // Stripes count the hidden rows: #2, #3 and #5 sit at positions 1, 2 and 4.
    QCOMPARE(g.role(0, 0, Qt::BackgroundRole).value<QColor>(), M::OddRowColor);
    QCOMPARE(g.role(1, 0, Qt::BackgroundRole).value<QColor>(), M::EvenRowColor);
    QCOMPARE(g.role(2, 0, Qt::BackgroundRole).value<QColor>(), M::EvenRowColor);

    // Sorting keeps the filter; a QSO hidden by it cannot be selected.
    g.clickHeader(M::sectionOf(M::Column::Number));
    QCOMPARE(g.numbers(), s("5,3,2"));
    g.view.selectQSOForLine(4); // #1, no error
    QCOMPARE(g.selectedNumber(), 3);

    g.view.setFilter(false);
    QVERIFY(!g.view.filterOn());
    QCOMPARE(g.numbers(), s("5,4,3,2,1"));
    QCOMPARE(g.selectedNumber(), 3);
    // Switching the filter off through setFilter does not emit filterReset.
    QCOMPARE(reset.count(), 0);

    // A new interpretation shows every row again and says that the filter is off.
    g.view.setFilter(true);
    g.load(ErrorsLog);
    QCOMPARE(reset.count(), 1);
    QVERIFY(!g.view.filterOn());
    QCOMPARE(g.rows(), 5);

    // A log without errors leaves nothing to show under the filter.
    g.load("MYCALL DL1ABC\nDATE 2024-05-01\n20m CW\n1200 K1AAA");
    g.view.setFilter(true);
    QCOMPARE(g.rows(), 0);
    g.view.clear();
    QVERIFY(!g.view.filterOn());
    // The count rises from 1 to 3 across the clean log's rebuild and clear().
    QCOMPARE(reset.count(), 3);
}

void TestQSOGrid::selectQSOForLine_data() {
    QTest::addColumn<int>("caretLine"); // at the rebuild
    QTest::addColumn<int>("line");      // then selected; -1: no further call
    QTest::addColumn<int>("selected");  // "#" of the selected row; 0: none
    QTest::newRow("rebuild selects the caret line") << 8 << -1 << 3;
    QTest::newRow("caret on no QSO") << 7 << -1 << 0;
    QTest::newRow("a QSO's line") << 0 << 12 << 5;
    QTest::newRow("another QSO's line") << 4 << 14 << 6;
    QTest::newRow("0 keeps the selection") << 4 << 0 << 1;
    QTest::newRow("a line without QSO keeps it") << 4 << 3 << 1;
    QTest::newRow("a line after the log keeps it") << 4 << 999 << 1;
    QTest::newRow("nothing selected, unknown line") << 0 << 2 << 0;
}

void TestQSOGrid::selectQSOForLine() {
    QFETCH(int, caretLine);
    QFETCH(int, line);
    QFETCH(int, selected);
    Grid g;
    g.load(PairsLog, caretLine);
    if (line >= 0)
        g.view.selectQSOForLine(line);
    QCOMPARE(g.selectedNumber(), selected);
}

void TestQSOGrid::lastMatchingRowWins() {
    M model;
    model.setLog({record(0, 4, "K1AAA"), record(1, 5, "W1BBB"), record(2, 4, "G4DDD")}, {});
    QCOMPARE(model.rowForLine(4), 2);
    model.sortBy(M::sectionOf(M::Column::Number), Qt::DescendingOrder);
    QCOMPARE(model.rowForLine(4), 2); // now #1
    QCOMPARE(model.cellText(2, M::sectionOf(M::Column::Number)), s("1"));
    QCOMPARE(model.rowForLine(6), -1);
}

void TestQSOGrid::rowClick_data() {
    QTest::addColumn<QList<int>>("sortClicks");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("memoLineNo");
    QTest::addColumn<QString>("call");
    QTest::newRow("first row") << QList<int>{} << 0 << 4 << s("W1BBB");
    QTest::newRow("last row") << QList<int>{} << 5 << 14 << s("W1BBB");
    QTest::newRow("after sorting by call") << QList<int>{4} << 0 << 12 << s("F5CCC");
}

void TestQSOGrid::rowClick() {
    QFETCH(QList<int>, sortClicks);
    QFETCH(int, row);
    QFETCH(int, memoLineNo);
    QFETCH(QString, call);
    Grid g(PairsLog);
    for (int column : sortClicks)
        g.clickHeader(column);
    // The spy is created only after the sort clicks, so it counts the row click alone. That click
    // must emit once, with the QSO's editor line and call, and select the clicked row.
    QSignalSpy clicked(&g.view, &QSOGrid::qsoClicked);
    g.clickRow(row);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).toInt(), memoLineNo);
    QCOMPARE(clicked.first().at(1).toString(), call);
    QCOMPARE(g.selectedNumber(), g.text(row, M::sectionOf(M::Column::Number)).toInt());
}

// Each column clamps requested widths to its own range. "#" keeps to 36..60, Call to at most 130,
// Date to at least 88, Comment to at most 200 and His POTA Ref to at most 90. RSTs shows the
// minimum of 10 used where no column limit applies.
void TestQSOGrid::columnLimits_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");
    QTest::newRow("# too wide") << int(M::sectionOf(M::Column::Number)) << 200 << 60;
    QTest::newRow("# too narrow") << int(M::sectionOf(M::Column::Number)) << 5 << 36;
    QTest::newRow("call within") << int(M::sectionOf(M::Column::Call)) << 120 << 120;
    QTest::newRow("call too wide") << int(M::sectionOf(M::Column::Call)) << 300 << 130;
    QTest::newRow("date too narrow") << int(M::sectionOf(M::Column::Date)) << 40 << 88;
    QTest::newRow("RSTs default minimum") << int(M::sectionOf(M::Column::RSTSent)) << 3 << 10;
    QTest::newRow("comment") << int(M::sectionOf(M::Column::Comment)) << 500 << 200;
    QTest::newRow("his POTA ref") << int(M::sectionOf(M::Column::HisPOTA)) << 91 << 90;
}

void TestQSOGrid::columnLimits() {
    QFETCH(int, column);
    QFETCH(int, requested);
    QFETCH(int, expected);
    Grid g(PairsLog);
    g.view.setColumnVisible(column, true);
    // A drag on the header resizes through resizeSection.
    g.view.horizontalHeader()->resizeSection(column, requested);
    QCOMPARE(g.view.columnWidth(column), expected);
}

// A rebuild sizes columns to their texts within the limits. "#" stays at its 36 minimum, and the
// 20-character call is cut to the 130 maximum.
void TestQSOGrid::columnsFitTheirTexts() {
    Grid g("MYCALL DL1ABC\nDATE 2024-05-01\n20m CW\n1200 ABCDEFGHIJKLMNOPQR1\n"
           "1201 DL/ON4ABC/MM");
    QHeaderView* header = g.view.horizontalHeader();
    QCOMPARE(header->sectionSize(M::sectionOf(M::Column::Number)),
             36); // "2" is narrower than the minimum
    QCOMPARE(header->sectionSize(M::sectionOf(M::Column::MyCall)), 64);
    QCOMPARE(header->sectionSize(M::sectionOf(M::Column::Call)),
             130); // the long call is clipped at the maximum
    const QFontMetrics metrics(g.view.font());
    QVERIFY(header->sectionSize(M::sectionOf(M::Column::Date)) >
            metrics.horizontalAdvance(s("2024-05-01")));
    QVERIFY(header->sectionSize(M::sectionOf(M::Column::Date)) <= 110);

    // A call that fits within the limits gets room for its whole text; the other columns keep
    // the widths the user gave them.
    header->resizeSection(M::sectionOf(M::Column::Mode), 60);
    g.load("MYCALL DL1ABC\nDATE 2024-05-01\n20m CW\n1201 DL/ON4ABC/MM");
    const int call = header->sectionSize(M::sectionOf(M::Column::Call));
    QVERIFY(call > metrics.horizontalAdvance(s("DL/ON4ABC/MM")));
    QVERIFY(call < 130);
    QCOMPARE(header->sectionSize(M::sectionOf(M::Column::Mode)), 60);
}

// The header's context menu has one checkable action per column, in column order. That is why
// action c is compared with column c, and triggering an action toggles its column.
void TestQSOGrid::columnMenu() {
    Grid g(PairsLog);
    QMenu* menu = g.view.columnMenu();
    QVERIFY(menu);
    QHeaderView* header = g.view.horizontalHeader();
    Q_EMIT header->customContextMenuRequested(QPoint(10, 5));
    QTRY_VERIFY(menu->isVisible());
    menu->hide();

    const QList<QAction*> actions = menu->actions();
    QStringList texts;
    for (int c = 0; c < actions.size(); ++c) {
        texts << actions[c]->text();
        QCOMPARE(actions[c]->isChecked(), !g.view.isColumnHidden(c));
    }
    QList<int> all;
    for (int c = 0; c < M::ColumnCount; ++c)
        all << c;
    QCOMPARE(texts, headersOf(all));

    actions[M::sectionOf(M::Column::MyCall)]->trigger();
    QVERIFY(g.view.isColumnHidden(M::sectionOf(M::Column::MyCall)));
    actions[M::sectionOf(M::Column::MySOTA)]->trigger();
    QVERIFY(!g.view.isColumnHidden(M::sectionOf(M::Column::MySOTA)));

    // The last visible column cannot be hidden.
    for (int c = 1; c < M::ColumnCount; ++c)
        g.view.setColumnVisible(c, false);
    Q_EMIT menu->aboutToShow();
    QVERIFY(!actions[M::sectionOf(M::Column::Number)]->isEnabled());
    QVERIFY(actions[M::sectionOf(M::Column::Call)]->isEnabled());
    actions[M::sectionOf(M::Column::Call)]->trigger();
    Q_EMIT menu->aboutToShow();
    QVERIFY(actions[M::sectionOf(M::Column::Number)]->isEnabled());
}

void TestQSOGrid::paintedColours() {
    Grid g(PairsLog);
    QCOMPARE(g.view.font().family(), s("Verdana"));
    QCOMPARE(g.view.font().pointSize(), 8);
    QCOMPARE(g.view.focusPolicy(), Qt::ClickFocus); // Tab passes the grid by
    QCOMPARE(g.view.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(g.view.palette().color(QPalette::Text), QColor(10, 36, 106));

    g.view.selectQSOForLine(4); // row 0
    const QImage image = g.view.viewport()->grab().toImage();
    QHeaderView* header = g.view.horizontalHeader();
    // A spot inside a cell, clear of its text and of the line at its right edge.
    const auto cellSpot = [&](int row, int column) {
        return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) - 3,
                      g.view.rowViewportPosition(row) + 2);
    };
    // The grid has no focus here: the selection keeps its colours without it.
    QVERIFY(!g.view.hasFocus());
    QCOMPARE(image.pixelColor(cellSpot(0, M::sectionOf(M::Column::Band))), QColor(38, 90, 113));
    QCOMPARE(image.pixelColor(cellSpot(1, M::sectionOf(M::Column::Band))), M::OddRowColor);
    QCOMPARE(image.pixelColor(cellSpot(2, M::sectionOf(M::Column::Band))), M::EvenRowColor);
    // Vertical lines between the columns, none between the rows.
    const QPoint edge(header->sectionViewportPosition(M::sectionOf(M::Column::Band)) +
                          header->sectionSize(M::sectionOf(M::Column::Band)) - 1,
                      g.view.rowViewportPosition(2) + 2);
    QVERIFY(image.pixelColor(edge) != M::EvenRowColor);
    const QPoint between(cellSpot(2, M::sectionOf(M::Column::Band)).x(),
                         g.view.rowViewportPosition(2));
    QCOMPARE(image.pixelColor(between), M::EvenRowColor);
    QCOMPARE(image.pixelColor(between - QPoint(0, 1)), M::OddRowColor);
}

void TestQSOGrid::sampleContestLog() {
    Grid g(nullptr, LoggingType::Contest);
    g.zel->interpolateTimes = true;
    g.zel->consecutiveSTX = true;
    // The sample file is read from the source tree named by ZELMORA_SOURCE_DIR and interpreted as
    // a contest log with interpolated times and consecutive STX.
    const QStringList log =
        logtext::read(s(ZELMORA_SOURCE_DIR "/data/sample_contest_ru.txt")).lines;
    interpret(*g.zel, log);
    g.view.rebuild(*g.zel, 12);
    QCOMPARE(g.rows(), g.zel->qsoCount());
    QVERIFY(g.rows() > 50);
    QCOMPARE(g.shownColumns({M::sectionOf(M::Column::STX), M::sectionOf(M::Column::SRX),
                             M::sectionOf(M::Column::Frequency), M::sectionOf(M::Column::Comment)}),
             QStringList({s("STX"), s("SRX"), s("Freq."), s("Comment")}));
    QCOMPARE(g.text(0, M::sectionOf(M::Column::STX)), s("001"));
    // With rows in list order, the last "#" equals the row count.
    QCOMPARE(g.text(g.rows() - 1, M::sectionOf(M::Column::Number)), QString::number(g.rows()));
    QCOMPARE(g.selectedNumber(), 4); // the QSO on line 12
    g.clickHeader(M::sectionOf(M::Column::Call));

    // For a look by eye: ZELMORA_GRID_SCREENSHOT=/tmp/grid.png
    const QString shot = qEnvironmentVariable("ZELMORA_GRID_SCREENSHOT");
    if (!shot.isEmpty()) {
        g.view.resize(1100, 600);
        QVERIFY(g.view.grab().save(shot));
    }
}

// Builds the log in memory so that rebuild, sort and filter can be timed; the times are only
// printed, not checked.
void TestQSOGrid::largeLog() {
    // 100,000 QSOs, a new day every 1,000.
    QStringList log{s("MYCALL DL1ABC"), s("20m CW")};
    const QStringList prefixes{s("K"), s("W"), s("DL"), s("G"), s("F"), s("JA"), s("VK")};
    for (int i = 0; i < 100'000; ++i) {
        if (i % 1000 == 0)
            log << s("DATE ") + QDate(2020, 1, 1).addDays(i / 1000).toString(Qt::ISODate);
        // Spreads 1,000 QSOs over one day in rising order. For example, i = 500 gives minute 720,
        // "1200", and i = 999 gives minute 1438, "2358". The call is prefix i%7 plus digit i%10
        // plus "ABC", such as "K0ABC".
        const int minute = (i % 1000) * 1440 / 1000;
        log << QString::asprintf("%02d%02d ", minute / 60, minute % 60) +
                   prefixes[i % prefixes.size()] + QString::number(i % 10) + s("ABC");
    }
    Grid g;
    interpret(*g.zel, log);
    QCOMPARE(g.zel->qsoCount(), 100'000);

    QElapsedTimer timer;
    timer.start();
    g.view.rebuild(*g.zel, int(log.size()));
    const qint64 rebuild = timer.elapsed();
    QCOMPARE(g.rows(), 100'000);
    QCOMPARE(g.selectedNumber(), 100'000);

    timer.restart();
    g.clickHeader(M::sectionOf(M::Column::Call));
    const qint64 sort = timer.elapsed();
    timer.restart();
    g.view.setFilter(true);
    const qint64 filter = timer.elapsed();
    // Every generated QSO is valid, so the error filter leaves no rows.
    QCOMPARE(g.rows(), 0);
    qInfo("100,000 QSOs: rebuild %lld ms, sort by call %lld ms, filter %lld ms", rebuild, sort,
          filter);
}

QTEST_MAIN(TestQSOGrid)
#include "tst_qsogrid.moc"
