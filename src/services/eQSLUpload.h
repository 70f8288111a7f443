#pragma once

#include "services/HttpsUpload.h"

// Sends an ADIF file with the eQSL login (user and password) to eQSL's ADIF import; finished
// receives the reply formatted for the user.
class eQSLUpload : public HttpsUpload {
    Q_OBJECT

public:
    explicit eQSLUpload(const HttpsServer& server = defaultServer(), QObject* parent = nullptr);
    ~eQSLUpload() override;

    // eQSL's ADIF import address.
    static HttpsServer defaultServer();

    void start(const QString& file, const UploadLogin& login) override;

    // The reply body as the user sees it.
    static QString formatReply(const QString& reply);

protected:
    QString replyText(const QString& reply) const override;
};
