#include "app/LogDocuments.h"

#include "app/AppSettings.h"
#include "app/DialogFolders.h"
#include "app/LogDocument.h"
#include "app/LogDocumentsContext.h"
#include "app/ShippedFiles.h"
#include "core/FileError.h"
#include "core/LogInterpreter.h"
#include "core/Prompts.h"
#include "editor/LogEditor.h"
#include "widgets/BusyCursor.h"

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
    int serials; // -1: unchanged, else the new consecutiveSTX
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

LogDocuments::LogDocuments(LogDocumentsContext& context, QObject* parent)
    : QObject(parent), m_context(context) {
    setObjectName(QStringLiteral("logDocuments"));
}

bool LogDocuments::canCloseLog() {
    Prompts& prompts = m_context.prompts();
    bool answer = true;
    if (m_context.editor().isModified()) {
        switch (prompts.confirmWithCancel(QStringLiteral("Editor file not saved! Save now?"))) {
        case Prompts::Answer::Yes:
            // A save that does not happen (cancelled or failed) keeps the log: the user asked for
            // it to be saved, and replacing it now would lose it.
            answer = save();
            break;
        case Prompts::Answer::No:
            break;
        case Prompts::Answer::Cancel:
            answer = false;
            break;
        }
    }
    // The log changed since its ADIF file was written: offer to write it again.
    const LogInterpreter& z = m_context.interpreter();
    if (z.loggingType != LoggingType::SOTA && m_context.document().isADIFOutOfDate() &&
        z.qsoCount() > 0 && !z.logHasErrors) {
        switch (prompts.confirmWithCancel(QStringLiteral("ADIF file not saved! Save now?"))) {
        case Prompts::Answer::Yes:
            m_context.saveADIF();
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

void LogDocuments::newLog() {
    if (!canCloseLog())
        return;
    LogEditor& editor = m_context.editor();
    LogDocument& document = m_context.document();
    m_context.interpreter().clearLog();
    editor.newLogTemplate();
    m_context.readHeader(); // the station values of the log before are gone with it
    m_context.clearModificationMarks();
    document.setFormat(logtext::Format()); // a new log is written as UTF-8 without a mark
    document.setFileName(QString());
    document.forgetExportFiles();
    m_context.showTitle(QString());
    m_context.showEmptyLog(QStringLiteral(" Your station call sign is required"));
    editor.setFocus();
    editor.moveCaretToLineEnd(2);
    m_context.checkActions();
}

void LogDocuments::open() {
    if (!canCloseLog())
        return;
    const QString path = m_context.prompts().openFileName(
        {QStringLiteral("Open Log File"), logFolder(), QStringLiteral("*.txt"), TextFilter});
    if (!path.isEmpty())
        loadLogFile(path);
    m_context.checkActions();
    m_context.editor().setFocus();
}

bool LogDocuments::openFile(const QString& path) {
    if (!canCloseLog())
        return false;
    const bool opened = loadLogFile(path);
    m_context.checkActions();
    m_context.editor().setFocus();
    return opened;
}

bool LogDocuments::loadLogFile(const QString& path) {
    LogEditor& editor = m_context.editor();
    LogDocument& document = m_context.document();
    {
        BusyCursor busy;
        logtext::Document file;
        try {
            // Read first: a file that cannot be read leaves the current text in the editor.
            file = logtext::read(path);
        } catch (const FileError& e) {
            editor.update();
            m_context.prompts().error(e.message());
            return false;
        }
        // Only now: the text in the editor still belongs to the file it came from.
        document.setFileName(path);
        m_context.settings().lastLogFolder = folderOf(path);
        m_context.clearGrid();
        m_context.interpreter().clearLog();
        document.forgetExportFiles();
        m_context.clearStationCall();

        editor.setUpdatesEnabled(false);
        editor.setLines(file.lines);
        m_context.clearModificationMarks(); // the marks start clear on a loaded log
        document.setFormat(file.format);
        m_context.addRecentFile(path);
        editor.trimHashLines();
        const bool callLineInserted = editor.insertLogHeader();
        editor.setUpdatesEnabled(true);
        document.setADIFOutOfDate(false);

        m_context.updateLog();
        // The completion put a call-sign line on top when the log had none: the caret waits there
        // for the call. (Asked after the run, the header would no longer report it missing.)
        if (callLineInserted) {
            editor.moveCaretToLineEnd(1);
            editor.setModified(true);
        } else {
            editor.moveCaretToLineEnd(editor.lines().size());
        }
    }
    editor.setFocus();
    return true;
}

bool LogDocuments::save() {
    LogDocument& document = m_context.document();
    if (document.fileName().isEmpty()) {
        const QString path = m_context.prompts().saveFileName(
            {QStringLiteral("Save Log File"), logFolder(), QStringLiteral("*.txt"), TextFilter});
        if (!path.isEmpty())
            document.setFileName(path);
    }
    const bool saved = !document.fileName().isEmpty() && saveTo(document.fileName());
    m_context.checkActions();
    return saved;
}

bool LogDocuments::saveAs() {
    LogDocument& document = m_context.document();
    const QString name = document.fileName().isEmpty() ? QStringLiteral("*.txt")
                                                       : QFileInfo(document.fileName()).fileName();
    const QString path = m_context.prompts().saveFileName(
        {QStringLiteral("Save Log File as"), logFolder(), name, TextFilter});
    bool saved = false;
    if (!path.isEmpty()) {
        document.setFileName(path);
        saved = saveTo(path);
    }
    m_context.checkActions();
    return saved;
}

bool LogDocuments::saveTo(const QString& path) {
    LogEditor& editor = m_context.editor();
    LogDocument& document = m_context.document();
    try {
        BusyCursor busy;
        logtext::write(path, editor.lines(), document.format());
    } catch (const FileError& e) {
        // The editor stays modified, so the title keeps its mark and closing asks again.
        m_context.prompts().error(e.message());
        return false;
    }
    editor.setModified(false);
    m_context.markModificationsSaved();
    m_context.addRecentFile(path);
    m_context.settings().lastLogFolder = folderOf(path);
    document.setADIFOutOfDate(false);
    m_context.checkActions();
    return true;
}

void LogDocuments::restoreText(const QStringList& lines, const QString& fileName,
                               const logtext::Format& format) {
    LogEditor& editor = m_context.editor();
    LogDocument& document = m_context.document();
    {
        BusyCursor busy;
        m_context.clearGrid();
        m_context.interpreter().clearLog();
        document.forgetExportFiles();
        m_context.clearStationCall();
        editor.setUpdatesEnabled(false);
        editor.setLines(lines);
        m_context.clearModificationMarks();
        editor.setUpdatesEnabled(true);
        document.setFormat(format);
        document.setFileName(fileName);
        editor.setModified(true); // unsaved until it is saved
        document.setADIFOutOfDate(true);
        if (fileName.isEmpty())
            m_context.showTitle(QString());
        m_context.updateLog();
        editor.moveCaretToLineEnd(int(lines.size()));
    }
    m_context.checkActions();
    editor.setFocus();
}

void LogDocuments::openSample(int number) {
    if (number < 1 || number > int(Samples.size()) || !canCloseLog())
        return;
    LogEditor& editor = m_context.editor();
    LogDocument& document = m_context.document();
    const Sample& sample = Samples[number - 1];
    const QString path =
        QDir(shippedfiles::sampleLogFolder()).filePath(QString::fromLatin1(sample.file));
    if (QFileInfo::exists(path)) {
        logtext::Document file;
        try {
            file = logtext::read(path);
        } catch (const FileError& e) {
            m_context.prompts().error(e.message());
            return;
        }
        BusyCursor busy;
        m_context.clearStationCall();
        editor.setUpdatesEnabled(false);
        editor.setLines(file.lines);
        editor.setModified(false);
        m_context.clearModificationMarks();
        editor.setUpdatesEnabled(true);
        document.setFormat(file.format);
        m_context.applySampleSwitches(sample.type, sample.interpolate, sample.serials);
        document.setFileName(QString());
        document.forgetExportFiles();
        m_context.showTitle(m_context.sampleCaption(number));
        m_context.updateLog();
    }
    m_context.checkActions();
    editor.setFocus();
}

QString LogDocuments::logFolder() const {
    const QString current = m_context.document().fileName();
    return existingFolderOr(m_context.settings().lastLogFolder,
                            current.isEmpty()
                                ? documentsFolder()
                                : existingFolderOr(folderOf(current), documentsFolder()));
}

void LogDocuments::openRecentFile(const QString& fileName) {
    if (!QFileInfo::exists(fileName)) {
        m_context.removeRecentFile(fileName); // vanished since: dropped without a message
        return;
    }
    openFile(fileName);
}

void LogDocuments::onAutoSaveTimeout() {
    LogEditor& editor = m_context.editor();
    const LogDocument& document = m_context.document();
    if (document.fileName().isEmpty() || !editor.isModified())
        return;
    try {
        logtext::write(document.fileName(), editor.lines(), document.format());
    } catch (const FileError& e) {
        m_context.prompts().error(e.message());
        return;
    }
    editor.setModified(false);
    m_context.checkActions();
}
