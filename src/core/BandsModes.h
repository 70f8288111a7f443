#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

// The fixed band table and mode list every part of the program uses.

struct Band {
    QLatin1StringView name; // as stored, lower case
    float fromMHz;          // both edges inclusive, held as 32-bit floats
    float toMHz;
};

inline constexpr int BandCount = 30;
inline constexpr int ModeCount = 49;

// Row index is the band number.
extern const std::array<Band, BandCount> BandTable;
extern const std::array<QLatin1StringView, ModeCount> ModeList;

// Row of the band whose name equals `name` exactly, or -1.
int bandIndexOf(QStringView name);
// First row whose edges hold the frequency, or -1.
int bandIndexOfFrequency(float mhz);

// The band and mode names as stored texts (permanent, so copying them costs nothing).
const QString& bandName(int row);
const QString& modeName(int row);

QStringList bandNames();
QStringList modeNames();

// Mode groups, which decide how reports are read and which default report a QSO gets.
enum class ReportGroup { Phone, Telegraphy, Decibel, Other };
ReportGroup reportGroupOf(QStringView mode);
// "59", "599", "-10" or an empty text for the other group.
QString defaultReport(ReportGroup group);
