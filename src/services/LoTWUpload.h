#pragma once

#include "services/TQSLInterface.h"

#include <QPointer>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

class TQSLRun;

// An event carrying one text.
using StringEvent = std::function<void(const QString& Value)>;

// Signs an ADIF file and uploads it to LoTW by running TQSL: checks that TQSL, the file and a
// station location of the call are there, starts TQSL in the background and reports every
// message, and TQSL's response when it has ended, through OnLoTWExport.
class LoTWUpload {
public:
    // `environment` says where TQSL and its station data are (tests point it elsewhere).
    explicit LoTWUpload(const TQSLEnvironment& environment = TQSLEnvironment::FromProcess());
    // A TQSL run still going carries on to its end; its response is dropped.
    ~LoTWUpload();
    LoTWUpload(const LoTWUpload&) = delete;
    LoTWUpload& operator=(const LoTWUpload&) = delete;

    // The ADIF file to sign and upload.
    const QString& ADIFFile() const { return m_adifFile; }
    void SetADIFFile(const QString& value) { m_adifFile = value; }
    // The station call sign whose locations are used.
    const QString& MyCall() const { return m_myCall; }
    void SetMyCall(const QString& value) { m_myCall = value; }
    // The TQSL station location to sign with.
    const QString& MyStationLocation() const { return m_myStationLocation; }
    void SetMyStationLocation(const QString& value) { m_myStationLocation = value; }
    // The locations of MyCall, filled by Check.
    const QStringList& MyStationLocations() const { return m_myStationLocations; }
    // Result of the last Check.
    bool Enabled() const { return m_enabled; }
    // The last TQSL run has ended, successfully or not; false again when a run starts.
    bool ExportFinished() const { return m_exportFinished; }
    // A TQSL run has started and its response has not arrived yet.
    bool Running() const { return !m_thread.isNull(); }

    // Environment of the TQSL process; this process's own unless set.
    const QProcessEnvironment& ProcessEnvironment() const { return m_processEnvironment; }
    void SetProcessEnvironment(const QProcessEnvironment& value) { m_processEnvironment = value; }

    const TQSLInterface& tqslInterface() const { return m_tqslInterface; }

    // Receives every message and every TQSL response as one text; assign it before Check.
    StringEvent OnLoTWExport;

    // Checks TQSL, the ADIF file, the call and its locations, reporting each finding; fills
    // MyStationLocations (and MyStationLocation when there is only one) and sets Enabled.
    bool Check();
    // Starts TQSL in the background and returns at once; the response follows through
    // OnLoTWExport. When TQSL, the file or the location is missing, or a run is still going,
    // nothing starts, the reason is reported, and the result is false.
    bool SignAndUpload();
    // Appends the locations stored with exactly this call to MyStationLocations; true when
    // there was at least one.
    bool Validate(const QString& ACall);

    // TQSL's arguments for signing `adifFile` with `location` and uploading it.
    static QStringList TQSLArguments(const QString& location, const QString& adifFile);

private:
    void Report(const QString& message) const;
    void TQSLCallBack(const QString& response);

    TQSLInterface m_tqslInterface;
    QString m_adifFile;
    QString m_myCall;
    QString m_myStationLocation;
    QStringList m_myStationLocations;
    bool m_enabled = false;
    bool m_exportFinished = false;
    QProcessEnvironment m_processEnvironment = QProcessEnvironment::systemEnvironment();
    QPointer<TQSLRun> m_thread;
};
