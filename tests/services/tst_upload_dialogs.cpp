// The eQSL upload dialog against a real HTTPS server on 127.0.0.1, and the GMA login dialog.

#include "LocalHttpsServer.h"
#include "services/eQSLUpload.h"
#include "services/ui/GMALoginDialog.h"
#include "services/ui/eQSLUploadDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using testing_support::LocalHttpsServer;

namespace {

// The body the local server returns for a one-record success: a result line, then <BR> and HTML.
// The tests expect the reply pane to read exactly acceptedText: a heading, a blank line, then the
// result line without the <BR> or the HTML.
const QByteArray acceptedReply =
    "Result: 1 out of 1 records added<BR>\r\n<HTML><BODY>Thanks</BODY></HTML>";
const QString acceptedText = QStringLiteral(
    "Reply from eQSL.cc ADIF Real-time Interface:\n\nResult: 1 out of 1 records added");

// True only while an override cursor is set and it is the wait cursor. The dialog shows that
// cursor while an upload runs, and the tests take an empty override stack as the sign that the
// reply or failure has been handled.
bool cursorIsBusy() {
    return QApplication::overrideCursor() &&
           QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// The same path as the end of eQSLUpload's default address, so the local server sees the request
// path the upload would normally use.
const QString importPath = QStringLiteral("/qslcard/ImportADIF.cfm");

// An eQSL upload and its dialog, with the login W1AW / "secret" when it is given a server; the
// widgets found by their names.
struct eQSLDialogUnderTest {
    // Leaves eQSLUpload at its default server and the dialog with no file and an empty login; only
    // tests that never press Upload use it. make dereferences upload, which works because upload
    // is declared before dialog and members are built in declaration order.
    eQSLDialogUnderTest() : upload(std::make_unique<eQSLUpload>()), dialog(make({}, {})) {}
    // Points the upload at the local server and trusts only the given certificates: the server's
    // own CA list lets the connection verify, while an empty list makes verification fail before
    // any request is sent.
    eQSLDialogUnderTest(const QString& adifFile, const LocalHttpsServer& server,
                        const QList<QSslCertificate>& trusted)
        : upload(std::make_unique<eQSLUpload>(HttpsServer{server.url(importPath), trusted})),
          dialog(make(adifFile, {QStringLiteral("W1AW"), {}, QStringLiteral("secret"), false})) {}

    // findChild searches all descendants by object name and returns null when none matches;
    // Q_ASSERT catches that only in debug builds.
    template <typename T> T* child(const QString& name) const {
        T* found = dialog->findChild<T*>(name);
        Q_ASSERT(found);
        return found;
    }
    QLabel* label(const QString& name) const { return child<QLabel>(name); }
    QLineEdit* user() const { return child<QLineEdit>(QStringLiteral("user")); }
    QLineEdit* password() const { return child<QLineEdit>(QStringLiteral("password")); }
    QLineEdit* nickname() const { return child<QLineEdit>(QStringLiteral("nickname")); }
    QCheckBox* savePassword() const { return child<QCheckBox>(QStringLiteral("savePassword")); }
    QPushButton* uploadButton() const { return child<QPushButton>(QStringLiteral("upload")); }
    QPushButton* closeButton() const { return child<QPushButton>(QStringLiteral("close")); }
    QPlainTextEdit* pane() const { return child<QPlainTextEdit>(QStringLiteral("reply")); }

    std::unique_ptr<eQSLUpload> upload; // outlives the dialog
    std::unique_ptr<eQSLUploadDialog> dialog;

private:
    // The dialog is handed a reference to the upload, not ownership, which is why upload must
    // outlive dialog.
    std::unique_ptr<eQSLUploadDialog> make(const QString& adifFile, const eQSLLogin& login) {
        return std::make_unique<eQSLUploadDialog>(adifFile, login, *upload);
    }
};

} // namespace

class UploadDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Writes a one-QSO ADIF file once for all tests. The QFile closes when it leaves scope, so the
    // bytes are on disk before any test uploads them. The name field-day.adi is what the reply
    // test expects in the request.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_adif = m_dir.filePath(QStringLiteral("field-day.adi"));
        QFile file(m_adif);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<ADIF_VER:5>3.1.0\r\n<EOH>\r\n<CALL:4>DL1X <EOR>\r\n");
    }

    // restoreOverrideCursor pops one level at a time, so it is repeated until the stack is empty.
    void cleanup() {
        // A test that failed half-way must not leave the busy cursor to the next one.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    // In the default dialog each & in a label marks a mnemonic that moves focus to its buddy
    // field. Close is the default button, so Enter closes rather than uploads, and the nickname
    // field starts disabled.
    void eQSLDialogShowsItsTexts() {
        eQSLDialogUnderTest dialog;
        QCOMPARE(dialog.dialog->windowTitle(), QStringLiteral("eQSL.cc ADIF Upload"));
        QCOMPARE(dialog.label(QStringLiteral("userLabel"))->text(), QStringLiteral("&eQSL User"));
        QCOMPARE(dialog.label(QStringLiteral("userLabel"))->buddy(), dialog.user());
        QCOMPARE(dialog.label(QStringLiteral("passwordLabel"))->text(),
                 QStringLiteral("&Password"));
        QCOMPARE(dialog.label(QStringLiteral("passwordLabel"))->buddy(), dialog.password());
        QCOMPARE(dialog.label(QStringLiteral("nicknameLabel"))->text(),
                 QStringLiteral("QTH Nickname"));
        QCOMPARE(dialog.savePassword()->text(), QStringLiteral("&Save Password"));
        QCOMPARE(dialog.uploadButton()->text(), QStringLiteral("&Upload to eQSL.cc"));
        QCOMPARE(dialog.closeButton()->text(), QStringLiteral("&Close"));
        QVERIFY(dialog.closeButton()->isDefault());
        QCOMPARE(dialog.password()->echoMode(), QLineEdit::Password);
        QVERIFY(!dialog.nickname()->isEnabled());
        QVERIFY(dialog.pane()->isReadOnly());
    }

    // One row per login state: Upload is enabled on first showing only when both user and password
    // are filled.
    void firstShowingEnablesUploadForACompleteLogin_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("ready");
        QTest::newRow("user and password")
            << QStringLiteral("W1AW") << QStringLiteral("pw") << true;
        QTest::newRow("no password") << QStringLiteral("W1AW") << QString() << false;
        QTest::newRow("no user") << QString() << QStringLiteral("pw") << false;
    }
    // When Upload is enabled on showing, it also takes the keyboard focus; with either field
    // empty, focus is not checked.
    void firstShowingEnablesUploadForACompleteLogin() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, ready);
        eQSLDialogUnderTest dialog;
        dialog.user()->setText(user);
        dialog.password()->setText(password);
        dialog.dialog->show();
        QCOMPARE(dialog.uploadButton()->isEnabled(), ready);
        if (ready)
            QCOMPARE(dialog.dialog->focusWidget(), dialog.uploadButton());
    }

    // Upload follows the fields as they change, not only on showing: one typed password character
    // enables it, and clearing the user disables it. Typed letters land in upper case, so dl1x/p
    // reads DL1X/P.
    void typingTheLoginEnablesUpload() {
        eQSLDialogUnderTest dialog;
        dialog.user()->setText(QStringLiteral("W1AW"));
        dialog.dialog->show();
        QVERIFY(!dialog.uploadButton()->isEnabled());
        QTest::keyClicks(dialog.password(), QStringLiteral("s"));
        QVERIFY(dialog.uploadButton()->isEnabled());
        dialog.user()->clear();
        QVERIFY(!dialog.uploadButton()->isEnabled());
        QTest::keyClicks(dialog.user(), QStringLiteral("dl1x/p"));
        QCOMPARE(dialog.user()->text(), QStringLiteral("DL1X/P"));
        QVERIFY(dialog.uploadButton()->isEnabled());
    }

    // A full successful round. Pressing Upload clears text left in the pane, disables Upload,
    // moves focus to Close and sets the wait cursor. Once the cursor is restored, the pane holds
    // acceptedText, and user, password and Upload stay disabled.
    void aReplyIsShownAndLocksTheLogin() {
        LocalHttpsServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        server.setResponse(200, acceptedReply, "text/html");
        eQSLDialogUnderTest dialog(m_adif, server, server.caCertificates());
        dialog.pane()->setPlainText(QStringLiteral("left from before"));
        dialog.dialog->show();

        QTest::mouseClick(dialog.uploadButton(), Qt::LeftButton);
        QVERIFY(dialog.pane()->toPlainText().isEmpty());
        QVERIFY(!dialog.uploadButton()->isEnabled());
        QCOMPARE(dialog.dialog->focusWidget(), dialog.closeButton());
        QVERIFY(cursorIsBusy());
        QVERIFY(LocalHttpsServer::waitFor([] { return !QApplication::overrideCursor(); }));

        QCOMPARE(dialog.pane()->toPlainText(), acceptedText);
        QVERIFY(!dialog.user()->isEnabled());
        QVERIFY(!dialog.password()->isEnabled());
        QVERIFY(!dialog.uploadButton()->isEnabled());
        // One upload per opening, whatever changes afterwards.
        dialog.nickname()->setText(QStringLiteral("Home"));
        QVERIFY(!dialog.uploadButton()->isEnabled());

        // Exactly one request: the login as the first two form parts and, in the third, the file's
        // base name rather than the full path held in m_adif.
        const auto requests = server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].parts.size(), 3);
        QCOMPARE(requests[0].parts[0].data, QByteArray("W1AW"));
        QCOMPARE(requests[0].parts[1].data, QByteArray("secret"));
        QCOMPARE(requests[0].parts[2].fileName, QByteArray("field-day.adi"));
    }

    // Two ways the first upload fails: the server answers 503, or it answers 200 but its
    // certificate is not among the trusted ones.
    void aFailureIsShownAndTheUserCanTryAgain_data() {
        QTest::addColumn<bool>("untrusted");
        QTest::newRow("http error, then the server recovers") << false;
        QTest::newRow("untrusted certificate, then trusted") << true;
    }
    // After a failure the login and Upload are enabled again; a second press with a working,
    // trusted server then succeeds and locks them. With the untrusted certificate the server
    // records no request, because the connection breaks in the handshake.
    void aFailureIsShownAndTheUserCanTryAgain() {
        QFETCH(bool, untrusted);
        LocalHttpsServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        server.setResponse(untrusted ? 200 : 503, untrusted ? acceptedReply : "busy");
        eQSLDialogUnderTest dialog(m_adif, server,
                                   untrusted ? QList<QSslCertificate>() : server.caCertificates());
        dialog.dialog->show();

        QTest::mouseClick(dialog.uploadButton(), Qt::LeftButton);
        QVERIFY(LocalHttpsServer::waitFor([] { return !QApplication::overrideCursor(); }));
        const QString shown = dialog.pane()->toPlainText();
        QVERIFY2(shown.contains(untrusted ? QStringLiteral("could not be verified")
                                          : QStringLiteral("HTTP status 503")),
                 qPrintable(shown));
        QVERIFY(dialog.uploadButton()->isEnabled());
        QVERIFY(dialog.user()->isEnabled());
        QVERIFY(dialog.password()->isEnabled());
        QCOMPARE(server.requests().size(), untrusted ? 0 : 1);

        server.setResponse(200, acceptedReply);
        // Changes the server of the same upload object the dialog holds a reference to, so the
        // next press goes to it with the CA trusted.
        dialog.upload->setServer({server.url(importPath), server.caCertificates()});
        QTest::mouseClick(dialog.uploadButton(), Qt::LeftButton);
        QVERIFY(cursorIsBusy());
        QVERIFY(LocalHttpsServer::waitFor([] { return !QApplication::overrideCursor(); }));
        QCOMPARE(dialog.pane()->toPlainText(), acceptedText);
        QVERIFY(!dialog.uploadButton()->isEnabled());
        QVERIFY(!dialog.password()->isEnabled());
    }

    // The server holds its answer for 800 ms, so Close is pressed while the request is in flight.
    // The fixture lives on the heap so that dialog and upload can be destroyed before the answer
    // comes.
    void closingWhileTheUploadRunsRestoresTheCursor() {
        LocalHttpsServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        server.setResponse(200, acceptedReply, "text/html", 800);
        auto dialog =
            std::make_unique<eQSLDialogUnderTest>(m_adif, server, server.caCertificates());
        dialog->dialog->show();
        QTest::mouseClick(dialog->uploadButton(), Qt::LeftButton);
        QVERIFY(cursorIsBusy());
        // Waiting until the request reaches the server makes sure the upload is really running
        // when Close is pressed.
        QVERIFY(LocalHttpsServer::waitFor([&] { return server.requests().size() == 1; }));

        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        // Close accepts the dialog rather than rejecting it, and the wait cursor is gone at once,
        // without waiting for the reply.
        QCOMPARE(dialog->dialog->result(), int(QDialog::Accepted));
        QVERIFY(!QApplication::overrideCursor());
        dialog.reset();
        // The answer arriving later finds nobody and changes nothing.
        QVERIFY(LocalHttpsServer::waitFor([&] { return server.answeredRequests() == 1; }));
        // Delivers events still queued after the late answer, so anything they would do has
        // happened before the cursor is checked.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!QApplication::overrideCursor());
    }

    // The GMA login dialog starts from the login it is given and has a fixed size once shown,
    // since its minimum equals its maximum. Typed calls are upper-cased, so ea2/dl1x becomes
    // EA2/DL1X, and login() returns the fields as they now read.
    void gmaLoginDialogShowsItsTexts() {
        GMALoginDialog dialog({QStringLiteral("WB9ZZZ"), QStringLiteral("p4ss")});
        auto* user = dialog.findChild<QLineEdit*>(QStringLiteral("user"));
        auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("password"));
        auto* userLabel = dialog.findChild<QLabel*>(QStringLiteral("userLabel"));
        auto* passwordLabel = dialog.findChild<QLabel*>(QStringLiteral("passwordLabel"));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("ok"));
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cancel"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Global Mountain Activity Login"));
        QCOMPARE(userLabel->text(), QStringLiteral("&GMA User"));
        QCOMPARE(userLabel->buddy(), user);
        QCOMPARE(passwordLabel->text(), QStringLiteral("&Password"));
        QCOMPARE(passwordLabel->buddy(), password);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(user->text(), QStringLiteral("WB9ZZZ"));
        QCOMPARE(password->text(), QStringLiteral("p4ss"));
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QVERIFY(ok->isDefault());
        QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));
        dialog.show();
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        user->clear();
        QTest::keyClicks(user, QStringLiteral("ea2/dl1x"));
        QCOMPARE(user->text(), QStringLiteral("EA2/DL1X"));
        QCOMPARE(dialog.login().user, QStringLiteral("EA2/DL1X"));
        QCOMPARE(dialog.login().password, QStringLiteral("p4ss"));
    }

    void gmaLoginDialogCloses_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    // Both buttons close the dialog: OK gives Accepted, Cancel gives Rejected.
    void gmaLoginDialogCloses() {
        QFETCH(bool, ok);
        GMALoginDialog dialog;
        dialog.show();
        QTest::mouseClick(
            dialog.findChild<QPushButton*>(ok ? QStringLiteral("ok") : QStringLiteral("cancel")),
            Qt::LeftButton);
        QCOMPARE(dialog.result(), int(ok ? QDialog::Accepted : QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

private:
    // Removed with its contents when the test object is destroyed; m_adif holds the full path of
    // the file written into it.
    QTemporaryDir m_dir;
    QString m_adif;
};

// QTEST_MAIN creates a QApplication here, which the dialogs and the override cursor need.
QTEST_MAIN(UploadDialogsTest)
#include "tst_upload_dialogs.moc"
