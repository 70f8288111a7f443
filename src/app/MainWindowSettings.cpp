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
    m_settings = readAppSettings(*m_store);
    m_passwords.load(*m_store, m_settings, m_prompts);
    const AppSettings& s = m_settings;
    m_commands->showLogPanelAction->setChecked(s.gridPanelVisible);
    applyLogPanel();
    m_document->setFileName(s.lastFileName);
    m_document->setAutoSave(s.autoSave);
    onDocumentChanged();

    m_interpreter.immediateLogUpdate = s.immediateLogUpdate;
    m_commands->immediateLogUpdateAction->setChecked(s.immediateLogUpdate);
    chooseLoggingType(s.loggingType, false);
    chooseLoggingMode(s.realtimeLogging);
    setInterpolateTimes(s.interpolate); // false in real-time mode, where it is not read
    setConsecutiveSTX(s.consecutiveSTX, false);

    // The font hands the stored colours and styles to the editor with it.
    applyHighlightSettings(s, m_lexer->highlighter());
    m_lexer->setEditorFont(QFont(s.fontName, s.fontSize));
    m_commands->dateFoldingAction->setChecked(s.dateFolding);
    m_folding->setEnabled(s.dateFolding);
    m_commands->showModificationsAction->setChecked(s.showModifications);
    m_marks->setShown(s.showModifications);
}

// The settings the window's parts keep themselves are collected into the settings first.
void MainWindow::writeSettings() {
    AppSettings& s = m_settings;
    if (logPanelShown())
        s.editorPanelWidth = m_editor->width();
    s.gridPanelVisible = logPanelShown();
    s.lastFileName = m_document->fileName();
    s.autoSave = m_document->autoSave();
    s.loggingType = m_interpreter.loggingType;
    s.realtimeLogging = m_interpreter.realtimeLogging;
    s.immediateLogUpdate = m_interpreter.immediateLogUpdate;
    s.consecutiveSTX = m_interpreter.consecutiveSTX;
    s.interpolate = m_interpreter.interpolateTimes;
    const QFont& font = m_lexer->editorFont();
    s.fontName = font.family();
    s.fontSize = font.pointSize();
    s.dateFolding = m_commands->dateFoldingAction->isChecked();
    s.showModifications = m_commands->showModificationsAction->isChecked();
    collectHighlightSettings(m_lexer->highlighter(), s);
    writeAppSettings(*m_store, m_passwords.save(s, m_prompts));
    if (!m_store->sync())
        m_prompts.error(m_store->errorString());
}
