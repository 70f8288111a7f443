// eQSL's reply as the upload dialog shows it: any reply is formatted, without its markup lines
// and without the one line the service always sends that means nothing to the user.

#include "FuzzSupport.h"
#include "services/eQSLUpload.h"

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const QString reply = QString::fromUtf8(fuzzing::bytesOf(data, size));
    const QString shown = eQSLUpload::formatReply(reply);
    const QStringList lines = shown.split(QStringLiteral("\r\n"));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        check(!lines[i].startsWith(u'<'), "a markup line is shown", lines[i]);
        check(!lines[i].contains(QStringLiteral("ProgramID or Logger not found")),
              "the logger line is shown", lines[i]);
    }
    return 0;
}
