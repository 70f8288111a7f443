/*
 * Ties each service upload to its own SecureRequest: the request's reply reaches finished through
 * replyText, and its failures reach failed unchanged.
 */
#include "services/HttpsUpload.h"

#include "core/FileError.h"
#include "core/SaveFile.h"
#include "services/SecureRequest.h"

HttpsUpload::HttpsUpload(const HttpsServer& server, QObject* parent)
    : Upload(parent), m_server(server), m_request(new SecureRequest(this)) {
    connect(m_request, &SecureRequest::replied, this,
            [this](const QString& text) { emit finished(replyText(text)); });
    connect(m_request, &SecureRequest::failed, this, &Upload::failed);
}

HttpsUpload::~HttpsUpload() = default;

bool HttpsUpload::busy() const {
    return m_request->busy();
}

QString HttpsUpload::replyText(const QString& reply) const {
    return reply;
}

std::optional<QByteArray> HttpsUpload::readFileToSend(const QString& fileName) {
    try {
        return readWholeFile(fileName);
    } catch (const FileError& error) {
        // Sent through the request, so failed arrives after start has returned, as a failed
        // request's would, and start posts nothing.
        m_request->fail(error.message() + QStringLiteral(". Nothing was sent."));
        return std::nullopt;
    }
}
