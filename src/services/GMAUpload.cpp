#include "services/GMAUpload.h"

GMAUpload::GMAUpload(QObject* parent)
    : HttpsUpload(parent), UploadURL(QStringLiteral("https://www.cqgma.org/rxzel.php")) {}

GMAUpload::~GMAUpload() = default;

// The file goes as the whole body, as "application/octet-stream": its bytes are sent exactly as
// written (8-bit code page), and the server reads them unparsed (a form content type would
// invite parsing; none at all would make the HTTP client fall back to a form type).
void GMAUpload::Upload(const QString& ADIFFile) {
    if (const std::optional<QByteArray> bytes = ReadFileToSend(ADIFFile))
        Request().Post(UploadURL, QByteArrayLiteral("application/octet-stream"), *bytes);
}
