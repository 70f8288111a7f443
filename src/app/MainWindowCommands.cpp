// The window's commands wired to their handlers, and the logging type and mode switches.

#include "app/AboutBox.h"
#include "app/CommandSet.h"
#include "app/ExportCommands.h"
#include "app/LogDocument.h"
#include "app/LogDocuments.h"
#include "app/MainWindow.h"
#include "app/QSOGrid.h"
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

struct LoggingTypeRow {
    LoggingType type;
    const char* panelText;
    bool serialNumbers; // "Consecutive Serial Numbers" enabled
    bool sotaCsv;       // the SOTA CSV command visible
};

// What each logging type sets besides the interpreter's type.
constexpr std::array<LoggingTypeRow, 7> LoggingTypes = {{
    {LoggingType::Regular, " Regular Logging", false, false},
    {LoggingType::Contest, " Contest Logging", true, false},
    {LoggingType::WWFF, " WWFF Logging", false, false},
    {LoggingType::SOTA, " SOTA Logging", false, true},
    {LoggingType::WWFFSOTA, " WWFF + SOTA Logging", false, true},
    {LoggingType::POTA, " POTA Logging", false, false},
    {LoggingType::GMA, " GMA Logging", false, false},
}};

} // namespace

// --- commands --------------------------------------------------------------------------------

void MainWindow::wireCommands() {
    CommandSet& c = *m_commands;
    LogDocuments& d = *m_documents;

    connect(c.NewAction, &QAction::triggered, this, [&d] { d.newLog(); });
    connect(c.OpenAction, &QAction::triggered, this, [&d] { d.open(); });
    connect(c.SaveAction, &QAction::triggered, this, [&d] { d.save(); });
    connect(c.SaveAsAction, &QAction::triggered, this, [&d] { d.saveAs(); });
    ExportCommands& e = *m_exports;
    connect(c.SaveADIFAction, &QAction::triggered, this, [&e] { e.saveADIF(); });
    connect(c.SaveCabrilloAction, &QAction::triggered, this,
            [&e] { e.saveExport(ExportFormatId::Cabrillo); });
    connect(c.SaveCSVAction, &QAction::triggered, this,
            [&e] { e.saveExport(ExportFormatId::SOTA); });
    connect(c.LoTWUploadAction, &QAction::triggered, this, [&e] { e.uploadToLoTW(); });
    connect(c.eQSLUploadAction, &QAction::triggered, this, [&e] { e.uploadToEQSL(); });
    connect(c.GMALoginAction, &QAction::triggered, this, [&e] { e.loginToGMA(); });
    connect(c.GMAUploadAction, &QAction::triggered, this, [&e] { e.uploadToGMA(); });
    connect(c.QRZLookupAction, &QAction::triggered, this, [&e] { e.lookUpCall(); });
    connect(c.UpdateLogGridAction, &QAction::triggered, this, [this] { updateLog(); });
    connect(c.ExitAction, &QAction::triggered, this, &QWidget::close);
    for (QAction* sample : c.SampleTextActions)
        connect(sample, &QAction::triggered, this,
                [&d, sample] { d.openSample(sample->data().toInt()); });
    connect(c.AutoSaveAction, &QAction::triggered, this,
            [this] { m_document->setAutoSave(!m_document->autoSave()); });
    connect(m_autoSaveTimer, &QTimer::timeout, this, [&d] { d.onAutoSaveTimeout(); });

    connect(c.UndoAction, &QAction::triggered, m_editor, &QsciScintilla::undo);
    connect(c.RedoAction, &QAction::triggered, m_editor, &QsciScintilla::redo);
    connect(c.CutAction, &QAction::triggered, m_editor, &QsciScintilla::cut);
    connect(c.CopyAction, &QAction::triggered, m_editor, &QsciScintilla::copy);
    connect(c.PasteAction, &QAction::triggered, m_editor, &QsciScintilla::paste);
    connect(m_editor, &QsciScintilla::textChanged, this, &MainWindow::updateEditCommands);
    connect(m_editor, &QsciScintilla::selectionChanged, this, &MainWindow::updateEditCommands);
    connect(m_editor, &QsciScintilla::modificationChanged, this, [this] {
        updateEditCommands();
        updateTitle();
    });

    connect(c.FindAction, &QAction::triggered, m_search, &EditorSearch::find);
    connect(c.FindNextAction, &QAction::triggered, m_search, &EditorSearch::findNext);
    connect(c.FindPrevAction, &QAction::triggered, m_search, &EditorSearch::findPrevious);
    connect(c.ReplaceAction, &QAction::triggered, m_search, &EditorSearch::replace);
    connect(m_search, &EditorSearch::searchTextChanged, this, &MainWindow::updateEditCommands);

    connect(c.InsertTodayAction, &QAction::triggered, m_editor, &LogEditor::insertToday);
    connect(c.InsertNowAction, &QAction::triggered, m_editor, &LogEditor::insertNow);
    connect(c.InsertDateAction, &QAction::triggered, m_editor, &LogEditor::insertPickedDate);
    connect(c.InsertDate2Action, &QAction::triggered, m_editor, &LogEditor::insertPickedDate);
    connect(c.InsertNextDayAction, &QAction::triggered, m_editor, &LogEditor::insertNextDay);
    connect(c.InsertLogHeaderAction, &QAction::triggered, m_editor, &LogEditor::insertLogHeader);
    for (QAction* a : c.InsertBandActions + c.InsertModeActions)
        connect(a, &QAction::triggered, this, [this, a] { m_editor->insertWord(a->text()); });
    connect(c.InsertBandAction, &QAction::triggered, m_editor, &LogEditor::insertBandFromPicker);
    connect(c.InsertModeAction, &QAction::triggered, m_editor, &LogEditor::insertModeFromPicker);

    for (const auto& [action, type] : c.loggingTypeCommands()) {
        connect(action, &QAction::triggered, this,
                [this, type = type] { chooseLoggingType(type, m_startupDone); });
    }
    connect(c.ModeOfflineAction, &QAction::triggered, this, [this] { chooseLoggingMode(false); });
    connect(c.ModeRealtimeAction, &QAction::triggered, this, [this] { chooseLoggingMode(true); });
    connect(c.InterpolateAction, &QAction::triggered, this,
            [this](bool checked) { setInterpolateTimes(checked); });
    connect(c.LoggingConsecutiveSTXAction, &QAction::triggered, this,
            [this](bool checked) { setConsecutiveSTX(checked, m_startupDone); });
    connect(c.ImmediateLogUpdateAction, &QAction::triggered, this,
            [this](bool checked) { m_interpreter.ImmediateLogUpdate = checked; });
    connect(c.ShowLogPanelAction, &QAction::triggered, this, [this] { applyLogPanel(); });
    connect(c.FilterAction, &QAction::triggered, this,
            [this](bool checked) { m_grid->SetFilter(checked); });
    connect(m_grid, &QSOGrid::filterReset, this,
            [this] { m_commands->FilterAction->setChecked(false); });
    connect(m_grid, &QSOGrid::qsoClicked, this, &MainWindow::onGridQSOClicked);

    connect(c.EditorOptionsAction, &QAction::triggered, this, [this] {
        QFont font = m_lexer->editorFont();
        if (EditorOptionsForm::edit(this, m_lexer->highlighter(), font, m_interpreter.Bands,
                                    m_interpreter.Modes))
            m_lexer->setEditorFont(font); // also applies the chosen colours and styles
    });
    connect(c.ShowModificationsAction, &QAction::triggered, this,
            [this](bool checked) { m_marks->setShown(checked); });
    connect(c.DateFoldingAction, &QAction::triggered, m_folding, &DateFolding::setEnabled);
    connect(c.FoldAllAction, &QAction::triggered, m_folding, &DateFolding::foldAll);
    connect(c.UnfoldAllAction, &QAction::triggered, m_folding, &DateFolding::unfoldAll);
    connect(c.FoldNearestAction, &QAction::triggered, m_folding, &DateFolding::foldNearest);
    connect(c.UnfoldNearestAction, &QAction::triggered, m_folding, &DateFolding::unfoldNearest);

    connect(c.HelpAction, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(webpages::documentation()); });
    connect(c.HomepageAction, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(webpages::homepage()); });
    connect(c.AboutAction, &QAction::triggered, this, [this] {
        AboutBox about(this);
        about.exec();
    });
}

