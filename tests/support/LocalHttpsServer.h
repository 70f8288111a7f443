#pragma once

// A real HTTPS server on 127.0.0.1 for tests of code that talks to web services.
//
//     testing_support::LocalHttpsServer server;          // trusted certificate, answers 200 ""
//     QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
//     server.setResponse(200, "Result: 1 out of 1 records added");
//     upload.ExtraCaCertificates = server.caCertificates();
//     upload.UploadURL = server.url("/rxzel.php");
//     ... run the event loop until the upload has ended ...
//     const auto requests = server.requests();           // what arrived, byte for byte
//
// The server is local_https_server.py beside this file, run by python3. It gets a fresh
// self-signed certificate (a P-256 key) made with the openssl program (subject CN=localhost,
// subjectAltName IP:127.0.0.1 and DNS:localhost), so both https://127.0.0.1:port and
// https://localhost:port verify once that certificate is trusted. Each request is recorded before
// it is answered, so a client that has seen the reply finds its request in requests(). The server
// stops when this object is destroyed (and on its own when the test process dies).
//
// Options:
// - Trust::Untrusted: caCertificates() hands out a different self-signed certificate, so a client
//   that trusts what it is given (and the system's authorities) must refuse the server.
//   failedHandshakes() then shows that the client did knock.
// - maxTlsVersion "1.0", "1.1", "1.2" or "1.3": the newest TLS version the server speaks.
//
// answeredRequests() counts the requests the server has answered; a test that a late answer
// changes nothing waits for it.
//
// Header-only, Qt Core and Network; no test framework macros, so GoogleTest and Qt Test programs
// can both use it.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QSaveFile>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <memory>

#ifndef ZELMORA_SOURCE_DIR
#error "LocalHttpsServer.h needs ZELMORA_SOURCE_DIR to find local_https_server.py"
#endif

namespace testing_support {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// First value of a header, names compared without regard to case; empty when absent.
inline QByteArray headerValue(const HeaderList& headers, const QByteArray& name) {
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

// One part of a multipart/form-data body as it arrived.
struct RecordedPart {
    QByteArray name;
    QByteArray fileName; // as written in the header (UTF-8), empty when hasFileName is false
    bool hasFileName = false;
    QByteArray contentType;
    HeaderList headers;
    QByteArray data;
};

// One request as it arrived.
struct RecordedRequest {
    QByteArray method;
    QByteArray path;           // with the query, as sent
    QByteArray tlsVersion;     // "TLSv1.2", "TLSv1.3", ...
    HeaderList headers;        // in the order received
    QByteArray body;           // the raw body, after removing a chunked transfer coding
    QList<RecordedPart> parts; // for a multipart/form-data body

    QByteArray header(const QByteArray& name) const { return headerValue(headers, name); }
};

class LocalHttpsServer {
public:
    enum class Trust { Trusted, Untrusted };
    struct Options {
        Trust trust = Trust::Trusted;
        QString maxTlsVersion; // empty: whatever the server's TLS library offers
    };

    LocalHttpsServer() : LocalHttpsServer(Options()) {}
    explicit LocalHttpsServer(const Options& options) {
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder: ") + m_dir.errorString();
            return;
        }
        if (!makeCertificate(QStringLiteral("server")))
            return;
        m_certificate = readCertificate(QStringLiteral("server"));
        if (options.trust == Trust::Trusted) {
            m_trusted = {m_certificate};
        } else {
            if (!makeCertificate(QStringLiteral("decoy")))
                return;
            m_trusted = {readCertificate(QStringLiteral("decoy"))};
        }
        start(options);
    }

    ~LocalHttpsServer() { stop(); }
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    bool isRunning() const { return m_process && m_process->state() == QProcess::Running; }
    // Why the server did not start (empty while it runs).
    QString errorString() const { return m_error; }

    quint16 port() const { return m_port; }
    // https://127.0.0.1:port followed by the path.
    QUrl url(const QString& path = QStringLiteral("/")) const {
        QUrl result;
        result.setScheme(QStringLiteral("https"));
        result.setHost(QStringLiteral("127.0.0.1"));
        result.setPort(m_port);
        result.setPath(path);
        return result;
    }

    // The certificate the server presents.
    QSslCertificate certificate() const { return m_certificate; }
    // What a client should trust besides the system's authorities to reach this server: the
    // server's own certificate, or with Trust::Untrusted a different one.
    QList<QSslCertificate> caCertificates() const { return m_trusted; }

    // The answer to every following request. A delay holds the answer back after the request
    // was read (to make a client's time-out run out).
    void setResponse(int status, const QByteArray& body,
                     const QByteArray& contentType = "text/plain; charset=utf-8",
                     int delayMs = 0) const {
        QJsonObject settings{{QStringLiteral("status"), status},
                             {QStringLiteral("content_type"), QString::fromLatin1(contentType)},
                             {QStringLiteral("delay_ms"), delayMs}};
        // The body first: a request arriving in between then gets the new body with the old
        // status at worst, never a half-written file.
        writeWhole(QStringLiteral("response.body"), body);
        writeWhole(QStringLiteral("response.json"), QJsonDocument(settings).toJson());
    }

    // Every request received so far, oldest first.
    QList<RecordedRequest> requests() const {
        QList<RecordedRequest> result;
        const QDir folder(m_dir.filePath(QStringLiteral("requests")));
        const QStringList names =
            folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                result.append(parseRequest(QJsonDocument::fromJson(file.readAll()).object()));
        }
        return result;
    }

    // Connections whose TLS handshake failed (the client refused the server, or the other way
    // round).
    int failedHandshakes() const { return lineCount(QStringLiteral("tls_failures")); }

