#pragma once

#include "core/LoggingType.h"
#include "export/ExportFormats.h"

#include <QList>
#include <QObject>
#include <QString>
#include <utility>

class QAction;
class QActionGroup;
class QCheckBox;
class QDateEdit;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// Every command of the main window as a QAction with its caption, shortcut, hint, tag and
// image, and the menus, toolbar and editor context menu built from them. What a command does is
// wired by the main window, which owns the commands and finds this set as "commands".
class CommandSet : public QObject {
    Q_OBJECT

public:
    explicit CommandSet(QObject* owner);

    void buildMenus(QMenuBar* menuBar, QMenu* recentFilesMenu);
    void buildToolBar(QToolBar* toolBar, QDateEdit* datePicker, QCheckBox* filterCheckBox);
    QMenu* buildEditorContextMenu(QWidget* parent);
    // The GMA features are withdrawn from the user: their menu items and button are hidden.
    void withdrawGMA();

    // Every command, for tests and for the enabling rules.
    const QList<QAction*>& all() const { return m_all; }
    QAction* byName(const QString& objectName) const;

    // File
    QAction* newAction;
    QAction* openAction;
    QAction* saveAction;
    QAction* saveAsAction;
    QAction* updateLogGridAction;
    QAction* saveADIFAction;
    QAction* saveCabrilloAction;
    QAction* saveCSVAction;
    // The File menu's command that writes a format's file; none for a format the menu does not
    // offer.
    QAction* exportAction(ExportFormatId format) const;
    QAction* lotwUploadAction;
    QAction* eQSLUploadAction;
    QAction* gmaUploadAction;
    QAction* qrzLookupAction;
    QAction* exitAction;
    // Edit
    QAction* undoAction;
    QAction* redoAction;
    QAction* cutAction;
    QAction* copyAction;
    QAction* pasteAction;
    QAction* findAction;
    QAction* findNextAction;
    QAction* findPrevAction;
    QAction* replaceAction;
    // Insert
    QAction* insertLogHeaderAction;
    QAction* insertTodayAction;
    QAction* insertDateAction;
    QAction* insertDate2Action;
    QAction* insertNextDayAction;
    QAction* insertNowAction;
    QList<QAction*> insertBandActions; // 160m … 10m, tags 1 to 9
    QAction* insertBandAction;         // "...", the band picker, tagged PickerTag
    QList<QAction*> insertModeActions; // CW, SSB, RTTY, tags 1 to 3
    QAction* insertModeAction;         // "...", the mode picker, tagged PickerTag
    // Logging
    QAction* loggingRegularAction;
    QAction* loggingContestAction;
    QAction* loggingWWFFAction;
    QAction* loggingWWFFSOTAAction;
    QAction* loggingSOTAAction;
    QAction* loggingPOTAAction;
    QAction* loggingGMAAction;
    QAction* modeOfflineAction;
    QAction* modeRealtimeAction;
    QAction* interpolateAction;
    QAction* loggingConsecutiveSTXAction;
    // View and options
    QAction* showLogPanelAction;
    QAction* filterAction;
    QAction* editorOptionsAction;
    QAction* autoSaveAction;
    QAction* immediateLogUpdateAction;
    QAction* dateFoldingAction;
    QAction* showModificationsAction;
    QAction* gmaLoginAction;
    // Folding (editor context menu)
    QAction* foldAllAction;
    QAction* foldNearestAction;
    QAction* unfoldAllAction;
    QAction* unfoldNearestAction;
    // Help
    QAction* userGuideAction;
    QAction* helpAction;
    QAction* homepageAction;
    QList<QAction*> sampleTextActions; // tags 1 to 4
    QAction* aboutAction;

    QActionGroup* loggingTypeGroup;
    QActionGroup* loggingModeGroup;

    // The seven logging-type commands with the type each chooses.
    QList<std::pair<QAction*, LoggingType>> loggingTypeCommands() const;

    // The tag of the "..." entries that open the band and mode pickers.
    static constexpr int PickerTag = 99;

    // The caption of the call-sign lookup command, which its hint starts with.
    static QString qrzLookupCaption();

private:
    QAction* make(const char* name, const QString& caption, const QString& shortcut = QString(),
                  const QString& hint = QString(), const QString& icon = QString(), int tag = 0);

    QObject* m_owner;
    QList<QAction*> m_all;
    QList<QAction*> m_gmaMenuItems; // hidden with the GMA features
    QList<QAction*> m_gmaToolButtons;
};
