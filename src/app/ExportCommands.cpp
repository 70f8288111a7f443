#include "app/ExportCommands.h"

#include "app/AppSettings.h"
#include "app/DialogFolders.h"
#include "app/ExportContext.h"
#include "app/LogDocument.h"
#include "app/WebPages.h"
#include "core/FileError.h"
#include "core/LogInterpreter.h"
#include "core/Prompts.h"
#include "core/StationHeaderCheck.h"
#include "editor/LogEditor.h"
#include "export/ADIFExport.h"
#include "export/GMAExport.h"
#include "export/SOTAExport.h"
#include "export/ui/CabrilloForm.h"
#include "services/GMAUpload.h"
#include "services/LoTWUpload.h"
#include "services/eQSLUpload.h"
#include "services/ui/GMALoginDialog.h"
#include "services/ui/LoTWUploadDialog.h"
#include "services/ui/eQSLUploadDialog.h"
#include "widgets/BusyCursor.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The log file's name without its folder and with `extension` in place of its own; `pattern`
// when the log has no name yet.
QString presetName(const QString& logFile, const QString& extension, const QString& pattern) {
    if (logFile.isEmpty())
        return pattern;
    return QFileInfo(logFile).completeBaseName() + extension;
}

QString withExtension(const QString& path, const QString& extension) {
    const QFileInfo info(path);
    return QDir(info.path()).filePath(info.completeBaseName() + extension);
}

// Runs the interpreter, so that the file matches the editor, then writes the file: the number of
// QSOs written, or -1 when the file could not be written (the user has been told).
int writeAfterUpdate(ExportContext& w, const std::function<int()>& write) {
    w.updateLog();
    try {
        BusyCursor busy;
        return write();
    } catch (const FileError& e) {
        w.prompts().error(e.message());
        return -1;
    }
}

// Tells how many QSOs went into the file (`kind` "ADIF" or "SOTA"); nothing when it could not be
// written, which the user has been told.
void reportWritten(Prompts& prompts, int written, const QString& kind, const QString& path,
                   const QString& noneWritten) {
    if (written > 0) {
        prompts.information(u"%1 QSOs saved to %2 file:\n%3"_s.arg(written).arg(
            kind, QDir::toNativeSeparators(path)));
    } else if (written == 0) {
        prompts.warning(noneWritten);
    }
}

} // namespace

HttpsServer UploadTargets::defaultEQSLServer() {
    return eQSLUpload::defaultServer();
}

HttpsServer UploadTargets::defaultGMAServer() {
    return GMAUpload::defaultServer();
}

ExportCommands::ExportCommands(ExportContext& context, QObject* parent)
    : QObject(parent), runDialog([](QDialog& dialog) { return dialog.exec(); }),
      openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); }), m_context(context) {
    setObjectName(u"exportCommands"_s);
    makeGMAUpload();
}

ExportCommands::~ExportCommands() = default;

void ExportCommands::setUploadTargets(const UploadTargets& targets) {
    m_targets = targets;
    m_gma->setServer(targets.gma);
}

void ExportCommands::makeGMAUpload() {
    m_gma = std::make_unique<GMAUpload>(m_targets.gma);
    // The server's answer, or why there was none, is shown: a failed upload must not pass for a
    // good one.
    connect(m_gma.get(), &Upload::finished, this, [this](const QString& reply) {
        m_gmaFolder.reset();
        m_context.prompts().information(u"GMA upload finished. The server replied:\n\n"_s +
                                        reply.trimmed());
    });
    connect(m_gma.get(), &Upload::failed, this, [this](const QString& message) {
        m_gmaFolder.reset();
        m_context.prompts().warning(u"GMA upload failed:\n\n"_s + message);
    });
}

// --- the station header ------------------------------------------------------------------------

bool ExportCommands::checkStationHeader() {
    ExportContext& w = m_context;
    w.editor().insertLogHeader();
    w.interpreter().logHeader().ValidateHeader(w.editor().lines());
    bool result = true;
    for (const StationHeaderFinding& finding : ::CheckStationHeader(w.interpreter())) {
        if (finding.kind == StationHeaderFinding::Kind::Problem) {
            w.prompts().warning(finding.text());
            result = false;
        } else if (!w.prompts().confirm(finding.text())) {
            result = false;
        }
    }
    if (!result)
        w.editor().moveCaretToLineEnd(1);
    return result;
}

// --- the exports -------------------------------------------------------------------------------

void ExportCommands::saveADIF() {
    ExportContext& w = m_context;
    if (w.document().adifFile().isEmpty()) {
        if (!checkStationHeader())
            return;
        const QString path = w.prompts().saveFileName(
            {u"Save ADIF File"_s,
             existingFolderOr(w.settings().lastADIFFolder, w.settings().lastLogFolder),
             presetName(w.document().fileName(), u".adi"_s, u"*.adi"_s), u"ADIF Files (*.adi)"_s});
        if (!path.isEmpty()) {
            w.document().setADIFFile(path);
            w.settings().lastADIFFolder = folderOf(path);
        }
    }
    if (!w.document().adifFile().isEmpty()) {
        const int written = rewriteADIFFile();
        reportWritten(w.prompts(), written, u"ADIF"_s, w.document().adifFile(),
                      u"No QSOs saved!"_s);
        // A file that could not be written is no saved ADIF file: the close question stays.
        if (written >= 0)
            w.document().setADIFOutOfDate(false);
    }
    w.checkActions();
}

