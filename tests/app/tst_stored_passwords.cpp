// Where the window keeps the eQSL and GMA passwords between runs, against a real secret store:
// GNOME Keyring on a session bus of each test's own. With the store running the settings file
// never holds a password; a password an earlier version left in the file moves into the store
// once; without a store the passwords stay in the owner-only file and the user is told once; and
// no password is lost when the store is missing, ends, or appears during a run.

#include "EachFunctionAlone.h"
#include "PrivateSecretStore.h"
#include "ScriptedPrompts.h"
#include "WindowUnderTest.h"
#include "app/ExportCommands.h"
#include "app/LogDocument.h"
#include "app/MainWindow.h"
#include "core/LogInterpreter.h"
#include "editor/LogEditor.h"
#include "export/ExportFormats.h"
#include "services/PasswordStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString NoticeStart = u"information: No secret store"_s;

// One run of the program on the test's settings, from its start to its close.
struct Run {
    ScriptedPrompts prompts;
    LogInterpreter interpreter;
    std::unique_ptr<MainWindow> window;

    Run() {
        interpreter.clock = [] { return WindowUnderTest::now(); };
        window = std::make_unique<MainWindow>(interpreter, prompts, MainWindow::Startup::Done);
    }
    const AppSettings& settings() const { return window->currentSettings(); }
    ExportCommands& exports() const {
        return WindowUnderTest::partOf<ExportCommands>(*window, "exportCommands");
    }
    // How often the user was told that the passwords are kept in the settings file.
    qsizetype timesTold() const {
        return std::count_if(prompts.shown.cbegin(), prompts.shown.cend(),
                             [](const QString& shown) { return shown.startsWith(NoticeStart); });
    }

    void enterGMALogin(const QString& user, const QString& password) {
        exports().runDialog = [&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(u"user"_s)->setText(user);
            dialog.findChild<QLineEdit*>(u"password"_s)->setText(password);
            return int(QDialog::Accepted);
        };
        exports().loginToGMA();
    }
    // Opens the eQSL upload for a one-QSO log and closes it with OK after typing the password
    // and setting "Save Password"; what the dialog showed first is kept in `shownPassword`.
    void enterEQSLPassword(const QString& folder, const QString& password, bool save) {
        WindowUnderTest::partOf<LogDocument>(*window, "logDocument")
            .setExportFile(ExportFormatId::ADIF, folder + u"/log.adi"_s);
        WindowUnderTest::partOf<LogEditor>(*window, "logEditor")
            .setLines({u"MYCALL WB9ZZZ"_s, u"DATE 2026-12-01"_s, u"20m CW"_s, u"1200 N0CALL"_s});
        window->updateLog();
        exports().runDialog = [&](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(u"password"_s);
            shownPassword = edit->text();
            edit->setText(password);
            dialog.findChild<QCheckBox*>(u"savePassword"_s)->setChecked(save);
            return int(QDialog::Accepted);
        };
        exports().uploadToEQSL();
    }
    bool close() { return window->close(); }

    QString shownPassword;
};

} // namespace

class StoredPasswordsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PrivateSecretStore> desktop;
    std::unique_ptr<QTemporaryDir> config;

    QString settingsFile() const { return config->filePath(u"1X0ZZ.conf"_s); }
    QByteArray fileBytes() const {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString fileValue(const QString& key) const {
        return QSettings(settingsFile(), QSettings::IniFormat).value(key).toString();
    }
    bool fileIsOwnerOnly() const {
        return QFile::permissions(settingsFile()) ==
               (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                QFileDevice::WriteUser);
    }
    static void storeInFile(const QString& eQSLPassword, const QString& gmaPassword) {
        WindowUnderTest::store([&](AppSettings& s) {
            s.eQSLSavePassword = true;
            s.eQSLPassword = eQSLPassword;
            s.gmaUser = u"WB9ZZZ"_s;
            s.gmaPassword = gmaPassword;
        });
    }
    void startKeyring() const {
        QVERIFY2(desktop->startKeyring(), qPrintable(desktop->errorString()));
    }

    // Passwords of an earlier version in the file, or typed in a run, while no store runs.
    void withoutAStore(bool typedInARun);

private Q_SLOTS:
    void initTestCase() {
        desktop = std::make_unique<PrivateSecretStore>();
        QVERIFY2(desktop->valid(), qPrintable(desktop->errorString()));
    }
    void init() {
        config = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config->path());
    }
    void cleanupTestCase() { desktop.reset(); }

    void enteredPasswordsGoToTheStoreAndNeverIntoTheFile() {
        startKeyring();
        {
            Run first;
            first.enterGMALogin(u"WB9ZZZ"_s, u"gma-S3cret"_s);
            first.enterEQSLPassword(config->path(), u"eqsl-S3cret"_s, true);
            first.prompts.shown.clear();
            QVERIFY(first.close());
            QCOMPARE(first.prompts.shown, QStringList());
        }
        QCOMPARE(desktop->lookup(u"GMA"_s), std::optional(u"gma-S3cret"_s));
        QCOMPARE(desktop->lookup(u"eQSL"_s), std::optional(u"eqsl-S3cret"_s));
        QVERIFY(!fileBytes().isEmpty());
        QVERIFY(!fileBytes().contains("S3cret"));
        QCOMPARE(fileValue(u"ZEL 64bit/eQSL/SavePwd"_s), u"1"_s);
        QCOMPARE(fileValue(u"ZEL 64bit/GMA/User"_s), u"WB9ZZZ"_s);

        Run second;
        QCOMPARE(second.settings().gmaPassword, u"gma-S3cret"_s);
        second.enterEQSLPassword(config->path(), u"eqsl-S3cret"_s, true);
        QCOMPARE(second.shownPassword, u"eqsl-S3cret"_s);
        QVERIFY(second.close());
        QCOMPARE(second.prompts.shown.filter(u"secret store"_s), QStringList());
        QVERIFY(!fileBytes().contains("S3cret"));
    }

    void aPasswordLeftInTheFileMovesIntoTheStoreOnce_data() {
        QTest::addColumn<QString>("inStoreBefore");
        QTest::newRow("store empty") << QString();
        QTest::newRow("store holding an older one") << u"older"_s;
    }
    void aPasswordLeftInTheFileMovesIntoTheStoreOnce() {
        QFETCH(QString, inStoreBefore);
        startKeyring();
        PasswordStore secrets;
        for (const QString& key : {u"eQSL"_s, u"GMA"_s}) {
            if (inStoreBefore.isEmpty())
                QCOMPARE(secrets.remove(key).status, PasswordStore::Status::NoEntry);
            else
                QCOMPARE(secrets.write(key, inStoreBefore).status, PasswordStore::Status::Stored);
        }
        storeInFile(u"eqsl-S3cret"_s, u"gma-S3cret"_s);
        QVERIFY(fileBytes().contains("gma-S3cret")); // as an earlier version left it

        {
            // Moved at the start, not at the close: a run that ends without closing leaves no
            // password in the file either.
            Run first;
            QVERIFY(!fileBytes().contains("S3cret"));
            QCOMPARE(fileValue(u"ZEL 64bit/eQSL/SavePwd"_s), u"1"_s);
            QCOMPARE(desktop->lookup(u"GMA"_s), std::optional(u"gma-S3cret"_s));
            QCOMPARE(desktop->lookup(u"eQSL"_s), std::optional(u"eqsl-S3cret"_s));
            QCOMPARE(first.settings().gmaPassword, u"gma-S3cret"_s);
            QCOMPARE(first.settings().eQSLPassword, u"eqsl-S3cret"_s);
            QCOMPARE(first.prompts.shown, QStringList());
        }
        Run second;
        QCOMPARE(second.settings().gmaPassword, u"gma-S3cret"_s);
        QCOMPARE(second.settings().eQSLPassword, u"eqsl-S3cret"_s);
        QVERIFY(second.close());
        QCOMPARE(second.prompts.shown, QStringList());
        QVERIFY(!fileBytes().contains("S3cret"));
    }

    // "Save Password" unticked: the eQSL password is kept nowhere, not in the store either.
    void untickingSavePasswordRemovesTheEQSLPasswordFromTheStore() {
        startKeyring();
        QVERIFY(desktop->store(u"eQSL"_s, u"eqsl-S3cret"_s));
        QVERIFY(desktop->store(u"GMA"_s, u"gma-S3cret"_s));
        storeInFile(QString(), QString());
        {
            Run first;
            first.enterEQSLPassword(config->path(), u"typed"_s, false);
            QCOMPARE(first.shownPassword, u"eqsl-S3cret"_s);
            QVERIFY(first.close());
        }
        QCOMPARE(desktop->lookup(u"eQSL"_s), std::nullopt);
        QCOMPARE(desktop->lookup(u"GMA"_s), std::optional(u"gma-S3cret"_s));
        QCOMPARE(fileValue(u"ZEL 64bit/eQSL/SavePwd"_s), u"0"_s);
        QVERIFY(fileValue(u"ZEL 64bit/eQSL/Pwd"_s).isEmpty());
        QVERIFY(!fileBytes().contains("typed"));

        Run second;
        QVERIFY(second.settings().eQSLPassword.isEmpty());
        QVERIFY(!second.settings().eQSLSavePassword);
    }

    void passwordsOfAnEarlierVersionStayInTheFileWithoutAStore() { withoutAStore(false); }
    void passwordsTypedWithoutAStoreStayInTheFile() { withoutAStore(true); }

    // The store ends during the run: at the close the password cannot go there, so it stays in
    // the file and the user is told why.
    void aPasswordTheStoreCannotTakeStaysInTheFile() {
        startKeyring();
        {
            Run first;
            first.enterGMALogin(u"WB9ZZZ"_s, u"gma-S3cret"_s);
            desktop->stopKeyring();
            QVERIFY(first.close());
            QCOMPARE(first.prompts.shown.size(), 1);
            QVERIFY2(first.prompts.shown[0].startsWith(
                         u"warning: The GMA password could not be put into the secret store ("_s),
                     qPrintable(first.prompts.shown[0]));
            QVERIFY2(first.prompts.shown[0].contains(u"It is kept in the settings file \""_s +
                                                     settingsFile() + u'"'),
                     qPrintable(first.prompts.shown[0]));
        }
        QCOMPARE(fileValue(u"ZEL 64bit/GMA/Pwd"_s), u"gma-S3cret"_s);
        QVERIFY(fileIsOwnerOnly());

        Run second;
        QCOMPARE(second.settings().gmaPassword, u"gma-S3cret"_s);
    }

    // A run that started without the store does not take it for empty when it appears later.
    void aStoreThatAppearsDuringARunKeepsWhatItHolds() {
        startKeyring();
        QVERIFY(desktop->store(u"GMA"_s, u"gma-S3cret"_s));
        desktop->stopKeyring();
        {
            Run first;
            QVERIFY(first.settings().gmaPassword.isEmpty());
            startKeyring();
            QVERIFY(first.close());
            // Nothing was kept in the file, so there was nothing to tell.
            QCOMPARE(first.prompts.shown, QStringList());
        }
        QCOMPARE(desktop->lookup(u"GMA"_s), std::optional(u"gma-S3cret"_s));

        Run second;
        QCOMPARE(second.settings().gmaPassword, u"gma-S3cret"_s);
    }
};

