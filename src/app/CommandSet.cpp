#include "app/CommandSet.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <iterator>

namespace {

// The desktop theme's icon where there is one, else ours.
QIcon commandIcon(const QString& name) {
    QIcon shipped;
    const QString base = QStringLiteral(":/icons/") + name;
    if (QFile::exists(base + QStringLiteral(".png")))
        shipped.addFile(base + QStringLiteral(".png"));
    if (QFile::exists(base + QStringLiteral("@2x.png")))
        shipped.addFile(base + QStringLiteral("@2x.png"));
    return QIcon::fromTheme(name, shipped);
}

// A menu entry that stands for a command under another caption: it runs the command and
// follows its enabled and visible state.
QAction* captionedProxy(QAction* command, const QString& caption, QObject* owner) {
    auto* proxy = new QAction(caption, owner);
    // trigger() on the command emits the command's own triggered signal, so whatever the window
    // wired to the command runs. A checkable command in an exclusive group gets checked the same
    // way a click on it would.
    QObject::connect(proxy, &QAction::triggered, command, &QAction::trigger);
    auto follow = [proxy, command] {
        proxy->setEnabled(command->isEnabled());
        proxy->setVisible(command->isVisible());
    };
    // The proxy is the context object, so this link ends when the proxy is destroyed.
    // withdrawGMA() relies on that receiver when it disconnects. changed fires on any property
    // change, and follow copies both flags each time.
    QObject::connect(command, &QAction::changed, proxy, follow);
    // The state is copied once now because the command may already be hidden or disabled.
    // saveCSVAction, for example, starts hidden, so its File menu entry starts hidden too.
    follow();
    return proxy;
}

} // namespace

// The caption is kept in one place so the command's caption and its hint stay identical.
QString CommandSet::qrzLookupCaption() {
    return QStringLiteral("QRZ.com Callsign Lookup");
}

// The action is parented to m_owner rather than to this set, so it lives as long as the window
// does. The object name is what byName() matches on. Empty strings leave the shortcut, tooltip or
// icon unset. The tag goes into data(): 0 by default, 1 to 9 for bands, 1 to 3 for modes, 1 to 4
// for samples, and PickerTag for the "..." entries.
QAction* CommandSet::make(const char* name, const QString& caption, const QString& shortcut,
                          const QString& hint, const QString& icon, int tag) {
    auto* a = new QAction(caption, m_owner);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        a->setShortcut(QKeySequence(shortcut));
    if (!hint.isEmpty())
        a->setToolTip(hint);
    if (!icon.isEmpty())
        a->setIcon(commandIcon(icon));
    a->setData(tag);
    m_all << a;
    return a;
}

