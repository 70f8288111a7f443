/*
 * Builds the main window (toolbar, menus, an editor and QSO grid side by side in a splitter, four
 * status panels) and serves as the context that the log documents and the export commands call
 * back through. The constructor's order matters: the previous installation's settings are taken
 * over before anything reads them, and the layout exists before the helpers that take the editor.
 * The document's changed() signal drives the auto-save timer and the title. checkActions()
 * recomputes which commands are enabled from the editor, interpreter, document and settings. The
 * first showing, deferred by a zero timer, picks the restored text, a command-line file, the
 * sample, the last log or a new one. Closing asks canCloseLog() before anything is written.
 */
#include "app/MainWindow.h"

#include "app/CommandSet.h"
#include "app/ExportCommands.h"
#include "app/FormPlace.h"
#include "app/InstallationHelper.h"
#include "app/LogDocument.h"
#include "app/LogDocuments.h"
#include "app/QSOGrid.h"
#include "app/RecentFiles.h"
#include "app/RecoveryCopy.h"
#include "app/SettingsStore.h"
#include "core/LogInterpreter.h"
#include "core/Prompts.h"
#include "editor/DateFolding.h"
#include "editor/EditorSearch.h"
#include "editor/LogEditor.h"
#include "editor/LogLexer.h"
#include "editor/ModificationMarks.h"
#include "editor/TokenChecks.h"
#include "services/TQSLInterface.h"
#include "widgets/BusyCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <type_traits>

namespace {

// Shown alone for a log without a name; showTitle appends " - [subject]" otherwise.
const QString WindowTitle = QStringLiteral("Zelmora - by 1X0ZZ");
// Together with setChildrenCollapsible(false), the splitter cannot squeeze the editor below this
// width.
constexpr int MinimumEditorWidth = 385;

} // namespace

// m_commands and m_document are created in the initializer list, so createLayout and the helpers
// below can already use them.
MainWindow::MainWindow(LogInterpreter& interpreter, Prompts& prompts, Startup startup,
                       QWidget* parent)
    : QMainWindow(parent), m_interpreter(interpreter), m_prompts(prompts),
      m_store(std::make_unique<SettingsStore>()), m_tqsl(std::make_unique<TQSLInterface>()),
      m_commands(new CommandSet(this)), m_document(new LogDocument(this)),
      m_startupDone(startup == Startup::Done) {
    setObjectName(QStringLiteral("MainForm"));
    showTitle(QString());
    setMinimumSize(800, 340);
    resize(1060, 600);
    move(26, 26);

    // The settings of a previous installation are taken over once.
    if (checkInstallation(*m_store))
        m_prompts.information(
            QStringLiteral("All settings were imported from previous ZEL installation.\n"
                           "Zelmora Version 2 can be uninstalled now."));

    // Must come first: the search, marks, folding and log documents below all take m_editor, which
    // is created here.
    createLayout();
    // The casts pick the context bases this window implements, so each helper sees only its own
    // interface.
    m_documents = new LogDocuments(static_cast<LogDocumentsContext&>(*this), this);
    m_exports = new ExportCommands(static_cast<ExportContext&>(*this), this);
    m_search = new EditorSearch(*m_editor, this);
    m_marks = new ModificationMarks(m_editor);
    m_folding = new DateFolding(*m_editor);
    wireInterpreter();
    wireCommands();

    // The window place is read from the "ZEL 64bit" section, which checkInstallation above may
    // just have filled from the old one.
    m_formPlace = std::make_unique<FormPlace>(this);
    m_formPlace->identifier = QStringLiteral("MainForm");
    m_formPlace->section = QStringLiteral("ZEL 64bit");
    m_formPlace->root = kSettingsVendor;
    m_formPlace->useRegistry = true;
    m_formPlace->read();

    // The highlighter learns the bands and modes from the interpreter and asks its validators.
    m_lexer->setBandsAndModes(m_interpreter.bands, m_interpreter.modes);
    bindCheckingEvents(m_lexer->highlighter(), m_interpreter);

    // The picker is limited to the interpreter's date range and starts on its last day.
    const QDate maxDay = m_interpreter.maxDate().date();
    m_datePicker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_datePicker->setDateRange(LogInterpreter::minDate().date(), maxDay);
    m_datePicker->setDate(maxDay);

    readSettings();
    connect(m_document, &LogDocument::changed, this, &MainWindow::onDocumentChanged);

    // Up to 9 entries are shown with full paths and stored under "ZEL 64bit/MRU". A click goes to
    // openRecentFile, which drops a file that no longer exists.
    m_recentFiles = new RecentFiles(this);
    m_recentFiles->setMaxItems(9);
    m_recentFiles->setShowFullPath(true);
    m_recentFiles->setRegistryPath(QStringLiteral("ZEL 64bit/MRU"));
    m_recentFiles->setParentMenu(m_recentFilesMenu);
    connect(m_recentFiles, &RecentFiles::clicked, m_documents, &LogDocuments::openRecentFile);

    keepRecoveryCopy();

    m_commands->withdrawGMA();
    // Applied again in showEvent, where the splitter first has its real width.
    applyLogPanel();
    updateEditCommands();
}

