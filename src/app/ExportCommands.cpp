#include "app/ExportCommands.h"

#include "app/DialogFolders.h"
#include "app/MainWindow.h"
#include "app/WebPages.h"
#include "core/FileError.h"
#include "core/Prompts.h"
#include "core/StationHeaderCheck.h"
#include "editor/LogEditor.h"
#include "export/ADIFExport.h"
#include "export/GMAExport.h"
#include "export/SOTAExport.h"
#include "export/ui/CabrilloForm.h"
#include "services/GMAUpload.h"
#include "services/ui/GMALoginDialog.h"
#include "services/ui/LoTWUploadDialog.h"
#include "services/ui/eQSLUploadDialog.h"
#include "widgets/BusyCursor.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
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
int writeAfterUpdate(MainWindow& w, const std::function<int()>& write) {
    w.UpdateLogActionExecute();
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

ExportCommands::ExportCommands(MainWindow& window)
    : runDialog([](QDialog& dialog) { return dialog.exec(); }),
      openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); }), m_window(window),
      m_gma(std::make_unique<GMAUpload>()) {
    // The server's answer, or why there was none, is shown: a failed upload must not pass for a
    // good one.
    m_gma->OnUpload = [this](const QString& reply) {
        m_gmaFolder.reset();
        m_window.prompts().information(u"GMA upload finished. The server replied:\n\n"_s +
                                       reply.trimmed());
    };
    m_gma->OnError = [this](const QString& message) {
        m_gmaFolder.reset();
        m_window.prompts().warning(u"GMA upload failed:\n\n"_s + message);
    };
}

ExportCommands::~ExportCommands() = default;

// --- the station header ------------------------------------------------------------------------

bool ExportCommands::CheckStationHeader() {
    MainWindow& w = m_window;
    w.Memo1().insertLogHeader();
    w.ZELInterface().logHeader().ValidateHeader(w.Memo1().lines());
    bool result = true;
    for (const StationHeaderFinding& finding : ::CheckStationHeader(w.ZELInterface())) {
        if (finding.kind == StationHeaderFinding::Kind::Problem) {
            w.prompts().warning(finding.text());
            result = false;
        } else if (!w.prompts().confirm(finding.text())) {
            result = false;
        }
    }
    if (!result)
        w.Memo1().moveCaretToLineEnd(1);
    return result;
}

// --- the exports -------------------------------------------------------------------------------

void ExportCommands::SaveADIFActionExecute() {
    MainWindow& w = m_window;
    if (w.ADIFFilename.isEmpty()) {
        if (!CheckStationHeader())
            return;
        const QString path = w.prompts().saveFileName(
            {u"Save ADIF File"_s, existingFolderOr(w.LastADIFFolder, w.LastLogFolder),
             presetName(w.EditorFileName, u".adi"_s, u"*.adi"_s), u"ADIF Files (*.adi)"_s});
        if (!path.isEmpty()) {
            w.ADIFFilename = path;
            w.LastADIFFolder = folderOf(path);
        }
    }
    if (!w.ADIFFilename.isEmpty()) {
        const int written = rewriteADIFFile();
        reportWritten(w.prompts(), written, u"ADIF"_s, w.ADIFFilename, u"No QSOs saved!"_s);
        // A file that could not be written is no saved ADIF file: the close question stays.
        if (written >= 0)
            w.SetLogFileModified(false);
    }
    w.CheckActions();
}

int ExportCommands::rewriteADIFFile() {
    MainWindow& w = m_window;
    return writeAfterUpdate(w, [&w] {
        return saveADIFFile(w.ZELInterface().qsoList(), w.ZELInterface().stationInfo(),
                            w.ADIFFilename);
    });
}

void ExportCommands::SaveCabrilloActionExecute() {
    MainWindow& w = m_window;
    if (w.CabrilloFilename.isEmpty()) {
        const QString path = w.prompts().saveFileName(
            {u"Export Cabrillo"_s, existingFolderOr(w.LastCabrilloFolder, w.LastLogFolder),
             u"*.LOG"_s, u"Cabrillo Log Files (*.LOG)"_s});
        if (path.isEmpty())
            return;
        w.CabrilloFilename = withExtension(path, u".LOG"_s);
        w.LastCabrilloFolder = folderOf(path);
    }
    CabrilloForm form(w.prompts(), w.ZELInterface().qsoList(), w.cabrilloHeader, w.CabrilloFilename,
                      &w);
    runDialog(form);
    w.cabrilloHeader = form.header();
}

