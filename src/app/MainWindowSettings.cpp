// The window's part of the settings: what it reads at start and writes at close.

#include "app/AppSettings.h"
#include "app/CommandSet.h"
#include "app/MainWindow.h"
#include "app/SettingsStore.h"
#include "core/Prompts.h"
#include "editor/DateFolding.h"
#include "editor/LogEditor.h"
#include "editor/LogLexer.h"
#include "editor/ModificationMarks.h"

#include <QAction>

// --- settings ----------------------------------------------------------------------------------

void MainWindow::ReadSettings() {
    const AppSettings s = ReadAppSettings(*m_settings);
    firstUse = s.FirstUse;
    EditorPanelWidth = s.EditorPanelWidth;
    m_commands->ShowLogPanelAction->setChecked(s.GridPanelVisible);
    applyLogPanel();
    EditorFileName = s.LastFileName;
    LastLogFolder = s.LastLogFolder;
    LastADIFFolder = s.LastADIFFolder;
    LastCabrilloFolder = s.LastCabrilloFolder;
    LastSOTAFolder = s.LastSOTAFolder;
    SetAutoSave(s.AutoSave);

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

    eqslPassword = s.eQSLPassword;
    eqslSavePassword = s.eQSLSavePassword;
    gmaPassword = s.GMAPassword;
    gmaUser = s.GMAUser;

    cabrilloHeader = s.Cabrillo;
}

void MainWindow::WriteSettings() {
    AppSettings s;
    s.FirstUse = firstUse;
    s.EditorPanelWidth = logPanelShown() ? m_editor->width() : EditorPanelWidth;
    s.GridPanelVisible = logPanelShown();
    s.LastFileName = EditorFileName;
    s.LastLogFolder = LastLogFolder;
    s.LastADIFFolder = LastADIFFolder;
    s.LastCabrilloFolder = LastCabrilloFolder;
    s.LastSOTAFolder = LastSOTAFolder;
    s.AutoSave = m_autoSave;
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
    s.eQSLSavePassword = eqslSavePassword;
    s.eQSLPassword = eqslPassword;
    s.GMAPassword = gmaPassword;
    s.GMAUser = gmaUser;
    collectHighlightSettings(m_lexer->highlighter(), s);
    s.Cabrillo = cabrilloHeader;
    WriteAppSettings(*m_settings, s);
    if (!m_settings->sync())
        m_prompts.error(m_settings->errorString());
}
