// The recent-files list: its order and limits, its menu entries beside the menu's own, choosing
// an entry, and loading and saving it in the store.

#include "app/RecentFiles.h"

#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

// Fixture for the recent-files tests. QtTest runs each private slot as a test, with a fresh
// temporary folder and a fresh menu that already holds one action of its own, so entries added by
// the list can be told apart from the menu's own.
class TestMRU : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QMenu> menu;
    // The menu's own action, added in init before any list entry exists; tests check that the list
    // never removes or reorders it.
    QAction* ownEntry = nullptr;

    QString storePath() const { return dir->filePath(QStringLiteral("store.conf")); }
    RecentFiles::SettingsOpener opener() const {
        const QString path = storePath();
        // The path is captured by value because the local copy goes away when opener returns. Each
        // call of the returned function opens a new QSettings on the same INI file in the
        // temporary folder.
        return [path] { return std::make_unique<QSettings>(path, QSettings::IniFormat); };
    }
    // The list gets no QObject parent and is attached to the fixture menu, so the test owns it and
    // decides when it is destroyed.
    std::unique_ptr<RecentFiles> mru() {
        auto list = std::make_unique<RecentFiles>(nullptr, opener());
        list->setParentMenu(menu.get());
        return list;
    }
    // An existing file in the test's folder.
    QString existing(const QString& name) const {
        const QString path = dir->filePath(name);
        QFile f(path);
        // Opening for writing creates an empty file; the file is closed when f goes out of scope.
        // Loading keeps only entries whose files exist, so tests use this to make a stored path
        // survive.
        f.open(QIODevice::WriteOnly);
        return path;
    }
    // Builds the path only, without creating the file, so a stored entry pointing here is dropped
    // on load.
    QString missing(const QString& name) const { return dir->filePath(name); }
    void store(const QString& name, const QString& value) {
        // The QSettings is a temporary that is destroyed at the end of this statement, and its
        // destructor writes the value to disk before the list under test reads the file.
        QSettings(storePath(), QSettings::IniFormat)
            .setValue(QStringLiteral("ZEL 64bit/MRU/") + name, value);
    }
    QStringList storedNames() {
        QSettings s(storePath(), QSettings::IniFormat);
        s.beginGroup(QStringLiteral("ZEL 64bit/MRU"));
        QStringList names = s.childKeys();
        // Sorted so the comparison does not depend on the order childKeys returns.
        names.sort();
        return names;
    }
    QString stored(const QString& name) {
        return QSettings(storePath(), QSettings::IniFormat)
            .value(QStringLiteral("ZEL 64bit/MRU/") + name)
            .toString();
    }
    QList<RecentFileItem*> entries(QMenu* m = nullptr) const {
        QList<RecentFileItem*> items;
        // qobject_cast keeps only RecentFileItem actions, which leaves out the menu's own entry.
        // With no argument the fixture menu is searched.
        for (QAction* a : (m ? m : menu.get())->actions()) {
            if (auto* item = qobject_cast<RecentFileItem*>(a))
                items.append(item);
        }
        return items;
    }
    QStringList captions() const {
        QStringList texts;
        for (RecentFileItem* item : entries())
            texts.append(item->text());
        return texts;
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        menu = std::make_unique<QMenu>();
        ownEntry = menu->addAction(QStringLiteral("Clear list"));
    }
    void cleanup() {
        menu.reset();
        dir.reset();
    }

    void aFileOpenedAgainMovesToTheTop() {
        auto list = mru();
        list->addItem(QStringLiteral("/logs/a.txt"));
        list->addItem(QStringLiteral("/logs/b.txt"));
        // "/logs/A.TXT" differs from a.txt only in letter case, so it replaces that entry and
        // moves to the top with its new spelling. The empty name is ignored: [A.TXT, b.txt].
        list->addItem(QStringLiteral("/logs/A.TXT"));
        list->addItem(QString());
        QCOMPARE(list->items(), (QStringList{u"/logs/A.TXT"_s, u"/logs/b.txt"_s}));
        QCOMPARE(captions(), (QStringList{u"/logs/A.TXT"_s, u"/logs/b.txt"_s}));
        // Each entry's position matches its index in items().
        QCOMPARE(entries()[0]->position, 0);
        QCOMPARE(entries()[1]->position, 1);
    }

    void aTenthFileDropsTheOldest() {
        auto list = mru();
        // With no limit set, adding ten files keeps nine. 10.txt is newest, 2.txt is oldest kept
        // and 1.txt is dropped.
        for (int i = 1; i <= 10; ++i)
            list->addItem(QStringLiteral("/logs/%1.txt").arg(i));
        QCOMPARE(list->items().size(), 9);
        QCOMPARE(list->items().first(), QStringLiteral("/logs/10.txt"));
        QCOMPARE(list->items().last(), QStringLiteral("/logs/2.txt"));
        QCOMPARE(entries().size(), 9);
    }

    void theMenusOwnEntriesStay() {
        auto list = mru();
        list->addItem(QStringLiteral("/logs/a.txt"));
        list->addItem(QStringLiteral("/logs/b.txt"));
        list->removeItem(QStringLiteral("/logs/a.txt"));
        // One list entry (b.txt) remains beside ownEntry. ownEntry stays first, so list entries
        // come after the menu's own actions.
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().first(), ownEntry);
    }

    // QAction reads a single & as a mnemonic marker, so the menu text must double each ampersand,
    // while iconText keeps the caption as written. With fullPath false the caption is only the
    // file name.
    void ampersandsAreShownAsThemselves_data() {
        QTest::addColumn<bool>("fullPath");
        QTest::addColumn<QString>("caption");
        QTest::newRow("full path") << true << "/logs/R&D/Q&A.txt";
        QTest::newRow("file name") << false << "Q&A.txt";
    }
    void ampersandsAreShownAsThemselves() {
        QFETCH(bool, fullPath);
        QFETCH(QString, caption);
        auto list = mru();
        list->addItem(QStringLiteral("/logs/R&D/Q&A.txt"));
        list->setShowFullPath(fullPath);
        // For example "Q&A.txt" is expected as the text "Q&&A.txt".
        QCOMPARE(captions(), QStringList{QString(caption).replace(u"&"_s, u"&&"_s)});
        QCOMPARE(entries()[0]->iconText(), caption);
    }

    void removesAFileWhateverItsLetterCase() {
        auto list = mru();
        list->addItem(QStringLiteral("/Logs/Field.txt"));
        list->addItem(QStringLiteral("/logs/other.txt"));
        // Removal ignores letter case and reports whether an entry was found. The second call
        // returns false because the file is already gone.
        QVERIFY(list->removeItem(QStringLiteral("/LOGS/FIELD.TXT")));
        QVERIFY(!list->removeItem(QStringLiteral("/logs/field.txt")));
        QCOMPARE(list->items(), QStringList{u"/logs/other.txt"_s});
        QCOMPARE(captions(), QStringList{u"/logs/other.txt"_s});
    }

    void choosingAnEntryReportsItsFile() {
        auto list = mru();
        list->addItem(QStringLiteral("/logs/a.txt"));
        list->addItem(QStringLiteral("/logs/b.txt"));
        list->addItem(QStringLiteral("/logs/c.txt"));
        QSignalSpy spy(list.get(), &RecentFiles::clicked);
        // Entries run newest first (c, b, a), so index 1 is b.txt. Triggering the menu's own
        // action afterwards emits nothing.
        entries()[1]->trigger();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toString(), QStringLiteral("/logs/b.txt"));
        ownEntry->trigger();
        QCOMPARE(spy.size(), 1);
    }

    // The window drops a chosen file that has vanished while the entry reports it.
    void theReceiverMayRemoveTheChosenEntry() {
        auto list = mru();
        list->addItem(QStringLiteral("/logs/gone.txt"));
        list->addItem(QStringLiteral("/logs/here.txt"));
        QString reported;
        connect(list.get(), &RecentFiles::clicked, list.get(), [&](const QString& fileName) {
            list->removeItem(fileName);
            reported = fileName;
        });
        // here.txt was added last, so index 1 is gone.txt. The receiver removes that entry while
        // the signal is still being emitted, and the list and menu must both end with one entry.
        entries()[1]->trigger();
        QCOMPARE(reported, QStringLiteral("/logs/gone.txt"));
        QCOMPARE(list->items(), QStringList{u"/logs/here.txt"_s});
        QCOMPARE(entries().size(), 1);
    }

    // Four files are added before the limit changes. A limit of 2 keeps the two newest. Zero and
    // negative requests become 1. The largest int becomes one less than itself, which keeps all
    // four.
    void theLimitStaysInItsRange_data() {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("kept");
        QTest::newRow("smaller") << 2 << 2 << 2;
        QTest::newRow("zero") << 0 << 1 << 1;
        QTest::newRow("negative") << -5 << 1 << 1;
        QTest::newRow("largest integer")
            << std::numeric_limits<int>::max() << std::numeric_limits<int>::max() - 1 << 4;
    }
    void theLimitStaysInItsRange() {
        QFETCH(int, requested);
        QFETCH(int, limit);
        QFETCH(int, kept);
        auto list = mru();
        for (int i = 1; i <= 4; ++i)
            list->addItem(QStringLiteral("/logs/%1.txt").arg(i));
        list->setMaxItems(requested);
        QCOMPARE(list->maxItems(), limit);
        QCOMPARE(list->items().size(), kept);
        QCOMPARE(entries().size(), kept);
        // Whatever the limit, the newest file (4.txt) stays at the top.
        QCOMPARE(list->items().first(), QStringLiteral("/logs/4.txt"));
    }

    void anotherMenuTakesTheEntries() {
        auto list = mru();
        list->addItem(QStringLiteral("/logs/a.txt"));
        QMenu other;
        // Moving to another menu takes the entries out of the fixture menu and leaves only
        // ownEntry there. other is declared after list, so it is destroyed first, the case the
        // next test covers.
        list->setParentMenu(&other);
        QCOMPARE(entries().size(), 0);
        QCOMPARE(menu->actions(), QList<QAction*>{ownEntry});
        QCOMPARE(entries(&other).size(), 1);
    }

    void aDestroyedMenuIsForgotten() {
        auto list = mru();
        // Once the menu is destroyed the list reports no parent menu and still accepts files.
        menu.reset();
        QCOMPARE(list->parentMenu(), nullptr);
        list->addItem(QStringLiteral("/logs/a.txt"));
        QCOMPARE(list->items().size(), 1);
    }

    void loadsTheStoredFilesThatStillExist() {
        const QString first = existing(QStringLiteral("first.txt"));
        const QString third = existing(QStringLiteral("third.txt"));
        store(QStringLiteral("MRU1"), first);
        // MRU2 names a file that does not exist and MRU4 repeats MRU1, so both are skipped. The
        // "Other" key is not an MRU entry and is ignored, leaving [first, third].
        store(QStringLiteral("MRU2"), missing(QStringLiteral("deleted.txt")));
        store(QStringLiteral("MRU3"), third);
        store(QStringLiteral("MRU4"), first); // a repeat
        store(QStringLiteral("Other"), third);
        auto list = mru();
        // Setting the path loads the list. Backslashes become slashes and the trailing separator
        // is dropped.
        list->setRegistryPath(QStringLiteral("ZEL 64bit\\MRU\\"));
        QCOMPARE(list->registryPath(), QStringLiteral("ZEL 64bit/MRU"));
        QCOMPARE(list->items(), (QStringList{first, third}));
        QCOMPARE(captions(), (QStringList{first, third}));
    }

    void loadsNoMoreThanTheLimit() {
        for (int i = 1; i <= 5; ++i)
            store(QStringLiteral("MRU%1").arg(i), existing(QStringLiteral("%1.txt").arg(i)));
        auto list = mru();
        // The limit is set before loading, so only MRU1..MRU3 are read, with MRU1 at the top and
        // 3.txt last.
        list->setMaxItems(3);
        list->setRegistryPath(QStringLiteral("ZEL 64bit/MRU"));
        QCOMPARE(list->items().size(), 3);
        QCOMPARE(list->items().last(), dir->filePath(QStringLiteral("3.txt")));
    }

    void withoutAStoredListTheListStays() {
        auto list = mru();
        list->addItem(QStringLiteral("/logs/a.txt"));
        // No store file exists yet. Setting the path leaves the list as it was and creates no
        // file.
        list->setRegistryPath(QStringLiteral("ZEL 64bit/MRU"));
        QCOMPARE(list->items(), QStringList{u"/logs/a.txt"_s});
        QVERIFY(!QFile::exists(storePath()));
    }

    void savingFiveOverSevenLeavesFive() {
        for (int i = 1; i <= 7; ++i)
            store(QStringLiteral("MRU%1").arg(i), QStringLiteral("/old/%1.txt").arg(i));
        auto list = std::make_unique<RecentFiles>(nullptr, opener());
        list->setRegistryPath(QStringLiteral("ZEL 64bit/MRU")); // the old files do not exist
        QVERIFY(list->items().isEmpty());
        // Adding from 5 down to 1 puts 1.txt at the top, so saving writes MRU1=/new/1.txt. The
        // stored MRU6 and MRU7 must be removed, not kept.
        for (int i = 5; i >= 1; --i)
            list->addItem(QStringLiteral("/new/%1.txt").arg(i));
        QVERIFY(list->save());
        QCOMPARE(storedNames(),
                 (QStringList{u"MRU1"_s, u"MRU2"_s, u"MRU3"_s, u"MRU4"_s, u"MRU5"_s}));
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(stored(QStringLiteral("MRU%1").arg(i)), QStringLiteral("/new/%1.txt").arg(i));
    }

    void savesWhenDestroyedAndLoadsAtTheNextStart() {
        const QString a = existing(QStringLiteral("a & b.txt"));
        const QString b = existing(QStringLiteral("b.txt"));
        {
            // The list is destroyed at the closing brace. That saves it and takes its entries out
            // of the menu. The name with "&" checks that it survives the round trip.
            auto list = mru();
            list->setRegistryPath(QStringLiteral("ZEL 64bit/MRU"));
            list->addItem(a);
            list->addItem(b);
        }
        QCOMPARE(entries().size(), 0);
        QCOMPARE(stored(QStringLiteral("MRU1")), b);
        auto next = mru();
        next->setRegistryPath(QStringLiteral("ZEL 64bit/MRU"));
        // The next list loads the stored order, newest (b) first.
        QCOMPARE(next->items(), (QStringList{b, a}));
    }

    void withoutAPathNothingIsSaved() {
        auto list = mru();
        list->addItem(QStringLiteral("/logs/a.txt"));
        // Without a registry path saving fails, and destroying the list does not create the store
        // either.
        QVERIFY(!list->save());
        list.reset();
        QVERIFY(!QFile::exists(storePath()));
    }
};

// The class is defined in this .cpp file with Q_OBJECT, so the generated moc file is included
// here. QTEST_MAIN creates the application and runs every test slot.
QTEST_MAIN(TestMRU)
#include "tst_recentfiles.moc"
