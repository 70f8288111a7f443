#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;

// One HTTPS POST to a web service, shared by the uploads.
//
// Only https addresses are used. The server's certificate must verify against the system's
// certificate authorities (plus ExtraCaCertificates) and the connection must be TLS 1.2 or
// later; otherwise the connection ends in the handshake, before a byte of the request has left,
// and the user is told so. Post returns at once; exactly one of OnReply and OnError follows,
// later, on this thread (also for a failure found before anything was sent), unless this object
// is destroyed first, which abandons the request silently.
class SecureRequest : public QObject {
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 60000;

    explicit SecureRequest(QObject* parent = nullptr);
    ~SecureRequest() override;

    // Certificates trusted besides the system's.
    QList<QSslCertificate> ExtraCaCertificates;
    // How long the transfer may stand still before it is given up.
    int TimeoutMs = DefaultTimeoutMs;

    // The reply body as text.
    std::function<void(const QString& text)> OnReply;
    // Why the request failed, in words for the user.
    std::function<void(const QString& message)> OnError;

    // Posts `body` as the whole request body with the given content type.
    void Post(const QUrl& url, const QByteArray& contentType, const QByteArray& body);
    // Posts a multipart/form-data body.
    void Post(const QUrl& url, std::unique_ptr<QHttpMultiPart> body);
    // Reports a failure found before anything could be sent (an unreadable file), the same way
    // as a failed request.
    void Fail(const QString& message);

    // From Post until its event has been delivered.
    bool Busy() const { return m_busy; }

    // The TLS settings of every request: the system's authorities and the extra ones, the peer
    // verified, TLS 1.2 or later.
    static QSslConfiguration TlsConfiguration(const QList<QSslCertificate>& extraCaCertificates);
    // A reply body as text: in the character set its content type names, else UTF-8, else
    // Windows-1252.
    static QString DecodeText(const QByteArray& body, const QByteArray& contentType);

private:
    void RefuseWhileBusy();
    bool Begin(const QUrl& url);
    void Send(QNetworkReply* reply);
    void Finished();
    QString FailureMessage(const QNetworkReply& reply) const;
    void Deliver(std::function<void()> event);

    bool m_busy = false;
    QUrl m_url;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QPointer<QNetworkReply> m_reply;
    QList<QSslError> m_sslErrors;
};
