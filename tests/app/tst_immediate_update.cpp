// The grid and the status bar after Enter on a QSO line describe the text on screen: every run
// reads the header lines of that text, and a new log starts without the station of the last.

#include "WindowTestData.h"
#include "WindowUnderTest.h"
#include "app/LogDocuments.h"
#include "app/MainWindow.h"
#include "app/QSOGrid.h"
#include "editor/LogEditor.h"

#include <QTest>

class ImmediateUpdateTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowUnderTest> fixture;
    MainWindow* window = nullptr;

    LogEditor& editor() { return fixture->editor(); }

    // The "My Call" cell of a grid row.
    QString myCallOfRow(int row) {
        QAbstractItemModel* model = fixture->grid().model();
        // Column 1 of the grid's model holds the row's station call; a cell with no data converts
        // to an empty string.
        return model->index(row, 1).data().toString();
    }

    void typeLine(const QString& text) {
        QTest::keyClicks(&editor(), text);
        // Return comes after the text, as an operator presses it, and the tests check the grid and
        // status bar only after this key.
        QTest::keyClick(&editor(), Qt::Key_Return);
    }

private Q_SLOTS:
    void init() {
        // Each test function and data row gets its own window, so no header, station or QSO
        // carries over between runs.
        fixture = std::make_unique<WindowUnderTest>();
        window = fixture->window.get();
    }
    void cleanup() { fixture.reset(); }

    void newLogIsReadWithItsOwnHeader_data() {
        QTest::addColumn<bool>("logBefore");
        QTest::newRow("after another log") << true;
        QTest::newRow("as the first log") << false;
    }
    void newLogIsReadWithItsOwnHeader() {
        QFETCH(bool, logBefore);
        // With a log read first, the grid holds WB9ZZZ from its header, so the checks after newLog
        // show that none of it survives.
        if (logBefore) {
            editor().setLines(QString::fromUtf8(CleanLog).split(u'\n'));
            window->updateLog();
            QCOMPARE(myCallOfRow(0), QStringLiteral("WB9ZZZ"));
        }
        fixture->documents().newLog();
        // The new log starts with no station call and no valid header, whatever the last log had.
        QCOMPARE(fixture->interpreter.stationCallsign(), QString());
        QVERIFY(!fixture->interpreter.logHasValidHeader);

        // The operator fills in the template's call line and logs below its date line.
        editor().moveCaretToLineEnd(2);
        // moveCaretToLineEnd(2) lands on lines().at(1), so caret lines count from 1; the caret now
        // follows the template's "mycall " and the typed call completes that header line.
        QCOMPARE(editor().lines().at(1), QStringLiteral("mycall "));
        QTest::keyClicks(&editor(), QStringLiteral("DL1XYZ"));
        // Counting from 1, the line count is the last line, below the template's date line, where
        // the QSO lines are typed.
        editor().moveCaretToLineEnd(int(editor().lines().size()));
        typeLine(QStringLiteral("20m CW"));
        typeLine(QStringLiteral("1200 N0CALL"));

        // Of the two lines typed, only "1200 N0CALL" counts as a QSO.
        QCOMPARE(fixture->interpreter.qsoCount(), 1);
        QCOMPARE(myCallOfRow(0), QStringLiteral("DL1XYZ"));
        // Status panels carry a leading space: panel 2 shows the station call, panel 3 the QSO
        // count.
        QCOMPARE(fixture->statusPanel(2), QStringLiteral(" DL1XYZ"));
        QCOMPARE(fixture->statusPanel(3), QStringLiteral(" 1 QSO"));
    }

    void editedHeaderIsReadOnEnter_data() {
        QTest::addColumn<QString>("callLine"); // what line 1, "MYCALL WB9ZZZ", becomes
        QTest::addColumn<QString>("myCall");
        QTest::addColumn<QString>("panel2");
        QTest::addColumn<QString>("panel3");
        QTest::newRow("another call") << QStringLiteral("MYCALL DL1XYZ") << QStringLiteral("DL1XYZ")
                                      << QStringLiteral(" DL1XYZ") << QStringLiteral(" 2 QSOs");
        // Deleting the call line leaves no station call: the grid cell and panel 2 are empty and
        // panel 3 reports the header instead of a count.
        QTest::newRow("call removed")
            << QString() << QString() << QString()
            << QStringLiteral(" Your header lines are not complete or not valid!");
    }
    void editedHeaderIsReadOnEnter() {
        QFETCH(QString, callLine);
        QFETCH(QString, myCall);
        QFETCH(QString, panel2);
        QFETCH(QString, panel3);
        editor().setLines(QString::fromUtf8(CleanLog).split(u'\n'));
        window->updateLog();
        QCOMPARE(fixture->statusPanel(2), QStringLiteral(" WB9ZZZ"));

        // Characters 0 to 13 of the first line cover all 13 characters of "MYCALL WB9ZZZ", so
        // typing replaces the line and Delete empties it.
        editor().setSelection(0, 0, 0, 13);
        if (callLine.isEmpty())
            QTest::keyClick(&editor(), Qt::Key_Delete);
        else
            QTest::keyClicks(&editor(), callLine);
        editor().moveCaretToLineEnd(5); // "1201 DL1ABC"
        // The header edit gets no Enter of its own; only this Return on a QSO line further down
        // must make the edited header count.
        QTest::keyClick(&editor(), Qt::Key_Return);

        // Both rows expect two QSOs, so the count does not depend on whether the header is valid.
        QCOMPARE(fixture->interpreter.qsoCount(), 2);
        QCOMPARE(myCallOfRow(1), myCall);
        QCOMPARE(fixture->statusPanel(2), panel2);
        QCOMPARE(fixture->statusPanel(3), panel3);
    }
};

QTEST_MAIN(ImmediateUpdateTest)
#include "tst_immediate_update.moc"
