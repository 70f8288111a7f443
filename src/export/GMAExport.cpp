/*
 * Builds the GMA upload file: a fixed header holding the login lines, then the ordinary ADIF
 * records, appended by appendADIFRecords into the same list.
 */
#include "export/GMAExport.h"

#include "core/Cp1252.h"
#include "core/QSORecord.h"
#include "export/ADIFExport.h"
#include "export/ExportText.h"

using namespace Qt::StringLiterals;

namespace {

// The login lines carry no trailing space; the length counts the value as written.
QString loginLine(QLatin1StringView tag, const QString& value) {
    // The length counts the value as Windows-1252 writes it, not its UTF-16 units. For example, a
    // password "abc" gives "<GMA_PSWD:3>abc".
    return u'<' + QString(tag) + u':' + QString::number(cp1252::encodedLength(value)) + u'>' +
           value;
}

} // namespace

QStringList gmaADIFLines(const QSOList& list, const StationInfo& station, const QString& gmaUser,
                         const QString& gmaPassword) {
    QStringList lines;
    // No QSOs means no header either, so saveExport writes no file.
    if (list.isEmpty())
        return lines;
    lines << u"ADIF Export for Zelmora by 1X0ZZ"_s << u"<PROGRAMID:3>ZEL"_s
          << u"<ADIF_VER:5>3.0.6"_s << loginLine("GMA_USER"_L1, gmaUser)
          << loginLine("GMA_PSWD"_L1, gmaPassword) << u"<EOH>"_s;
    appendADIFRecords(list, station, lines);
    return lines;
}