void MainWindow::showEditorContextMenu(const QPoint& position) {
    m_editorContextMenu->popup(m_editor->mapToGlobal(position));
}

void MainWindow::chooseLoggingType(LoggingType type, bool runInterpreter) {
    for (const LoggingTypeRow& row : LoggingTypes) {
        if (row.type != type)
            continue;
        m_interpreter.loggingType = type;
        setStatus(StatusPanel::LoggingType, QString::fromLatin1(row.panelText));
        m_commands->LoggingConsecutiveSTXAction->setEnabled(row.serialNumbers);
        m_commands->SaveCSVAction->setVisible(row.sotaCsv);
    }
    for (const auto& [action, t] : m_commands->loggingTypeCommands()) {
        if (t == type)
            action->setChecked(true);
    }
    if (runInterpreter)
        updateLog();
}

void MainWindow::chooseLoggingMode(bool realtime) {
    m_interpreter.RealtimeLogging = realtime;
    (realtime ? m_commands->ModeRealtimeAction : m_commands->ModeOfflineAction)->setChecked(true);
    setStatus(StatusPanel::LoggingMode,
              realtime ? QStringLiteral(" Real-Time Mode") : QStringLiteral(" Off-Line Mode"));
    m_commands->InterpolateAction->setEnabled(!realtime);
}

void MainWindow::setInterpolateTimes(bool value) {
    m_interpreter.InterpolateTimes = value;
    m_commands->InterpolateAction->setChecked(value);
}

void MainWindow::setConsecutiveSTX(bool value, bool runInterpreter) {
    m_interpreter.ConsecutiveSTX = value;
    m_commands->LoggingConsecutiveSTXAction->setChecked(value);
    if (runInterpreter)
        updateLog();
}
