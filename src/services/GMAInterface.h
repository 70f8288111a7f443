#pragma once

#include "SecureRequest.h"

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <functional>

// Posts a GMA ADIF file (the login travels inside it) to the GMA server over HTTPS with the
// system's certificate checks and TLS 1.2 or later. Upload returns at once; exactly one of the
// two events follows on this thread when the request has ended.
class TZELGMAInterface : public QObject {
    Q_OBJECT

public:
    explicit TZELGMAInterface(QObject* parent = nullptr);
    ~TZELGMAInterface() override;

    // The log-upload address.
    QUrl UploadURL;
    // Certificates trusted besides the system's (tests trust their own server this way).
    QList<QSslCertificate> ExtraCaCertificates;

    // How long the transfer may stand still before the upload is given up.
    int TimeoutMs = TSecureRequest::DefaultTimeoutMs;

    // The server's reply text.
    std::function<void(const QString& reply)> OnUpload;
    // Why the upload failed, in words for the user.
    std::function<void(const QString& message)> OnError;

    void Upload(const QString& ADIFFile);
    bool Busy() const;

private:
    TSecureRequest* m_request;
};
