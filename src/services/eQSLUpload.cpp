/*
 * Sends an ADIF file to eQSL as a multipart form and turns eQSL's reply into text for the user.
 * start reads the file through readFileToSend and builds three parts: the user, the password, and
 * the file under its own name. It posts them to the server through the request inherited from
 * HttpsUpload, and posts nothing when no bytes come back. replyText hands the reply body to the
 * static formatReply.
 */
#include "services/eQSLUpload.h"

#include "core/TextUtil.h"
#include "services/SecureRequest.h"

#include <QFileInfo>
#include <QHttpMultiPart>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString heading = QStringLiteral("Reply from eQSL.cc ADIF Real-time Interface:");
const QString lineBreakTag = QStringLiteral("<BR>");
const QString crlf = QStringLiteral("\r\n");

// A name inside the quotes of a Content-Disposition header, escaped as browsers do it (a
// quote or a line break would end the header early); other characters go as UTF-8.
QByteArray quotedName(const QString& name) {
    QByteArray escaped = name.toUtf8();
    escaped.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + escaped + '"';
}

QHttpPart formField(const QString& name, const QByteArray& value) {
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=" + quotedName(name));
    part.setBody(value);
    return part;
}

// Unlike a plain field, the file part also carries the file's name and declares its body as raw
// bytes.
QHttpPart filePart(const QString& name, const QString& fileName, const QByteArray& bytes) {
    QHttpPart part;
    part.setRawHeader("Content-Disposition",
                      "form-data; name=" + quotedName(name) + "; filename=" + quotedName(fileName));
    part.setRawHeader("Content-Type", "application/octet-stream");
    part.setBody(bytes);
    return part;
}

} // namespace

eQSLUpload::eQSLUpload(const HttpsServer& server, QObject* parent) : HttpsUpload(server, parent) {}

eQSLUpload::~eQSLUpload() = default;

HttpsServer eQSLUpload::defaultServer() {
    return {QUrl(QStringLiteral("https://www.eqsl.cc/qslcard/ImportADIF.cfm")), {}};
}

void eQSLUpload::start(const QString& file, const UploadLogin& login) {
    const std::optional<QByteArray> bytes = readFileToSend(file);
    if (!bytes)
        return;
    // The unique_ptr is moved into post, which takes the form over; nothing here keeps it.
    auto body = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    body->append(formField(QStringLiteral("EQSL_USER"), login.user.toUtf8()));
    body->append(formField(QStringLiteral("EQSL_PSWD"), login.password.toUtf8()));
    body->append(filePart(QStringLiteral("Filename"), QFileInfo(file).fileName(), *bytes));
    request().post(server(), std::move(body));
}

QString eQSLUpload::replyText(const QString& reply) const {
    return formatReply(reply);
}

QString eQSLUpload::formatReply(const QString& reply) {
    QString text = reply;
    text.replace(lineBreakTag, crlf);
    // The alternation tries CR LF first, so each CR LF counts as one break, not two.
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text::trimmed(text).toString().split(lineBreaks);

    QString result = heading + crlf + crlf;
    for (const QString& rawLine : lines) {
        QString line = text::trimmed(rawLine).toString();
        // Lines beginning with '<' are markup and are dropped. Example: "Result: 2 out of 2
        // records added<BR>Warning: ProgramID or Logger not found" becomes two lines, and only the
        // first is kept, after the heading and a blank line.
        if (line.isEmpty() || line.startsWith(u'<'))
            continue;
        line = text::trimmed(line.remove(lineBreakTag)).toString();
        if (line.contains(QStringLiteral("ProgramID or Logger not found")))
            continue;
        result += line + crlf;
    }
    return result;
}
