#include "export/CabrilloExport.h"

#include "core/Cp1252.h"
#include "core/QSORecord.h"
#include "core/TextUtil.h"
#include "export/CabrilloHeader.h"
#include "export/WriterSupport.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct BandColumn {
    QStringView band;
    QStringView column;  // the column of a QSO without frequency
    bool takesFrequency; // whether a QSO with a frequency can be written
    QStringView margin;  // what stands in front of the frequency digits
};

constexpr std::array<BandColumn, 12> bandColumns{{
    {u"160m", u" 1800 ", true, u" "},
    {u"80m", u" 3500 ", true, u" "},
    {u"60m", u" 5300 ", true, u" "},
    {u"40m", u" 7000 ", true, u" "},
    {u"30m", u"10100 ", true, u""},
    {u"20m", u"14000 ", true, u""},
    {u"17m", u"18068 ", true, u""},
    {u"15m", u"21000 ", true, u""},
    {u"12m", u"24890 ", true, u""},
    {u"10m", u"28000 ", true, u""},
    {u"6m", u"   50 ", true, u""},
    {u"2m", u"  144 ", false, u""},
}};

// The frequency column: the band's fixed text, or the frequency in kHz (its text without the
// point). Empty when the QSO cannot be written in Cabrillo.
QString frequencyColumn(const QSORecord& qso) {
    for (const BandColumn& entry : bandColumns) {
        if (entry.band != qso.Band)
            continue;
        if (qso.Frequency.isEmpty())
            return entry.column.toString();
        if (!entry.takesFrequency)
            return QString();
        QString column = entry.margin.toString();
        for (QChar c : qso.Frequency) {
            if (c != u'.')
                column += c;
        }
        column += u' ';
        return column;
    }
    return QString();
}

QStringView modeColumn(const QString& mode) {
    if (mode == u"CW"_s)
        return u"CW ";
    if (mode == u"SSB"_s)
        return u"PH ";
    if (mode == u"FM"_s)
        return u"FM ";
    if (mode == u"RTTY"_s)
        return u"RY ";
    return {};
}

// Writes the value over the line from the 1-based column on; what would run past the line's
// end is cut, the line never grows. The value goes in as the file will hold it, one character
// per byte of Windows-1252, so that the columns counted here are the columns of the file: a
// ligature written as two letters ("\uFB01" as "fi") or a letter with a combining accent written
// as one byte takes the room it takes in the file.
void overlay(QString& line, qsizetype column, QStringView value) {
    const qsizetype from = column - 1;
    const qsizetype room = line.size() - from;
    if (room <= 0)
        return;
    const bool ascii = cp1252::isAscii(value);
    const QString written = ascii ? QString() : cp1252::asWritten(value);
    const QStringView text = ascii ? value : QStringView(written);
    const qsizetype n = qMin(room, text.size());
    line.replace(from, n, text.data(), n);
}

} // namespace

QString cabrilloRecord(const QSOList& list, const CabrilloHeader& header, qsizetype index) {
    const QSORecord& qso = writer::recordAt(list, index);
    const QString frequency = frequencyColumn(qso);
    if (frequency.isEmpty())
        return QString();
    const QStringView mode = modeColumn(qso.Mode);
    if (mode.isEmpty())
        return QString();

    // The columns hold four-digit years only; a date beyond them cannot be written.
    const LogDateTime::Parts t = qso.DateTime.parts();
    if (t.year < 1 || t.year > 9999)
        return QString();
    QString line;
    line.reserve(96);
    line += u"QSO: "_s;
    line += frequency;
    line += mode;
    writer::appendNumber(line, t.year, 4);
    line += u'-';
    writer::appendNumber(line, t.month, 2);
    line += u'-';
    writer::appendNumber(line, t.day, 2);
    line += u' ';
    writer::appendNumber(line, t.hour, 2);
    writer::appendNumber(line, t.minute, 2);
    line += QString(53, u' ');
    line += u'0';

    // Later values win where an earlier one runs long.
    overlay(line, 31, header.Callsign);
    overlay(line, 47, qso.RSTSent);
    overlay(line, 51, qso.STX);
    overlay(line, 58, qso.Call);
    overlay(line, 72, qso.RSTRcvd);
    overlay(line, 76, qso.SRX);
    return line;
}

QStringList cabrilloLines(const QSOList& list, const CabrilloHeader& h) {
    QStringList out;
    if (list.isEmpty())
        return out;

    out << u"START-OF-LOG: 3.0"_s << u"CREATED-BY: Zelmora 3.0"_s;
    out << u"CONTEST: "_s + h.Contest << u"CALLSIGN: "_s + h.Callsign;
    const std::array<std::pair<QStringView, const QString*>, 10> categories{{
        {u"CATEGORY-OPERATOR: ", &h.CategoryOperator},
        {u"CATEGORY-TRANSMITTER: ", &h.CategoryTransmitter},
        {u"CATEGORY-ASSISTED: ", &h.CategoryAssisted},
        {u"CATEGORY-BAND: ", &h.CategoryBand},
        {u"CATEGORY-POWER: ", &h.CategoryPower},
        {u"CATEGORY-MODE: ", &h.CategoryMode},
        {u"CATEGORY-STATION: ", &h.CategoryStation},
        {u"CATEGORY-OVERLAY: ", &h.CategoryOverlay},
        {u"CATEGORY-TIME: ", &h.CategoryTime},
        {u"CLUB: ", &h.Club},
    }};
    for (const auto& [tag, value] : categories) {
        if (!value->isEmpty())
            out << tag.toString() + *value;
    }
    out << u"NAME: "_s + h.Name;
    for (const QString& address : h.Address)
        out << u"ADDRESS: "_s + address;

    for (qsizetype i = 0; i < list.count(); ++i) {
        QString line = cabrilloRecord(list, h, i);
        if (!line.isEmpty())
            out << line;
    }
    out << u"END-OF-LOG:"_s;
    return out;
}

void loadCabrilloFileHeader(const QStringList& fileLines, CabrilloHeader& header) {
    const std::array<std::pair<QStringView, QString*>, 11> fields{{
        {u"CONTEST: ", &header.Contest},
        {u"CALLSIGN: ", &header.Callsign},
        {u"CATEGORY-OPERATOR: ", &header.CategoryOperator},
        {u"CATEGORY-TRANSMITTER: ", &header.CategoryTransmitter},
        {u"CATEGORY-ASSISTED: ", &header.CategoryAssisted},
        {u"CATEGORY-BAND: ", &header.CategoryBand},
        {u"CATEGORY-POWER: ", &header.CategoryPower},
        {u"CATEGORY-MODE: ", &header.CategoryMode},
        {u"CATEGORY-STATION: ", &header.CategoryStation},
        {u"CLUB: ", &header.Club},
        {u"NAME: ", &header.Name},
    }};

    header.Address.clear();
    for (const QString& line : fileLines) {
        const auto valueOf = [&line] {
            return text::trimmed(QStringView(line).mid(line.indexOf(u':') + 1)).toString();
        };
        for (const auto& [tag, field] : fields) {
            if (line.startsWith(tag)) {
                const QString value = valueOf();
                if (!value.isEmpty())
                    *field = value;
            }
        }
        if (line.startsWith(u"ADDRESS: ")) {
            const QString value = valueOf();
            if (!value.isEmpty())
                header.Address.append(value);
        }
        if (line.startsWith(u"QSO: "))
            break;
    }
}
