#pragma once

#include "ScriptedPrompts.h"
#include "app/AppSettings.h"
#include "app/CommandSet.h"
#include "app/ExportCommands.h"
#include "app/LogDocument.h"
#include "app/LogDocuments.h"
#include "app/MainWindow.h"
#include "app/QSOGrid.h"
#include "app/SettingsStore.h"
#include "core/LogInterpreter.h"
#include "editor/DateFolding.h"
#include "editor/LogEditor.h"
#include "editor/LogLexer.h"

#include <QDateTime>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

// A main window for one test: a settings store of its own in a temporary folder, or in
// `settingsFolder` where one is given (with the settings `preset` changes already stored, as a
// previous session would have left them), scripted
// prompts, a fixed clock and the start-up already done unless `startup` says otherwise. Nothing is
// asked when it goes. The window's parts are found as a user's tools would: by their object names.
struct WindowUnderTest {
    // 12 December 2026, 15:07 UTC.
    static QDateTime now() { return QDateTime(QDate(2026, 12, 12), QTime(15, 7), Qt::UTC); }

    explicit WindowUnderTest(const std::function<void(AppSettings&)>& preset = {},
                             MainWindow::Startup startup = MainWindow::Startup::Done,
                             const QString& settingsFolder = QString()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           settingsFolder.isEmpty() ? settingsDir.path() : settingsFolder);
        if (preset)
            store(preset);
        interpreter.clock = [] { return now(); };
        window = std::make_unique<MainWindow>(interpreter, prompts, startup);
    }
    ~WindowUnderTest() {
        editor().setModified(false);
        document().setADIFOutOfDate(false);
    }
    WindowUnderTest(const WindowUnderTest&) = delete;
    WindowUnderTest& operator=(const WindowUnderTest&) = delete;

    // Changes the stored settings; a window made afterwards starts with them.
    static void store(const std::function<void(AppSettings&)>& change) {
        SettingsStore settingsStore;
        AppSettings settings = readAppSettings(settingsStore);
        change(settings);
        writeAppSettings(settingsStore, settings);
        settingsStore.sync();
    }

    // The part of `window` with that object name (the only one of its type without a name).
    template <typename T>
    static T& partOf(const QObject& window, const char* objectName = nullptr) {
        T* found = objectName ? window.findChild<T*>(QString::fromLatin1(objectName))
                              : window.findChild<T*>();
        Q_ASSERT(found);
        return *found;
    }
    template <typename T> T& part(const char* objectName = nullptr) const {
        return partOf<T>(*window, objectName);
    }
    LogEditor& editor() const { return part<LogEditor>("logEditor"); }
    QSOGrid& grid() const { return part<QSOGrid>("qsoGrid"); }
    CommandSet& commands() const { return part<CommandSet>("commands"); }
    LogDocument& document() const { return part<LogDocument>("logDocument"); }
    LogDocuments& documents() const { return part<LogDocuments>("logDocuments"); }
    ExportCommands& exports() const { return part<ExportCommands>("exportCommands"); }
    QTimer& autoSaveTimer() const { return part<QTimer>("autoSaveTimer"); }
    LogLexer& lexer() const { return part<LogLexer>(); }
    DateFolding& folding() const { return part<DateFolding>(); }
    const AppSettings& settings() const { return window->currentSettings(); }
    QString statusPanel(int index) const {
        return part<QLabel>(QStringLiteral("StatusPanel%1").arg(index).toLatin1().constData())
            .text();
    }

    QTemporaryDir settingsDir;
    ScriptedPrompts prompts;
    LogInterpreter interpreter; // outlives the window
    std::unique_ptr<MainWindow> window;
};
