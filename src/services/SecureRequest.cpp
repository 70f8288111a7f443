#include "services/SecureRequest.h"

#include "core/Cp1252.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSslSocket>
#include <QStringDecoder>

namespace {

QString hostOf(const QUrl& url) {
    return url.host().isEmpty() ? url.toDisplayString() : url.host();
}

QString sslErrorList(const QList<QSslError>& errors) {
    QStringList texts;
    for (const QSslError& error : errors) {
        if (!texts.contains(error.errorString()))
            texts.append(error.errorString());
    }
    return texts.join(QStringLiteral("; "));
}

} // namespace

SecureRequest::SecureRequest(QObject* parent) : QObject(parent) {}

SecureRequest::~SecureRequest() {
    // Abandoned: no event may reach an owner that is going away.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

QSslConfiguration
SecureRequest::tlsConfiguration(const QList<QSslCertificate>& extraCaCertificates) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Setting the list switches off Qt's loading of the system's authorities on demand, so
    // they are named here explicitly, together with the extra ones.
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() +
                                    extraCaCertificates);
    return configuration;
}

QString SecureRequest::decodeText(const QByteArray& body, const QByteArray& contentType) {
    static const QRegularExpression charsetPattern(
        QStringLiteral(R"(;\s*charset\s*=\s*"?([^";\s]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charsetPattern.match(QString::fromLatin1(contentType));
    if (match.hasMatch()) {
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        if (decoder.isValid()) {
            const QString text = decoder.decode(body);
            if (!decoder.hasError())
                return text;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(body);
    return utf8.hasError() ? cp1252::decode(body) : text;
}

void SecureRequest::refuseWhileBusy() {
    // The running request keeps its own event; the new one is turned down with one of its own.
    QMetaObject::invokeMethod(
        this,
        [this] {
            emit failed(QStringLiteral("An upload is still running; wait for its answer before "
                                       "starting another one."));
        },
        Qt::QueuedConnection);
}

bool SecureRequest::begin(const HttpsServer& server) {
    if (m_busy) {
        refuseWhileBusy();
        return false;
    }
    m_busy = true;
    m_server = server;
    const QUrl& url = server.url;
    m_sslErrors.clear();
    if (!url.isValid() || url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty()) {
        deliver([this, url] {
            emit failed(QStringLiteral("\"%1\" is not a secure (https) web address. Nothing was "
                                       "sent.")
                            .arg(url.toDisplayString()));
        });
        return false;
    }
    // A fresh manager for every request: after a failed handshake, a cached connection to the
    // same host would keep failing even once the certificate is trusted.
    m_manager = std::make_unique<QNetworkAccessManager>();
    return true;
}

namespace {

QNetworkRequest makeRequest(const HttpsServer& server) {
    QNetworkRequest request(server.url);
    request.setSslConfiguration(SecureRequest::tlsConfiguration(server.extraCaCertificates));
    request.setTransferTimeout(server.timeoutMs);
    // The request carries a login: it follows a redirection only to the same scheme, host and
    // port.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

} // namespace

void SecureRequest::post(const HttpsServer& server, const QByteArray& contentType,
                         const QByteArray& body) {
    if (!begin(server))
        return;
    QNetworkRequest request = makeRequest(server);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    send(m_manager->post(request, body));
}

void SecureRequest::post(const HttpsServer& server, std::unique_ptr<QHttpMultiPart> body) {
    if (!begin(server))
        return;
    // A boundary of letters and digits only, given unquoted as browsers do: Qt's own has
    // characters that need quotes, which not every form parser on a server takes.
    QRandomGenerator* random = QRandomGenerator::global();
    const QByteArray boundary = "----ZelmoraFormBoundary" +
                                QByteArray::number(random->generate64(), 16) +
                                QByteArray::number(random->generate64(), 16);
    body->setBoundary(boundary);
    QNetworkRequest request = makeRequest(server);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=") + boundary);
    QNetworkReply* reply = m_manager->post(request, body.get());
    body.release()->setParent(reply);
    send(reply);
}

void SecureRequest::fail(const QString& message) {
    if (m_busy) {
        refuseWhileBusy();
        return;
    }
    m_busy = true;
    deliver([this, message] { emit failed(message); });
}

void SecureRequest::send(QNetworkReply* reply) {
    m_reply = reply;
    // The errors are only noted: the handshake fails and nothing is sent (ignoreSslErrors is
    // never called).
    connect(reply, &QNetworkReply::sslErrors, this,
            [this](const QList<QSslError>& errors) { m_sslErrors += errors; });
    connect(reply, &QNetworkReply::finished, this, &SecureRequest::onFinished);
}

void SecureRequest::onFinished() {
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    reply->deleteLater();
    m_busy = false;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status < 400) {
        const QString text =
            decodeText(reply->readAll(),
                       reply->header(QNetworkRequest::ContentTypeHeader).toString().toLatin1());
        emit replied(text);
        return;
    }
    emit failed(failureMessage(*reply));
}

QString SecureRequest::failureMessage(const QNetworkReply& reply) const {
    const QString host = hostOf(m_server.url);
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400) {
        const QString reason =
            reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
        return QStringLiteral("The server %1 answered with the error HTTP status %2%3.")
            .arg(host)
            .arg(status)
            .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
    }
    switch (reply.error()) {
    case QNetworkReply::SslHandshakeFailedError:
        if (!m_sslErrors.isEmpty()) {
            return QStringLiteral("The certificate of the server %1 could not be verified (%2). "
                                  "The connection was refused and nothing was sent.")
                .arg(host, sslErrorList(m_sslErrors));
        }
        return QStringLiteral("No secure connection (TLS 1.2 or later) could be made with the "
                              "server %1 (%2). Nothing was sent.")
            .arg(host, reply.errorString());
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("The server %1 refused the connection. Nothing was sent.").arg(host);
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("The server %1 was not found; check the internet connection. "
                              "Nothing was sent.")
            .arg(host);
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        // Only the transfer time-out cancels a request that is still watched.
        {
            const int seconds = (m_server.timeoutMs + 999) / 1000;
            return QStringLiteral("The server %1 did not answer within %2 %3.")
                .arg(host)
                .arg(seconds)
                .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
        }
    default:
        return QStringLiteral("The upload to the server %1 failed: %2")
            .arg(host, reply.errorString());
    }
}

void SecureRequest::deliver(std::function<void()> event) {
    // Always after the caller has returned, as for a real request; dropped with this object.
    QMetaObject::invokeMethod(
        this,
        [this, event = std::move(event)] {
            m_busy = false;
            event();
        },
        Qt::QueuedConnection);
}
