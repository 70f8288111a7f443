#pragma once

#include <QString>
#include <QStringList>

class QSOList;
struct StationInfo;

// The band column of the SOTA CSV file ("14MHz"), empty for a band it does not list.
QString sotaBandColumn(const QString& band);

// The CSV line (without line break) of the QSO at `index`, with the own call and summit from
// `station`.
QString sotaRecord(const QSOList& list, const StationInfo& station, qsizetype index);

// One CSV line per QSO; empty when the log holds no QSO.
QStringList sotaLines(const QSOList& list, const StationInfo& station);
