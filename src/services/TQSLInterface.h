#pragma once

#include <QIODevice>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Where to look for TQSL. The default is this process's own environment; tests point it at a
// fake installation in a temporary folder.
struct TQSLEnvironment {
#ifdef Q_OS_WIN
    // Registry root holding TQSL's installation keys ("HKEY_LOCAL_MACHINE").
    QString registryRoot;
    // Values of the environment variables "ProgramFiles(x86)" and "ProgramW6432".
    QString programFilesX86;
    QString programW6432;
    // The user's roaming application-data folder, holding "TrustedQSL\station_data".
    QString appDataDir;
#else
    // Folders searched for an executable named "tqsl", in order (the PATH).
    QStringList searchPath;
    // Executables tried, in order, when the search path has none.
    QStringList fixedPaths;
    // The user's home folder, holding ".tqsl/station_data".
    QString homeDir;
    // Value of the environment variable TQSLDIR; when not empty, TQSL keeps its data there.
    QString tqslDir;
#endif
    // The environment TQSL runs with.
    QProcessEnvironment process = QProcessEnvironment::systemEnvironment();

    static TQSLEnvironment fromProcess();
};

// The station locations in TQSL's station data XML, one "CALL=name" per location in the order of
// the data; empty when the data is not well-formed XML.
QStringList stationLocationsIn(QIODevice& stationData);

// Finds the TQSL executable and the user's TQSL station locations once, when created, and
// answers which locations belong to a call sign.
class TQSLInterface {
public:
    explicit TQSLInterface(const TQSLEnvironment& environment = TQSLEnvironment::fromProcess());

    bool tqslInstalled() const { return !m_tqslPath.isEmpty(); }
    // Full path of the executable; empty when TQSL was not found.
    const QString& tqslPath() const { return m_tqslPath; }
    // One entry per station location: the call as TQSL stores it, "=", the location's name.
    const QStringList& allStationLocations() const { return m_allStationLocations; }

    // The call whose locations were selected last; empty when no location carries it.
    const QString& myCall() const { return m_myCall; }
    // Selects the locations whose stored call equals the value upper-cased.
    void setMyCall(const QString& value);
    // Names of the locations of MyCall, in the order of TQSL's file.
    const QStringList& myStationLocations() const { return m_myStationLocations; }

    // Names of the locations whose stored call is exactly `call`, in the order of TQSL's file.
    QStringList locationsOf(const QString& call) const;

private:
    void locateTQSL(const TQSLEnvironment& environment);
    void readStationData(const TQSLEnvironment& environment);

    QString m_tqslPath;
    QStringList m_allStationLocations;
    QString m_myCall;
    QStringList m_myStationLocations;
};
