/*
 * Holds the fixed band table, with edges in MHz, and the mode list. It offers lookups by name and
 * by frequency, band and mode names built once and shared, and a grouping of modes that picks the
 * default report.
 */
#include "core/BandsModes.h"

#include "core/TextUtil.h"

using namespace Qt::StringLiterals;

const std::array<Band, BandCount> BandTable = {{
    {"2190m"_L1, 0.1357f, 0.1378f},
    {"630m"_L1, 0.472f, 0.479f},
    {"560m"_L1, 0.501f, 0.504f},
    {"160m"_L1, 1.8f, 2.0f},
    {"80m"_L1, 3.5f, 4.0f},
    {"60m"_L1, 5.06f, 5.45f},
    {"40m"_L1, 7.0f, 7.3f},
    {"30m"_L1, 10.1f, 10.15f},
    {"20m"_L1, 14.0f, 14.35f},
    {"17m"_L1, 18.068f, 18.168f},
    {"15m"_L1, 21.0f, 21.45f},
    {"12m"_L1, 24.89f, 24.99f},
    {"10m"_L1, 28.0f, 29.7f},
    {"6m"_L1, 50.0f, 54.0f},
    {"4m"_L1, 70.0f, 71.0f},
    {"2m"_L1, 144.0f, 148.0f},
    {"1.25m"_L1, 222.0f, 225.0f},
    {"70cm"_L1, 420.0f, 450.0f},
    {"33cm"_L1, 902.0f, 928.0f},
    {"23cm"_L1, 1240.0f, 1300.0f},
    {"13cm"_L1, 2300.0f, 2450.0f},
    {"9cm"_L1, 3300.0f, 3500.0f},
    {"6cm"_L1, 5650.0f, 5925.0f},
    {"3cm"_L1, 10000.0f, 10500.0f},
    {"1.25cm"_L1, 24000.0f, 24250.0f},
    {"6mm"_L1, 47000.0f, 47200.0f},
    {"4mm"_L1, 75500.0f, 81000.0f},
    {"2.5mm"_L1, 119980.0f, 120020.0f},
    {"2mm"_L1, 142000.0f, 149000.0f},
    {"1mm"_L1, 241000.0f, 250000.0f},
}};

// Position in this list is the row that modeName and modeNames use.
const std::array<QLatin1StringView, ModeCount> ModeList = {
    "CW"_L1,     "SSB"_L1,   "AM"_L1,     "FM"_L1,       "RTTY"_L1,         "FT8"_L1,
    "FT4"_L1,    "PSK"_L1,   "JT65"_L1,   "JT9"_L1,      "ARDOP"_L1,        "ATV"_L1,
    "C4FM"_L1,   "CHIP"_L1,  "CLO"_L1,    "CONTESTI"_L1, "DIGITALVOICE"_L1, "DOMINO"_L1,
    "DSTAR"_L1,  "FAX"_L1,   "FSK441"_L1, "HELL"_L1,     "ISCAT"_L1,        "JS8"_L1,
    "JT4"_L1,    "JT6M"_L1,  "JT44"_L1,   "MFSK"_L1,     "MSK144"_L1,       "MT63"_L1,
    "OLIVIA"_L1, "OPERA"_L1, "PAC"_L1,    "PAX"_L1,      "PKT"_L1,          "PSK2K"_L1,
    "Q15"_L1,    "QRA64"_L1, "ROS"_L1,    "RTTYM"_L1,    "SSTV"_L1,         "T10"_L1,
    "THOR"_L1,   "THRB"_L1,  "TOR"_L1,    "V4"_L1,       "VOI"_L1,          "WINMOR"_L1,
    "WSPR"_L1,
};

int bandIndexOf(QStringView name) {
    for (int i = 0; i < BandCount; ++i) {
        // The comparison is exact and case-sensitive, so "20M" gives -1.
        if (name == BandTable[i].name)
            return i;
    }
    return -1;
}

int bandIndexOfFrequency(float mhz) {
    for (int i = 0; i < BandCount; ++i) {
        // The edges are floats, so a frequency parsed to float from the same text as an edge, such
        // as 14.35, compares equal to it and counts as inside.
        if (mhz >= BandTable[i].fromMHz && mhz <= BandTable[i].toMHz)
            return i;
    }
    return -1;
}

namespace {

// The names of a table as permanent texts, built once.
template <int Count, typename NameOf> std::array<QString, Count> permanentNames(NameOf nameOf) {
    std::array<QString, Count> names;
    for (int i = 0; i < Count; ++i)
        names[i] = text::permanentText(QString(nameOf(i)));
    return names;
}

} // namespace

// The names are built on the first call only; the row is not checked and must lie from 0 to
// BandCount - 1.
const QString& bandName(int row) {
    static const auto names = permanentNames<BandCount>([](int i) { return BandTable[i].name; });
    return names[row];
}

const QString& modeName(int row) {
    static const auto names = permanentNames<ModeCount>([](int i) { return ModeList[i]; });
    return names[row];
}

// The list keeps table order, so its position equals the band number.
QStringList bandNames() {
    QStringList names;
    for (int i = 0; i < BandCount; ++i)
        names << bandName(i);
    return names;
}

QStringList modeNames() {
    QStringList names;
    for (int i = 0; i < ModeCount; ++i)
        names << modeName(i);
    return names;
}

// The match is case-sensitive and any mode outside these names falls to Other; the "JT" prefix
// covers JT65, JT9, JT4, JT6M and JT44 alike.
ReportGroup reportGroupOf(QStringView mode) {
    if (mode == "AM"_L1 || mode == "FM"_L1 || mode == "SSB"_L1)
        return ReportGroup::Phone;
    if (mode == "CW"_L1 || mode == "RTTY"_L1 || mode == "PSK"_L1)
        return ReportGroup::Telegraphy;
    if (mode.startsWith("JT"_L1) || mode == "FSK441"_L1 || mode == "FT4"_L1 || mode == "FT8"_L1 ||
        mode == "ISCAT"_L1 || mode == "JS8"_L1 || mode == "MSK144"_L1 || mode == "Q65"_L1 ||
        mode == "QRA64"_L1 || mode == "T10"_L1 || mode == "WSPR"_L1)
        return ReportGroup::Decibel;
    return ReportGroup::Other;
}

// For example "FT8" is in the Decibel group and gets "-10", while "SSTV" is Other and gets an
// empty text.
QString defaultReport(ReportGroup group) {
    switch (group) {
    case ReportGroup::Phone:
        return QStringLiteral("59");
    case ReportGroup::Telegraphy:
        return QStringLiteral("599");
    case ReportGroup::Decibel:
        return QStringLiteral("-10");
    case ReportGroup::Other:
        break;
    }
    return QString();
}
