// The window's commands wired to their handlers, and the logging type and mode switches.

#include "app/AboutBox.h"
#include "app/CommandSet.h"
#include "app/ExportCommands.h"
#include "app/GuideViewer.h"
#include "app/LogDocument.h"
#include "app/LogDocuments.h"
#include "app/MainWindow.h"
#include "app/QSOGrid.h"
#include "app/ShippedFiles.h"
#include "app/WebPages.h"
#include "core/LogInterpreter.h"
#include "editor/DateFolding.h"
#include "editor/EditorOptions.h"
#include "editor/EditorSearch.h"
#include "editor/LogEditor.h"
#include "editor/LogLexer.h"
#include "editor/ModificationMarks.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QMenu>
#include <QTimer>
#include <array>

namespace {

// One row of the logging type table. chooseLoggingType finds the row for a type and takes from it
// the text of the logging type panel and whether the consecutive serial numbers command can be
// used. Only the Contest row turns that command on.
struct LoggingTypeRow {
    LoggingType type;
    const char* panelText;
    bool serialNumbers; // "Consecutive Serial Numbers" enabled
};

// What each logging type sets besides the interpreter's type.
constexpr std::array<LoggingTypeRow, 7> LoggingTypes = {{
    {LoggingType::Regular, " Regular Logging", false},
    {LoggingType::Contest, " Contest Logging", true},
    {LoggingType::WWFF, " WWFF Logging", false},
    {LoggingType::SOTA, " SOTA Logging", false},
    {LoggingType::WWFFSOTA, " WWFF + SOTA Logging", false},
    {LoggingType::POTA, " POTA Logging", false},
    {LoggingType::GMA, " GMA Logging", false},
}};

} // namespace

// --- commands --------------------------------------------------------------------------------

