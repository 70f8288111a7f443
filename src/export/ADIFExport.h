#pragma once

#include <QString>
#include <QStringList>

class QSOList;
class LogInterpreter;

// The ADIF record line (without line break) of the QSO at `index`; log-wide values come from
// the list's owner. Field lengths count the characters as written to the file.
QString GetADIFRecord(const QSOList& list, qsizetype index);

// Appends the record line of every QSO of the list, in list order.
void AppendADIFRecords(const QSOList& list, QStringList& lines);

// The whole ADIF file as lines: the four header lines and one record per QSO. Empty when the
// log holds no QSO.
QStringList ADIFLines(const LogInterpreter& interpreter);

// Writes the ADIF file and returns the number of QSOs written. With no QSO nothing is written
// (an existing file stays as it is) and the result is 0. Throws FileError when it cannot write.
int SaveADIFFile(const LogInterpreter& interpreter, const QString& fileName);
