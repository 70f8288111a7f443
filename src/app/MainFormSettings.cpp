// The window's part of the settings: what it reads at start and writes at close.

#include "AppSettings.h"
#include "CommandSet.h"
#include "DateFolding.h"
#include "LogEditor.h"
#include "MainForm.h"
#include "ModificationMarks.h"
#include "Prompts.h"
#include "SettingsStore.h"
#include "ZelLexer.h"

#include <QAction>

// --- settings ----------------------------------------------------------------------------------

void TMainForm::ReadSettings() {
    // Reads the whole stored set into one struct first. Each value is then handed to the window
    // part that keeps it, and WriteSettings collects the same fields back.
    const TAppSettings s = ReadAppSettings(*m_settings);
    FFirstUse = s.FirstUse;
    EditorPanelWidth = s.EditorPanelWidth;
    m_commands->ShowLogPanelAction->setChecked(s.GridPanelVisible);
    applyLogPanel();
    EditorFileName = s.LastFileName;
    LastLogFolder = s.LastLogFolder;
    LastADIFFolder = s.LastADIFFolder;
    LastCabrilloFolder = s.LastCabrilloFolder;
    LastSOTAFolder = s.LastSOTAFolder;
    SetAutoSave(s.AutoSave);

    // The interpreter's flag and the menu check are set separately from one stored value, so the
    // behaviour and the check mark start in step.
    m_interpreter.ImmediateLogUpdate = s.ImmediateLogUpdate;
    m_commands->ImmediateLogUpdateAction->setChecked(s.ImmediateLogUpdate);
    chooseLoggingType(s.LoggingType, false);
    chooseLoggingMode(s.RealtimeLogging);
    setInterpolateTimes(s.Interpolate); // false in real-time mode, where it is not read
    setConsecutiveSTX(s.ConsecutiveSTX, false);

    // The font hands the stored colours and styles to the editor with it.
    applyHighlightSettings(s, m_lexer->highlighter());
    m_lexer->setEditorFont(QFont(s.FontName, s.FontSize));
    m_commands->DateFoldingAction->setChecked(s.DateFolding);
    // As with the log panel and immediate update, the action's check and the component's switch
    // are set side by side from the same setting.
    m_folding->setEnabled(s.DateFolding);
    m_commands->ShowModificationsAction->setChecked(s.ShowModifications);
    m_marks->setShown(s.ShowModifications);

    FeQSLPassword = s.eQSLPassword;
    FeQSLSavePassword = s.eQSLSavePassword;
    FGMAPassword = s.GMAPassword;
    FGMAUser = s.GMAUser;

    // The Cabrillo header lives in the interpreter during a run and goes back into the settings in
    // WriteSettings.
    m_interpreter.CabrilloHeader = s.Cabrillo;
}

void TMainForm::WriteSettings() {
    TAppSettings s;
    s.FirstUse = FFirstUse;
    // While the grid is hidden, the editor fills the window, so its width is not the panel width.
    // The width read at start is kept instead. For example, with the panel hidden and a stored
    // width of 400, 400 is written again whatever the window's size.
    s.EditorPanelWidth = logPanelShown() ? m_editor->width() : EditorPanelWidth;
    s.GridPanelVisible = logPanelShown();
    s.LastFileName = EditorFileName;
    s.LastLogFolder = LastLogFolder;
    s.LastADIFFolder = LastADIFFolder;
    s.LastCabrilloFolder = LastCabrilloFolder;
    s.LastSOTAFolder = LastSOTAFolder;
    s.AutoSave = m_autoSave;
    s.LoggingType = m_interpreter.LoggingType;
    s.RealtimeLogging = m_interpreter.RealtimeLogging;
    s.ImmediateLogUpdate = m_interpreter.ImmediateLogUpdate;
    s.ConsecutiveSTX = m_interpreter.ConsecutiveSTX;
    s.Interpolate = m_interpreter.InterpolateTimes;
    const QFont& font = m_lexer->editorFont();
    s.FontName = font.family();
    s.FontSize = font.pointSize();
    s.DateFolding = m_commands->DateFoldingAction->isChecked();
    s.ShowModifications = m_commands->ShowModificationsAction->isChecked();
    s.eQSLSavePassword = FeQSLSavePassword;
    s.eQSLPassword = FeQSLPassword;
    s.GMAPassword = FGMAPassword;
    s.GMAUser = FGMAUser;
    collectHighlightSettings(m_lexer->highlighter(), s);
    s.Cabrillo = m_interpreter.CabrilloHeader;
    WriteAppSettings(*m_settings, s);
    // A failed write is only reported with the store's error text. Nothing is retried, and the
    // caller is not told.
    if (!m_settings->sync())
        m_prompts.error(m_settings->errorString());
}
