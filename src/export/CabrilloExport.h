#pragma once

#include <QString>
#include <QStringList>

class TQSODataList;
class TZELInterfaceII;
struct TCabrilloHeader;

// The "QSO:" line of the QSO at `index`, or an empty text when its band, frequency or mode
// cannot be written in Cabrillo.
QString GetCabrilloRecord(const TQSODataList& list, const TCabrilloHeader& header, qsizetype index);

// Rebuilds the interpreter's Cabrillo lines from its Cabrillo header and QSO list; leaves them
// empty when the log holds no QSO.
void CreateCabrillo(TZELInterfaceII& interpreter);

// Takes the header values of an existing Cabrillo file: its "TAG: value" lines up to the first
// "QSO: " line. Non-empty values replace the header's; the file's ADDRESS lines replace the
// address.
void LoadCabrilloFileHeader(const QStringList& fileLines, TCabrilloHeader& header);
