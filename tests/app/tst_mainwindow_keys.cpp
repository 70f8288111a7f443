// The window's keys pressed while the operator types in the log: every command and every menu has
// a key of its own and answers it, an Alt chord that is no command types nothing, and F4 twice
// leaves the filter box of the toolbar as its command says.

#include "WindowTestData.h"
#include "WindowUnderTest.h"
#include "app/CommandSet.h"
#include "app/MainWindow.h"
#include "app/QSOGrid.h"
#include "editor/LogEditor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

// Sends real key events to the shown window. init waits for the window to become active, because
// key events reach the window's commands only then. The timer closes any modal dialog a command
// opens, so that a key answered by a dialog does not block the test.
class MainFormKeysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowUnderTest> fixture;
    MainWindow* window = nullptr;
    QTimer modalCloser; // closes the dialogs the commands open, so that the test goes on

    LogEditor& editor() { return fixture->editor(); }

    // Every key of the window with what it belongs to: a command's name or a menu's title.
    QMultiMap<QString, QString> keyOwners() {
        QMultiMap<QString, QString> owners;
        // Each shortcut of each command is keyed by its text form, such as "Ctrl+N", so that two
        // owners of one key land under the same entry.
        for (QAction* a : fixture->commands().all())
            for (const QKeySequence& key : a->shortcuts())
                owners.insert(key.toString(), a->objectName());
        for (QAction* menu : window->menuBar()->actions()) {
            // QKeySequence::mnemonic turns a title such as "&File" into Alt+F and gives an empty
            // sequence when the title has no '&'.
            const QKeySequence key = QKeySequence::mnemonic(menu->text());
            if (!key.isEmpty())
                owners.insert(key.toString(), menu->text());
        }
        return owners;
    }

    // Focus goes to the editor first, so each key is handled as if typed in the log. processEvents
    // then lets queued reactions, such as an opened menu, take place before the test checks them.
    void pressInTheLog(const QKeySequence& key) {
        editor().setFocus();
        QTest::keySequence(&editor(), key);
        QCoreApplication::processEvents();
    }

    void loadLog(const char* text) {
        editor().setLines(QString::fromUtf8(text).split(u'\n'));
        window->updateLog();
    }