void ExportCommands::SaveCSVActionExecute() {
    MainWindow& w = m_window;
    if (w.ZELInterface().SOTAMySummit().isEmpty() &&
        !w.prompts().confirm(u"Your SOTA Summit Reference is empty! Continue?"_s))
        return;
    if (w.SOTAFilename.isEmpty()) {
        if (!CheckStationHeader())
            return;
        // Without a remembered folder: the log's own, else the folder logs were last kept in.
        const QString logFolder =
            w.EditorFileName.isEmpty() ? w.LastLogFolder : folderOf(w.EditorFileName);
        const QString path = w.prompts().saveFileName(
            {u"Save SOTA CSV File"_s, existingFolderOr(w.LastSOTAFolder, logFolder),
             presetName(w.EditorFileName, u".csv"_s, u"*.csv"_s), u"CSV Files (*.csv)"_s});
        if (!path.isEmpty()) {
            w.SOTAFilename = path;
            w.LastSOTAFolder = folderOf(path);
        }
    }
    if (!w.SOTAFilename.isEmpty()) {
        const int written = writeAfterUpdate(w, [&w] {
            return saveSOTACSVFile(w.ZELInterface().qsoList(), w.ZELInterface().stationInfo(),
                                   w.SOTAFilename);
        });
        reportWritten(w.prompts(), written, u"SOTA"_s, w.SOTAFilename, u"No SOTA QSOs saved!"_s);
    }
    w.CheckActions();
}

// --- the uploads -------------------------------------------------------------------------------

void ExportCommands::LoTWUploadActionExecute() {
    MainWindow& w = m_window;
    if (w.ADIFFilename.isEmpty() || rewriteADIFFile() <= 0)
        return;
    LoTWUploadDialog dialog(&w, tqslEnvironment);
    dialog.SetADIFFile(w.ADIFFilename);
    dialog.SetCallsign(w.ZELInterface().StationCallsign());
    runDialog(dialog);
}

void ExportCommands::eQSLUploadActionExecute() {
    MainWindow& w = m_window;
    if (w.ADIFFilename.isEmpty() || rewriteADIFFile() <= 0)
        return;
    eQSLUploadDialog dialog(&w);
    dialog.ADIFFilenameLabel->setText(w.ADIFFilename);
    dialog.CallsignEdit->setText(w.ZELInterface().StationCallsign());
    dialog.SavePasswordCheckBox->setChecked(w.eqslSavePassword);
    if (w.eqslSavePassword)
        dialog.PasswordEdit->setText(w.eqslPassword);
    dialog.NicknameEdit->setText(w.ZELInterface().logHeader().MyeQSLNickname);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    w.eqslSavePassword = dialog.SavePasswordCheckBox->isChecked();
    w.eqslPassword = w.eqslSavePassword ? dialog.PasswordEdit->text() : QString();
}

void ExportCommands::GMALoginActionExecute() {
    MainWindow& w = m_window;
    GMALoginDialog dialog(&w);
    dialog.CallsignEdit->setText(w.gmaUser);
    dialog.PasswordEdit->setText(w.gmaPassword);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    w.gmaUser = dialog.CallsignEdit->text();
    w.gmaPassword = dialog.PasswordEdit->text();
}

void ExportCommands::GMAUploadActionExecute() {
    MainWindow& w = m_window;
    if (w.ADIFFilename.isEmpty() || m_gma->Busy())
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
    const QString path = folder->filePath(QFileInfo(w.ADIFFilename).fileName());
    int written = 0;
    try {
        BusyCursor busy;
        written = saveGMAADIFFile(w.ZELInterface().qsoList(), w.ZELInterface().stationInfo(), path,
                                  w.gmaUser, w.gmaPassword);
    } catch (const FileError& e) {
        w.prompts().error(e.message());
        return;
    }
    if (written <= 0)
        return;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_gmaFolder = std::move(folder);
    m_gma->Upload(path);
}

void ExportCommands::QRZLookupActionExecute() {
    const QString call = m_window.ZELInterface().QRZLookupCallsign();
    if (!call.isEmpty())
        openUrl(webpages::callsignLookup(call));
}
