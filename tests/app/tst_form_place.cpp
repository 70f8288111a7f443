// Window placement: the stored text, restoring a real window (normal, maximised, unusable
// texts) and storing it again, and the store the placement goes to.

#include "app/FormPlace.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

using Numbers = QList<int>;

namespace {

// Flattens a placement into its ten numbers in stored order (flags, show state, minimised corner,
// maximised corner, then left, top, right, bottom), so a failed QCOMPARE against a plain list
// shows which field differs.
Numbers numbersOf(const WindowPlacement& p) {
    return {p.flags, p.showCmd, p.minX, p.minY, p.maxX, p.maxY, p.left, p.top, p.right, p.bottom};
}

} // namespace

class TestFormPlace : public QObject {
    Q_OBJECT

private:
    // Both are rebuilt in init for every test, so each test starts with no stored file and a
    // hidden 500 by 400 window at 200,150.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QWidget> window;

    // The file lives in the test's temporary directory and does not exist until something writes
    // it, which withoutAStoreNothingHappens relies on.
    QString iniFile() const { return dir->filePath(QStringLiteral("place.ini")); }

    // The main window's configuration, on a file of the test's own.
    std::unique_ptr<FormPlace> place() {
        // Each call builds a new FormPlace over the same window, so a write and a later read in
        // one test share only the file. Section and identifier together make the key "ZEL
        // 64bit/MainForm" that store() and stored() use directly.
        auto p = std::make_unique<FormPlace>(window.get());
        p->identifier = QStringLiteral("MainForm");
        p->section = QStringLiteral("ZEL 64bit");
        p->iniFileName = iniFile();
        return p;
    }
    // Writes under the same key FormPlace reads; the QSettings object is destroyed at the end of
    // the function, which writes the text to the file before the test reads it.
    void store(const QString& text) {
        QSettings s(iniFile(), QSettings::IniFormat);
        s.setValue(QStringLiteral("ZEL 64bit/MainForm"), text);
    }
    // An absent key gives an empty string.
    QString stored() {
        return QSettings(iniFile(), QSettings::IniFormat)
            .value(QStringLiteral("ZEL 64bit/MainForm"))
            .toString();
    }
    // Waiting for exposure lets the window manager add its frame, so later frameGeometry checks
    // see the real border.
    void showWindow() {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("MainForm"));
        // This sets the client area, not the frame; aRectangleWithoutAreaIsIgnored compares
        // against exactly this geometry.
        window->setGeometry(200, 150, 500, 400);
    }
    void cleanup() {
        window.reset();
        dir.reset();
    }

    void parsesTheStoredText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Numbers>("expected");
        // Show state 1, both corners -1, and a rectangle of 26,26 to 1086,626, that is 1060 wide
        // and 600 high.
        const Numbers defaults{0, 1, -1, -1, -1, -1, 26, 26, 1086, 626};
        QTest::newRow("as written")
            << "0 3 -1 -1 -8 -8 10 20 810 620 " << Numbers{0, 3, -1, -1, -8, -8, 10, 20, 810, 620};
        QTest::newRow("without the last blank")
            << "2 2 1 2 3 4 5 6 7 8" << Numbers{2, 2, 1, 2, 3, 4, 5, 6, 7, 8};
        // Numbers after the tenth are dropped, not treated as an error.
        QTest::newRow("more than ten numbers")
            << "0 1 0 0 0 0 1 2 3 4 99 98" << Numbers{0, 1, 0, 0, 0, 0, 1, 2, 3, 4};
        // Missing numbers take 0, the show state 1.
        QTest::newRow("two numbers") << "5 3" << Numbers{5, 3, 0, 0, 0, 0, 0, 0, 0, 0};
        // Only the show state falls back to 1; every other missing field becomes 0, which is not
        // the default placement.
        QTest::newRow("one number") << "7" << Numbers{7, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        // Nine numbers leave bottom at 0.
        QTest::newRow("nine numbers")
            << "0 1 -1 -1 -1 -1 100 100 900" << Numbers{0, 1, -1, -1, -1, -1, 100, 100, 900, 0};
        // Anything that is not a number gives the default placement.
        QTest::newRow("garbage") << "placement" << defaults;
        QTest::newRow("a word late") << "0 1 -1 -1 -1 -1 26 x 1086 626" << defaults;
        QTest::newRow("decimal point") << "0 1 -1 -1 -1 -1 26.5 26 1086 626" << defaults;
        // Two blanks in a row leave an empty field between them, and that counts as not a number.
        QTest::newRow("two blanks") << "0  1 -1 -1 -1 -1 26 26 1086 626" << defaults;
        // Empty text gives the default placement rather than all zeros.
        QTest::newRow("empty") << "" << defaults;
    }
    void parsesTheStoredText() {
        QFETCH(QString, text);
        QFETCH(Numbers, expected);
        QCOMPARE(numbersOf(WindowPlacement::fromText(text)), expected);
    }

    void writesTenNumbersEachFollowedByABlank() {
        const WindowPlacement p{0, 3, -1, -1, -1, -1, 10, 20, 810, 620};
        // toText puts a blank after every number, the last included, while defaultText has no
        // trailing blank; both forms parse, and a written placement reads back equal.
        QCOMPARE(p.toText(), QStringLiteral("0 3 -1 -1 -1 -1 10 20 810 620 "));
        QCOMPARE(FormPlace::defaultText(), QStringLiteral("0 1 -1 -1 -1 -1 26 26 1086 626"));
        QCOMPARE(WindowPlacement::fromText(p.toText()), p);
    }

    void withoutAStoredPlacementOpensAtTheDefault() {
        // With no key stored, read still succeeds and applies the default. The placement is read
        // before the first show, so the window appears where it was put.
        QVERIFY(place()->read());
        showWindow();
        // Left and top place the frame, while right minus left and bottom minus top give the
        // client size: 1086 - 26 = 1060 and 626 - 26 = 600.
        QCOMPARE(window->frameGeometry().topLeft(), QPoint(26, 26));
        QCOMPARE(window->size(), QSize(1060, 600));
        QCOMPARE(window->windowState(), Qt::WindowNoState);
    }

    void unusableTextsOpenAtTheDefault_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << "left top right bottom";
        QTest::newRow("numbers and words") << "0 1 -1 -1 -1 -1 a b c d ";
    }
    void unusableTextsOpenAtTheDefault() {
        QFETCH(QString, text);
        store(text);
        // Unusable stored text behaves like no stored text: read succeeds with the default.
        QVERIFY(place()->read());
        showWindow();
        QCOMPARE(window->frameGeometry().topLeft(), QPoint(26, 26));
        QCOMPARE(window->size(), QSize(1060, 600));
    }

    // Without a width or height the window keeps the position and size it was created with.
    void aRectangleWithoutAreaIsIgnored_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("left equals right") << "0 3 -1 -1 -1 -1 300 100 300 600 ";
        QTest::newRow("left beyond right") << "0 1 -1 -1 -1 -1 400 100 300 600 ";
        QTest::newRow("top equals bottom") << "0 1 -1 -1 -1 -1 100 300 600 300 ";
        // Nine numbers leave bottom at 0, and two numbers leave the whole rectangle at 0. Neither
        // has an area, so read returns false and even show state 3 is not applied.
        QTest::newRow("fewer than ten numbers") << "0 3 -1 -1 -1 -1 100 100 900";
        QTest::newRow("flags and show state only") << "0 3";
    }
    void aRectangleWithoutAreaIsIgnored() {
        QFETCH(QString, text);
        store(text);
        // The window has not been shown, so this is still the geometry set in init.
        const QRect before = window->geometry();
        QVERIFY(!place()->read());
        QCOMPARE(window->geometry(), before);
        QCOMPARE(window->windowState(), Qt::WindowNoState);
    }

    void aMaximisedWindowKeepsItsNormalRectangle() {
        // Show state 3 is maximised; the rectangle 100,80 to 700,580 gives a normal size of 600 by
        // 500.
        const QString text = QStringLiteral("0 3 -1 -1 -1 -1 100 80 700 580 ");
        store(text);
        QVERIFY(place()->read());
        showWindow();
        QVERIFY(window->isMaximized());
        QCOMPARE(window->normalGeometry().size(), QSize(600, 500));
        // Stored again unchanged, and restoring goes back to the rectangle.
        QVERIFY(place()->write());
        QCOMPARE(stored(), text);
        window->showNormal();
        // The window manager moves the window asynchronously, hence the retrying compare.
        QTRY_COMPARE(window->frameGeometry().topLeft(), QPoint(100, 80));
        QCOMPARE(window->size(), QSize(600, 500));
        QVERIFY(place()->write());
        // Only the show state changes, to 1.
        QCOMPARE(stored(), QStringLiteral("0 1 -1 -1 -1 -1 100 80 700 580 "));
    }

    void aWindowMaximisedByTheUserStoresItsNormalRectangle() {
        showWindow();
        // move places the frame at 120,70. The client size is still 500 by 400 from init, so right
        // and bottom are 620 and 470.
        window->move(120, 70);
        QTRY_COMPARE(window->frameGeometry().topLeft(), QPoint(120, 70));
        window->showMaximized();
        QTRY_VERIFY(window->isMaximized());
        QVERIFY(place()->write());
        QCOMPARE(stored(), QStringLiteral("0 3 -1 -1 -1 -1 120 70 620 470 "));
    }

    // A maximised or full-screen window's frame may have other margins than the normal one's
    // (none at all, with some window managers): the normal rectangle is stored as the normal
    // frame all the same, so that the window does not creep from session to session.
    void aWindowFilledByTheUserStoresItsNormalFrame() {
        store(QStringLiteral("0 1 -1 -1 -1 -1 100 80 700 580 "));
        QVERIFY(place()->read());
        showWindow();
        QTRY_COMPARE(window->frameGeometry().topLeft(), QPoint(100, 80));
        // This check confirms that the frame has a border in normal state; otherwise the test
        // could not tell the two frames apart.
        QVERIFY(window->frameGeometry() != window->geometry()); // the frame has a border here
        window->showFullScreen();
        QTRY_VERIFY(window->isFullScreen());
        QTRY_COMPARE(window->frameGeometry(), window->geometry()); // and none in full screen
        QVERIFY(place()->write());
        // Full screen is stored with show state 3 like a maximised window, and its rectangle is
        // the normal frame at 100,80.
        QCOMPARE(stored(), QStringLiteral("0 3 -1 -1 -1 -1 100 80 700 580 "));
    }

    void storesTheNormalWindowAndRestoresIt() {
        showWindow();
        window->move(140, 90);
        window->resize(640, 480);
        QTRY_COMPARE(window->frameGeometry().topLeft(), QPoint(140, 90));
        QVERIFY(place()->write());
        // 140 + 640 = 780 and 90 + 480 = 570.
        QCOMPARE(stored(), QStringLiteral("0 1 -1 -1 -1 -1 140 90 780 570 "));

        QWidget next;
        next.setObjectName(QStringLiteral("MainForm"));
        // The placement is applied to another widget; the key still comes from the identifier and
        // section set in place().
        QVERIFY(place()->read(next));
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QCOMPARE(next.frameGeometry().topLeft(), QPoint(140, 90));
        QCOMPARE(next.size(), QSize(640, 480));
    }

    void aMinimisedWindowRemembersItWasMaximised() {
        // The state is set without showing the window. Written this way, it is stored as show
        // state 2 with the RestoreToMaximized flag, and reading it back sets both state bits
        // again.
        window->setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
        QVERIFY(place()->write());
        const WindowPlacement p = WindowPlacement::fromText(stored());
        QCOMPARE(p.showCmd, 2);
        QCOMPARE(p.flags, WindowPlacement::RestoreToMaximized);

        QWidget next;
        QVERIFY(place()->read(next));
        QCOMPARE(next.windowState(), Qt::WindowMinimized | Qt::WindowMaximized);
    }

    void withoutAStoreNothingHappens() {
        auto p = place();
        // With no file name and no registry, there is nowhere to store the placement, so both
        // calls fail.
        p->iniFileName.clear();
        QVERIFY(!p->write());
        QVERIFY(!p->read());
        // Using the registry without a root fails too.
        p->useRegistry = true; // the vendor root is not named
        QVERIFY(!p->write());
        QVERIFY(!p->read());
        // None of the failed calls creates the file.
        QVERIFY(!QFile::exists(iniFile()));
    }

    void theOwnersNameStandsInForAnEmptyIdentifierAndSection() {
        // The constructor takes both identifier and section from the owner's object name, set to
        // "MainForm" in init.
        FormPlace p(window.get());
        QCOMPARE(p.identifier, QStringLiteral("MainForm"));
        QCOMPARE(p.section, QStringLiteral("MainForm"));
        QVERIFY(!p.useRegistry);
        QVERIFY(p.root.isEmpty());
        p.iniFileName = iniFile();
        p.identifier.clear();
        // The identifier, cleared after construction, falls back to the owner's name when writing,
        // so the key becomes MainForm/MainForm.
        QVERIFY(p.write());
        QVERIFY(QSettings(iniFile(), QSettings::IniFormat).contains("MainForm/MainForm"));
    }

    // The main window's placement goes into the user's store below the vendor key.
    void theUserStoreHoldsThePlacementBelowTheVendor() {
#ifdef Q_OS_WIN
        QSKIP("the user's store is the registry here");
#endif
        // Outside Windows, the user-scope native format is a file under this path, so the root
        // names the file 1X0ZZ.conf inside the temporary directory.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir->path());
        auto p = place();
        p->useRegistry = true;
        p->root = QStringLiteral("1X0ZZ");
        window->move(30, 40);
        // The window is not shown: 30 + 700 = 730 and 40 + 500 = 540.
        window->resize(700, 500);
        QVERIFY(p->write());
        QSettings file(dir->filePath(QStringLiteral("1X0ZZ.conf")), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("ZEL 64bit/MainForm")).toString(),
                 QStringLiteral("0 1 -1 -1 -1 -1 30 40 730 540 "));
        QWidget next;
        // The same FormPlace reads the placement back from the same user store.
        QVERIFY(p->read(next));
        QCOMPARE(next.size(), QSize(700, 500));
    }
};

// A moc include follows because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFormPlace)
#include "tst_form_place.moc"
