#pragma once

#include "app/AppSettings.h"
#include "app/ExportContext.h"
#include "app/LogDocumentsContext.h"
#include "app/StoredPasswords.h"
#include "core/LoggingType.h"
#include "editor/LogEditorHost.h"

#include <QMainWindow>
#include <QString>
#include <memory>

class CommandSet;
class DateFolding;
class ExportCommands;
class EditorSearch;
class ModificationMarks;
class LogDocument;
class LogDocuments;
class LogInterpreter;
class SettingsStore;
class FormPlace;
class RecentFiles;
class RecoveryCopy;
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

// The panels of the status bar, left to right (their labels are named "StatusPanel0" to
// "StatusPanel3").
enum class StatusPanel { LoggingType, LoggingMode, StationCall, Log };

// The main window: the highlighted log editor on the left, the QSO grid on the right, the
// command set, the status bar, and the driving of the interpreter. Its parts are children found
// by their object names: "logEditor" (the editor), "qsoGrid" (the grid), "commands", "logDocument",
// "logDocuments", "exportCommands", "autoSaveTimer", "recoveryCopy" (the recovery copy of the
// unsaved text, kept beside the settings file).
class MainWindow : public QMainWindow,
                   public LogEditorHost,
                   private LogDocumentsContext,
                   private ExportContext {
    Q_OBJECT

public:
    // Whether the start-up (the first showing, which loads the last log) is still ahead. A window
    // made with Startup::Done runs the interpreter on commands at once, as after the first
    // showing.
    enum class Startup { Pending, Done };

    // The interpreter and the prompts must outlive the window: its editor and highlighter use
    // the interpreter until they are gone.
    MainWindow(LogInterpreter& interpreter, Prompts& prompts, Startup startup = Startup::Pending,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // A log to open at the first showing in place of the sample or the last log (the command
    // line's); empty for the usual start. When it cannot be read, the usual start follows.
    void openAtStart(const QString& path) { m_startFile = path; }

    // The settings as they stand; written to the store when the window closes.
    const AppSettings& currentSettings() const { return m_settings; }

    // The "Update" command: the grid's columns for the logging type, then the interpreter over
    // the editor's text.
    void updateLog() override;
    // Commands run from menus before the first showing only set their switches.
    bool startupDone() const { return m_startupDone; }
    void chooseLoggingType(LoggingType type, bool runInterpreter);
    void chooseLoggingMode(bool realtime);
    void setInterpolateTimes(bool value);
    void setConsecutiveSTX(bool value, bool runInterpreter);

    // LogEditorHost
    bool logPanelShown() const override;
    void checkActions() override;
    void reinterpretLog() override;
    void setLogStatus(const QString& text) override { setStatus(StatusPanel::Log, text); }
    void selectQSOForLine(int line) override;
    void selectLastGridRow() override;
    void markLogModified() override;
    QDate pickedDate() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The contexts of the log documents and the export commands.
    LogDocument& document() override { return *m_document; }
    LogEditor& editor() override { return *m_editor; }
    LogInterpreter& interpreter() override { return m_interpreter; }
    Prompts& prompts() override { return m_prompts; }
    AppSettings& settings() override { return m_settings; }
    void readHeader() override;
    void showEmptyLog(const QString& status) override;
    void clearGrid() override;
    void clearStationCall() override;
    void showTitle(const QString& subject) override;
    void applySampleSwitches(LoggingType type, bool interpolate, int serials) override;
    QString sampleCaption(int number) const override;
    void saveADIF() override;
    void addRecentFile(const QString& path) override;
    void removeRecentFile(const QString& path) override;
    void clearModificationMarks() override;
    void markModificationsSaved() override;
    QWidget* dialogParent() override { return this; }

    void createLayout();
    void wireCommands();
    void wireInterpreter();
    void readSettings();
    void writeSettings();
    void setStatus(StatusPanel panel, const QString& text);
    void applyLogPanel();
    void updateTitle();
    void onDocumentChanged();
    // Runs the interpreter over the editor's text, header lines first; false when it failed
    // (the failure has been reported).
    bool interpret();
    void readHeader(const QStringList& lines);
    void updateEditCommands();
    void firstShowing();
    // The text a program that did not end normally left: offered, restored or discarded. True
    // when it was restored.
    bool offerLeftOverText();
    void keepRecoveryCopy();
    void showEditorContextMenu(const QPoint& position);
    void syncDatePicker();

    void onQSOData();
    void onLogLoaded();
    void onWarning(const QString& message, int editorLine);
    void showStationCall();
    void onLookupCallChanged();
    void onGridQSOClicked(int editorLine, const QString& call);

    LogInterpreter& m_interpreter;
    Prompts& m_prompts;
    AppSettings m_settings;
    std::unique_ptr<SettingsStore> m_store;
    StoredPasswords m_passwords; // the eQSL and GMA passwords: secret store or settings file
    std::unique_ptr<TQSLInterface> m_tqsl;
    std::unique_ptr<FormPlace> m_formPlace;
    CommandSet* m_commands = nullptr;
    LogDocument* m_document = nullptr;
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
    LogDocuments* m_documents = nullptr;
    ExportCommands* m_exports = nullptr;
    RecentFiles* m_recentFiles = nullptr;
    RecoveryCopy* m_recovery = nullptr;
    EditorSearch* m_search = nullptr;
    ModificationMarks* m_marks = nullptr;
    DateFolding* m_folding = nullptr;
    QString m_startFile;
    bool m_startupDone = false;
    bool m_shownOnce = false;
};
