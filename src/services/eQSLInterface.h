#pragma once

#include "SecureRequest.h"

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <functional>

// Sends an ADIF file with the eQSL login to eQSL's ADIF import over HTTPS (system certificate
// checks, TLS 1.2 or later) and formats the reply for the user. Upload returns at once; exactly
// one of the two events follows on this thread when the request has ended.
class TeQSLInterface : public QObject {
    Q_OBJECT

public:
    explicit TeQSLInterface(QObject* parent = nullptr);
    ~TeQSLInterface() override;

    // The ADIF import address.
    QUrl ImportURL;
    // Certificates trusted besides the system's (tests trust their own server this way).
    QList<QSslCertificate> ExtraCaCertificates;

    // How long the transfer may stand still before the upload is given up.
    int TimeoutMs = TSecureRequest::DefaultTimeoutMs;

    // The formatted reply.
    std::function<void(const QString& reply)> OnUpload;
    // Why the upload failed, in words for the user.
    std::function<void(const QString& message)> OnError;

    void Upload(const QString& eQSLUser, const QString& eQSLPassword, const QString& ADIFFile);
    bool Busy() const;

    // The reply body as the user sees it.
    static QString FormatReply(const QString& reply);

private:
    TSecureRequest* m_request;
};
