// The eQSL and GMA uploads against a real HTTPS server on 127.0.0.1: what reaches the server,
// byte for byte, and how every kind of failure comes back.

#include "LiveObjects.h"
#include "LocalHttpsServer.h"
#include "services/GMAUpload.h"
#include "services/eQSLUpload.h"

#include <QFile>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using testing_support::LocalHttpsServer;
using testing_support::RecordedRequest;

namespace {

// What an upload reported, event by event.
struct Outcome {
    // replies collects each finished text and errors each failed message. events counts both, so a
    // test can check that an upload reported exactly once, and by which signal.
    QStringList replies;
    QStringList errors;
    int events() const { return int(replies.size() + errors.size()); }
};

// Column type for the failure table; the Q_DECLARE_METATYPE below lets QTest store it in a data
// row.
enum class Service { eQSL, GMA };

// After an upload has reported: waits until every network reply it opened has gone, then
// delivers what is still posted. Nothing of that upload is left that could report again.
bool settled(const LiveObjects<QNetworkReply>& replies) {
    // Waits until the given LiveObjects reports no reply alive, then flushes posted events either
    // way. The result only says whether the replies were gone in time.
    const bool gone = LocalHttpsServer::waitFor([&] { return replies.alive() == 0; });
    QCoreApplication::sendPostedEvents();
    return gone;
}

} // namespace

Q_DECLARE_METATYPE(Service)

namespace {

// Either upload through the one face of the uploads, so that a failure case runs against both.
class AnyUpload {
public:
    // Builds the chosen upload and records both of its signals into outcome. The lambdas capture
    // this, so the object must stay where it was built while the upload lives. m_path is the path
    // of that service's default address.
    explicit AnyUpload(Service service) {
        if (service == Service::eQSL)
            m_upload = std::make_unique<eQSLUpload>();
        else
            m_upload = std::make_unique<GMAUpload>();
        QObject::connect(m_upload.get(), &Upload::finished,
                         [this](const QString& reply) { outcome.replies << reply; });
        QObject::connect(m_upload.get(), &Upload::failed,
                         [this](const QString& message) { outcome.errors << message; });
        m_path = service == Service::eQSL ? QStringLiteral("/qslcard/ImportADIF.cfm")
                                          : QStringLiteral("/rxzel.php");
    }

    // Replaces the upload's server: address, accepted certificates and time limit in milliseconds.
    // In the time-out case a limit of 1000 yields a message about 1 second.
    void point(const QUrl& url, const QList<QSslCertificate>& trusted, int timeoutMs) {
        m_upload->setServer({url, trusted, timeoutMs});
    }

    // Starts with the fixed login W1AW / secret and an empty third field. Failures such as a
    // missing file still come back later as a signal, not from this call.
    void upload(const QString& file) {
        m_upload->start(file, {QStringLiteral("W1AW"), QStringLiteral("secret"), {}});
    }

    bool busy() const { return m_upload->busy(); }

    const QString& path() const { return m_path; }

    // Runs the event loop until the upload has reported `events` times and has settled, so that
    // one more event would be seen too.
    bool finish(int events = 1) {
        // settled is evaluated before ended is used, so the replies are drained even when waitFor
        // gave up short of the count. finish(2) waits for two reports, as the second-upload test
        // needs.
        const bool ended =
            LocalHttpsServer::waitFor([this, events] { return outcome.events() >= events; });
        return settled(m_replies) && ended;
    }

    Outcome outcome;

private:
    LiveObjects<QNetworkReply> m_replies;
    QString m_path;
    std::unique_ptr<HttpsUpload> m_upload;
};

// Returns the full path, or an empty string when the file cannot be opened or not every byte was
// written. The QFile closes at the end of the call.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// An ADIF file as the writers make it: 8-bit text, CR LF, a letter outside ASCII.
const QByteArray adifBytes = QByteArrayLiteral(
    "ADIF export\r\n<ADIF_VER:5>3.1.0\r\n<EOH>\r\n"
    "<CALL:4>DL1X <NAME:5>J\xF6rg <QSO_DATE:8>20261212 <TIME_ON:4>1500 <EOR>\r\n");

} // namespace

class UploadRequestsTest : public QObject {
    Q_OBJECT

private slots:
    // The temporary directory must exist, since every test writes its files into it.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The built-in addresses use https, which the plain http failure case shows the uploads
    // require.
    void defaultAddressesAreSecure() {
        QCOMPARE(eQSLUpload().server().url,
                 QUrl(QStringLiteral("https://www.eqsl.cc/qslcard/ImportADIF.cfm")));
        QCOMPARE(GMAUpload().server().url, QUrl(QStringLiteral("https://www.cqgma.org/rxzel.php")));
    }