void MainWindow::wireCommands() {
    // Every pointer used here is dereferenced or used as a connection end, so the command set, the
    // documents, the exports, the editor, the search, the grid, the folding and the auto-save
    // timer must all exist before this runs. The lambdas hold references to the documents and the
    // exports, so these must live as long as the connections.
    CommandSet& c = *m_commands;
    LogDocuments& d = *m_documents;

    // The file commands go directly to the log documents, which the lambdas hold by reference.
    connect(c.newAction, &QAction::triggered, this, [&d] { d.newLog(); });
    connect(c.openAction, &QAction::triggered, this, [&d] { d.open(); });
    connect(c.saveAction, &QAction::triggered, this, [&d] { d.save(); });
    connect(c.saveAsAction, &QAction::triggered, this, [&d] { d.saveAs(); });
    ExportCommands& e = *m_exports;
    // The export commands follow the table of export formats. A format with no action in the
    // command set is skipped. Each lambda copies the format's id, so it does not refer to the loop
    // variable after the loop ends.
    for (const ExportFormat& format : exportFormats()) {
        if (QAction* action = c.exportAction(format.id))
            connect(action, &QAction::triggered, this, [&e, id = format.id] { e.saveExport(id); });
    }
    connect(c.lotwUploadAction, &QAction::triggered, this, [&e] { e.uploadToLoTW(); });
    connect(c.eQSLUploadAction, &QAction::triggered, this, [&e] { e.uploadToEQSL(); });
    connect(c.gmaLoginAction, &QAction::triggered, this, [&e] { e.loginToGMA(); });
    connect(c.gmaUploadAction, &QAction::triggered, this, [&e] { e.uploadToGMA(); });
    connect(c.qrzLookupAction, &QAction::triggered, this, [&e] { e.lookUpCall(); });
    // Update goes through updateLog, so it also picks the grid's columns for the logging type. The
    // immediate reinterpretation does not.
    connect(c.updateLogGridAction, &QAction::triggered, this, [this] { updateLog(); });
    connect(c.exitAction, &QAction::triggered, this, &QWidget::close);
    // Each sample command carries its sample number in its action data, and openSample gets that
    // number as an int.
    for (QAction* sample : c.sampleTextActions)
        connect(sample, &QAction::triggered, this,
                [&d, sample] { d.openSample(sample->data().toInt()); });
    // This flips the document's own auto-save flag and does not read the action's checked state.
    connect(c.autoSaveAction, &QAction::triggered, this,
            [this] { m_document->setAutoSave(!m_document->autoSave()); });
    connect(m_autoSaveTimer, &QTimer::timeout, this, [&d] { d.onAutoSaveTimeout(); });

    // The edit commands act on the editor directly. The editor's text, selection and modification
    // signals refresh the commands' enabled states, and a change of modification also updates the
    // title.
    connect(c.undoAction, &QAction::triggered, m_editor, &QsciScintilla::undo);
    connect(c.redoAction, &QAction::triggered, m_editor, &QsciScintilla::redo);
    connect(c.cutAction, &QAction::triggered, m_editor, &QsciScintilla::cut);
    connect(c.copyAction, &QAction::triggered, m_editor, &QsciScintilla::copy);
    connect(c.pasteAction, &QAction::triggered, m_editor, &QsciScintilla::paste);
    connect(m_editor, &QsciScintilla::textChanged, this, &MainWindow::updateEditCommands);
    connect(m_editor, &QsciScintilla::selectionChanged, this, &MainWindow::updateEditCommands);
    connect(m_editor, &QsciScintilla::modificationChanged, this, [this] {
        updateEditCommands();
        updateTitle();
    });

    connect(c.findAction, &QAction::triggered, m_search, &EditorSearch::find);
    connect(c.findNextAction, &QAction::triggered, m_search, &EditorSearch::findNext);
    connect(c.findPrevAction, &QAction::triggered, m_search, &EditorSearch::findPrevious);
    connect(c.replaceAction, &QAction::triggered, m_search, &EditorSearch::replace);
    connect(m_search, &EditorSearch::searchTextChanged, this, &MainWindow::updateEditCommands);

    connect(c.insertTodayAction, &QAction::triggered, m_editor, &LogEditor::insertToday);
    connect(c.insertNowAction, &QAction::triggered, m_editor, &LogEditor::insertNow);
    connect(c.insertDateAction, &QAction::triggered, m_editor, &LogEditor::insertPickedDate);
    // Both date commands insert the date picked in the date picker.
    connect(c.insertDate2Action, &QAction::triggered, m_editor, &LogEditor::insertPickedDate);
    connect(c.insertNextDayAction, &QAction::triggered, m_editor, &LogEditor::insertNextDay);
    connect(c.insertLogHeaderAction, &QAction::triggered, m_editor, &LogEditor::insertLogHeader);
    // Each band and mode command inserts its own action text, so that text must be exactly the
    // word to insert.
    for (QAction* a : c.insertBandActions + c.insertModeActions)
        connect(a, &QAction::triggered, this, [this, a] { m_editor->insertWord(a->text()); });
    connect(c.insertBandAction, &QAction::triggered, m_editor, &LogEditor::insertBandFromPicker);
    connect(c.insertModeAction, &QAction::triggered, m_editor, &LogEditor::insertModeFromPicker);

    // The menu passes m_startupDone as the run flag. Before the first showing a logging type
    // command only sets the switches; after it, the command also runs the interpreter. The binding
    // is copied into an init-capture so the lambda does not capture the structured binding itself.
    for (const auto& [action, type] : c.loggingTypeCommands()) {
        connect(action, &QAction::triggered, this,
                [this, type = type] { chooseLoggingType(type, m_startupDone); });
    }
    connect(c.modeOfflineAction, &QAction::triggered, this, [this] { chooseLoggingMode(false); });
    connect(c.modeRealtimeAction, &QAction::triggered, this, [this] { chooseLoggingMode(true); });
    // The checked state comes with the triggered signal. Changing interpolation does not run the
    // interpreter from here.
    connect(c.interpolateAction, &QAction::triggered, this,
            [this](bool checked) { setInterpolateTimes(checked); });
    connect(c.loggingConsecutiveSTXAction, &QAction::triggered, this,
            [this](bool checked) { setConsecutiveSTX(checked, m_startupDone); });
    // This only sets the interpreter's flag. No run follows.
    connect(c.immediateLogUpdateAction, &QAction::triggered, this,
            [this](bool checked) { m_interpreter.immediateLogUpdate = checked; });
    connect(c.showLogPanelAction, &QAction::triggered, this, [this] { applyLogPanel(); });
    connect(c.filterAction, &QAction::triggered, this,
            [this](bool checked) { m_grid->setFilter(checked); });
    // The grid emits filterReset on every rebuild and clear. Unchecking the action here keeps it
    // in step with the grid.
    connect(m_grid, &QSOGrid::filterReset, this,
            [this] { m_commands->filterAction->setChecked(false); });
    connect(m_grid, &QSOGrid::qsoClicked, this, &MainWindow::onGridQSOClicked);

    // The font is edited as a copy and written back only when the form reports that it was
    // accepted. The form also gets the interpreter's band and mode lists.
    connect(c.editorOptionsAction, &QAction::triggered, this, [this] {
        QFont font = m_lexer->editorFont();
        if (EditorOptionsForm::edit(this, m_lexer->highlighter(), font, m_interpreter.bands,
                                    m_interpreter.modes))
            m_lexer->setEditorFont(font); // also applies the chosen colours and styles
    });
    connect(c.showModificationsAction, &QAction::triggered, this,
            [this](bool checked) { m_marks->setShown(checked); });
    connect(c.dateFoldingAction, &QAction::triggered, m_folding, &DateFolding::setEnabled);
    connect(c.foldAllAction, &QAction::triggered, m_folding, &DateFolding::foldAll);
    connect(c.unfoldAllAction, &QAction::triggered, m_folding, &DateFolding::unfoldAll);
    connect(c.foldNearestAction, &QAction::triggered, m_folding, &DateFolding::foldNearest);
    connect(c.unfoldNearestAction, &QAction::triggered, m_folding, &DateFolding::unfoldNearest);

    connect(c.userGuideAction, &QAction::triggered, this,
            [this] { GuideViewer::showGuide(this, shippedfiles::userGuide(), m_prompts); });
    connect(c.helpAction, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(webpages::documentation()); });
    connect(c.homepageAction, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(webpages::homepage()); });
    // The about box is modal and lives on the stack until exec returns.
    connect(c.aboutAction, &QAction::triggered, this, [this] {
        AboutBox about(this);
        about.exec();
    });
}

