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
#include "export/ExportFormats.h"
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

// How the window names a format's file the first time: where the save dialog starts and what it
// proposes. A format without an entry starts in the folder of the last log and proposes the log's
// name with the format's extension.
struct FileChoice {
    ExportFormatId format;
    QString AppSettings::*lastFolder; // the folder this format's files were last saved in
    bool logFolderFirst;  // without a remembered folder: the log's own before the last log folder
    bool namedAfterLog;   // proposes the log's name, else "*" and the extension
    bool forcedExtension; // the chosen name gets the format's extension
};

const FileChoice fileChoices[] = {
    {ExportFormatId::ADIF, &AppSettings::lastADIFFolder, false, true, false},
    {ExportFormatId::Cabrillo, &AppSettings::lastCabrilloFolder, false, false, true},
    {ExportFormatId::SOTA, &AppSettings::lastSOTAFolder, true, true, false},
};

FileChoice fileChoiceOf(ExportFormatId format) {
    for (const FileChoice& choice : fileChoices) {
        if (choice.format == format)
            return choice;
    }
    return {format, nullptr, false, true, false};
}

// Writes the format's file: what saveExport() counted, or -1 when the file could not be written
// (the user has been told).
int writeFile(Prompts& prompts, const ExportFormat& format, const ExportInput& input,
              const QString& path) {
    try {
        BusyCursor busy;
        return saveExport(format, input, path);
    } catch (const FileError& e) {
        prompts.error(e.message());
        return -1;
    }
}

// Tells how many QSOs went into the format's file; nothing when it could not be written, which
// the user has been told.
void reportWritten(Prompts& prompts, int written, const ExportFormat& format, const QString& path) {
    if (written > 0) {
        prompts.information(u"%1 QSOs saved to %2 file:\n%3"_s.arg(written).arg(
            format.kind, QDir::toNativeSeparators(path)));
    } else if (written == 0) {
        prompts.warning(format.noneSaved);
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

ExportCommands::~ExportCommands() = default;

void ExportCommands::setUploadTargets(const UploadTargets& targets) {
    m_targets = targets;
    m_gma->setServer(targets.gma);
}

// --- the station header ------------------------------------------------------------------------

bool ExportCommands::checkStationHeader() {
    ExportContext& w = m_context;
    w.editor().insertLogHeader();
    w.interpreter().logHeader().validateHeader(w.editor().lines());
    bool result = true;
    for (const StationHeaderFinding& finding : stationHeaderFindings(w.interpreter())) {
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

void ExportCommands::saveExport(ExportFormatId id) {
    const ExportFormat& format = exportFormat(id);
    ExportContext& w = m_context;
    if (id == ExportFormatId::Cabrillo) {
        // The Cabrillo log is written from its dialog, after the header has been filled in.
        if (chooseExportFile(format))
            editCabrillo();
        return;
    }
    if (!askFirst(format))
        return;
    if (chooseExportFile(format)) {
        const QString path = w.document().exportFile(id);
        const int written = writeExport(format, path);
        reportWritten(w.prompts(), written, format, path);
        // A file that could not be written is no saved ADIF file: the close question stays.
        if (id == ExportFormatId::ADIF && written >= 0)
            w.document().setADIFOutOfDate(false);
    }
    w.checkActions();
}

void ExportCommands::saveADIF() {
    saveExport(ExportFormatId::ADIF);
}

bool ExportCommands::askFirst(const ExportFormat& format) {
    ExportContext& w = m_context;
    const StationInfo station = w.interpreter().stationInfo();
    for (const ExportNote& note : format.notes({w.interpreter().qsoList(), station})) {
        if (note.asksFirst && !w.prompts().confirm(note.text))
            return false;
    }
    return true;
}

bool ExportCommands::chooseExportFile(const ExportFormat& format) {
    ExportContext& w = m_context;
    LogDocument& document = w.document();
    if (!document.exportFile(format.id).isEmpty())
        return true;
    if (format.checksStationHeader && !checkStationHeader())
        return false;
    const FileChoice choice = fileChoiceOf(format.id);
    AppSettings& settings = w.settings();
    const QString logFolder = choice.logFolderFirst && !document.fileName().isEmpty()
                                  ? folderOf(document.fileName())
                                  : settings.lastLogFolder;
    const QString remembered = choice.lastFolder ? settings.*choice.lastFolder : QString();
    const QString pattern = u"*"_s + format.extension;
    const QString path = w.prompts().saveFileName(
        {format.caption, existingFolderOr(remembered, logFolder),
         choice.namedAfterLog ? presetName(document.fileName(), format.extension, pattern)
                              : pattern,
         format.filter});
    if (path.isEmpty())
        return false;
    document.setExportFile(format.id,
                           choice.forcedExtension ? withExtension(path, format.extension) : path);
    if (choice.lastFolder)
        settings.*choice.lastFolder = folderOf(path);
    return true;
}

int ExportCommands::writeExport(const ExportFormat& format, const QString& path) {
    ExportContext& w = m_context;
    w.updateLog();
    const StationInfo station = w.interpreter().stationInfo();
    return writeFile(w.prompts(), format, {w.interpreter().qsoList(), station}, path);
}

int ExportCommands::rewriteADIFFile() {
    return writeExport(exportFormat(ExportFormatId::ADIF), m_context.document().adifFile());
}

void ExportCommands::editCabrillo() {
    ExportContext& w = m_context;
    CabrilloForm form(w.prompts(), w.interpreter().qsoList(), w.settings().cabrillo,
                      w.document().exportFile(ExportFormatId::Cabrillo), w.dialogParent());
    runDialog(form);
    w.settings().cabrillo = form.header();
}

// --- the uploads -------------------------------------------------------------------------------

void ExportCommands::uploadToLoTW() {
    ExportContext& w = m_context;
    if (w.document().adifFile().isEmpty() || rewriteADIFFile() <= 0)
        return;
    LoTWUpload upload(m_targets.tqsl);
    LoTWUploadDialog dialog(w.document().adifFile(), w.interpreter().stationCallsign(), upload,
                            w.dialogParent());
    runDialog(dialog);
}

void ExportCommands::uploadToEQSL() {
    ExportContext& w = m_context;
    if (w.document().adifFile().isEmpty() || rewriteADIFFile() <= 0)
        return;
    AppSettings& settings = w.settings();
    const eQSLLogin stored{
        w.interpreter().stationCallsign(), w.interpreter().logHeader().myEQSLNickname,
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
    const StationInfo station = w.interpreter().stationInfo();
    const ExportInput input{
        w.interpreter().qsoList(), station, {}, w.settings().gmaUser, w.settings().gmaPassword};
    if (writeFile(w.prompts(), exportFormat(ExportFormatId::GMA), input, path) <= 0)
        return;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_gmaFolder = std::move(folder);
    m_gma->start(path);
}

void ExportCommands::lookUpCall() {
    const QString call = m_context.interpreter().qrzLookupCallsign();
    if (!call.isEmpty())
        openUrl(webpages::callsignLookup(call));
}