    // The file name goes into the form part's header as UTF-8, so Jörg becomes J, C3 B6, rg; a
    // quote is percent-encoded, so "best" goes out as %22best%22. Passwords with umlauts, spaces,
    // quotes and semicolons must arrive as their exact UTF-8 bytes.
    void eQSLSendsLoginAndFileAsForm_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("nameOnWire");
        QTest::addColumn<QString>("password");
        QTest::newRow("plain name") << QStringLiteral("field-day.adi")
                                    << QByteArray("field-day.adi") << QStringLiteral("secret");
        QTest::newRow("spaces and an umlaut, as UTF-8")
            << QStringLiteral("Feldtag Jörg.adi") << QByteArray("Feldtag J\xC3\xB6rg.adi")
            << QStringLiteral("p\u00e4ss wort");
        // A quote would end the header's quoted name early.
        QTest::newRow("a quote, escaped")
            << QStringLiteral("my \"best\".adi") << QByteArray("my %22best%22.adi")
            << QStringLiteral("a\"b;c");
    }
    // Connects to eQSLUpload directly rather than through AnyUpload, with its own LiveObjects. The
    // server's reply is expected back as eQSLUpload::formatReply of its UTF-8 text, after a single
    // report.
    void eQSLSendsLoginAndFileAsForm() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, nameOnWire);
        QFETCH(QString, password);
        LocalHttpsServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        const QByteArray reply = "Result: 1 out of 1 records added<BR>\r\n<HTML><BODY>\r\n</HTML>";
        server.setResponse(200, reply, "text/html; charset=UTF-8");
        const QString path = writeFile(m_dir, fileName, adifBytes);
        QVERIFY(!path.isEmpty());

        LiveObjects<QNetworkReply> replies;
        eQSLUpload upload(
            {server.url(QStringLiteral("/qslcard/ImportADIF.cfm")), server.caCertificates()});
        Outcome outcome;
        connect(&upload, &Upload::finished, [&](const QString& text) { outcome.replies << text; });
        connect(&upload, &Upload::failed, [&](const QString& text) { outcome.errors << text; });
        upload.start(path, {QStringLiteral("W1AW"), password, {}});
        // Nothing is reported before start has returned.
        QCOMPARE(outcome.events(), 0);
        QVERIFY(upload.busy());
        QVERIFY(LocalHttpsServer::waitFor([&] { return outcome.events() > 0; }));
        QVERIFY(settled(replies));

        QCOMPARE(outcome.errors, QStringList());
        QCOMPARE(outcome.replies, QStringList{eQSLUpload::formatReply(QString::fromUtf8(reply))});
        QVERIFY(!upload.busy());

        // The form goes out as a POST to the configured path with three parts in this order: user,
        // password, then the file part. The file part is the only one with a file name and holds
        // the file's bytes unchanged, including the 8-bit byte in the name.
        const QList<RecordedRequest> requests = server.requests();
        QCOMPARE(requests.size(), 1);
        const RecordedRequest& request = requests.first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/qslcard/ImportADIF.cfm"));
        const QByteArray contentType = request.header("Content-Type");
        QVERIFY(contentType.startsWith("multipart/form-data; boundary="));
        // An unquoted boundary, as browsers send it: not every server's form parser takes quotes.
        QVERIFY2(!contentType.contains('"'), contentType.constData());
        QCOMPARE(request.parts.size(), 3);
        QCOMPARE(request.parts[0].name, QByteArray("EQSL_USER"));
        QCOMPARE(request.parts[0].data, QByteArray("W1AW"));
        QVERIFY(!request.parts[0].hasFileName);
        QCOMPARE(request.parts[1].name, QByteArray("EQSL_PSWD"));
        QCOMPARE(request.parts[1].data, password.toUtf8());
        QVERIFY(!request.parts[1].hasFileName);
        QCOMPARE(request.parts[2].name, QByteArray("Filename"));
        QVERIFY(request.parts[2].hasFileName);
        QCOMPARE(request.parts[2].fileName, nameOnWire);
        QCOMPARE(request.parts[2].data, adifBytes);
    }

    // GMA posts the file itself as the body, typed application/octet-stream, with no form parts.
    // It passes the server's text on as the reply without formatting.
    void gmaSendsTheFileAsTheWholeBody() {
        LocalHttpsServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        const QByteArray reply = "OK: 1 QSO imported for J\xC3\xB6rg";
        server.setResponse(200, reply, "text/plain; charset=utf-8");
        // Every byte value, after an ADIF header: nothing may be re-encoded or cut.
        QByteArray bytes = adifBytes;
        // Appends the byte values 0 through 255, including the zero byte, which
        // QByteArray::append(char) keeps.
        for (int value = 0; value < 256; ++value)
            bytes.append(char(value));
        const QString path = writeFile(m_dir, QStringLiteral("gma.adi"), bytes);
        QVERIFY(!path.isEmpty());

        AnyUpload upload(Service::GMA);
        upload.point(server.url(upload.path()), server.caCertificates(), 20000);
        upload.upload(path);
        QVERIFY(upload.busy());
        QVERIFY(upload.finish());

        QCOMPARE(upload.outcome.errors, QStringList());
        QCOMPARE(upload.outcome.replies, QStringList{QString::fromUtf8(reply)});
        const QList<RecordedRequest> requests = server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QCOMPARE(requests[0].path, QByteArray("/rxzel.php"));
        QCOMPARE(requests[0].header("Content-Type"), QByteArray("application/octet-stream"));
        QVERIFY(requests[0].parts.isEmpty());
        QCOMPARE(requests[0].body, bytes);
    }

    // The failures, for both uploads: each reported once, in words, and where the connection
    // was not to be trusted, nothing reached the server.
    void failuresAreReported_data() {
        QTest::addColumn<Service>("service");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("expected");
        const struct {
            const char* failure;
            const char* expected;
        } failures[] = {
            {"untrusted certificate", "could not be verified"},
            {"connection refused", "refused the connection"},
            {"http error", "HTTP status 500"},
            {"time-out", "did not answer within 1 second."},
            {"plain http address", "is not a secure (https) web address"},
            {"missing file", "Cannot read"},
        };
        for (Service service : {Service::eQSL, Service::GMA}) {
            for (const auto& failure : failures) {
                const QByteArray name =
                    QByteArray(service == Service::eQSL ? "eQSL: " : "GMA: ") + failure.failure;
                QTest::newRow(name.constData()) << service << QString::fromLatin1(failure.failure)
                                                << QString::fromLatin1(failure.expected);
            }
        }
    }
    // Every row starts from a working server and file and changes one thing. That is an untrusted
    // certificate, a port with nothing listening, a 500 answer, an answer held 4000 ms against a
    // 1000 ms limit, an http address, or a file in a folder that does not exist.
    void failuresAreReported() {
        QFETCH(Service, service);
        QFETCH(QString, failure);
        QFETCH(QString, expected);
        LocalHttpsServer::Options options;
        if (failure == u"untrusted certificate")
            options.trust = LocalHttpsServer::Trust::Untrusted;
        LocalHttpsServer server(options);
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        server.setResponse(200, "Result: 1 out of 1 records added<BR>");

        AnyUpload upload(service);
        QUrl url = server.url(upload.path());
        QString file = writeFile(m_dir, QStringLiteral("log.adi"), adifBytes);
        int timeoutMs = 20000;
        if (failure == u"connection refused") {
            url.setPort(LocalHttpsServer::closedPort());
        } else if (failure == u"http error") {
            server.setResponse(500, "<html>Internal error</html>", "text/html");
        } else if (failure == u"time-out") {
            server.setResponse(200, "late", "text/plain", 4000);
            timeoutMs = 1000;
        } else if (failure == u"plain http address") {
            url.setScheme(QStringLiteral("http"));
        } else if (failure == u"missing file") {
            file = m_dir.filePath(QStringLiteral("no such folder/log.adi"));
        }
        upload.point(url, server.caCertificates(), timeoutMs);
        upload.upload(file);
        // Even a failure known before any network traffic, such as the missing file or the http
        // address, is not reported during start.
        QCOMPARE(upload.outcome.events(), 0);
        QVERIFY(upload.finish());

        QCOMPARE(upload.outcome.replies, QStringList());
        QCOMPARE(upload.outcome.errors.size(), 1);
        QVERIFY2(upload.outcome.errors[0].contains(expected), qPrintable(upload.outcome.errors[0]));
        QVERIFY(!upload.busy());

        // Only the 500 and the time-out reach the server: in the time-out the request arrives and
        // only the answer is late.
        const bool requestArrives = failure == u"http error" || failure == u"time-out";
        QCOMPARE(server.requests().size(), requestArrives ? 1 : 0);
        if (failure == u"untrusted certificate") {
            QVERIFY(upload.outcome.errors[0].contains(QStringLiteral("nothing was sent")));
            // The client did reach the server and broke off in the handshake.
            QVERIFY(LocalHttpsServer::waitFor([&] { return server.failedHandshakes() > 0; }));
        }
        if (failure == u"plain http address") {
            // Not even a plain-text request went out.
            QCOMPARE(server.failedHandshakes(), 0);
        }
    }

    // A client that keeps its connections would keep failing after a refused certificate even
    // once the certificate is trusted.
    void aRefusedServerCanBeTrustedOnTheNextTry() {
        // The first try trusts no certificates and fails with no request recorded. The same upload
        // object is then given the server's CA and must succeed, with exactly one request
        // arriving.
        LocalHttpsServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        server.setResponse(200, "OK");
        const QString file = writeFile(m_dir, QStringLiteral("retry.adi"), adifBytes);

        AnyUpload upload(Service::GMA);
        upload.point(server.url(upload.path()), {}, 20000);
        upload.upload(file);
        QVERIFY(upload.finish());
        QCOMPARE(upload.outcome.errors.size(), 1);
        QCOMPARE(server.requests().size(), 0);

        // Resets the record so that the second try's reports are checked alone.
        upload.outcome = Outcome();
        upload.point(server.url(upload.path()), server.caCertificates(), 20000);
        upload.upload(file);
        QVERIFY(upload.finish());
        QCOMPARE(upload.outcome.errors, QStringList());
        QCOMPARE(upload.outcome.replies, QStringList{QStringLiteral("OK")});
        QCOMPARE(server.requests().size(), 1);
    }

    // The server offers nothing above TLS 1.1. The upload fails without sending anything, and its
    // message reads Nothing was sent with a capital N, unlike the untrusted-certificate message.
    void aServerOfferingOnlyOldTlsIsRefused() {
        LocalHttpsServer::Options options;
        options.maxTlsVersion = QStringLiteral("1.1");
        LocalHttpsServer server(options);
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        const QString file = writeFile(m_dir, QStringLiteral("old.adi"), adifBytes);

        AnyUpload upload(Service::eQSL);
        upload.point(server.url(upload.path()), server.caCertificates(), 20000);
        upload.upload(file);
        QVERIFY(upload.finish());
        QCOMPARE(upload.outcome.errors.size(), 1);
        QVERIFY2(upload.outcome.errors[0].contains(QStringLiteral("Nothing was sent")),
                 qPrintable(upload.outcome.errors[0]));
        QCOMPARE(server.requests().size(), 0);
    }

    // finish(2) waits for both reports: the first upload's reply and the second's refusal, which
    // says still running. Only one request reaches the server.
    void aSecondUploadWhileOneRunsIsTurnedDown() {
        LocalHttpsServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        server.setResponse(200, "OK");
        const QString file = writeFile(m_dir, QStringLiteral("twice.adi"), adifBytes);

        AnyUpload upload(Service::GMA);
        upload.point(server.url(upload.path()), server.caCertificates(), 20000);
        // The second comes before the event loop runs, so the first is still going.
        upload.upload(file);
        upload.upload(file);
        QVERIFY(upload.finish(2));
        QCOMPARE(upload.outcome.replies, QStringList{QStringLiteral("OK")});
        QCOMPARE(upload.outcome.errors.size(), 1);
        QVERIFY(upload.outcome.errors[0].contains(QStringLiteral("still running")));
        QCOMPARE(server.requests().size(), 1);
    }

    // The dialog owning the upload may close while the request runs.
    void anUploadDestroyedWhileRunningReportsNothing() {
        LocalHttpsServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        server.setResponse(200, "late", "text/plain", 1000);
        const QString file = writeFile(m_dir, QStringLiteral("gone.adi"), adifBytes);

        int events = 0;
        {
            eQSLUpload upload(
                {server.url(QStringLiteral("/qslcard/ImportADIF.cfm")), server.caCertificates()});
            connect(&upload, &Upload::finished, [&](const QString&) { ++events; });
            connect(&upload, &Upload::failed, [&](const QString&) { ++events; });
            upload.start(file, {QStringLiteral("W1AW"), QStringLiteral("secret"), {}});
            QVERIFY(LocalHttpsServer::waitFor([&] { return server.requests().size() == 1; }));
        }
        QCOMPARE(events, 0);
        // The late answer, once written, finds nobody.
        QVERIFY(LocalHttpsServer::waitFor([&] { return server.answeredRequests() == 1; }));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(events, 0);
    }

private:
    // Holds every file the tests write and is removed with the test object.
    QTemporaryDir m_dir;
};

// QTEST_GUILESS_MAIN gives a QCoreApplication: the uploads need an event loop but no widgets.
QTEST_GUILESS_MAIN(UploadRequestsTest)
#include "tst_upload_requests.moc"
