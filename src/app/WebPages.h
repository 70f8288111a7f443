#pragma once

#include <QString>
#include <QUrl>

// The web pages the program opens in the browser.
namespace webpages {

inline const QString& productSite() {
    static const QString site = QStringLiteral("https://www.zelmora.org");
    return site;
}
inline QUrl homepage() {
    return QUrl(productSite() + QStringLiteral("/zel/"));
}
inline QUrl documentation() {
    return QUrl(productSite() + QStringLiteral("/zel/documentation/"));
}
inline QUrl callsignLookup(const QString& call) {
    return QUrl(QStringLiteral("https://www.qrz.com/db/") + call);
}

} // namespace webpages
