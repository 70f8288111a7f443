// The window's part of the settings: what it reads at start and writes at close.

#include "app/AppSettings.h"
#include "app/CommandSet.h"
#include "app/LogDocument.h"
#include "app/MainWindow.h"
#include "app/SettingsStore.h"
#include "core/LogInterpreter.h"
#include "core/Prompts.h"
#include "editor/DateFolding.h"
#include "editor/LogEditor.h"
#include "editor/LogLexer.h"
#include "editor/ModificationMarks.h"

#include <QAction>

// --- settings ----------------------------------------------------------------------------------

void MainWindow::readSettings() {
    m_settings = ReadAppSettings(*m_store);
    const AppSettings& s = m_settings;
    m_commands->ShowLogPanelAction->setChecked(s.GridPanelVisible);
    applyLogPanel();
    m_document->setFileName(s.LastFileName);
    m_document->setAutoSave(s.AutoSave);
    onDocumentChanged();

    m_interpreter.ImmediateLogUpdate = s.ImmediateLogUpdate;
    m_commands->ImmediateLogUpdateAction->setChecked(s.ImmediateLogUpdate);
    chooseLoggingType(s.loggingType, false);
    chooseLoggingMode(s.RealtimeLogging);
    setInterpolateTimes(s.Interpolate); // false in real-time mode, where it is not read
    setConsecutiveSTX(s.ConsecutiveSTX, false);

    // The font hands the stored colours and styles to the editor with it.
    applyHighlightSettings(s, m_lexer->highlighter());
    m_lexer->setEditorFont(QFont(s.FontName, s.FontSize));
    m_commands->DateFoldingAction->setChecked(s.DateFolding);
    m_folding->setEnabled(s.DateFolding);
    m_commands->ShowModificationsAction->setChecked(s.ShowModifications);
    m_marks->setShown(s.ShowModifications);
}

// The settings the window's parts keep themselves are collected into the settings first.
void MainWindow::writeSettings() {
    AppSettings& s = m_settings;
    if (logPanelShown())
        s.EditorPanelWidth = m_editor->width();
    s.GridPanelVisible = logPanelShown();
    s.LastFileName = m_document->fileName();
    s.AutoSave = m_document->autoSave();
    s.loggingType = m_interpreter.loggingType;
    s.RealtimeLogging = m_interpreter.RealtimeLogging;
    s.ImmediateLogUpdate = m_interpreter.ImmediateLogUpdate;
    s.ConsecutiveSTX = m_interpreter.ConsecutiveSTX;
    s.Interpolate = m_interpreter.InterpolateTimes;
    const QFont& font = m_lexer->editorFont();
    s.FontName = font.family();
    s.FontSize = font.pointSize();
    s.DateFolding = m_commands->DateFoldingAction->isChecked();
    s.ShowModifications = m_commands->ShowModificationsAction->isChecked();
    collectHighlightSettings(m_lexer->highlighter(), s);
    WriteAppSettings(*m_store, s);
    if (!m_store->sync())
        m_prompts.error(m_store->errorString());
}
