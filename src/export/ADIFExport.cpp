/*
 * Builds ADIF export text: a file is four fixed header lines followed by one line per QSO. Each
 * record line is a run of "<TAG:n>value " fields ending in "<EOR>". Own-station values from
 * StationInfo are repeated in every record. Lengths come from the Windows-1252 form of each value,
 * so they match the bytes written.
 */
#include "export/ADIFExport.h"

#include "core/Cp1252.h"
#include "core/QSORecord.h"
#include "core/StationInfo.h"
#include "export/ExportText.h"
#include "export/WriterSupport.h"

using namespace Qt::StringLiterals;

namespace {

// "<TAG:n>value " where n counts the value as written to the file: a look-alike that takes
// more than one byte ("ﬁ" as "fi") counts as written, or readers would cut the field short.
void appendField(QString& out, QLatin1StringView tag, QStringView value) {
    out += u'<';
    out += tag;
    out += u':';
    writer::appendNumber(out, cp1252::encodedLength(value));
    out += u'>';
    out += value;
    // The trailing blank separates this field from the next one; the record's last field is
    // followed by "<EOR>".
    out += u' ';
}

void appendOptional(QString& out, QLatin1StringView tag, const QString& value) {
    if (!value.isEmpty())
        appendField(out, tag, value);
}

bool isMFSKSubmode(const QString& mode) {
    return mode == u"FT4"_s || mode == u"Q65"_s || mode == u"JS8"_s;
}

} // namespace

QString adifRecord(const QSOList& list, const StationInfo& station, qsizetype index) {
    const QSORecord& qso = writer::recordAt(list, index);
    const QString& stationCallsign = station.call;
    const QString& myWWFF = station.wwffReference;
    const QString& myPark = station.potaPark;
    const QString& mySummit = station.sotaSummit;
    const QString& myGrid = station.grid;
    const QString& nickname = station.eqslNickname;

    QString out;
    // Only a capacity hint: a record with long comments or messages simply grows past it.
    out.reserve(256);
    appendOptional(out, "STATION_CALLSIGN"_L1, stationCallsign);

    appendField(out, "CALL"_L1, qso.Call);
    // Date and time go through appendField like every other value, so the length declared is
    // always the length written.
    const LogDateTime::Parts t = qso.DateTime.parts();
    appendField(out, "QSO_DATE"_L1,
                writer::NumberText().add(t.year, 4).add(t.month, 2).add(t.day, 2).view());
    appendField(out, "TIME_ON"_L1, writer::NumberText().add(t.hour, 2).add(t.minute, 2).view());
    appendField(out, "BAND"_L1, qso.Band);

    // FT4, Q65 and JS8 are written as MODE MFSK, with the name itself in SUBMODE; every other mode
    // goes straight into MODE.
    if (isMFSKSubmode(qso.Mode)) {
        // The hand-written length 4 is the length of "MFSK", and it must change if that text does.
        out += "<MODE:4>MFSK "_L1;
        appendField(out, "SUBMODE"_L1, qso.Mode);
    } else {
        appendField(out, "MODE"_L1, qso.Mode);
    }

    appendOptional(out, "FREQ"_L1, qso.Frequency);
    appendOptional(out, "RST_SENT"_L1, qso.RSTSent);
    appendOptional(out, "STX"_L1, qso.STX);
    appendOptional(out, "RST_RCVD"_L1, qso.RSTRcvd);
    appendOptional(out, "SRX"_L1, qso.SRX);
    appendOptional(out, "GRIDSQUARE"_L1, qso.Grid);
    appendOptional(out, "COMMENT"_L1, qso.Comment);
    appendOptional(out, "NAME"_L1, qso.Name);
    appendOptional(out, "QSLMSG"_L1, qso.QSLMessage);
    // WWFF and POTA both use the SIG tags. A QSO with both kinds of reference gets two
    // MY_SIG/MY_SIG_INFO pairs, WWFF first.
    if (!myWWFF.isEmpty()) {
        out += "<MY_SIG:4>WWFF "_L1;
        appendField(out, "MY_SIG_INFO"_L1, myWWFF);
    }
    if (!qso.WWFFSigInfo.isEmpty()) {
        out += "<SIG:4>WWFF "_L1;
        appendField(out, "SIG_INFO"_L1, qso.WWFFSigInfo);
    }
    if (!myPark.isEmpty()) {
        out += "<MY_SIG:4>POTA "_L1;
        appendField(out, "MY_SIG_INFO"_L1, myPark);
    }
    if (!qso.SigInfo.isEmpty()) {
        out += "<SIG:4>POTA "_L1;
        appendField(out, "SIG_INFO"_L1, qso.SigInfo);
    }
    appendOptional(out, "MY_SOTA_REF"_L1, mySummit);
    appendOptional(out, "SOTA_REF"_L1, qso.SOTAHisSummit);
    appendOptional(out, "OPERATOR"_L1, qso.StationOperator);
    appendOptional(out, "MY_GRIDSQUARE"_L1, myGrid);
    appendOptional(out, "APP_EQSL_QTH_NICKNAME"_L1, nickname);
    out += "<EOR>"_L1;
    return out;
}

void appendADIFRecords(const QSOList& list, const StationInfo& station, QStringList& lines) {
    // Reserves room for every record at once, on top of any lines the caller has already added.
    lines.reserve(lines.size() + list.count());
    for (qsizetype i = 0; i < list.count(); ++i)
        lines.append(adifRecord(list, station, i));
}

QStringList adifLines(const QSOList& list, const StationInfo& station) {
    QStringList lines;
    // An empty log yields no header either, so the caller gets no lines at all.
    if (list.isEmpty())
        return lines;
    // The lengths in PROGRAMID and ADIF_VER are counted by hand (3 for "ZEL", 5 for "3.1.0") and
    // must follow their text.
    lines << u"ADIF Export for Zelmora by 1X0ZZ"_s << u"<PROGRAMID:3>ZEL"_s
          << u"<ADIF_VER:5>3.1.0"_s << u"<EOH>"_s;
    appendADIFRecords(list, station, lines);
    return lines;
}
