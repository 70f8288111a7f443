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

LoTWUpload::LoTWUpload(const TQSLEnvironment& environment) : m_tqslInterface(environment) {}

LoTWUpload::~LoTWUpload() {
    if (m_thread)
        m_thread->DropCallBack();
}

bool LoTWUpload::Check() {
    // Candidates of an earlier check must not outlive a failed one.
    m_myStationLocation.clear();
    m_myStationLocations.clear();
    m_enabled = false;

    if (!m_tqslInterface.TQSLInstalled()) {
        Report(kNotInstalled);
        return false;
    }
    bool result = true;
    if (m_adifFile.isEmpty()) {
        Report(kNoFileName);
        result = false;
    } else if (!QFileInfo(m_adifFile).isFile()) {
        Report(fileNotFound(m_adifFile));
        result = false;
    }
    if (m_myCall.isEmpty()) {
        Report(QStringLiteral("Station Call Sign is empty"));
        return false;
    }
    m_tqslInterface.SetMyCall(m_myCall);
    if (m_tqslInterface.MyCall().isEmpty()) {
        Report(QStringLiteral("No TQSL Certificate found for %1").arg(m_myCall));
        return false;
    }
    m_myStationLocations = m_tqslInterface.MyStationLocations();
    if (m_myStationLocations.size() == 1)
        m_myStationLocation = m_myStationLocations.first();
    if (result)
        Report(QStringLiteral("Ready to sign and upload %1").arg(m_adifFile));
    m_enabled = result;
    return result;
}

bool LoTWUpload::SignAndUpload() {
    // Two runs at once would write the same results file.
    if (Running()) {
        Report(QStringLiteral("TQSL is still running"));
        return false;
    }
    m_exportFinished = false;
    const QString& program = m_tqslInterface.TQSLPath();
    if (program.isEmpty()) {
        Report(kNotInstalled);
        return false;
    }
    if (m_adifFile.isEmpty()) {
        Report(kNoFileName);
        return false;
    }
    const QFileInfo adif(m_adifFile);
    if (!adif.isFile()) {
        Report(fileNotFound(m_adifFile));
        return false;
    }
    if (m_myStationLocation.isEmpty()) {
        Report(QStringLiteral("No station location selected"));
        return false;
    }
    m_thread = new TQSLRun(
        program,
        TQSLArguments(m_myStationLocation, QDir::toNativeSeparators(adif.absoluteFilePath())),
        adif.absolutePath(), [this](const QString& response) { TQSLCallBack(response); },
        m_processEnvironment);
    return true;
}

bool LoTWUpload::Validate(const QString& ACall) {
    if (!m_tqslInterface.TQSLInstalled())
        return false;
    const QStringList found = m_tqslInterface.LocationsOf(ACall);
    m_myStationLocations += found;
    return !found.isEmpty();
}

QStringList LoTWUpload::TQSLArguments(const QString& location, const QString& adifFile) {
    return {QStringLiteral("-d"),
            QStringLiteral("-u"),
            QStringLiteral("-a"),
            QStringLiteral("compliant"),
            QStringLiteral("-x"),
            QStringLiteral("-l"),
            location,
            adifFile};
}

void LoTWUpload::Report(const QString& message) const {
    // A copy: the receiver may release this component while it handles the message.
    const StringEvent event = OnLoTWExport;
    if (event)
        event(message);
}

void LoTWUpload::TQSLCallBack(const QString& response) {
    m_thread = nullptr;
    // Set before the event: its receiver may look at it, or even release this component.
    if (response.contains(QStringLiteral("TQSL processing finished")))
        m_exportFinished = true;
    Report(response);
}
