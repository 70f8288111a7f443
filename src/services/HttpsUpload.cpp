#include "services/HttpsUpload.h"

#include "core/FileError.h"
#include "core/SaveFile.h"

HttpsUpload::HttpsUpload(QObject* parent) : QObject(parent), m_request(new SecureRequest(this)) {
    m_request->OnReply = [this](const QString& text) {
        if (OnUpload)
            OnUpload(ReplyText(text));
    };
    m_request->OnError = [this](const QString& message) {
        if (OnError)
            OnError(message);
    };
}

HttpsUpload::~HttpsUpload() = default;

bool HttpsUpload::Busy() const {
    return m_request->Busy();
}

QString HttpsUpload::ReplyText(const QString& reply) const {
    return reply;
}

std::optional<QByteArray> HttpsUpload::ReadFileToSend(const QString& fileName) {
    m_request->ExtraCaCertificates = ExtraCaCertificates;
    m_request->TimeoutMs = TimeoutMs;
    try {
        return readWholeFile(fileName);
    } catch (const FileError& error) {
        m_request->Fail(error.message() + QStringLiteral(". Nothing was sent."));
        return std::nullopt;
    }
}
