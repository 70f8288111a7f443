#pragma once

#include "ScriptedPrompts.h"
#include "app/MainWindow.h"
#include "editor/LogEditor.h"

#include <QDateTime>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

// A main window for one test: a settings store of its own in a temporary folder, scripted
// prompts, a fixed clock and the start-up already done. Nothing is asked when it goes.
struct WindowUnderTest {
    // 12 December 2026, 15:07 UTC.
    static QDateTime now() { return QDateTime(QDate(2026, 12, 12), QTime(15, 7), Qt::UTC); }

    WindowUnderTest() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        window = std::make_unique<MainWindow>(prompts);
        window->ZELInterface().Clock = [] { return now(); };
        window->StartupDone = true;
    }
    ~WindowUnderTest() {
        window->Memo1().setModified(false);
        window->SetLogFileModified(false);
    }
    WindowUnderTest(const WindowUnderTest&) = delete;
    WindowUnderTest& operator=(const WindowUnderTest&) = delete;

    QTemporaryDir settingsDir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};
