#include "app/LogDocuments.h"

#include "app/CommandSet.h"
#include "app/DialogFolders.h"
#include "app/ExportCommands.h"
#include "app/MainWindow.h"
#include "app/QSOGrid.h"
#include "app/RecentFiles.h"
#include "core/FileError.h"
#include "core/Prompts.h"
#include "editor/LogEditor.h"
#include "editor/ModificationMarks.h"
#include "widgets/BusyCursor.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>

namespace {

const QString TextFilter = QStringLiteral("Text Files (*.txt)");

// The sample logs in the order of their commands, whose captions name them in the title.
struct Sample {
    const char* file;
    LoggingType type;
    bool interpolate;
    int serials; // -1: unchanged, else the new ConsecutiveSTX
};

constexpr std::array<Sample, 4> Samples = {{
    {"sample_dxpedition.txt", LoggingType::Regular, true, -1},
    {"sample_contest_stew.txt", LoggingType::Contest, false, 0},
    {"sample_contest_ru.txt", LoggingType::Contest, true, 1},
    {"sample_wwff_sota.txt", LoggingType::WWFFSOTA, false, 0},
}};

// The user's documents folder, or the home folder where there is none (common outside desktops).
QString documentsFolder() {
    return existingFolderOr(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                            QDir::homePath());
}

} // namespace

LogDocuments::LogDocuments(MainWindow& window) : m_window(window) {}

QString LogDocuments::sampleFolder() {
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/Sample Logs");
    if (QFileInfo(beside).isDir())
        return beside;
    const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("zelmora/Sample Logs"),
                                                     QStandardPaths::LocateDirectory);
    if (!installed.isEmpty())
        return installed;
    return QStringLiteral(ZELMORA_DATA_DIR);
}

bool LogDocuments::CanCloseLog() {
    MainWindow& w = m_window;
    bool answer = true;
    if (w.Memo1().isModified()) {
        switch (w.prompts().confirmWithCancel(QStringLiteral("Editor file not saved! Save now?"))) {
        case Prompts::Answer::Yes:
            // A save that does not happen (cancelled or failed) keeps the log: the user asked for
            // it to be saved, and replacing it now would lose it.
            answer = SaveActionExecute();
            break;
        case Prompts::Answer::No:
            break;
        case Prompts::Answer::Cancel:
            answer = false;
            break;
        }
    }
    // The log changed since its ADIF file was written: offer to write it again.
    const LogInterpreter& z = w.ZELInterface();
    if (z.loggingType != LoggingType::SOTA && w.LogFileModified() && z.QSOCount() > 0 &&
        !z.LogHasErrors) {
        switch (w.prompts().confirmWithCancel(QStringLiteral("ADIF file not saved! Save now?"))) {
        case Prompts::Answer::Yes:
            w.Exports().SaveADIFActionExecute();
            break;
        case Prompts::Answer::No:
            break;
        case Prompts::Answer::Cancel:
            answer = false;
            break;
        }
    }
    return answer;
}

void LogDocuments::NewActionExecute() {
    if (!CanCloseLog())
        return;
    MainWindow& w = m_window;
    w.ZELInterface().ClearLog();
    w.Memo1().newLogTemplate();
    w.readHeader(); // the station values of the log before are gone with it
    w.Marks().clear();
    m_format = logtext::Format(); // a new log is written as UTF-8 without a mark
    w.EditorFileName.clear();
    forgetExportFiles();
    w.showTitle();
    w.setStatusPanel(2, QString());
    w.setStatusPanel(3, QString());
    w.VST().Clear();
    w.DateTimePicker1().setDate(w.ZELInterface().MaxDate().date());
    w.setStatusPanel(3, QStringLiteral(" Your station call sign is required"));
    w.Memo1().setFocus();
    w.Memo1().moveCaretToLineEnd(2);
    w.CheckActions();
}

void LogDocuments::OpenActionExecute() {
    if (!CanCloseLog())
        return;
    const QString path = m_window.prompts().openFileName(
        {QStringLiteral("Open Log File"), logFolder(), QStringLiteral("*.txt"), TextFilter});
    if (!path.isEmpty()) {
        m_window.EditorFileName = path;
        LoadLogFile(path);
    }
    m_window.CheckActions();
    m_window.Memo1().setFocus();
}

void LogDocuments::LoadLogFile(const QString& path) {
    MainWindow& w = m_window;
    logtext::Document document;
    {
        BusyCursor busy;
        try {
            // Read first: a file that cannot be read leaves the current text in the editor.
            document = logtext::read(path);
        } catch (const FileError& e) {
            w.Memo1().update();
            w.prompts().error(e.message());
            return;
        }
        w.LastLogFolder = folderOf(path);
        w.VST().Clear();
        w.ZELInterface().ClearLog();
        QCoreApplication::processEvents();
        forgetExportFiles();
        w.setStatusPanel(2, QString());

        w.Memo1().setUpdatesEnabled(false);
        w.Memo1().setLines(document.lines);
        w.Marks().clear(); // the marks start clear on a loaded log
        m_format = document.format;
        w.MRU().AddItem(path);
        w.Memo1().trimHashLines();
        const bool callLineInserted = w.Memo1().insertLogHeader();
        w.Memo1().setUpdatesEnabled(true);
        w.SetLogFileModified(false);
        QCoreApplication::processEvents();

        w.UpdateLogActionExecute();
        // The completion put a call-sign line on top when the log had none: the caret waits there
        // for the call. (Asked after the run, the header would no longer report it missing.)
        if (callLineInserted) {
            w.Memo1().moveCaretToLineEnd(1);
            w.Memo1().setModified(true);
        } else {
            w.Memo1().moveCaretToLineEnd(w.Memo1().lines().size());
        }
    }
    w.Memo1().setFocus();
}

