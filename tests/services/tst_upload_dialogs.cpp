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

const QByteArray acceptedReply =
    "Result: 1 out of 1 records added<BR>\r\n<HTML><BODY>Thanks</BODY></HTML>";
const QString acceptedText = QStringLiteral(
    "Reply from eQSL.cc ADIF Real-time Interface:\n\nResult: 1 out of 1 records added");

bool cursorIsBusy() {
    return QApplication::overrideCursor() &&
           QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

} // namespace

class UploadDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_adif = m_dir.filePath(QStringLiteral("field-day.adi"));
        QFile file(m_adif);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<ADIF_VER:5>3.1.0\r\n<EOH>\r\n<CALL:4>DL1X <EOR>\r\n");
    }

    void cleanup() {
        // A test that failed half-way must not leave the busy cursor to the next one.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    void eQSLDialogShowsItsTexts() {
        eQSLUploadDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("eQSL.cc ADIF Upload"));
        QCOMPARE(dialog.Label4->text(), QStringLiteral("&eQSL User"));
        QCOMPARE(dialog.Label4->buddy(), dialog.CallsignEdit);
        QCOMPARE(dialog.Label3->text(), QStringLiteral("&Password"));
        QCOMPARE(dialog.Label3->buddy(), dialog.PasswordEdit);
        QCOMPARE(dialog.Label1->text(), QStringLiteral("QTH Nickname"));
        QCOMPARE(dialog.SavePasswordCheckBox->text(), QStringLiteral("&Save Password"));
        QCOMPARE(dialog.ExportButton->text(), QStringLiteral("&Upload to eQSL.cc"));
        QCOMPARE(dialog.OKButton->text(), QStringLiteral("&Close"));
        QVERIFY(dialog.OKButton->isDefault());
        QCOMPARE(dialog.PasswordEdit->echoMode(), QLineEdit::Password);
        QVERIFY(!dialog.NicknameEdit->isEnabled());
        QVERIFY(dialog.Memo1->isReadOnly());
    }

    void firstShowingEnablesUploadForACompleteLogin_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("ready");
        QTest::newRow("user and password")
            << QStringLiteral("W1AW") << QStringLiteral("pw") << true;
        QTest::newRow("no password") << QStringLiteral("W1AW") << QString() << false;
        QTest::newRow("no user") << QString() << QStringLiteral("pw") << false;
    }
    void firstShowingEnablesUploadForACompleteLogin() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, ready);
        eQSLUploadDialog dialog;
        dialog.CallsignEdit->setText(user);
        dialog.PasswordEdit->setText(password);
        dialog.show();
        QCOMPARE(dialog.ExportButton->isEnabled(), ready);
        if (ready)
            QCOMPARE(dialog.focusWidget(), dialog.ExportButton);
    }

    void typingTheLoginEnablesUpload() {
        eQSLUploadDialog dialog;
        dialog.CallsignEdit->setText(QStringLiteral("W1AW"));
        dialog.show();
        QVERIFY(!dialog.ExportButton->isEnabled());
        QTest::keyClicks(dialog.PasswordEdit, QStringLiteral("s"));
        QVERIFY(dialog.ExportButton->isEnabled());
        dialog.CallsignEdit->clear();
        QVERIFY(!dialog.ExportButton->isEnabled());
        QTest::keyClicks(dialog.CallsignEdit, QStringLiteral("dl1x/p"));
        QCOMPARE(dialog.CallsignEdit->text(), QStringLiteral("DL1X/P"));
        QVERIFY(dialog.ExportButton->isEnabled());
    }

    void aReplyIsShownAndLocksTheLogin() {
        LocalHttpsServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        server.setResponse(200, acceptedReply, "text/html");
        eQSLUploadDialog dialog;
        pointAt(dialog, server, server.caCertificates());
        dialog.Memo1->setPlainText(QStringLiteral("left from before"));
        dialog.show();

        QTest::mouseClick(dialog.ExportButton, Qt::LeftButton);
        QVERIFY(dialog.Memo1->toPlainText().isEmpty());
        QVERIFY(!dialog.ExportButton->isEnabled());
        QCOMPARE(dialog.focusWidget(), dialog.OKButton);
        QVERIFY(cursorIsBusy());
        QVERIFY(LocalHttpsServer::waitFor([] { return !QApplication::overrideCursor(); }));

        QCOMPARE(dialog.Memo1->toPlainText(), acceptedText);
        QVERIFY(!dialog.CallsignEdit->isEnabled());
        QVERIFY(!dialog.PasswordEdit->isEnabled());
        QVERIFY(!dialog.ExportButton->isEnabled());
        // One upload per opening, whatever changes afterwards.
        dialog.NicknameEdit->setText(QStringLiteral("Home"));
        QVERIFY(!dialog.ExportButton->isEnabled());

        const auto requests = server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].parts.size(), 3);
        QCOMPARE(requests[0].parts[0].data, QByteArray("W1AW"));
        QCOMPARE(requests[0].parts[1].data, QByteArray("secret"));
        QCOMPARE(requests[0].parts[2].fileName, QByteArray("field-day.adi"));
    }

    void aFailureIsShownAndTheUserCanTryAgain_data() {
        QTest::addColumn<bool>("untrusted");
        QTest::newRow("http error, then the server recovers") << false;
        QTest::newRow("untrusted certificate, then trusted") << true;
    }
    void aFailureIsShownAndTheUserCanTryAgain() {
        QFETCH(bool, untrusted);
        LocalHttpsServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        server.setResponse(untrusted ? 200 : 503, untrusted ? acceptedReply : "busy");
        eQSLUploadDialog dialog;
        pointAt(dialog, server, untrusted ? QList<QSslCertificate>() : server.caCertificates());
        dialog.show();

        QTest::mouseClick(dialog.ExportButton, Qt::LeftButton);
        QVERIFY(LocalHttpsServer::waitFor([] { return !QApplication::overrideCursor(); }));
        const QString shown = dialog.Memo1->toPlainText();
        QVERIFY2(shown.contains(untrusted ? QStringLiteral("could not be verified")
                                          : QStringLiteral("HTTP status 503")),
                 qPrintable(shown));
        QVERIFY(dialog.ExportButton->isEnabled());
        QVERIFY(dialog.CallsignEdit->isEnabled());
        QVERIFY(dialog.PasswordEdit->isEnabled());
        QCOMPARE(server.requests().size(), untrusted ? 0 : 1);

        server.setResponse(200, acceptedReply);
        dialog.eQSLInterface().ExtraCaCertificates = server.caCertificates();
        QTest::mouseClick(dialog.ExportButton, Qt::LeftButton);
        QVERIFY(cursorIsBusy());
        QVERIFY(LocalHttpsServer::waitFor([] { return !QApplication::overrideCursor(); }));
        QCOMPARE(dialog.Memo1->toPlainText(), acceptedText);
        QVERIFY(!dialog.ExportButton->isEnabled());
        QVERIFY(!dialog.PasswordEdit->isEnabled());
    }

    void closingWhileTheUploadRunsRestoresTheCursor() {
        LocalHttpsServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        server.setResponse(200, acceptedReply, "text/html", 800);
        auto dialog = std::make_unique<eQSLUploadDialog>();
        pointAt(*dialog, server, server.caCertificates());
        dialog->show();
        QTest::mouseClick(dialog->ExportButton, Qt::LeftButton);
        QVERIFY(cursorIsBusy());
        QVERIFY(LocalHttpsServer::waitFor([&] { return server.requests().size() == 1; }));

        QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!QApplication::overrideCursor());
        dialog.reset();
        // The answer arriving later finds nobody and changes nothing.
        QVERIFY(LocalHttpsServer::waitFor([&] { return server.answeredRequests() == 1; }));
        QCoreApplication::sendPostedEvents();
        QVERIFY(!QApplication::overrideCursor());
    }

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
    void pointAt(eQSLUploadDialog& dialog, const LocalHttpsServer& server,
                 const QList<QSslCertificate>& trusted) const {
        dialog.eQSLInterface().ImportURL = server.url(QStringLiteral("/qslcard/ImportADIF.cfm"));
        dialog.eQSLInterface().ExtraCaCertificates = trusted;
        dialog.ADIFFilenameLabel->setText(m_adif);
        dialog.CallsignEdit->setText(QStringLiteral("W1AW"));
        dialog.PasswordEdit->setText(QStringLiteral("secret"));
    }

    QTemporaryDir m_dir;
    QString m_adif;
};

QTEST_MAIN(UploadDialogsTest)
#include "tst_upload_dialogs.moc"