MainWindow::~MainWindow() = default;

void MainWindow::createLayout() {
    auto* toolBar = addToolBar(QStringLiteral("Commands"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(24, 24));
    m_datePicker = new QDateEdit(this);
    m_datePicker->setObjectName(QStringLiteral("datePicker"));
    m_datePicker->setCalendarPopup(true);
    auto* filterCheckBox = new QCheckBox(this);
    filterCheckBox->setObjectName(QStringLiteral("FilterCheckBox"));
    m_commands->buildToolBar(toolBar, m_datePicker, filterCheckBox);
    // Finds the action the toolbar made for the checkbox, so applyLogPanel can hide it along with
    // the grid. It stays null if none matches, and applyLogPanel checks for that.
    for (QAction* a : toolBar->actions()) {
        if (toolBar->widgetForAction(a) == filterCheckBox)
            m_filterCheckBoxAction = a;
    }

    m_recentFilesMenu = new QMenu(this);
    m_commands->buildMenus(menuBar(), m_recentFilesMenu);
    addActions(m_commands->all()); // shortcuts work for commands outside the menus too

    m_lexer = new LogLexer(this);
    m_editor = new LogEditor(m_interpreter, *this, this);
    m_editor->setObjectName(QStringLiteral("logEditor"));
    m_editor->setLexer(m_lexer);
    m_editor->setMinimumWidth(MinimumEditorWidth);
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    m_editorContextMenu = m_commands->buildEditorContextMenu(this);
    connect(m_editor, &QWidget::customContextMenuRequested, this,
            &MainWindow::showEditorContextMenu);

    m_grid = new QSOGrid(this);
    m_grid->setObjectName(QStringLiteral("qsoGrid"));

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->setHandleWidth(5);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_editor);
    m_splitter->addWidget(m_grid);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    setCentralWidget(m_splitter);
    // The width is remembered only while the grid shows; with the grid hidden, the editor spans
    // the window.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        if (m_grid->isVisible())
            m_settings.editorPanelWidth = m_editor->width();
    });

    // The last panel gets stretch 1 and takes the rest of the bar; the others keep their minimum
    // widths.
    const int widths[4] = {126, 100, 88, 200};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        statusBar()->addWidget(m_panels[i], i == 3 ? 1 : 0);
    }

    m_autoSaveTimer = new QTimer(this);
    m_autoSaveTimer->setObjectName(QStringLiteral("autoSaveTimer"));
    // Two minutes; onDocumentChanged starts and stops the timer as auto-save is switched.
    m_autoSaveTimer->setInterval(120000);
}

void MainWindow::setStatus(StatusPanel panel, const QString& text) {
    // The enum's underlying value indexes m_panels, so its values must stay within 0 to 3.
    m_panels[static_cast<std::underlying_type_t<StatusPanel>>(panel)]->setText(text);
}

// --- the log panel and the title -------------------------------------------------------------

bool MainWindow::logPanelShown() const {
    return m_commands->showLogPanelAction->isChecked();
}

// Shows or hides the grid, the splitter handle and the filter checkbox together. For example, with
// a total of 1000 and a stored width of 400, the sizes become {400, 600}. With a total of 800 and
// a stored width of 900, qMax keeps the grid at {900, 1}.
void MainWindow::applyLogPanel() {
    if (logPanelShown()) {
        m_grid->show();
        m_splitter->handle(1)->show();
        if (m_filterCheckBoxAction)
            m_filterCheckBoxAction->setVisible(true);
        const int total = m_splitter->width();
        const int width = m_settings.editorPanelWidth;
        m_splitter->setSizes({width, qMax(1, total - width)});
    } else {
        // Taken before hiding, because once the grid is gone, the editor takes the whole width.
        if (m_grid->isVisible())
            m_settings.editorPanelWidth = m_editor->width();
        m_grid->hide();
        m_splitter->handle(1)->hide();
        if (m_filterCheckBoxAction)
            m_filterCheckBoxAction->setVisible(false);
    }
    // The title depends on the panel: a full path while it shows, the file name alone otherwise.
    updateTitle();
}

void MainWindow::updateTitle() {
    const QString file = m_document->fileName();
    if (file.isEmpty())
        return; // New and the samples set their own titles
    // For example, logs/a.txt, modified and with the panel hidden, gives the subject "a.txt *".
    const QString name = logPanelShown() ? file : QFileInfo(file).fileName();
    showTitle(m_editor->isModified() ? name + QStringLiteral(" *") : name);
}

