// The program's window, typed into and then left running, for the test that kills it.
//
//   zelmora_typing_window_child SETTINGS_FOLDER TEXT
//
// Starts the main window (offscreen) with its settings in SETTINGS_FOLDER, declines the sample
// log of a first start, types TEXT at the end of the new log, prints "typed" and runs until it is
// killed.

#include "WindowUnderTest.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: %s SETTINGS_FOLDER TEXT\n", argv[0]);
        return 2;
    }
    WindowUnderTest fixture(nullptr, MainWindow::Startup::Pending, args[1]);
    fixture.prompts.confirmAnswers << false; // "Load sample log file?"
    fixture.window->show();

    QTimer typing;
    typing.setInterval(10);
    QObject::connect(&typing, &QTimer::timeout, [&] {
        if (!fixture.window->startupDone())
            return;
        typing.stop();
        QTest::keyClick(&fixture.editor(), Qt::Key_End, Qt::ControlModifier); // below the date
        QTest::keyClicks(&fixture.editor(), args[2]);
        std::printf("typed\n");
        std::fflush(stdout);
    });
    typing.start();
    return QApplication::exec();
}
