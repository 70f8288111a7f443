#pragma once

#include "services/HttpsUpload.h"

#include <QObject>
#include <QString>
#include <QUrl>

// Posts a GMA ADIF file (the login travels inside it) to the GMA server; OnUpload receives the
// server's reply text.
class GMAUpload : public HttpsUpload {
    Q_OBJECT

public:
    explicit GMAUpload(QObject* parent = nullptr);
    ~GMAUpload() override;

    // The log-upload address.
    QUrl UploadURL;

    void Upload(const QString& ADIFFile);
};
