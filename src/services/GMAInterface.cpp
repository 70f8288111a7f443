#include "GMAInterface.h"

#include "FileError.h"
#include "SaveFile.h"

// The file goes as the whole body, as "application/octet-stream": its bytes are sent exactly as
// written (8-bit code page), and the server reads them unparsed (a form content type would
// invite parsing; none at all would make the HTTP client fall back to a form type).
TZELGMAInterface::TZELGMAInterface(QObject* parent)
    : QObject(parent), UploadURL(QStringLiteral("https://www.cqgma.org/rxzel.php")),
      m_request(new TSecureRequest(this)) {
    m_request->OnReply = [this](const QString& text) {
        if (OnUpload)
            OnUpload(text);
    };
    m_request->OnError = [this](const QString& message) {
        if (OnError)
            OnError(message);
    };
}

TZELGMAInterface::~TZELGMAInterface() = default;

bool TZELGMAInterface::Busy() const {
    return m_request->Busy();
}

void TZELGMAInterface::Upload(const QString& ADIFFile) {
    m_request->ExtraCaCertificates = ExtraCaCertificates;
    m_request->TimeoutMs = TimeoutMs;
    QByteArray bytes;
    try {
        bytes = readWholeFile(ADIFFile);
    } catch (const FileError& error) {
        m_request->Fail(error.message() + QStringLiteral(". Nothing was sent."));
        return;
    }
    m_request->Post(UploadURL, QByteArrayLiteral("application/octet-stream"), bytes);
}