// The set is a child of the owner as well, so the window finds it under the object name
// "commands".
CommandSet::CommandSet(QObject* owner) : QObject(owner), m_owner(owner) {
    setObjectName(QStringLiteral("commands"));
    using S = QString;
    // s() turns the UTF-8 literals into QStrings. An empty S() tells make() to leave that property
    // unset.
    const auto s = [](const char* text) { return QString::fromUtf8(text); };

    newAction =
        make("NewAction", s("&New Log File"), s("Ctrl+N"), s("New log file"), s("document-new"));
    openAction = make("OpenAction", s("&Open Log File"), s("Ctrl+O"), s("Open a log file"),
                      s("document-open"));
    saveAction =
        make("SaveAction", s("&Save"), s("Ctrl+S"), s("Save the log file"), s("document-save"));
    saveAsAction = make("SaveAsAction", s("Save Log File &as..."), S(),
                        s("Save the log file under a different name"));
    updateLogGridAction = make("UpdateLogGridAction", s("&Update Log Grid"), s("F5"),
                               s("Update the log grid"), s("view-refresh"));
    saveADIFAction = make("SaveADIFAction", s("Save A&DIF File"), s("Ctrl+I"),
                          s("Save the ADIF file"), s("adif-save"));
    saveCabrilloAction = make("SaveCabrilloAction", s("Export Cabrillo..."), S(),
                              s("Export in Cabrillo Format"), s("cabrillo-export"));
    saveCSVAction = make("SaveCSVAction", s("Save S&OTA CSV File"), S(),
                         s("Export in SOTA CSV Format"), s("sota-export"));
    // The command starts hidden. The toolbar shows it directly and the File menu through a proxy,
    // so both stay hidden until it is made visible.
    saveCSVAction->setVisible(false);
    lotwUploadAction = make("LoTWUploadAction", s("Upload ADIF to &LoTW..."), S(),
                            s("Upload ADIF File to LoTW"), s("lotw-upload"));
    eQSLUploadAction = make("eQSLUploadAction", s("Upload ADIF to &eQSL.cc..."), S(),
                            s("Upload ADIF to eQSL.cc"), s("eqsl-upload"));
    gmaUploadAction = make("GMAUploadAction", s("Upload ADIF to GMA..."), S(),
                           s("Upload ADIF to GMA (Global Mountain Activity)"), s("gma-upload"));
    qrzLookupAction = make("QRZLookupAction", qrzLookupCaption(), s("Ctrl+Q"), qrzLookupCaption(),
                           s("callsign-lookup"));
    // The lookup starts disabled. Its toolbar button and its context menu entry share this state.
    qrzLookupAction->setEnabled(false);
    exitAction = make("ExitAction", s("E&xit"), s("Alt+X"));

    undoAction = make("UndoAction", s("&Undo"), s("Ctrl+Z"), S(), s("edit-undo"));
    redoAction = make("RedoAction", s("&Redo"), s("Ctrl+Y"), S(), s("edit-redo"));
    // "Cu&t" and "Find pre&vious": "&Copy" and "&Paste" stand in the same menus.
    cutAction = make("CutAction", s("Cu&t"), s("Ctrl+X"), S(), s("edit-cut"));
    copyAction = make("CopyAction", s("&Copy"), s("Ctrl+C"), S(), s("edit-copy"));
    pasteAction = make("PasteAction", s("&Paste"), s("Ctrl+V"), S(), s("edit-paste"));
    findAction = make("FindAction", s("&Find..."), s("Ctrl+F"), S(), s("edit-find"));
    findNextAction = make("FindNextAction", s("Find &next"), s("F3"));
    findPrevAction = make("FindPrevAction", s("Find pre&vious"), s("Shift+F3"));
    replaceAction = make("ReplaceAction", s("Replace..."), s("Ctrl+H"));

    insertLogHeaderAction = make("InsertLogHeaderAction", s("In&sert Log Header"), s("Alt+C"));
    insertTodayAction = make("InsertTodayAction", s("Insert &Today"), s("F1"));
    insertDateAction = make("InsertDateAction", s("Insert &Date"), s("Ctrl+D"));
    insertDate2Action =
        make("InsertDate2Action", s("Insert"), S(), s("Insert the picked date"), s("insert-date"));
    insertNextDayAction = make("InsertNextDayAction", s("Insert &next day"));
    // Ctrl with the key that carries the plus and equals signs, and the keypad's plus.
    insertNextDayAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    insertNowAction = make("InsertNowAction", s("Insert current &UTC"), s("F2"));
    // These are parallel arrays, and the static_assert stops the build if their lengths differ.
    // The loop tags each entry i+1, so "160m" gets tag 1 and "10m" gets tag 9.
    const char* bandNames[] = {"Insert160mAction", "Insert80mAction", "Insert40mAction",
                               "Insert30mAction",  "Insert20mAction", "Insert17mAction",
                               "Insert15mAction",  "Insert12mAction", "Insert10mAction"};
    const char* bandCaptions[] = {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m"};
    static_assert(std::size(bandNames) == std::size(bandCaptions));
    for (int i = 0; i < int(std::size(bandNames)); ++i)
        insertBandActions << make(bandNames[i], s(bandCaptions[i]), S(), S(), S(), i + 1);
    // PickerTag (99) sets this "..." entry apart from the band tags 1 to 9 in the same submenu.
    insertBandAction = make("InsertBandAction", s("..."), s("Ctrl+B"), S(), S(), PickerTag);
    insertModeActions << make("InsertCWAction", s("CW"), S(), S(), S(), 1)
                      << make("InsertSSBAction", s("SSB"), S(), S(), S(), 2)
                      << make("InsertRTTYAction", s("RTTY"), S(), S(), S(), 3);
    insertModeAction = make("InsertModeAction", s("..."), s("Ctrl+M"), S(), S(), PickerTag);

    loggingRegularAction = make("LoggingRegularAction", s("&Regular Logging"));
    loggingContestAction = make("LoggingContestAction", s("&Contest Logging"));
    loggingWWFFAction = make("LoggingWWFFAction", s("&WWFF Logging"));
    loggingWWFFSOTAAction = make("LoggingWWFFSOTAAction", s("WW&FF + SOTA Logging"));
    loggingSOTAAction = make("LoggingSOTAAction", s("S&OTA Logging"));
    loggingPOTAAction = make("LoggingPOTAAction", s("&POTA Logging"));
    loggingGMAAction = make("LoggingGMAAction", s("&GMA Logging"));
    // A QActionGroup is exclusive by default, so checking one logging type unchecks the one
    // checked before.
    loggingTypeGroup = new QActionGroup(owner);
    for (QAction* a :
         {loggingRegularAction, loggingContestAction, loggingWWFFAction, loggingWWFFSOTAAction,
          loggingSOTAAction, loggingPOTAAction, loggingGMAAction}) {
        a->setCheckable(true);
        loggingTypeGroup->addAction(a);
    }
    // A first start begins with Regular checked, matching the loggingType default in AppSettings.
    loggingRegularAction->setChecked(true);
    modeOfflineAction = make("ModeOfflineAction", s("Off-Line &Mode"));
    modeRealtimeAction = make("ModeRealtimeAction", s("Real-&Time Mode"));
    loggingModeGroup = new QActionGroup(owner);
    for (QAction* a : {modeOfflineAction, modeRealtimeAction}) {
        a->setCheckable(true);
        loggingModeGroup->addAction(a);
    }
    // Off-line is checked to start, matching realtimeLogging being false in the first-start
    // settings.
    modeOfflineAction->setChecked(true);
    interpolateAction = make("InterpolateAction", s("&Interpolate Log Times"));
    interpolateAction->setCheckable(true);
    loggingConsecutiveSTXAction =
        make("LoggingConsecutiveSTXAction", s("Consecutive &Serial Numbers"));
    loggingConsecutiveSTXAction->setCheckable(true);
    // The command starts disabled and only becomes usable once something else enables it.
    loggingConsecutiveSTXAction->setEnabled(false);

    showLogPanelAction = make("ShowLogPanelAction", s("Show Log Panel"), s("F4"));
    showLogPanelAction->setCheckable(true);
    showLogPanelAction->setChecked(true);
    filterAction = make("FilterAction", s("Filter on log errors"), s("F6"));
    filterAction->setCheckable(true);
    editorOptionsAction =
        make("EditorOptionsAction", s("&Editor Options..."), s("Alt+E"), S(), s("editor-options"));
    autoSaveAction = make("AutoSaveAction", s("&Auto Save Log"));
    autoSaveAction->setCheckable(true);
    immediateLogUpdateAction = make("ImmediateLogUpdateAction", s("Immediate Log Panel Update"));
    immediateLogUpdateAction->setCheckable(true);
    // The check starts on, matching immediateLogUpdate being true in the first-start settings.
    immediateLogUpdateAction->setChecked(true);
    dateFoldingAction = make("DateFoldingAction", s("Date folding"));
    dateFoldingAction->setCheckable(true);
    showModificationsAction = make("ShowModificationsAction", s("Show modifications"));
    showModificationsAction->setCheckable(true);
    gmaLoginAction = make("GMALoginAction", s("Global Mountain Activity Login"));

    foldAllAction = make("FoldAllAction", s("Fold all"));
    foldNearestAction = make("FoldNearestAction", s("Fold nearest date"));
    unfoldAllAction = make("UnfoldAllAction", s("Unfold all"));
    unfoldNearestAction = make("UnfoldNearestAction", s("Unfold nearest date"));

    // F1 inserts today's date: the guide has Shift+F1.
    userGuideAction =
        make("UserGuideAction", s("&User Guide"), s("Shift+F1"), s("Open the user guide"));
    helpAction = make("HelpAction", s("&Online Help"));
    homepageAction = make("HomepageAction", s("ZEL &Homepage and Updates"));
    sampleTextActions << make("SampleText1Action", s("DXpedition Log"), S(), S(), S(), 1)
                      << make("SampleText2Action", s("Contest Log (Stew Perry)"), S(), S(), S(), 2)
                      << make("SampleText3Action", s("Contest Log (ARRL RTTY Roundup)"), S(), S(),
                              S(), 3)
                      << make("SampleText4Action", s("WWFF and SOTA Log"), S(), S(), S(), 4);
    aboutAction = make("AboutAction", s("&About..."));
}

// A new list is built on each call. The pairs come in the order the commands were created, and all
// seven types appear.
QList<std::pair<QAction*, LoggingType>> CommandSet::loggingTypeCommands() const {
    return {{loggingRegularAction, LoggingType::Regular},
            {loggingContestAction, LoggingType::Contest},
            {loggingWWFFAction, LoggingType::WWFF},
            {loggingWWFFSOTAAction, LoggingType::WWFFSOTA},
            {loggingSOTAAction, LoggingType::SOTA},
            {loggingPOTAAction, LoggingType::POTA},
            {loggingGMAAction, LoggingType::GMA}};
}

// This is a linear search over m_all that returns the first action with that object name, or
// nullptr when none matches. Proxies from captionedProxy() are not in m_all, so they are never
// returned.
QAction* CommandSet::byName(const QString& objectName) const {
    for (QAction* a : m_all) {
        if (a->objectName() == objectName)
            return a;
    }
    return nullptr;
}

// Each call adds new proxies to the GMA lists, so menus built after withdrawGMA() would show the
// GMA entries again. The caller keeps filling recentFilesMenu; here it is only given a title and
// placed.
void CommandSet::buildMenus(QMenuBar* bar, QMenu* recentFilesMenu) {
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(newAction);
    file->addAction(openAction);
    recentFilesMenu->setTitle(QStringLiteral("Recent Log Files"));
    file->addMenu(recentFilesMenu);
    file->addAction(saveAction);
    file->addAction(saveAsAction);
    file->addSeparator();
    file->addAction(updateLogGridAction);
    file->addAction(saveADIFAction);
    file->addAction(saveCabrilloAction);
    // In the menu the hidden SOTA command shows under an "Export" caption. The proxy copies its
    // hidden state, so the entry appears only when the command is shown.
    file->addAction(
        captionedProxy(saveCSVAction, QStringLiteral("Export S&OTA CSV File"), m_owner));
    file->addSeparator();
    file->addAction(lotwUploadAction);
    file->addAction(eQSLUploadAction);
    // A proxy with the same caption is used so that withdrawGMA() can hide this entry on its own.
    // gmaUploadAction itself can then keep other placements without being hidden.
    QAction* gmaUpload = captionedProxy(gmaUploadAction, gmaUploadAction->text(), m_owner);
    file->addAction(gmaUpload);
    m_gmaMenuItems << gmaUpload;
    file->addSeparator();
    file->addAction(exitAction);

    // Alt+E belongs to "Editor Options...": the Edit menu opens with Alt+D.
    QMenu* edit = bar->addMenu(QStringLiteral("E&dit"));
    edit->addActions({undoAction, redoAction});
    edit->addSeparator();
    edit->addActions({cutAction, copyAction, pasteAction});
    edit->addSeparator();
    edit->addActions({findAction, findNextAction, findPrevAction, replaceAction});

    QMenu* insert = bar->addMenu(QStringLiteral("&Insert"));
    insert->addAction(insertLogHeaderAction);
    insert->addSeparator();
    insert->addActions({insertTodayAction, insertDateAction, insertNextDayAction, insertNowAction});
    insert->addSeparator();
    QMenu* bands = insert->addMenu(QStringLiteral("Band..."));
    bands->addActions(insertBandActions);
    bands->addAction(insertBandAction);
    QMenu* modes = insert->addMenu(QStringLiteral("Mode..."));
    modes->addActions(insertModeActions);
    modes->addAction(insertModeAction);

    QMenu* logging = bar->addMenu(QStringLiteral("&Logging"));
    // GMA logging is left out here and added below as a proxy, so it can be withdrawn apart from
    // the other six types.
    logging->addActions({loggingRegularAction, loggingContestAction, loggingWWFFAction,
                         loggingWWFFSOTAAction, loggingSOTAAction, loggingPOTAAction});
    QAction* gmaLogging = captionedProxy(loggingGMAAction, loggingGMAAction->text(), m_owner);
    logging->addAction(gmaLogging);
    m_gmaMenuItems << gmaLogging;
    logging->addSeparator();
    logging->addActions({modeOfflineAction, modeRealtimeAction});
    logging->addSeparator();
    logging->addActions({interpolateAction, loggingConsecutiveSTXAction});

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->addAction(showLogPanelAction);

    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    options->addActions({editorOptionsAction, autoSaveAction, immediateLogUpdateAction,
                         dateFoldingAction, showModificationsAction});
    // The separator is recorded as well, so withdrawing GMA leaves no stray separator at the end
    // of the Options menu.
    m_gmaMenuItems << options->addSeparator();
    QAction* gmaLogin = captionedProxy(gmaLoginAction, gmaLoginAction->text(), m_owner);
    options->addAction(gmaLogin);
    m_gmaMenuItems << gmaLogin;

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->addActions({userGuideAction, helpAction, homepageAction});
    help->addSeparator();
    QMenu* samples = help->addMenu(QStringLiteral("Load sample log..."));
    samples->addActions(sampleTextActions);
    help->addSeparator();
    help->addAction(aboutAction);
}

void CommandSet::buildToolBar(QToolBar* bar, QDateEdit* datePicker, QCheckBox* filterCheckBox) {
    bar->addActions({newAction, openAction, saveAction});
    bar->addSeparator();
    bar->addWidget(datePicker);
    bar->addAction(insertDate2Action);
    bar->addSeparator();
    bar->addActions({undoAction, redoAction});
    bar->addSeparator();
    bar->addActions({cutAction, copyAction, pasteAction});
    bar->addSeparator();
    bar->addAction(findAction);
    bar->addSeparator();
    // saveCSVAction is placed directly, so the button follows the command's visibility with no
    // proxy.
    bar->addActions({updateLogGridAction, saveADIFAction, saveCabrilloAction, saveCSVAction,
                     qrzLookupAction, lotwUploadAction, eQSLUploadAction});
    // captionedProxy() copies only the caption and the enabled and visible state. The icon and
    // tooltip are copied here once, at the time of building.
    QAction* gmaButton = captionedProxy(gmaUploadAction, gmaUploadAction->text(), m_owner);
    gmaButton->setIcon(gmaUploadAction->icon());
    gmaButton->setToolTip(gmaUploadAction->toolTip());
    bar->addAction(gmaButton);
    m_gmaToolButtons << gmaButton;
    bar->addSeparator();
    bar->addAction(editorOptionsAction);
    bar->addSeparator();

    // The check box stands for "Filter on log errors": it follows the command both ways.
    filterCheckBox->setText(filterAction->text());
    filterCheckBox->setToolTip(filterAction->text());
    // The toolbar gives the box the enabled state of the action that holds it whenever that
    // action changes (also when the log panel hides and shows it): that action follows too.
    QAction* boxAction = bar->addWidget(filterCheckBox);
    // clicked is emitted only on a user click, not on setChecked(). The follow() below can
    // therefore set the box without starting a loop. The context is filterAction, so this link
    // ends when the action is destroyed.
    QObject::connect(filterCheckBox, &QCheckBox::clicked, filterAction,
                     [this, filterCheckBox](bool) {
                         // Using the command flips its mark; the box shows the result.
                         filterAction->trigger();
                         // The box is set from the action afterwards, since trigger() has already
                         // flipped the action's checked state.
                         filterCheckBox->setChecked(filterAction->isChecked());
                     });
    auto follow = [this, filterCheckBox, boxAction] {
        boxAction->setEnabled(filterAction->isEnabled());
        filterCheckBox->setChecked(filterAction->isChecked());
    };
    // The box is the context, so this link ends when the box is destroyed. Both the enabled state
    // and the check mark are copied on every change.
    QObject::connect(filterAction, &QAction::changed, filterCheckBox, follow);
    follow();
}

// The menu is parented to `parent`, which owns it. Its actions are the same ones the menu bar
// uses, so their state is shared.
QMenu* CommandSet::buildEditorContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->addActions({cutAction, copyAction, pasteAction});
    menu->addSeparator();
    menu->addActions({insertDateAction, insertNextDayAction});
    menu->addSeparator();
    QMenu* bands = menu->addMenu(QStringLiteral("Insert &Band..."));
    bands->addActions(insertBandActions);
    bands->addAction(insertBandAction);
    QMenu* modes = menu->addMenu(QStringLiteral("Insert &Mode..."));
    modes->addActions(insertModeActions);
    modes->addAction(insertModeAction);
    menu->addSeparator();
    QMenu* fold = menu->addMenu(QStringLiteral("Fold"));
    fold->addActions({foldAllAction, foldNearestAction});
    QMenu* unfold = menu->addMenu(QStringLiteral("Unfold"));
    unfold->addActions({unfoldAllAction, unfoldNearestAction});
    menu->addSeparator();
    menu->addAction(qrzLookupAction);
    return menu;
}

void CommandSet::withdrawGMA() {
    for (QAction* a : m_gmaMenuItems + m_gmaToolButtons) {
        QObject::disconnect(gmaUploadAction, &QAction::changed, a, nullptr);
        QObject::disconnect(loggingGMAAction, &QAction::changed, a, nullptr);
        QObject::disconnect(gmaLoginAction, &QAction::changed, a, nullptr);
        a->setVisible(false);
    }
    // Besides hiding the entries, the commands themselves are disabled, including any placement
    // that is not a proxy.
    gmaLoginAction->setEnabled(false);
    gmaUploadAction->setEnabled(false);
    loggingGMAAction->setEnabled(false);
}

// GMA and every value not listed give nullptr, because the File menu has no command that writes a
// GMA file.
QAction* CommandSet::exportAction(ExportFormatId format) const {
    switch (format) {
    case ExportFormatId::ADIF:
        return saveADIFAction;
    case ExportFormatId::Cabrillo:
        return saveCabrilloAction;
    case ExportFormatId::SOTA:
        return saveCSVAction;
    case ExportFormatId::GMA:
        break;
    }
    return nullptr;
}
