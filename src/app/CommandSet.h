#pragma once

#include "core/LoggingType.h"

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
    QAction* NewAction;
    QAction* OpenAction;
    QAction* SaveAction;
    QAction* SaveAsAction;
    QAction* UpdateLogGridAction;
    QAction* SaveADIFAction;
    QAction* SaveCabrilloAction;
    QAction* SaveCSVAction;
    QAction* LoTWUploadAction;
    QAction* eQSLUploadAction;
    QAction* GMAUploadAction;
    QAction* QRZLookupAction;
    QAction* ExitAction;
    // Edit
    QAction* UndoAction;
    QAction* RedoAction;
    QAction* CutAction;
    QAction* CopyAction;
    QAction* PasteAction;
    QAction* FindAction;
    QAction* FindNextAction;
    QAction* FindPrevAction;
    QAction* ReplaceAction;
    // Insert
    QAction* InsertLogHeaderAction;
    QAction* InsertTodayAction;
    QAction* InsertDateAction;
    QAction* InsertDate2Action;
    QAction* InsertNextDayAction;
    QAction* InsertNowAction;
    QList<QAction*> InsertBandActions; // 160m … 10m, tags 1 to 9
    QAction* InsertBandAction;         // "...", the band picker, tag 99
    QList<QAction*> InsertModeActions; // CW, SSB, RTTY, tags 1 to 3
    QAction* InsertModeAction;         // "...", the mode picker, tag 99
    // Logging
    QAction* LoggingRegularAction;
    QAction* LoggingContestAction;
    QAction* LoggingWWFFAction;
    QAction* LoggingWWFFSOTAAction;
    QAction* LoggingSOTAAction;
    QAction* LoggingPOTAAction;
    QAction* LoggingGMAAction;
    QAction* ModeOfflineAction;
    QAction* ModeRealtimeAction;
    QAction* InterpolateAction;
    QAction* LoggingConsecutiveSTXAction;
    // View and options
    QAction* ShowLogPanelAction;
    QAction* FilterAction;
    QAction* EditorOptionsAction;
    QAction* AutoSaveAction;
    QAction* ImmediateLogUpdateAction;
    QAction* DateFoldingAction;
    QAction* ShowModificationsAction;
    QAction* GMALoginAction;
    // Folding (editor context menu)
    QAction* FoldAllAction;
    QAction* FoldNearestAction;
    QAction* UnfoldAllAction;
    QAction* UnfoldNearestAction;
    // Help
    QAction* HelpAction;
    QAction* HomepageAction;
    QList<QAction*> SampleTextActions; // tags 1 to 4
    QAction* AboutAction;

    QActionGroup* LoggingTypeGroup;
    QActionGroup* LoggingModeGroup;

    // The seven logging-type commands with the type each chooses.
    QList<std::pair<QAction*, LoggingType>> loggingTypeCommands() const;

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
