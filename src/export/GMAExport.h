#pragma once

#include <QString>
#include <QStringList>

class QSOList;
struct StationInfo;

// The GMA variant of the ADIF file: version 3.0.6 and the GMA login in the header, then the
// same record lines as the ordinary ADIF file. Empty when the log holds no QSO.
QStringList gmaADIFLines(const QSOList& list, const StationInfo& station, const QString& gmaUser,
                         const QString& gmaPassword);