void MainWindow::showTitle(const QString& subject) {
    setWindowTitle(subject.isEmpty() ? WindowTitle
                                     : WindowTitle + QStringLiteral(" - [") + subject + u']');
}

// Any change to the log makes the ADIF file stale, so canCloseLog will offer to write it again.
void MainWindow::markLogModified() {
    m_document->setADIFOutOfDate(true);
}

void MainWindow::onDocumentChanged() {
    const bool autoSave = m_document->autoSave();
    m_commands->autoSaveAction->setChecked(autoSave);
    // Compared first because QTimer::start restarts a running timer. Otherwise, every document
    // change would postpone the next auto-save by another two minutes.
    if (autoSave != m_autoSaveTimer->isActive()) {
        if (autoSave)
            m_autoSaveTimer->start();
        else
            m_autoSaveTimer->stop();
    }
    updateTitle();
}

// --- enabling rules ----------------------------------------------------------------------------

void MainWindow::checkActions() {
    // Exporting needs QSOs and a log without errors. LoTW also needs TQSL and a named ADIF file;
    // eQSL needs the ADIF file. GMA needs GMA logging, QSOs and both credentials, and the filter
    // is offered only while errors exist.
    CommandSet& c = *m_commands;
    const bool hasLines = m_editor->hasLines();
    const bool hasQSOs = m_interpreter.qsoCount() > 0;
    const bool clean = !m_interpreter.logHasErrors;
    const bool exportable = hasQSOs && clean;

    c.updateLogGridAction->setEnabled(hasLines);
    const QString adifFile = m_document->adifFile();
    c.saveAsAction->setEnabled(!m_document->fileName().isEmpty());
    for (const ExportFormat& format : exportFormats()) {
        if (QAction* action = c.exportAction(format.id))
            action->setEnabled(exportable);
    }
    c.lotwUploadAction->setEnabled(m_tqsl->tqslInstalled() && !adifFile.isEmpty() && exportable);
    c.eQSLUploadAction->setEnabled(!adifFile.isEmpty() && exportable);
    c.gmaUploadAction->setEnabled(m_interpreter.loggingType == LoggingType::GMA && hasQSOs &&
                                  !m_settings.gmaUser.isEmpty() &&
                                  !m_settings.gmaPassword.isEmpty());
    c.qrzLookupAction->setEnabled(!m_interpreter.qrzLookupCallsign().isEmpty());
    c.filterAction->setEnabled(hasQSOs && m_interpreter.logHasErrors);
    updateTitle();
    c.findAction->setEnabled(hasLines);
    c.replaceAction->setEnabled(hasLines);
    // Enabled only once the log has a last date; a zero day count counts as none.
    c.insertNextDayAction->setEnabled(m_interpreter.lastLogDate().days() != 0);
    m_datePicker->setMaximumDate(m_interpreter.maxDate().date());
    // The commands with rules of their own have the last word.
    updateEditCommands();
}

void MainWindow::updateEditCommands() {
    CommandSet& c = *m_commands;
    c.undoAction->setEnabled(m_editor->isUndoAvailable());
    c.redoAction->setEnabled(m_editor->isRedoAvailable());
    c.cutAction->setEnabled(m_editor->hasSelectedText());
    c.copyAction->setEnabled(m_editor->hasSelectedText());
    // SCI_CANPASTE reports whether the clipboard holds something the editor can paste.
    c.pasteAction->setEnabled(m_editor->SendScintilla(QsciScintillaBase::SCI_CANPASTE) != 0);
    // Save is enabled only while there are unsaved changes.
    c.saveAction->setEnabled(m_editor->isModified());
    c.findNextAction->setEnabled(m_search->hasSearchText());
    c.findPrevAction->setEnabled(m_search->hasSearchText());
}

// --- start-up and shut-down --------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Runs once; later shows, such as after minimizing, change nothing.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    applyLogPanel();
    // After the window is on screen, so that the first question has a window to stand on.
    QTimer::singleShot(0, this, &MainWindow::firstShowing);
}

