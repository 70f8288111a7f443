/*
 * Writes the SOTA CSV log: one line per QSO and no header. sotaRecord builds each line from the
 * own call and summit, the QSO's date, time, band, mode and call, the other station's summit, and
 * the notes. A fixed table maps band names to the file's band column; any unlisted band leaves
 * that column empty.
 */
#include "export/SOTAExport.h"

#include "core/QSORecord.h"
#include "core/StationInfo.h"
#include "export/ExportText.h"
#include "export/WriterSupport.h"

#include <array>

using namespace Qt::StringLiterals;

QString sotaBandColumn(const QString& band) {
    static const std::array<std::pair<QStringView, QStringView>, 14> columns{{
        {u"160m", u"1.8MHz"},
        {u"80m", u"3.5MHz"},
        {u"60m", u"5MHz"},
        {u"40m", u"7MHz"},
        {u"30m", u"10MHz"},
        {u"20m", u"14MHz"},
        {u"17m", u"18MHz"},
        {u"15m", u"21MHz"},
        {u"12m", u"24MHz"},
        {u"10m", u"28MHz"},
        {u"6m", u"50MHz"},
        {u"2m", u"144MHz"},
        {u"70cm", u"432MHz"},
        {u"23cm", u"1240MHz"},
    }};
    // An exact, case-sensitive match, so "20m" gives "14MHz" while "20M" gives an empty column.
    for (const auto& [name, column] : columns) {
        if (name == band)
            return column.toString();
    }
    return QString();
}

QString sotaRecord(const QSOList& list, const StationInfo& station, qsizetype index) {
    // Throws std::out_of_range for a bad index before any text is built.
    const QSORecord& qso = writer::recordAt(list, index);

    QString line;
    line.reserve(128);
    line += u"V2,"_s;
    line += station.call;
    line += u',';
    line += station.sotaSummit;
    line += u',';
    const LogDateTime::Parts t = qso.DateTime.parts();
    writer::appendNumber(line, t.day, 2);
    line += u'/';
    writer::appendNumber(line, t.month, 2);
    line += u'/';
    // Only the last two digits of the year, zero-padded: a year ending in 05 writes "05".
    writer::appendNumber(line, t.year % 100, 2);
    line += u',';
    // Hours and minutes join with no separator, so 9:05 writes "0905".
    writer::appendNumber(line, t.hour, 2);
    writer::appendNumber(line, t.minute, 2);
    line += u',';
    line += sotaBandColumn(qso.Band);
    line += u',';
    line += qso.Mode;
    line += u',';
    line += qso.Call;

    // The other station's summit is the ninth field and is dropped entirely when empty.
    if (!qso.SOTAHisSummit.isEmpty()) {
        line += u',';
        line += qso.SOTAHisSummit;
    }
    // The notes always land in the tenth field, behind an empty summit field when needed.
    const QString& notes = qso.Comment.isEmpty() ? qso.QSLMessage : qso.Comment;
    if (!notes.isEmpty()) {
        if (qso.SOTAHisSummit.isEmpty())
            line += u',';
        line += u',';
        const qsizetype from = line.size();
        line += notes;
        // Commas in the notes become spaces so the notes stay one CSV field: "rig, wire" writes
        // "rig  wire". The scan starts at `from`, so separators already on the line are kept.
        for (qsizetype i = from; i < line.size(); ++i) {
            if (line[i] == u',')
                line[i] = u' ';
        }
    }
    return line;
}

QStringList sotaLines(const QSOList& list, const StationInfo& station) {
    QStringList lines;
    lines.reserve(list.count());
    for (qsizetype i = 0; i < list.count(); ++i)
        lines.append(sotaRecord(list, station, i));
    return lines;
}
