// The password store against a real secret store: GNOME Keyring on a session bus of each test's
// own. What is written can be read back by another program, what is removed is gone, and a store
// that is missing, gone or frozen reads as no store instead of as an empty entry.

#include "EachFunctionAlone.h"
#include "PrivateSecretStore.h"
#include "services/PasswordStore.h"

#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using Status = PasswordStore::Status;

Q_DECLARE_METATYPE(PasswordStore::Status)

class PasswordStoreTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PrivateSecretStore> desktop;

private Q_SLOTS:
    void initTestCase() {
        desktop = std::make_unique<PrivateSecretStore>();
        QVERIFY2(desktop->valid(), qPrintable(desktop->errorString()));
    }
    void cleanupTestCase() { desktop.reset(); }

    void passwordsAreKeptReadAndRemoved_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << u"s3cret"_s;
        QTest::newRow("beyond ASCII") << u"Jörg's Paßwort €5 東京"_s;
        QTest::newRow("blanks and quotes") << u" \"a\" 'b' ; c=d "_s;
        QTest::newRow("long") << QString(500, u'x') + u'!';
    }
    void passwordsAreKeptReadAndRemoved() {
        QFETCH(QString, password);
        QVERIFY2(desktop->startKeyring(), qPrintable(desktop->errorString()));
        PasswordStore store;
        QCOMPARE(store.write(u"GMA"_s, password).status, Status::Stored);
        const PasswordStore::Result read = store.read(u"GMA"_s);
        QCOMPARE(read.status, Status::Stored);
        QCOMPARE(read.password, password);
        // Really in the desktop's store, where another program finds it.
        QCOMPARE(desktop->lookup(u"GMA"_s), std::optional<QString>(password));

        QCOMPARE(store.remove(u"GMA"_s).status, Status::NoEntry);
        const PasswordStore::Result gone = store.read(u"GMA"_s);
        QCOMPARE(gone.status, Status::NoEntry);
        QVERIFY(gone.password.isEmpty());
        QCOMPARE(desktop->lookup(u"GMA"_s), std::nullopt);
        // Removing what is not there is no failure.
        QCOMPARE(store.remove(u"GMA"_s).status, Status::NoEntry);
    }

    void eachKeyAndServiceHasAnEntryOfItsOwn() {
        QVERIFY2(desktop->startKeyring(), qPrintable(desktop->errorString()));
        PasswordStore store;
        PasswordStore other(u"Another program"_s);
        QCOMPARE(store.write(u"eQSL"_s, u"one"_s).status, Status::Stored);
        QCOMPARE(store.write(u"GMA"_s, u"two"_s).status, Status::Stored);
        QCOMPARE(other.write(u"GMA"_s, u"three"_s).status, Status::Stored);
        QCOMPARE(store.write(u"GMA"_s, u"two, changed"_s).status, Status::Stored);

        QCOMPARE(store.remove(u"eQSL"_s).status, Status::NoEntry);
        QCOMPARE(store.read(u"eQSL"_s).status, Status::NoEntry);
        QCOMPARE(store.read(u"GMA"_s).password, u"two, changed"_s);
        QCOMPARE(other.read(u"GMA"_s).password, u"three"_s);
        QCOMPARE(other.read(u"eQSL"_s).status, Status::NoEntry);
        QCOMPARE(store.remove(u"GMA"_s).status, Status::NoEntry);
        QCOMPARE(other.remove(u"GMA"_s).status, Status::NoEntry);
    }

    // Without a secret service every call says so, with the reason: an empty entry would let a
    // caller drop a password it still holds. A store that appears later is used from then on.
    void withoutASecretServiceEveryCallSaysNoStore() {
        PasswordStore store;
        const PasswordStore::Result results[] = {
            store.read(u"eQSL"_s), store.write(u"eQSL"_s, u"new"_s), store.remove(u"eQSL"_s)};
        for (const PasswordStore::Result& result : results) {
            QCOMPARE(result.status, Status::NoStore);
            QVERIFY(!result.error.isEmpty());
            QVERIFY(result.password.isEmpty());
        }

        QVERIFY2(desktop->startKeyring(), qPrintable(desktop->errorString()));
        QVERIFY(desktop->store(u"eQSL"_s, u"kept"_s));
        const PasswordStore::Result found = store.read(u"eQSL"_s);
        QCOMPARE(found.status, Status::Stored);
        QCOMPARE(found.password, u"kept"_s);
    }

    // A store that ends while the program runs: every call says so from then on.
    void aStoreThatEndsCountsAsNone() {
        QVERIFY2(desktop->startKeyring(), qPrintable(desktop->errorString()));
        PasswordStore store;
        QCOMPARE(store.write(u"eQSL"_s, u"kept"_s).status, Status::Stored);
        desktop->stopKeyring();
        QCOMPARE(store.read(u"eQSL"_s).status, Status::NoStore);
        QCOMPARE(store.write(u"eQSL"_s, u"new"_s).status, Status::NoStore);
        QCOMPARE(store.remove(u"eQSL"_s).status, Status::NoStore);
    }

    // A store that holds its name on the bus but answers nothing must not hold the program: after
    // the time limit it counts as no store, and the next call does not wait for it again.
    void aStoreThatDoesNotAnswerCountsAsNone() {
        QVERIFY2(desktop->startKeyring(), qPrintable(desktop->errorString()));
        QCOMPARE(PasswordStore().write(u"GMA"_s, u"kept"_s).status, Status::Stored);
        PasswordStore store(u"Zelmora"_s, std::chrono::milliseconds(300));
        desktop->pauseKeyring();
        const PasswordStore::Result read = store.read(u"GMA"_s);
        QCOMPARE(read.status, Status::NoStore);
        QVERIFY(!read.error.isEmpty());
        QCOMPARE(store.write(u"GMA"_s, u"new"_s).status, Status::NoStore);
        desktop->resumeKeyring();

        // Once it answers again, a new store finds the password untouched.
        PasswordStore again;
        const PasswordStore::Result back = again.read(u"GMA"_s);
        QCOMPARE(back.status, Status::Stored);
        QCOMPARE(back.password, u"kept"_s);
        QCOMPARE(again.remove(u"GMA"_s).status, Status::NoEntry);
    }
};

ZELMORA_TEST_MAIN_EACH_FUNCTION_ALONE(QCoreApplication, PasswordStoreTest)
#include "tst_password_store.moc"
