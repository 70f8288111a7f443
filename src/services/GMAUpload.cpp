#include "services/GMAUpload.h"

#include "services/SecureRequest.h"

GMAUpload::GMAUpload(const HttpsServer& server, QObject* parent) : HttpsUpload(server, parent) {}

GMAUpload::~GMAUpload() = default;

HttpsServer GMAUpload::defaultServer() {
    return {QUrl(QStringLiteral("https://www.cqgma.org/rxzel.php")), {}};
}

// The file goes as the whole body, as "application/octet-stream": its bytes are sent exactly as
// written (8-bit code page), and the server reads them unparsed (a form content type would
// invite parsing; none at all would make the HTTP client fall back to a form type).
void GMAUpload::start(const QString& file, const UploadLogin&) {
    if (const std::optional<QByteArray> bytes = readFileToSend(file))
        request().post(server(), QByteArrayLiteral("application/octet-stream"), *bytes);
}
