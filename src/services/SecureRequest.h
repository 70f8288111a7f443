#pragma once

#include "services/HttpsServer.h"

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
// certificate authorities (plus the server's extra ones) and the connection must be TLS 1.2 or
// later; otherwise the connection ends in the handshake, before a byte of the request has left,
// and the user is told so. post returns at once; exactly one of replied and failed follows,
// later, on this thread (also for a failure found before anything was sent), unless this object
// is destroyed first, which abandons the request silently.
class SecureRequest : public QObject {
    Q_OBJECT

public:
    explicit SecureRequest(QObject* parent = nullptr);
    ~SecureRequest() override;

    // Posts `body` as the whole request body with the given content type.
    void post(const HttpsServer& server, const QByteArray& contentType, const QByteArray& body);
    // Posts a multipart/form-data body.
    void post(const HttpsServer& server, std::unique_ptr<QHttpMultiPart> body);
    // Reports a failure found before anything could be sent (an unreadable file), the same way
    // as a failed request.
    void fail(const QString& message);

    // From post until its signal has been delivered.
    bool busy() const { return m_busy; }

    // The TLS settings of every request: the system's authorities and the extra ones, the peer
    // verified, TLS 1.2 or later.
    static QSslConfiguration tlsConfiguration(const QList<QSslCertificate>& extraCaCertificates);
    // A reply body as text: in the character set its content type names, else UTF-8, else
    // Windows-1252.
    static QString decodeText(const QByteArray& body, const QByteArray& contentType);

signals:
    // The reply body as text.
    void replied(const QString& text);
    // Why the request failed, in words for the user.
    void failed(const QString& message);

private:
    void refuseWhileBusy();
    bool begin(const HttpsServer& server);
    void send(QNetworkReply* reply);
    void onFinished();
    QString failureMessage(const QNetworkReply& reply) const;
    void deliver(std::function<void()> event);

    bool m_busy = false;
    HttpsServer m_server;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QPointer<QNetworkReply> m_reply;
    QList<QSslError> m_sslErrors;
};
