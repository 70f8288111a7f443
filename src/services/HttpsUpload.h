#pragma once

#include "services/SecureRequest.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <functional>
#include <optional>

// What the uploads to web services share: one HTTPS request at a time with the system's
// certificate checks and TLS 1.2 or later, and its two events. Upload returns at once; exactly
// one of the two events follows on this thread when the request has ended.
class HttpsUpload : public QObject {
    Q_OBJECT

public:
    ~HttpsUpload() override;

    // Certificates trusted besides the system's (tests trust their own server this way).
    QList<QSslCertificate> ExtraCaCertificates;

    // How long the transfer may stand still before the upload is given up.
    int TimeoutMs = SecureRequest::DefaultTimeoutMs;

    // The server's reply, as ReplyText makes it.
    std::function<void(const QString& reply)> OnUpload;
    // Why the upload failed, in words for the user.
    std::function<void(const QString& message)> OnError;

    bool Busy() const;

protected:
    explicit HttpsUpload(QObject* parent);

    // The reply as OnUpload hands it on; the text itself unless a service formats it.
    virtual QString ReplyText(const QString& reply) const;

    // Takes the settings over for the next request and reads the file to send. When it cannot
    // be read, that is reported as a failed request would be, and the result is empty.
    std::optional<QByteArray> ReadFileToSend(const QString& fileName);

    SecureRequest& Request() { return *m_request; }

private:
    SecureRequest* m_request;
};