int ExportCommands::rewriteADIFFile() {
    ExportContext& w = m_context;
    return writeAfterUpdate(
        w, [&w] { return SaveADIFFile(w.interpreter(), w.document().adifFile()); });
}

void ExportCommands::saveCabrillo() {
    ExportContext& w = m_context;
    if (w.document().cabrilloFile().isEmpty()) {
        const QString path = w.prompts().saveFileName(
            {u"Export Cabrillo"_s,
             existingFolderOr(w.settings().lastCabrilloFolder, w.settings().lastLogFolder),
             u"*.LOG"_s, u"Cabrillo Log Files (*.LOG)"_s});
        if (path.isEmpty())
            return;
        w.document().setCabrilloFile(withExtension(path, u".LOG"_s));
        w.settings().lastCabrilloFolder = folderOf(path);
    }
    CabrilloForm form(w.prompts(), w.dialogParent());
    form.ZELInterface = &w.interpreter();
    form.Filename = w.document().cabrilloFile();
    form.Initialize();
    runDialog(form);
}

void ExportCommands::saveSOTACSV() {
    ExportContext& w = m_context;
    if (w.interpreter().SOTAMySummit().isEmpty() &&
        !w.prompts().confirm(u"Your SOTA Summit Reference is empty! Continue?"_s))
        return;
    if (w.document().sotaFile().isEmpty()) {
        if (!checkStationHeader())
            return;
        // Without a remembered folder: the log's own, else the folder logs were last kept in.
        const QString logFolder = w.document().fileName().isEmpty()
                                      ? w.settings().lastLogFolder
                                      : folderOf(w.document().fileName());
        const QString path = w.prompts().saveFileName(
            {u"Save SOTA CSV File"_s, existingFolderOr(w.settings().lastSOTAFolder, logFolder),
             presetName(w.document().fileName(), u".csv"_s, u"*.csv"_s), u"CSV Files (*.csv)"_s});
        if (!path.isEmpty()) {
            w.document().setSOTAFile(path);
            w.settings().lastSOTAFolder = folderOf(path);
        }
    }
    if (!w.document().sotaFile().isEmpty()) {
        const int written = writeAfterUpdate(
            w, [&w] { return SaveSOTACSVFile(w.interpreter(), w.document().sotaFile()); });
        reportWritten(w.prompts(), written, u"SOTA"_s, w.document().sotaFile(),
                      u"No SOTA QSOs saved!"_s);
    }
    w.checkActions();
}

// --- the uploads -------------------------------------------------------------------------------

void ExportCommands::uploadToLoTW() {
    ExportContext& w = m_context;
    if (w.document().adifFile().isEmpty() || rewriteADIFFile() <= 0)
        return;
    LoTWUpload upload(m_targets.tqsl);
    LoTWUploadDialog dialog(w.document().adifFile(), w.interpreter().StationCallsign(), upload,
                            w.dialogParent());
    runDialog(dialog);
}

void ExportCommands::uploadToEQSL() {
    ExportContext& w = m_context;
    if (w.document().adifFile().isEmpty() || rewriteADIFFile() <= 0)
        return;
    AppSettings& settings = w.settings();
    const eQSLLogin stored{
        w.interpreter().StationCallsign(), w.interpreter().logHeader().MyeQSLNickname,
        settings.eQSLSavePassword ? settings.eQSLPassword : QString(), settings.eQSLSavePassword};
    eQSLUpload upload(m_targets.eQSL);
    eQSLUploadDialog dialog(w.document().adifFile(), stored, upload, w.dialogParent());
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    const eQSLLogin login = dialog.login();
    settings.eQSLSavePassword = login.savePassword;
    settings.eQSLPassword = login.savePassword ? login.password : QString();
}

void ExportCommands::loginToGMA() {
    ExportContext& w = m_context;
    AppSettings& settings = w.settings();
    GMALoginDialog dialog({settings.gmaUser, settings.gmaPassword}, w.dialogParent());
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    const GMALogin login = dialog.login();
    settings.gmaUser = login.user;
    settings.gmaPassword = login.password;
}

void ExportCommands::uploadToGMA() {
    ExportContext& w = m_context;
    if (w.document().adifFile().isEmpty() || m_gma->busy())
        return;
    // The GMA file carries the password in plain text: it is written into a folder of its own
    // that only the user can read, never over the log's ADIF file, and goes when the upload
    // has ended.
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid()) {
        w.prompts().error(u"Could not create a temporary folder for the GMA file: "_s +
                          folder->errorString());
        return;
    }
    const QString path = folder->filePath(QFileInfo(w.document().adifFile()).fileName());
    int written = 0;
    try {
        BusyCursor busy;
        written =
            SaveGMAADIFFile(w.interpreter(), path, w.settings().gmaUser, w.settings().gmaPassword);
    } catch (const FileError& e) {
        w.prompts().error(e.message());
        return;
    }
    if (written <= 0)
        return;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_gmaFolder = std::move(folder);
    m_gma->start(path);
}

void ExportCommands::lookUpCall() {
    const QString call = m_context.interpreter().QRZLookupCallsign();
    if (!call.isEmpty())
        openUrl(webpages::callsignLookup(call));
}
