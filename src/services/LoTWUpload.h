#pragma once

#include "services/TQSLInterface.h"
#include "services/Upload.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class TQSLRun;

// Signs an ADIF file and uploads it to LoTW by running TQSL in the background. Before the upload
// dialog shows, check looks at TQSL, the file, the call and its station locations. start signs
// with the login's station location; TQSL's response follows as finished (TQSL ended well) or
// failed. A start refused at once (TQSL, the file or the location missing, a run still going)
// says why through failed before it returns.
class LoTWUpload : public Upload {
    Q_OBJECT

public:
    // `environment` says where TQSL and its station data are and what TQSL runs with (tests
    // point it elsewhere).
    explicit LoTWUpload(const TQSLEnvironment& environment = TQSLEnvironment::fromProcess(),
                        QObject* parent = nullptr);
    // A TQSL run still going carries on to its end; its response is dropped.
    ~LoTWUpload() override;

    // Checks TQSL, the ADIF file, the call and its locations, reporting each finding through
    // message; fills stationLocations (and stationLocation when there is only one). True when
    // an upload can start.
    bool check(const QString& adifFile, const QString& call);
    // The locations of the checked call.
    const QStringList& stationLocations() const { return m_stationLocations; }
    // The location to sign with when the call has only one; empty otherwise.
    const QString& stationLocation() const { return m_stationLocation; }
    // Result of the last check.
    bool isReady() const { return m_ready; }
    // Appends the locations stored with exactly this call to stationLocations; true when there
    // was at least one.
    bool validate(const QString& call);

    void start(const QString& file, const UploadLogin& login) override;
    // A TQSL run has started and its response has not arrived yet.
    bool busy() const override { return !m_run.isNull(); }
    // The last TQSL run has ended, successfully or not; false again when a run starts.
    bool runFinished() const { return m_runFinished; }

    // TQSL's arguments for signing `adifFile` with `location` and uploading it.
    static QStringList tqslArguments(const QString& location, const QString& adifFile);

private:
    void refuse(const QString& reason);
    void onResponse(const QString& response, bool success);

    TQSLEnvironment m_environment;
    TQSLInterface m_tqsl;
    QStringList m_stationLocations;
    QString m_stationLocation;
    bool m_ready = false;
    bool m_runFinished = false;
    QPointer<TQSLRun> m_run;
};
