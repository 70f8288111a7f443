#pragma once

#include <QString>
#include <QStringList>

class QSOList;
struct CabrilloHeader;

// The "QSO:" line of the QSO at `index`, or an empty text when its band, frequency or mode
// cannot be written in Cabrillo. The sent call is the header's.
QString cabrilloRecord(const QSOList& list, const CabrilloHeader& header, qsizetype index);

// The whole Cabrillo log: the header lines from `header`, one "QSO:" line for every QSO that
// can be written, and the end line. Empty when the log holds no QSO.
QStringList cabrilloLines(const QSOList& list, const CabrilloHeader& header);

// Takes the header values of an existing Cabrillo file: its "TAG: value" lines up to the first
// "QSO: " line. Non-empty values replace the header's; the file's ADDRESS lines replace the
// address.
void loadCabrilloFileHeader(const QStringList& fileLines, CabrilloHeader& header);
