#pragma once

#include "services/HttpsServer.h"
#include "services/Upload.h"

#include <QByteArray>
#include <QString>
#include <optional>

class SecureRequest;

// What the uploads to web services share: one HTTPS request at a time to the server they were
// given, with the system's certificate checks and TLS 1.2 or later. start returns at once; the
// closing signal follows on this thread when the request has ended.
class HttpsUpload : public Upload {
    Q_OBJECT

public:
    ~HttpsUpload() override;

    bool busy() const override;
    // Where the next request goes.
    const HttpsServer& server() const { return m_server; }
    void setServer(const HttpsServer& server) { m_server = server; }

protected:
    HttpsUpload(const HttpsServer& server, QObject* parent);

    // The reply as finished hands it on; the text itself unless a service formats it.
    virtual QString replyText(const QString& reply) const;

    // Reads the file to send. When it cannot be read, that is reported as a failed request
    // would be, and the result is empty.
    std::optional<QByteArray> readFileToSend(const QString& fileName);

    SecureRequest& request() { return *m_request; }

private:
    HttpsServer m_server;
    SecureRequest* m_request;
};
