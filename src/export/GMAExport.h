#pragma once

#include <QString>
#include <QStringList>

class LogInterpreter;

// The GMA variant of the ADIF file: version 3.0.6 and the GMA login in the header, then the
// same record lines as the ordinary ADIF file.
bool GetGMAADIF(const LogInterpreter& interpreter, const QString& gmaUser,
                const QString& gmaPassword, QStringList& adifList);

// Returns the number of QSOs written; 0 and nothing written for an empty log. Throws FileError.
int SaveGMAADIFFile(const LogInterpreter& interpreter, const QString& fileName,
                    const QString& gmaUser, const QString& gmaPassword);