    // Requests the server is done with: their answers were written (after any delay), or the
    // client had gone before. Whatever a late answer could set off in a client follows this.
    int answeredRequests() const { return lineCount(QStringLiteral("answered")); }

    // Waits, running the event loop, until `done` is true or the time is up; returns `done()`.
    template <class Condition> static bool waitFor(Condition done, int timeoutMs = 20000) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        return done();
    }

    // A port on 127.0.0.1 on which nothing listens (it was free a moment ago), for testing a
    // refused connection.
    static quint16 closedPort() {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return 1;
        const quint16 port = probe.serverPort();
        probe.close();
        return port;
    }

private:
    static QString script() {
        return QStringLiteral(ZELMORA_SOURCE_DIR "/tests/support/local_https_server.py");
    }

    bool run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            m_error = program + QStringLiteral(" failed: ") + process.errorString() +
                      QStringLiteral("\n") + QString::fromLocal8Bit(process.readAll());
            return false;
        }
        return true;
    }

    bool makeCertificate(const QString& name) {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty()) {
            m_error = QStringLiteral("the openssl program is not installed");
            return false;
        }
        return run(openssl,
                   {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                    QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                    QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                    QStringLiteral("-keyout"), m_dir.filePath(name + QStringLiteral("-key.pem")),
                    QStringLiteral("-out"), m_dir.filePath(name + QStringLiteral("-cert.pem")),
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                    QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")});
    }

    QSslCertificate readCertificate(const QString& name) const {
        QFile file(m_dir.filePath(name + QStringLiteral("-cert.pem")));
        if (!file.open(QIODevice::ReadOnly))
            return QSslCertificate();
        const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll());
        return certificates.isEmpty() ? QSslCertificate() : certificates.first();
    }

    void start(const Options& options) {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty()) {
            m_error = QStringLiteral("python3 is not installed");
            return;
        }
        QStringList arguments{script(),
                              QStringLiteral("--dir"),
                              m_dir.path(),
                              QStringLiteral("--cert"),
                              m_dir.filePath(QStringLiteral("server-cert.pem")),
                              QStringLiteral("--key"),
                              m_dir.filePath(QStringLiteral("server-key.pem"))};
        if (!options.maxTlsVersion.isEmpty())
            arguments << QStringLiteral("--max-tls") << options.maxTlsVersion;
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->setStandardOutputFile(QProcess::nullDevice());
        m_process->start(python, arguments);
        if (!m_process->waitForStarted(10000)) {
            m_error = QStringLiteral("python3 did not start: ") + m_process->errorString();
            m_process.reset();
            return;
        }
        // The script writes its port once it listens.
        QFile portFile(m_dir.filePath(QStringLiteral("port")));
        const QDeadlineTimer deadline(20000);
        while (!portFile.exists() && !deadline.hasExpired() &&
               m_process->state() == QProcess::Running) {
            m_process->waitForFinished(20);
        }
        if (!portFile.open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("the server did not start listening");
            stop();
            return;
        }
        m_port = quint16(portFile.readAll().trimmed().toUInt());
    }

    void stop() {
        if (!m_process)
            return;
        if (m_process->state() != QProcess::NotRunning) {
            m_process->terminate();
            if (!m_process->waitForFinished(5000)) {
                m_process->kill();
                m_process->waitForFinished(5000);
            }
        }
        m_process.reset();
    }

    int lineCount(const QString& name) const {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return int(file.readAll().count('\n'));
    }

    void writeWhole(const QString& name, const QByteArray& data) const {
        QSaveFile file(m_dir.filePath(name));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(data);
            file.commit();
        }
    }

    // The script reads the request's headers as Latin-1 (as HTTP has them) and the headers of
    // form parts as UTF-8 (as browsers write file names); this gives back the bytes either way.
    static HeaderList parseHeaders(const QJsonArray& array, bool utf8) {
        const auto bytes = [utf8](const QJsonValue& value) {
            return utf8 ? value.toString().toUtf8() : value.toString().toLatin1();
        };
        HeaderList headers;
        for (const QJsonValue& pair : array) {
            const QJsonArray nameAndValue = pair.toArray();
            headers.append({bytes(nameAndValue.at(0)), bytes(nameAndValue.at(1))});
        }
        return headers;
    }

    static QByteArray base64(const QJsonValue& value) {
        return QByteArray::fromBase64(value.toString().toLatin1());
    }

    static RecordedRequest parseRequest(const QJsonObject& entry) {
        RecordedRequest request;
        request.method = entry.value(QStringLiteral("method")).toString().toLatin1();
        request.path = entry.value(QStringLiteral("path")).toString().toLatin1();
        request.tlsVersion = entry.value(QStringLiteral("tls_version")).toString().toLatin1();
        request.headers = parseHeaders(entry.value(QStringLiteral("headers")).toArray(), false);
        request.body = base64(entry.value(QStringLiteral("body")));
        for (const QJsonValue& value : entry.value(QStringLiteral("parts")).toArray()) {
            const QJsonObject object = value.toObject();
            RecordedPart part;
            part.name = object.value(QStringLiteral("name")).toString().toUtf8();
            const QJsonValue fileName = object.value(QStringLiteral("filename"));
            part.hasFileName = fileName.isString();
            part.fileName = fileName.toString().toUtf8();
            part.contentType = object.value(QStringLiteral("content_type")).toString().toUtf8();
            part.headers = parseHeaders(object.value(QStringLiteral("headers")).toArray(), true);
            part.data = base64(object.value(QStringLiteral("data")));
            request.parts.append(part);
        }
        return request;
    }

    QTemporaryDir m_dir;
    QString m_error;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    QSslCertificate m_certificate;
    QList<QSslCertificate> m_trusted;
};

} // namespace testing_support
