#pragma once

#include <QString>
#include <QStringList>

class QSOList;
class LogInterpreter;

// The band column of the SOTA CSV file ("14MHz"), empty for a band it does not list.
QString GetMHz(const QString& band);

// The CSV line (without line break) of the QSO at `index`.
QString GetSOTARecord(const QSOList& list, qsizetype index);

QStringList SOTALines(const LogInterpreter& interpreter);

// Returns the number of lines written; 0 and nothing written for an empty log. Throws FileError.
int SaveSOTACSVFile(const LogInterpreter& interpreter, const QString& fileName);
