#pragma once

#include "HttpsUpload.h"

#include <QObject>
#include <QString>
#include <QUrl>

// Posts a GMA ADIF file (the login travels inside it) to the GMA server; OnUpload receives the
// server's reply text.
class TZELGMAInterface : public THttpsUpload {
    Q_OBJECT

public:
    explicit TZELGMAInterface(QObject* parent = nullptr);
    ~TZELGMAInterface() override;

    // The log-upload address.
    QUrl UploadURL;

    void Upload(const QString& ADIFFile);
};