private Q_SLOTS:
    // The timer checks every 10 ms for an active modal widget and closes it.
    void init() {
        fixture = std::make_unique<WindowUnderTest>([](AppSettings& s) { s.firstUse = false; });
        window = fixture->window.get();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        modalCloser.setInterval(10);
        connect(&modalCloser, &QTimer::timeout, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        modalCloser.start();
    }
    // The timer is stopped first, and any menu left open by a menu case is closed before the
    // fixture and its window are destroyed.
    void cleanup() {
        modalCloser.stop();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        fixture.reset();
    }

    void noTwoCommandsOrMenusShareAKey() {
        const QMultiMap<QString, QString> owners = keyOwners();
        QStringList clashes;
        // A key with two or more owners becomes one clash entry. If a command took Alt+F, the
        // entry would read "Alt+F: <its name>, &File".
        for (const QString& key : owners.uniqueKeys()) {
            const QStringList names = owners.values(key);
            if (names.size() > 1)
                clashes << key + QStringLiteral(": ") + names.join(QStringLiteral(", "));
        }
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
    }

    // Within one menu a letter shared by two items only moves between them: each item that
    // shows has a letter of its own (or none).
    void noTwoItemsOfAMenuShareALetter() {
        // The list grows while it is walked, because submenus are appended as they are found. The
        // loop therefore goes by index and covers nested menus and the editor's context menu too.
        QList<QMenu*> menus;
        for (QAction* a : window->menuBar()->actions())
            menus << a->menu();
        menus << fixture->commands().buildEditorContextMenu(window);
        QStringList clashes;
        for (qsizetype i = 0; i < menus.size(); ++i) {
            QMap<QString, QString> owners;
            for (QAction* item : menus[i]->actions()) {
                if (item->menu())
                    menus << item->menu();
                // Separators and hidden items are not checked, since they show no letter.
                if (item->isSeparator() || !item->isVisible())
                    continue;
                const QString key = QKeySequence::mnemonic(item->text()).toString();
                if (key.isEmpty())
                    continue;
                if (owners.contains(key))
                    clashes << owners[key] + QStringLiteral(" / ") + item->text();
                owners[key] = item->text();
            }
        }
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
    }

    // Three commands own Alt chords of their own. Each of the seven menus is opened by the Alt
    // chord of its mnemonic letter.
    void altKeysReachTheirOwnerAtTheFirstPress_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("command"); // empty for a menu
        QTest::addColumn<QString>("menu");
        QTest::newRow("Editor Options") << QKeySequence(Qt::ALT | Qt::Key_E)
                                        << QStringLiteral("EditorOptionsAction") << QString();
        QTest::newRow("Insert Log Header") << QKeySequence(Qt::ALT | Qt::Key_C)
                                           << QStringLiteral("InsertLogHeaderAction") << QString();
        QTest::newRow("Exit") << QKeySequence(Qt::ALT | Qt::Key_X) << QStringLiteral("ExitAction")
                              << QString();
        const QList<std::pair<Qt::Key, const char*>> menus{
            {Qt::Key_F, "&File"},    {Qt::Key_D, "E&dit"}, {Qt::Key_I, "&Insert"},
            {Qt::Key_L, "&Logging"}, {Qt::Key_V, "&View"}, {Qt::Key_O, "&Options"},
            {Qt::Key_H, "&Help"}};
        for (const auto& [letter, title] : menus)
            QTest::addRow("menu %s", title)
                << QKeySequence(Qt::ALT | letter) << QString() << QString::fromUtf8(title);
    }
    void altKeysReachTheirOwnerAtTheFirstPress() {
        QFETCH(QKeySequence, key);
        QFETCH(QString, command);
        QFETCH(QString, menu);
        // Every command's trigger is recorded, so a command case must fire exactly its own command
        // and a menu case must fire none.
        QStringList fired;
        QObject listening; // ends the connections with this test
        for (QAction* a : fixture->commands().all())
            connect(a, &QAction::triggered, &listening, [&fired, a] { fired << a->objectName(); });
        loadLog(CleanLog);
        pressInTheLog(key);
        if (!command.isEmpty()) {
            QCOMPARE(fired, QStringList{command});
            QVERIFY(!QApplication::activePopupWidget());
        } else {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY2(popup, "no menu opened");
            QCOMPARE(popup->title(), menu);
            QCOMPARE(fired, QStringList());
        }
    }

    // A stray Alt chord once turned "mycall" into "mycall n".
    void altChordsWithoutAnOwnerTypeNothing() {
        // Chords owned by a command or a menu are skipped. Every other Alt+A to Alt+Z and Alt+0 to
        // Alt+9 is pressed with the caret after "WB9ZZZ". The lines must stay the same and the
        // editor unmodified.
        const QMultiMap<QString, QString> owners = keyOwners();
        loadLog("mycall WB9ZZZ\n");
        editor().moveCaretToLineEnd(1);
        QStringList pressed;
        const auto press = [&](int key) {
            const QKeySequence chord(Qt::ALT | Qt::Key(key));
            if (owners.contains(chord.toString()))
                return;
            pressed << chord.toString();
            pressInTheLog(chord);
        };
        for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
            press(key);
        for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
            press(key);
        // Ensures that Alt+N, the chord of the case described above, is among those pressed, so
        // the check below covers it.
        QVERIFY(pressed.contains(QStringLiteral("Alt+N")));
        // The second, empty line comes from the log's trailing newline.
        QCOMPARE(editor().lines(), (QStringList{QStringLiteral("mycall WB9ZZZ"), QString()}));
        QVERIFY(!editor().isModified());
    }

    // The toolbar filter box is enabled only for a log with errors, just like the filter command.
    void filterBoxFollowsItsCommandAfterF4Twice_data() {
        QTest::addColumn<QString>("log");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("log without errors") << QString::fromUtf8(CleanLog) << false;
        QTest::newRow("log with errors")
            << QStringLiteral("MYCALL WB9ZZZ\nDATE 2026-12-01\n20m CW\n1200 Q1ABC\n1201 N0CALL")
            << true;
    }
    void filterBoxFollowsItsCommandAfterF4Twice() {
        QFETCH(QString, log);
        QFETCH(bool, enabled);
        editor().setLines(log.split(u'\n'));
        window->updateLog();
        auto* box = window->findChild<QCheckBox*>(QStringLiteral("FilterCheckBox"));
        QVERIFY(box);
        QCOMPARE(box->isEnabled(), enabled);

        // The first F4 hides the grid and the second shows it again. After that, the box must
        // still match the command's enabled state, and clicking it must turn the grid filter on.
        pressInTheLog(QKeySequence(Qt::Key_F4));
        QVERIFY(!fixture->grid().isVisible());
        pressInTheLog(QKeySequence(Qt::Key_F4));
        QVERIFY(fixture->grid().isVisible());
        QCOMPARE(box->isEnabled(), fixture->commands().filterAction->isEnabled());
        QCOMPARE(box->isEnabled(), enabled);
        if (enabled) {
            QTest::mouseClick(box, Qt::LeftButton);
            QVERIFY(box->isChecked());
            QVERIFY(fixture->grid().filterOn());
        }
    }
};

QTEST_MAIN(MainFormKeysTest)
#include "tst_mainwindow_keys.moc"
