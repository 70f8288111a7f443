#pragma once

#include "core/LogInterpreter.h"
#include "core/LoggingType.h"
#include "editor/LogEditorHost.h"
#include "export/CabrilloHeader.h"

#include <QMainWindow>
#include <QString>
#include <memory>

class CommandSet;
class DateFolding;
class ExportCommands;
class EditorSearch;
class ModificationMarks;
class LogDocuments;
class SettingsStore;
class FormPlace;
class RecentFiles;
class LogEditor;
class Prompts;
class QDateEdit;
class QLabel;
class QMenu;
class QSOGrid;
class QSplitter;
class QTimer;
class TQSLInterface;
class LogLexer;

// The main window: the highlighted log editor on the left, the QSO grid on the right, the
// command set, the status bar, and the driving of the interpreter.
class MainWindow : public QMainWindow, public LogEditorHost {
    Q_OBJECT

public:
    explicit MainWindow(Prompts& prompts, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The parts of the window.
    LogInterpreter& ZELInterface() { return m_interpreter; }
    LogEditor& Memo1() { return *m_editor; }
    QSOGrid& VST() { return *m_grid; }
    CommandSet& Commands() { return *m_commands; }
    LogDocuments& Documents() { return *m_documents; }
    ExportCommands& Exports() { return *m_exports; }
    RecentFiles& MRU() { return *m_mru; }
    ModificationMarks& Marks() { return *m_marks; }
    DateFolding& Folding() { return *m_folding; }
    LogLexer& Highlighter() { return *m_lexer; }
    QDateEdit& DateTimePicker1() { return *m_datePicker; }
    QTimer& AutoSaveTimer() { return *m_autoSaveTimer; }
    Prompts& prompts() { return m_prompts; }
    QString statusPanel(int index) const;
    void setStatusPanel(int index, const QString& text);

    // The log document (kept here as the window's fields; the documents class works on them).
    QString EditorFileName;
    QString ADIFFilename;
    QString CabrilloFilename;
    QString SOTAFilename;
    bool LogFileModified() const { return m_logFileModified; }
    void SetLogFileModified(bool value);
    bool AutoSave() const { return m_autoSave; }
    void SetAutoSave(bool value);
    bool firstUse = true;
    QString eqslPassword;
    bool eqslSavePassword = false;
    QString gmaUser;
    QString gmaPassword;
    CabrilloHeader cabrilloHeader; // kept between Cabrillo exports

    // Process-wide state.
    bool StartupDone = false;
    int EditorPanelWidth = 385;
    QString LastLogFolder;
    QString LastADIFFolder;
    QString LastCabrilloFolder;
    QString LastSOTAFolder;

    // Operations other parts call.
    void CheckActions();
    void UpdateLogActionExecute();
    // Reads the header lines of the editor's text: the station values, the header's validity
    // and the call in the status bar then describe this text, not the one interpreted before.
    void readHeader();
    // The four fold commands, told apart by their tags.
    void FoldActionExecute(int tag);
    void UpdateCaption();
    // The title: the program's name alone, or followed by what the window shows in brackets.
    void showTitle();
    void showTitle(const QString& subject);
    void SyncDatePicker();
    void SelectQSOForLine(int line);
    void ReadSettings();
    void WriteSettings();
    void chooseLoggingType(LoggingType type, bool runInterpreter);
    void chooseLoggingMode(bool realtime);
    void setInterpolateTimes(bool value);
    void setConsecutiveSTX(bool value, bool runInterpreter);

    // LogEditorHost
    bool logPanelShown() const override;
    void checkActions() override { CheckActions(); }
    void reinterpretLog() override;
    void setLogStatus(const QString& text) override { setStatusPanel(3, text); }
    void selectQSOForLine(int line) override { SelectQSOForLine(line); }
    void selectLastGridRow() override;
    void markLogModified() override { SetLogFileModified(true); }
    QDate pickedDate() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createLayout();
    void wireCommands();
    void wireInterpreter();
    void applyLogPanel();
    // Runs the interpreter over the editor's text, header lines first; false when it failed
    // (the failure has been reported).
    bool interpret();
    void readHeader(const QStringList& lines);
    void updateEditCommands();
    void firstShowing();
    void showEditorContextMenu(const QPoint& position);

    void DoZELInterfaceQSOData();
    void DoZELInterfaceLogLoaded();
    void DoZELInterfaceWarning(const QString& message, int memoLineNo);
    void DoZELInterfaceStationCallsign();
    void DoZELInterfaceQRZLookupCallsign();
    void VSTNodeClick(int memoLineNo, const QString& call);

    Prompts& m_prompts;
    LogInterpreter m_interpreter;
    std::unique_ptr<TQSLInterface> m_tqsl;
    std::unique_ptr<CommandSet> m_commands;
    LogLexer* m_lexer = nullptr;
    LogEditor* m_editor = nullptr;
    QSOGrid* m_grid = nullptr;
    QSplitter* m_splitter = nullptr;
    QDateEdit* m_datePicker = nullptr;
    QAction* m_filterCheckBoxAction = nullptr;
    QMenu* m_recentFilesMenu = nullptr;
    QMenu* m_editorContextMenu = nullptr;
    QLabel* m_panels[4] = {};
    QTimer* m_autoSaveTimer = nullptr;
    std::unique_ptr<LogDocuments> m_documents;
    std::unique_ptr<ExportCommands> m_exports;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<FormPlace> m_formPlace;
    RecentFiles* m_mru = nullptr;
    EditorSearch* m_search = nullptr;
    ModificationMarks* m_marks = nullptr;
    DateFolding* m_folding = nullptr;
    bool m_logFileModified = false;
    bool m_autoSave = false;
    bool m_shownOnce = false;
};
