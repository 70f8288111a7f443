#pragma once

#include <QString>
#include <QStringList>

class QSOList;
struct StationInfo;

// The ADIF record line (without line break) of the QSO at `index`, with the own station's values
// from `station`. Field lengths count the characters as written to the file. An index outside
// the list throws std::out_of_range.
QString adifRecord(const QSOList& list, const StationInfo& station, qsizetype index);

// Appends the record line of every QSO of the list, in list order.
void appendADIFRecords(const QSOList& list, const StationInfo& station, QStringList& lines);

// The whole ADIF file as lines: the four header lines and one record per QSO. Empty when the
// log holds no QSO.
QStringList adifLines(const QSOList& list, const StationInfo& station);
