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
SecureRequest::TlsConfiguration(const QList<QSslCertificate>& extraCaCertificates) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Setting the list switches off Qt's loading of the system's authorities on demand, so
    // they are named here explicitly, together with the extra ones.
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() +
                                    extraCaCertificates);
    return configuration;
}

QString SecureRequest::DecodeText(const QByteArray& body, const QByteArray& contentType) {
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

void SecureRequest::RefuseWhileBusy() {
    // The running request keeps its own event; the new one is turned down with one of its own.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (OnError) {
                OnError(QStringLiteral("An upload is still running; wait for its answer before "
                                       "starting another one."));
            }
        },
        Qt::QueuedConnection);
}

bool SecureRequest::Begin(const QUrl& url) {
    if (m_busy) {
        RefuseWhileBusy();
        return false;
    }
    m_busy = true;
    m_url = url;
    m_sslErrors.clear();
    if (!url.isValid() || url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty()) {
        Deliver([this, url] {
            if (OnError) {
                OnError(QStringLiteral("\"%1\" is not a secure (https) web address. Nothing was "
                                       "sent.")
                            .arg(url.toDisplayString()));
            }
        });
        return false;
    }
    // A fresh manager for every request: after a failed handshake, a cached connection to the
    // same host would keep failing even once the certificate is trusted.
    m_manager = std::make_unique<QNetworkAccessManager>();
    return true;
}

namespace {

QNetworkRequest makeRequest(const QUrl& url, const QList<QSslCertificate>& extra, int timeoutMs) {
    QNetworkRequest request(url);
    request.setSslConfiguration(SecureRequest::TlsConfiguration(extra));
    request.setTransferTimeout(timeoutMs);
    // The request carries a login: it follows a redirection only to the same scheme, host and
    // port.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

} // namespace

void SecureRequest::Post(const QUrl& url, const QByteArray& contentType, const QByteArray& body) {
    if (!Begin(url))
        return;
    QNetworkRequest request = makeRequest(url, ExtraCaCertificates, TimeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    Send(m_manager->post(request, body));
}

void SecureRequest::Post(const QUrl& url, std::unique_ptr<QHttpMultiPart> body) {
    if (!Begin(url))
        return;
    // A boundary of letters and digits only, given unquoted as browsers do: Qt's own has
    // characters that need quotes, which not every form parser on a server takes.
    QRandomGenerator* random = QRandomGenerator::global();
    const QByteArray boundary = "----ZelmoraFormBoundary" +
                                QByteArray::number(random->generate64(), 16) +
                                QByteArray::number(random->generate64(), 16);
    body->setBoundary(boundary);
    QNetworkRequest request = makeRequest(url, ExtraCaCertificates, TimeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=") + boundary);
    QNetworkReply* reply = m_manager->post(request, body.get());
    body.release()->setParent(reply);
    Send(reply);
}

void SecureRequest::Fail(const QString& message) {
    if (m_busy) {
        RefuseWhileBusy();
        return;
    }
    m_busy = true;
    Deliver([this, message] {
        if (OnError)
            OnError(message);
    });
}

void SecureRequest::Send(QNetworkReply* reply) {
    m_reply = reply;
    // The errors are only noted: the handshake fails and nothing is sent (ignoreSslErrors is
    // never called).
    connect(reply, &QNetworkReply::sslErrors, this,
            [this](const QList<QSslError>& errors) { m_sslErrors += errors; });
    connect(reply, &QNetworkReply::finished, this, &SecureRequest::Finished);
}

void SecureRequest::Finished() {
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    reply->deleteLater();
    m_busy = false;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status < 400) {
        const QString text =
            DecodeText(reply->readAll(),
                       reply->header(QNetworkRequest::ContentTypeHeader).toString().toLatin1());
        if (OnReply)
            OnReply(text);
        return;
    }
    const QString message = FailureMessage(*reply);
    if (OnError)
        OnError(message);
}

QString SecureRequest::FailureMessage(const QNetworkReply& reply) const {
    const QString host = hostOf(m_url);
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
            const int seconds = (TimeoutMs + 999) / 1000;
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

void SecureRequest::Deliver(std::function<void()> event) {
    // Always after the caller has returned, as for a real request; dropped with this object.
    QMetaObject::invokeMethod(
        this,
        [this, event = std::move(event)] {
            m_busy = false;
            event();
        },
        Qt::QueuedConnection);
}