void StoredPasswordsTest::withoutAStore(bool typedInARun) {
    if (!typedInARun)
        storeInFile(u"eqsl-S3cret"_s, u"gma-S3cret"_s);
    {
        Run first;
        if (typedInARun) {
            QCOMPARE(first.timesTold(), 0); // no password yet, nothing to tell
            first.enterGMALogin(u"WB9ZZZ"_s, u"gma-S3cret"_s);
            first.enterEQSLPassword(config->path(), u"eqsl-S3cret"_s, true);
        } else {
            QCOMPARE(first.timesTold(), 1);
        }
        QVERIFY(first.close());
        QCOMPARE(first.timesTold(), 1);
        const QString notice = first.prompts.shown.filter(NoticeStart).constFirst();
        QVERIFY2(notice.contains(u'"' + settingsFile() + u'"'), qPrintable(notice));
    }
    QCOMPARE(fileValue(u"ZEL 64bit/GMA/Pwd"_s), u"gma-S3cret"_s);
    QCOMPARE(fileValue(u"ZEL 64bit/eQSL/Pwd"_s), u"eqsl-S3cret"_s);
    QVERIFY(fileIsOwnerOnly());
    {
        Run second;
        QCOMPARE(second.settings().gmaPassword, u"gma-S3cret"_s);
        QCOMPARE(second.settings().eQSLPassword, u"eqsl-S3cret"_s);
        QVERIFY(second.close());
        QCOMPARE(second.timesTold(), 0);
    }
    QCOMPARE(fileValue(u"ZEL 64bit/GMA/Pwd"_s), u"gma-S3cret"_s);

    // A store appears: the passwords move there at the next start.
    startKeyring();
    Run third;
    QCOMPARE(third.prompts.shown, QStringList());
    QCOMPARE(third.settings().gmaPassword, u"gma-S3cret"_s);
    QCOMPARE(third.settings().eQSLPassword, u"eqsl-S3cret"_s);
    QVERIFY(!fileBytes().contains("S3cret"));
    QCOMPARE(desktop->lookup(u"GMA"_s), std::optional(u"gma-S3cret"_s));
    QCOMPARE(desktop->lookup(u"eQSL"_s), std::optional(u"eqsl-S3cret"_s));
}

ZELMORA_TEST_MAIN_EACH_FUNCTION_ALONE(QApplication, StoredPasswordsTest)
#include "tst_stored_passwords.moc"
