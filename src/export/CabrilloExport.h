#pragma once

#include <QString>
#include <QStringList>

class QSOList;
class LogInterpreter;
struct CabrilloHeader;

// The "QSO:" line of the QSO at `index`, or an empty text when its band, frequency or mode
// cannot be written in Cabrillo.
QString GetCabrilloRecord(const QSOList& list, const CabrilloHeader& header, qsizetype index);

// Rebuilds the interpreter's Cabrillo lines from its Cabrillo header and QSO list; leaves them
// empty when the log holds no QSO.
void CreateCabrillo(LogInterpreter& interpreter);

// Takes the header values of an existing Cabrillo file: its "TAG: value" lines up to the first
// "QSO: " line. Non-empty values replace the header's; the file's ADDRESS lines replace the
// address.
void LoadCabrilloFileHeader(const QStringList& fileLines, CabrilloHeader& header);