bool LogDocuments::SaveActionExecute() {
    MainWindow& w = m_window;
    if (w.EditorFileName.isEmpty()) {
        const QString path = w.prompts().saveFileName(
            {QStringLiteral("Save Log File"), logFolder(), QStringLiteral("*.txt"), TextFilter});
        if (!path.isEmpty())
            w.EditorFileName = path;
    }
    const bool saved = !w.EditorFileName.isEmpty() && saveTo(w.EditorFileName);
    w.CheckActions();
    return saved;
}

bool LogDocuments::SaveAsActionExecute() {
    MainWindow& w = m_window;
    const QString name = w.EditorFileName.isEmpty() ? QStringLiteral("*.txt")
                                                    : QFileInfo(w.EditorFileName).fileName();
    const QString path = w.prompts().saveFileName(
        {QStringLiteral("Save Log File as"), logFolder(), name, TextFilter});
    bool saved = false;
    if (!path.isEmpty()) {
        w.EditorFileName = path;
        saved = saveTo(path);
    }
    w.CheckActions();
    return saved;
}

bool LogDocuments::saveTo(const QString& path) {
    MainWindow& w = m_window;
    try {
        BusyCursor busy;
        logtext::write(path, w.Memo1().lines(), m_format);
    } catch (const FileError& e) {
        // The editor stays modified, so the title keeps its mark and closing asks again.
        w.prompts().error(e.message());
        return false;
    }
    w.Memo1().setModified(false);
    w.Marks().markSaved();
    w.MRU().AddItem(path);
    w.SetLogFileModified(false);
    w.LastLogFolder = folderOf(path);
    w.UpdateCaption();
    return true;
}

void LogDocuments::SampleTextActionExecute(int tag) {
    if (tag < 1 || tag > int(Samples.size()) || !CanCloseLog())
        return;
    MainWindow& w = m_window;
    const Sample& sample = Samples[tag - 1];
    const QString path = QDir(sampleFolder()).filePath(QString::fromLatin1(sample.file));
    if (QFileInfo::exists(path)) {
        logtext::Document document;
        try {
            document = logtext::read(path);
        } catch (const FileError& e) {
            w.prompts().error(e.message());
            return;
        }
        BusyCursor busy;
        w.setStatusPanel(2, QString());
        w.Memo1().setUpdatesEnabled(false);
        w.Memo1().setLines(document.lines);
        w.Memo1().setModified(false);
        w.Marks().clear();
        w.Memo1().setUpdatesEnabled(true);
        m_format = document.format;
        w.chooseLoggingMode(false);
        w.chooseLoggingType(sample.type, false);
        w.setInterpolateTimes(sample.interpolate);
        if (sample.serials >= 0)
            w.setConsecutiveSTX(sample.serials != 0, false);
        w.EditorFileName.clear();
        forgetExportFiles();
        w.showTitle(w.Commands().SampleTextActions.at(tag - 1)->text());
        w.UpdateLogActionExecute();
    }
    w.CheckActions();
    w.Memo1().setFocus();
}

QString LogDocuments::logFolder() const {
    const QString& current = m_window.EditorFileName;
    return existingFolderOr(m_window.LastLogFolder,
                            current.isEmpty()
                                ? documentsFolder()
                                : existingFolderOr(folderOf(current), documentsFolder()));
}

void LogDocuments::forgetExportFiles() {
    m_window.ADIFFilename.clear();
    m_window.CabrilloFilename.clear();
    m_window.SOTAFilename.clear();
}

void LogDocuments::MRUClick(const QString& fileName) {
    MainWindow& w = m_window;
    if (!QFileInfo::exists(fileName)) {
        w.MRU().RemoveItem(fileName); // vanished since: dropped without a message
        return;
    }
    if (!CanCloseLog())
        return;
    w.EditorFileName = fileName;
    LoadLogFile(fileName);
    w.CheckActions();
    w.Memo1().setFocus();
}

void LogDocuments::AutoSaveTimerTimer() {
    MainWindow& w = m_window;
    if (w.EditorFileName.isEmpty() || !w.Memo1().isModified())
        return;
    try {
        logtext::write(w.EditorFileName, w.Memo1().lines(), m_format);
    } catch (const FileError& e) {
        w.prompts().error(e.message());
        return;
    }
    w.Memo1().setModified(false);
    w.CheckActions();
}
