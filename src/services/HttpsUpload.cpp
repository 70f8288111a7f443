#include "HttpsUpload.h"

#include "FileError.h"
#include "SaveFile.h"

THttpsUpload::THttpsUpload(QObject* parent) : QObject(parent), m_request(new TSecureRequest(this)) {
    m_request->OnReply = [this](const QString& text) {
        if (OnUpload)
            OnUpload(ReplyText(text));
    };
    m_request->OnError = [this](const QString& message) {
        if (OnError)
            OnError(message);
    };
}

THttpsUpload::~THttpsUpload() = default;

bool THttpsUpload::Busy() const {
    return m_request->Busy();
}

QString THttpsUpload::ReplyText(const QString& reply) const {
    return reply;
}

std::optional<QByteArray> THttpsUpload::ReadFileToSend(const QString& fileName) {
    m_request->ExtraCaCertificates = ExtraCaCertificates;
    m_request->TimeoutMs = TimeoutMs;
    try {
        return readWholeFile(fileName);
    } catch (const FileError& error) {
        m_request->Fail(error.message() + QStringLiteral(". Nothing was sent."));
        return std::nullopt;
    }
}
