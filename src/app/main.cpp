#include "app/MainWindow.h"
#include "app/QtPrompts.h"
#include "app/WindowCommandLine.h"
#include "core/LogInterpreter.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char* argv[]) {
    // Help and the version are answered before the application object exists, which needs a
    // display: both work in a terminal without one.
    const WindowCommandLine early = parseWindowCommandLine(argumentsOf(argc, argv));
    if (early.action == WindowCommandLine::Action::Help) {
        print(stdout, windowCommandLineHelp());
        return 0;
    }
    if (early.action == WindowCommandLine::Action::Version) {
        print(stdout, windowVersionLine() + u'\n');
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelmora"));
    QApplication::setApplicationVersion(QStringLiteral(ZELMORA_VERSION));
    QApplication::setOrganizationName(QStringLiteral("1X0ZZ"));
    // The desktop entry's name, so that the desktop shows the window with its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zelmora.Zelmora"));
    // Qt has taken its own options out of the arguments by now.
    const WindowCommandLine commandLine = parseWindowCommandLine(QApplication::arguments());
    if (commandLine.action == WindowCommandLine::Action::UsageError) {
        print(stderr, QStringLiteral("zelmora: %1\nTry 'zelmora --help' for more information.\n")
                          .arg(commandLine.error));
        return 2;
    }

    QIcon icon;
    for (const char* file : {"zelmora.png", "zelmora@2x.png", "zelmora-64.png", "zelmora-256.png"})
        icon.addFile(QStringLiteral(":/icons/") + QString::fromLatin1(file));
    QApplication::setWindowIcon(icon);

    // Both outlive the window, whose editor and highlighter use them until they are gone.
    LogInterpreter interpreter;
    QtPrompts prompts;
    MainWindow window(interpreter, prompts);
    prompts.setParent(&window);
    window.openAtStart(commandLine.logFile);
    window.show();
    return app.exec();
}
