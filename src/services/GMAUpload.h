#pragma once

#include "services/HttpsUpload.h"

// Posts a GMA ADIF file to the GMA server; finished receives the server's reply text. The GMA
// login travels inside the file, so the login handed to start is not used.
class GMAUpload : public HttpsUpload {
    Q_OBJECT

public:
    explicit GMAUpload(const HttpsServer& server = defaultServer(), QObject* parent = nullptr);
    ~GMAUpload() override;

    // The GMA server's log-upload address.
    static HttpsServer defaultServer();

    void start(const QString& file, const UploadLogin& login = {}) override;
};
