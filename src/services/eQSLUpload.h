#pragma once

#include "services/HttpsUpload.h"

#include <QObject>
#include <QString>
#include <QUrl>

// Sends an ADIF file with the eQSL login to eQSL's ADIF import; OnUpload receives the reply
// formatted for the user.
class eQSLUpload : public HttpsUpload {
    Q_OBJECT

public:
    explicit eQSLUpload(QObject* parent = nullptr);
    ~eQSLUpload() override;

    // The ADIF import address.
    QUrl ImportURL;

    void Upload(const QString& eQSLUser, const QString& eQSLPassword, const QString& ADIFFile);

    // The reply body as the user sees it.
    static QString FormatReply(const QString& reply);

protected:
    QString ReplyText(const QString& reply) const override;
};
