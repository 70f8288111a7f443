#pragma once

#include <QObject>
#include <QString>

// What an upload is given besides the file. Each service reads the fields it needs: LoTW the
// call and the TQSL station location to sign with, eQSL the user (a call sign) and the password;
// the GMA login travels inside the GMA file and needs none of them.
struct UploadLogin {
    QString user;
    QString password;
    QString stationLocation;
};

// The one shape of the uploads: start(file, login) returns at once, then exactly one of
// finished(reply) and failed(message) follows. Progress worth showing on the way comes as
// message(text). An upload destroyed while it runs reports nothing more.
class Upload : public QObject {
    Q_OBJECT

public:
    ~Upload() override;

    virtual void start(const QString& file, const UploadLogin& login) = 0;
    // From start until its closing signal.
    virtual bool busy() const = 0;

signals:
    // The service's reply, as the user reads it.
    void finished(const QString& reply);
    // Why the upload did not go through, in words for the user.
    void failed(const QString& message);
    // A finding or progress note on the way.
    void message(const QString& text);

protected:
    explicit Upload(QObject* parent = nullptr);
};
