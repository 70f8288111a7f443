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
    QObject::connect(proxy, &QAction::triggered, command, &QAction::trigger);
    auto follow = [proxy, command] {
        proxy->setEnabled(command->isEnabled());
        proxy->setVisible(command->isVisible());
    };
    QObject::connect(command, &QAction::changed, proxy, follow);
    follow();
    return proxy;
}

} // namespace

QString CommandSet::qrzLookupCaption() {
    return QStringLiteral("QRZ.com Callsign Lookup");
}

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

CommandSet::CommandSet(QObject* owner) : QObject(owner), m_owner(owner) {
    setObjectName(QStringLiteral("commands"));
    using S = QString;
    const auto s = [](const char* text) { return QString::fromUtf8(text); };

    NewAction =
        make("NewAction", s("&New Log File"), s("Ctrl+N"), s("New log file"), s("document-new"));
    OpenAction = make("OpenAction", s("&Open Log File"), s("Ctrl+O"), s("Open a log file"),
                      s("document-open"));
    SaveAction =
        make("SaveAction", s("&Save"), s("Ctrl+S"), s("Save the log file"), s("document-save"));
    SaveAsAction = make("SaveAsAction", s("Save Log File &as..."), S(),
                        s("Save the log file under a different name"));
    UpdateLogGridAction = make("UpdateLogGridAction", s("&Update Log Grid"), s("F5"),
                               s("Update the log grid"), s("view-refresh"));
    SaveADIFAction = make("SaveADIFAction", s("Save A&DIF File"), s("Ctrl+I"),
                          s("Save the ADIF file"), s("adif-save"));
    SaveCabrilloAction = make("SaveCabrilloAction", s("Export Cabrillo..."), S(),
                              s("Export in Cabrillo Format"), s("cabrillo-export"));
    SaveCSVAction = make("SaveCSVAction", s("Save S&OTA CSV File"), S(),
                         s("Export in SOTA CSV Format"), s("sota-export"));
    SaveCSVAction->setVisible(false);
    LoTWUploadAction = make("LoTWUploadAction", s("Upload ADIF to &LoTW..."), S(),
                            s("Upload ADIF File to LoTW"), s("lotw-upload"));
    eQSLUploadAction = make("eQSLUploadAction", s("Upload ADIF to &eQSL.cc..."), S(),
                            s("Upload ADIF to eQSL.cc"), s("eqsl-upload"));
    GMAUploadAction = make("GMAUploadAction", s("Upload ADIF to GMA..."), S(),
                           s("Upload ADIF to GMA (Global Mountain Activity)"), s("gma-upload"));
    QRZLookupAction = make("QRZLookupAction", qrzLookupCaption(), s("Ctrl+Q"), qrzLookupCaption(),
                           s("callsign-lookup"));
    QRZLookupAction->setEnabled(false);
    ExitAction = make("ExitAction", s("E&xit"), s("Alt+X"));

    UndoAction = make("UndoAction", s("&Undo"), s("Ctrl+Z"), S(), s("edit-undo"));
    RedoAction = make("RedoAction", s("&Redo"), s("Ctrl+Y"), S(), s("edit-redo"));
    // "Cu&t" and "Find pre&vious": "&Copy" and "&Paste" stand in the same menus.
    CutAction = make("CutAction", s("Cu&t"), s("Ctrl+X"), S(), s("edit-cut"));
    CopyAction = make("CopyAction", s("&Copy"), s("Ctrl+C"), S(), s("edit-copy"));
    PasteAction = make("PasteAction", s("&Paste"), s("Ctrl+V"), S(), s("edit-paste"));
    FindAction = make("FindAction", s("&Find..."), s("Ctrl+F"), S(), s("edit-find"));
    FindNextAction = make("FindNextAction", s("Find &next"), s("F3"));
    FindPrevAction = make("FindPrevAction", s("Find pre&vious"), s("Shift+F3"));
    ReplaceAction = make("ReplaceAction", s("Replace..."), s("Ctrl+H"));

    InsertLogHeaderAction = make("InsertLogHeaderAction", s("In&sert Log Header"), s("Alt+C"));
    InsertTodayAction = make("InsertTodayAction", s("Insert &Today"), s("F1"));
    InsertDateAction = make("InsertDateAction", s("Insert &Date"), s("Ctrl+D"));
    InsertDate2Action =
        make("InsertDate2Action", s("Insert"), S(), s("Insert the picked date"), s("insert-date"));
    InsertNextDayAction = make("InsertNextDayAction", s("Insert &next day"));
    // Ctrl with the key that carries the plus and equals signs, and the keypad's plus.
    InsertNextDayAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    InsertNowAction = make("InsertNowAction", s("Insert current &UTC"), s("F2"));
    const char* bandNames[] = {"Insert160mAction", "Insert80mAction", "Insert40mAction",
                               "Insert30mAction",  "Insert20mAction", "Insert17mAction",
                               "Insert15mAction",  "Insert12mAction", "Insert10mAction"};
    const char* bandCaptions[] = {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m"};
    for (int i = 0; i < 9; ++i)
        InsertBandActions << make(bandNames[i], s(bandCaptions[i]), S(), S(), S(), i + 1);
    InsertBandAction = make("InsertBandAction", s("..."), s("Ctrl+B"), S(), S(), 99);
    InsertModeActions << make("InsertCWAction", s("CW"), S(), S(), S(), 1)
                      << make("InsertSSBAction", s("SSB"), S(), S(), S(), 2)
                      << make("InsertRTTYAction", s("RTTY"), S(), S(), S(), 3);
    InsertModeAction = make("InsertModeAction", s("..."), s("Ctrl+M"), S(), S(), 99);

    LoggingRegularAction = make("LoggingRegularAction", s("&Regular Logging"));
    LoggingContestAction = make("LoggingContestAction", s("&Contest Logging"));
    LoggingWWFFAction = make("LoggingWWFFAction", s("&WWFF Logging"));
    LoggingWWFFSOTAAction = make("LoggingWWFFSOTAAction", s("WW&FF + SOTA Logging"));
    LoggingSOTAAction = make("LoggingSOTAAction", s("S&OTA Logging"));
    LoggingPOTAAction = make("LoggingPOTAAction", s("&POTA Logging"));
    LoggingGMAAction = make("LoggingGMAAction", s("&GMA Logging"));
    LoggingTypeGroup = new QActionGroup(owner);
    for (QAction* a :
         {LoggingRegularAction, LoggingContestAction, LoggingWWFFAction, LoggingWWFFSOTAAction,
          LoggingSOTAAction, LoggingPOTAAction, LoggingGMAAction}) {
        a->setCheckable(true);
        LoggingTypeGroup->addAction(a);
    }
    LoggingRegularAction->setChecked(true);
    ModeOfflineAction = make("ModeOfflineAction", s("Off-Line &Mode"));
    ModeRealtimeAction = make("ModeRealtimeAction", s("Real-&Time Mode"));
    LoggingModeGroup = new QActionGroup(owner);
    for (QAction* a : {ModeOfflineAction, ModeRealtimeAction}) {
        a->setCheckable(true);
        LoggingModeGroup->addAction(a);
    }
    ModeOfflineAction->setChecked(true);
    InterpolateAction = make("InterpolateAction", s("&Interpolate Log Times"));
    InterpolateAction->setCheckable(true);
    LoggingConsecutiveSTXAction =
        make("LoggingConsecutiveSTXAction", s("Consecutive &Serial Numbers"));
    LoggingConsecutiveSTXAction->setCheckable(true);
    LoggingConsecutiveSTXAction->setEnabled(false);

    ShowLogPanelAction = make("ShowLogPanelAction", s("Show Log Panel"), s("F4"));
    ShowLogPanelAction->setCheckable(true);
    ShowLogPanelAction->setChecked(true);
    FilterAction = make("FilterAction", s("Filter on log errors"), s("F6"));
    FilterAction->setCheckable(true);
    EditorOptionsAction =
        make("EditorOptionsAction", s("&Editor Options..."), s("Alt+E"), S(), s("editor-options"));
    AutoSaveAction = make("AutoSaveAction", s("&Auto Save Log"));
    AutoSaveAction->setCheckable(true);
    ImmediateLogUpdateAction = make("ImmediateLogUpdateAction", s("Immediate Log Panel Update"));
    ImmediateLogUpdateAction->setCheckable(true);
    ImmediateLogUpdateAction->setChecked(true);
    DateFoldingAction = make("DateFoldingAction", s("Date folding"));
    DateFoldingAction->setCheckable(true);
    ShowModificationsAction = make("ShowModificationsAction", s("Show modifications"));
    ShowModificationsAction->setCheckable(true);
    GMALoginAction = make("GMALoginAction", s("Global Mountain Activity Login"));

    FoldAllAction = make("FoldAllAction", s("Fold all"));
    FoldNearestAction = make("FoldNearestAction", s("Fold nearest date"));
    UnfoldAllAction = make("UnfoldAllAction", s("Unfold all"));
    UnfoldNearestAction = make("UnfoldNearestAction", s("Unfold nearest date"));

    HelpAction = make("HelpAction", s("&Online Help"));
    HomepageAction = make("HomepageAction", s("ZEL &Homepage and Updates"));
    SampleTextActions << make("SampleText1Action", s("DXpedition Log"), S(), S(), S(), 1)
                      << make("SampleText2Action", s("Contest Log (Stew Perry)"), S(), S(), S(), 2)
                      << make("SampleText3Action", s("Contest Log (ARRL RTTY Roundup)"), S(), S(),
                              S(), 3)
                      << make("SampleText4Action", s("WWFF and SOTA Log"), S(), S(), S(), 4);
    AboutAction = make("AboutAction", s("&About..."));
}

QList<std::pair<QAction*, LoggingType>> CommandSet::loggingTypeCommands() const {
    return {{LoggingRegularAction, LoggingType::Regular},
            {LoggingContestAction, LoggingType::Contest},
            {LoggingWWFFAction, LoggingType::WWFF},
            {LoggingWWFFSOTAAction, LoggingType::WWFFSOTA},
            {LoggingSOTAAction, LoggingType::SOTA},
            {LoggingPOTAAction, LoggingType::POTA},
            {LoggingGMAAction, LoggingType::GMA}};
}

QAction* CommandSet::byName(const QString& objectName) const {
    for (QAction* a : m_all) {
        if (a->objectName() == objectName)
            return a;
    }
    return nullptr;
}

void CommandSet::buildMenus(QMenuBar* bar, QMenu* recentFilesMenu) {
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(NewAction);
    file->addAction(OpenAction);
    recentFilesMenu->setTitle(QStringLiteral("Recent Log Files"));
    file->addMenu(recentFilesMenu);
    file->addAction(SaveAction);
    file->addAction(SaveAsAction);
    file->addSeparator();
    file->addAction(UpdateLogGridAction);
    file->addAction(SaveADIFAction);
    file->addAction(SaveCabrilloAction);
    file->addAction(
        captionedProxy(SaveCSVAction, QStringLiteral("Export S&OTA CSV File"), m_owner));
    file->addSeparator();
    file->addAction(LoTWUploadAction);
    file->addAction(eQSLUploadAction);
    QAction* gmaUpload = captionedProxy(GMAUploadAction, GMAUploadAction->text(), m_owner);
    file->addAction(gmaUpload);
    m_gmaMenuItems << gmaUpload;
    file->addSeparator();
    file->addAction(ExitAction);

    // Alt+E belongs to "Editor Options...": the Edit menu opens with Alt+D.
    QMenu* edit = bar->addMenu(QStringLiteral("E&dit"));
    edit->addActions({UndoAction, RedoAction});
    edit->addSeparator();
    edit->addActions({CutAction, CopyAction, PasteAction});
    edit->addSeparator();
    edit->addActions({FindAction, FindNextAction, FindPrevAction, ReplaceAction});

    QMenu* insert = bar->addMenu(QStringLiteral("&Insert"));
    insert->addAction(InsertLogHeaderAction);
    insert->addSeparator();
    insert->addActions({InsertTodayAction, InsertDateAction, InsertNextDayAction, InsertNowAction});
    insert->addSeparator();
    QMenu* bands = insert->addMenu(QStringLiteral("Band..."));
    bands->addActions(InsertBandActions);
    bands->addAction(InsertBandAction);
    QMenu* modes = insert->addMenu(QStringLiteral("Mode..."));
    modes->addActions(InsertModeActions);
    modes->addAction(InsertModeAction);

    QMenu* logging = bar->addMenu(QStringLiteral("&Logging"));
    logging->addActions({LoggingRegularAction, LoggingContestAction, LoggingWWFFAction,
                         LoggingWWFFSOTAAction, LoggingSOTAAction, LoggingPOTAAction});
    QAction* gmaLogging = captionedProxy(LoggingGMAAction, LoggingGMAAction->text(), m_owner);
    logging->addAction(gmaLogging);
    m_gmaMenuItems << gmaLogging;
    logging->addSeparator();
    logging->addActions({ModeOfflineAction, ModeRealtimeAction});
    logging->addSeparator();
    logging->addActions({InterpolateAction, LoggingConsecutiveSTXAction});

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->addAction(ShowLogPanelAction);

    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    options->addActions({EditorOptionsAction, AutoSaveAction, ImmediateLogUpdateAction,
                         DateFoldingAction, ShowModificationsAction});
    m_gmaMenuItems << options->addSeparator();
    QAction* gmaLogin = captionedProxy(GMALoginAction, GMALoginAction->text(), m_owner);
    options->addAction(gmaLogin);
    m_gmaMenuItems << gmaLogin;

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->addActions({HelpAction, HomepageAction});
    help->addSeparator();
    QMenu* samples = help->addMenu(QStringLiteral("Load sample log..."));
    samples->addActions(SampleTextActions);
    help->addSeparator();
    help->addAction(AboutAction);
}

void CommandSet::buildToolBar(QToolBar* bar, QDateEdit* datePicker, QCheckBox* filterCheckBox) {
    bar->addActions({NewAction, OpenAction, SaveAction});
    bar->addSeparator();
    bar->addWidget(datePicker);
    bar->addAction(InsertDate2Action);
    bar->addSeparator();
    bar->addActions({UndoAction, RedoAction});
    bar->addSeparator();
    bar->addActions({CutAction, CopyAction, PasteAction});
    bar->addSeparator();
    bar->addAction(FindAction);
    bar->addSeparator();
    bar->addActions({UpdateLogGridAction, SaveADIFAction, SaveCabrilloAction, SaveCSVAction,
                     QRZLookupAction, LoTWUploadAction, eQSLUploadAction});
    QAction* gmaButton = captionedProxy(GMAUploadAction, GMAUploadAction->text(), m_owner);
    gmaButton->setIcon(GMAUploadAction->icon());
    gmaButton->setToolTip(GMAUploadAction->toolTip());
    bar->addAction(gmaButton);
    m_gmaToolButtons << gmaButton;
    bar->addSeparator();
    bar->addAction(EditorOptionsAction);
    bar->addSeparator();

    // The check box stands for "Filter on log errors": it follows the command both ways.
    filterCheckBox->setText(FilterAction->text());
    filterCheckBox->setToolTip(FilterAction->text());
    // The toolbar gives the box the enabled state of the action that holds it whenever that
    // action changes (also when the log panel hides and shows it): that action follows too.
    QAction* boxAction = bar->addWidget(filterCheckBox);
    QObject::connect(filterCheckBox, &QCheckBox::clicked, FilterAction,
                     [this, filterCheckBox](bool) {
                         // Using the command flips its mark; the box shows the result.
                         FilterAction->trigger();
                         filterCheckBox->setChecked(FilterAction->isChecked());
                     });
    auto follow = [this, filterCheckBox, boxAction] {
        boxAction->setEnabled(FilterAction->isEnabled());
        filterCheckBox->setChecked(FilterAction->isChecked());
    };
    QObject::connect(FilterAction, &QAction::changed, filterCheckBox, follow);
    follow();
}

QMenu* CommandSet::buildEditorContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->addActions({CutAction, CopyAction, PasteAction});
    menu->addSeparator();
    menu->addActions({InsertDateAction, InsertNextDayAction});
    menu->addSeparator();
    QMenu* bands = menu->addMenu(QStringLiteral("Insert &Band..."));
    bands->addActions(InsertBandActions);
    bands->addAction(InsertBandAction);
    QMenu* modes = menu->addMenu(QStringLiteral("Insert &Mode..."));
    modes->addActions(InsertModeActions);
    modes->addAction(InsertModeAction);
    menu->addSeparator();
    QMenu* fold = menu->addMenu(QStringLiteral("Fold"));
    fold->addActions({FoldAllAction, FoldNearestAction});
    QMenu* unfold = menu->addMenu(QStringLiteral("Unfold"));
    unfold->addActions({UnfoldAllAction, UnfoldNearestAction});
    menu->addSeparator();
    menu->addAction(QRZLookupAction);
    return menu;
}

void CommandSet::withdrawGMA() {
    for (QAction* a : m_gmaMenuItems + m_gmaToolButtons) {
        QObject::disconnect(GMAUploadAction, &QAction::changed, a, nullptr);
        QObject::disconnect(LoggingGMAAction, &QAction::changed, a, nullptr);
        QObject::disconnect(GMALoginAction, &QAction::changed, a, nullptr);
        a->setVisible(false);
    }
    GMALoginAction->setEnabled(false);
    GMAUploadAction->setEnabled(false);
    LoggingGMAAction->setEnabled(false);
}
