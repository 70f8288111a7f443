#include "export/GMAExport.h"

#include "core/Cp1252.h"
#include "core/LogInterpreter.h"
#include "export/ADIFExport.h"
#include "export/ExportText.h"

using namespace Qt::StringLiterals;

namespace {

// The login lines carry no trailing space; the length counts the value as written.
QString loginLine(QLatin1StringView tag, const QString& value) {
    return u'<' + QString(tag) + u':' + QString::number(cp1252::encodedLength(value)) + u'>' +
           value;
}

} // namespace

bool GetGMAADIF(const LogInterpreter& interpreter, const QString& gmaUser,
                const QString& gmaPassword, QStringList& adifList) {
    adifList.clear();
    const QSOList& list = interpreter.qsoList();
    if (list.isEmpty())
        return false;
    adifList << u"ADIF Export for Zelmora by 1X0ZZ"_s << u"<PROGRAMID:3>ZEL"_s
             << u"<ADIF_VER:5>3.0.6"_s << loginLine("GMA_USER"_L1, gmaUser)
             << loginLine("GMA_PSWD"_L1, gmaPassword) << u"<EOH>"_s;
    AppendADIFRecords(list, adifList);
    return true;
}

int SaveGMAADIFFile(const LogInterpreter& interpreter, const QString& fileName,
                    const QString& gmaUser, const QString& gmaPassword) {
    QStringList lines;
    if (!GetGMAADIF(interpreter, gmaUser, gmaPassword, lines))
        return 0;
    saveExportLines(fileName, lines);
    return int(interpreter.qsoList().Count());
}
