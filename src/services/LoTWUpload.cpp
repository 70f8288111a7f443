/*
 * Drives TQSL for LoTW uploads. check tests TQSL, the ADIF file, the call and its certificate,
 * then gathers the call's station locations. start repeats its own checks and launches a TQSLRun
 * with the login's location. The run's callback, onResponse, turns TQSL's response into finished
 * or failed. m_run tracks that run, and busy stays true until the response arrives.
 */
#include "services/LoTWUpload.h"

#include "services/TQSLRun.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kNotInstalled = QStringLiteral("TQSL 2 not found or installed");
const QString kNoFileName = QStringLiteral("ADIF file name is empty");

QString fileNotFound(const QString& fileName) {
    return QStringLiteral("ADIF file %1 not found!").arg(fileName);
}

} // namespace

LoTWUpload::LoTWUpload(const TQSLEnvironment& environment, QObject* parent)
    : Upload(parent), m_environment(environment), m_tqsl(environment) {}

LoTWUpload::~LoTWUpload() {
    if (m_run)
        m_run->dropCallBack();
}

bool LoTWUpload::check(const QString& adifFile, const QString& call) {
    // Candidates of an earlier check must not outlive a failed one.
    m_stationLocation.clear();
    m_stationLocations.clear();
    m_ready = false;

    if (!m_tqsl.tqslInstalled()) {
        emit message(kNotInstalled);
        return false;
    }
    // A missing file makes the result false but does not end the check: the call's locations are
    // still looked up, so they can be offered.
    bool result = true;
    if (adifFile.isEmpty()) {
        emit message(kNoFileName);
        result = false;
    } else if (!QFileInfo(adifFile).isFile()) {
        emit message(fileNotFound(adifFile));
        result = false;
    }
    if (call.isEmpty()) {
        emit message(QStringLiteral("Station Call Sign is empty"));
        return false;
    }
    m_tqsl.setMyCall(call);
    // An empty myCall after setMyCall is taken to mean no certificate for this call.
    if (m_tqsl.myCall().isEmpty()) {
        emit message(QStringLiteral("No TQSL Certificate found for %1").arg(call));
        return false;
    }
    m_stationLocations = m_tqsl.myStationLocations();
    // With two or more locations, stationLocation stays empty and one must be chosen; with exactly
    // one, that one is taken.
    if (m_stationLocations.size() == 1)
        m_stationLocation = m_stationLocations.first();
    if (result)
        emit message(QStringLiteral("Ready to sign and upload %1").arg(adifFile));
    m_ready = result;
    return result;
}

void LoTWUpload::start(const QString& file, const UploadLogin& login) {
    // Two runs at once would write the same results file.
    if (busy()) {
        refuse(QStringLiteral("TQSL is still running"));
        return;
    }
    // Reset even when start is refused below, so runFinished never describes an earlier run.
    m_runFinished = false;
    const QString& program = m_tqsl.tqslPath();
    if (program.isEmpty()) {
        refuse(kNotInstalled);
        return;
    }
    if (file.isEmpty()) {
        refuse(kNoFileName);
        return;
    }
    const QFileInfo adif(file);
    if (!adif.isFile()) {
        refuse(fileNotFound(file));
        return;
    }
    if (login.stationLocation.isEmpty()) {
        refuse(QStringLiteral("No station location selected"));
        return;
    }
    // TQSL runs in the ADIF file's folder and gets the file's native absolute path. m_run is a
    // QPointer, so it also becomes null if the run object is destroyed.
    m_run = new TQSLRun(
        program,
        tqslArguments(login.stationLocation, QDir::toNativeSeparators(adif.absoluteFilePath())),
        adif.absolutePath(),
        [this](const QString& response, bool success) { onResponse(response, success); },
        m_environment.process);
}

bool LoTWUpload::validate(const QString& call) {
    if (!m_tqsl.tqslInstalled())
        return false;
    const QStringList found = m_tqsl.locationsOf(call);
    // Appends without clearing or removing duplicates, so several validated calls add up.
    m_stationLocations += found;
    return !found.isEmpty();
}

QStringList LoTWUpload::tqslArguments(const QString& location, const QString& adifFile) {
    return {QStringLiteral("-d"),
            QStringLiteral("-u"),
            QStringLiteral("-a"),
            QStringLiteral("compliant"),
            QStringLiteral("-x"),
            QStringLiteral("-l"),
            location,
            adifFile};
}

void LoTWUpload::refuse(const QString& reason) {
    // Emitted at once, before start returns, unlike a run's response.
    emit failed(reason);
}

void LoTWUpload::onResponse(const QString& response, bool success) {
    // Cleared first, so busy is already false when a receiver reacts and starts another run.
    m_run = nullptr;
    // Set before the signal: its receiver may look at it, or even release this upload.
    if (response.contains(QStringLiteral("TQSL processing finished")))
        m_runFinished = true;
    if (success)
        emit finished(response);
    else
        emit failed(response);
}