// The position is in the editor's coordinates and is mapped to the screen for the popup.
void MainWindow::showEditorContextMenu(const QPoint& position) {
    m_editorContextMenu->popup(m_editor->mapToGlobal(position));
}

// Looks the type up in the table. If the type is not in the table, nothing from the table is
// applied, but the matching menu command is still checked and the run still happens when asked
// for.
void MainWindow::chooseLoggingType(LoggingType type, bool runInterpreter) {
    for (const LoggingTypeRow& row : LoggingTypes) {
        if (row.type != type)
            continue;
        m_interpreter.loggingType = type;
        setStatus(StatusPanel::LoggingType, QString::fromLatin1(row.panelText));
        m_commands->loggingConsecutiveSTXAction->setEnabled(row.serialNumbers);
        // Each export command is shown for the logging types its format is written for.
        for (const ExportFormat& format : exportFormats()) {
            if (QAction* action = m_commands->exportAction(format.id))
                action->setVisible(format.shownFor(type));
        }
    }
    // Only the command for the type is set checked. No command is unchecked here.
    for (const auto& [action, t] : m_commands->loggingTypeCommands()) {
        if (t == type)
            action->setChecked(true);
    }
    // readSettings passes false, so at start only the switches change.
    if (runInterpreter)
        updateLog();
}

// This never runs the interpreter. Real-time mode disables the interpolate command but keeps the
// interpreter's interpolate flag as it is.
void MainWindow::chooseLoggingMode(bool realtime) {
    m_interpreter.realtimeLogging = realtime;
    (realtime ? m_commands->modeRealtimeAction : m_commands->modeOfflineAction)->setChecked(true);
    setStatus(StatusPanel::LoggingMode,
              realtime ? QStringLiteral(" Real-Time Mode") : QStringLiteral(" Off-Line Mode"));
    m_commands->interpolateAction->setEnabled(!realtime);
}

// Sets only the flag and the check mark. Whether the command is enabled is left to
// chooseLoggingMode.
void MainWindow::setInterpolateTimes(bool value) {
    m_interpreter.interpolateTimes = value;
    m_commands->interpolateAction->setChecked(value);
}

// The check mark is set even while the command is disabled for a non-contest type.
void MainWindow::setConsecutiveSTX(bool value, bool runInterpreter) {
    m_interpreter.consecutiveSTX = value;
    m_commands->loggingConsecutiveSTXAction->setChecked(value);
    if (runInterpreter)
        updateLog();
}