void MainWindow::firstShowing() {
    // A restored text wins over the sample and the last log; a left copy also means this is
    // not the first start.
    bool restored = false;
    // With a copy left over, firstUse is cleared before the question, so a declined restore falls
    // through to the last log and not to the sample offer.
    if (m_recovery->leftOver()) {
        m_settings.firstUse = false;
        restored = offerLeftOverText();
    }
    // A log named on the command line is opened as the Open command would, asking first about
    // a restored text.
    if ((!m_startFile.isEmpty() && m_documents->openFile(m_startFile)) || restored) {
        m_startupDone = true;
        return;
    }
    if (m_settings.firstUse) {
        m_settings.firstUse = false;
        if (m_prompts.confirm(QStringLiteral("Load sample log file?"))) {
            m_documents->openSample(1);
            m_startupDone = true;
            return;
        }
    }
    // The last log is reopened if its file still exists; otherwise an empty log is started.
    const QString file = m_document->fileName();
    if (!file.isEmpty() && QFileInfo::exists(file))
        m_documents->loadLogFile(file);
    else
        m_documents->newLog();
    m_startupDone = true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Cancelling any of the save questions keeps the window open and writes nothing.
    if (!m_documents->canCloseLog()) {
        event->ignore();
        return;
    }
    m_formPlace->write();
    writeSettings();
    m_recovery->remove(); // saved, or the user chose not to
    event->accept();
}

// The recovery copy follows the editor: written a few seconds after a change while the text is
// unsaved, removed once it is saved or discarded (the editor is then unmodified).
void MainWindow::keepRecoveryCopy() {
    // The lambda yields no text while the editor is unmodified, so a saved log has nothing to
    // copy.
    m_recovery = new RecoveryCopy(
        RecoveryCopy::folderOfSettings(m_store->settings()),
        [this]() -> std::optional<RecoveryCopy::Text> {
            if (!m_editor->isModified())
                return std::nullopt;
            return RecoveryCopy::Text{m_document->fileName(), m_document->format(),
                                      m_editor->lines()};
        },
        this);
    connect(m_editor, &QsciScintilla::textChanged, m_recovery, &RecoveryCopy::textChanged);
    // A save, load or discard makes the editor unmodified, and the copy goes with it.
    connect(m_editor, &QsciScintilla::modificationChanged, m_recovery, [this](bool modified) {
        if (!modified)
            m_recovery->remove();
    });
}

// Returns true only when the text was put back. The question names the file, or says the text was
// never saved; No removes the copy.
bool MainWindow::offerLeftOverText() {
    const RecoveryCopy::Text& text = *m_recovery->leftOver();
    const QString question =
        text.fileName.isEmpty()
            ? QStringLiteral("Restore the unsaved log text (never saved to a file)?")
            : QStringLiteral("Restore the log text typed since the last save of \"%1\"?")
                  .arg(QDir::toNativeSeparators(text.fileName));
    if (!m_prompts.confirm(QStringLiteral("Zelmora was not closed properly.\n\n") + question +
                           QStringLiteral("\nNo discards it."))) {
        m_recovery->remove();
        return false;
    }
    m_documents->restoreText(text.lines, text.fileName, text.format);
    // Putting the text into the editor removed the copy: it is written again at once, so that
    // the text is never without one while it is unsaved.
    m_recovery->writeNow();
    return true;
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Refreshes on reactivation, because the clipboard and installed programs may have changed
    // elsewhere. The paste and LoTW rules depend on them.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        checkActions();
        m_editor->setFocus();
    }
}

// --- what the log documents and the export commands ask of the window -------------------------

void MainWindow::showEmptyLog(const QString& status) {
    setStatus(StatusPanel::StationCall, QString());
    setStatus(StatusPanel::Log, QString());
    m_grid->clear();
    // Matches the picker's start in the constructor: the interpreter's last day.
    m_datePicker->setDate(m_interpreter.maxDate().date());
    setStatus(StatusPanel::Log, status);
}

void MainWindow::clearGrid() {
    m_grid->clear();
}

void MainWindow::clearStationCall() {
    setStatus(StatusPanel::StationCall, QString());
}

void MainWindow::applySampleSwitches(LoggingType type, bool interpolate, int serials) {
    // Real-time mode is turned off first. serials -1 leaves consecutive serials alone, 0 turns
    // them off and 1 on; the Russian contest sample passes 1, giving true.
    chooseLoggingMode(false);
    chooseLoggingType(type, false);
    setInterpolateTimes(interpolate);
    if (serials >= 0)
        setConsecutiveSTX(serials != 0, false);
}

QString MainWindow::sampleCaption(int number) const {
    // Zero-based list for a 1-based number; openSample checks the range 1 to 4 before asking for
    // the caption.
    return m_commands->sampleTextActions.at(number - 1)->text();
}

void MainWindow::saveADIF() {
    m_exports->saveADIF();
}

void MainWindow::addRecentFile(const QString& path) {
    m_recentFiles->addItem(path);
}

void MainWindow::removeRecentFile(const QString& path) {
    m_recentFiles->removeItem(path);
}

// The log documents call this right after replacing the editor's lines, so the marks start from
// the new text.
void MainWindow::clearModificationMarks() {
    m_marks->clear();
}

void MainWindow::markModificationsSaved() {
    m_marks->markSaved();
}
