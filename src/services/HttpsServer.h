#pragma once

#include <QList>
#include <QSslCertificate>
#include <QUrl>

// Where an HTTPS upload goes and what it trusts there.
struct HttpsServer {
    static constexpr int DefaultTimeoutMs = 60000;

    // The address the file is posted to; only https addresses are used.
    QUrl url;
    // Certificate authorities trusted besides the system's (tests trust their own server).
    QList<QSslCertificate> extraCaCertificates;
    // How long the transfer may stand still before it is given up.
    int timeoutMs = DefaultTimeoutMs;
};
