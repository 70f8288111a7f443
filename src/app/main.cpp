#include "app/MainWindow.h"
#include "app/QtPrompts.h"
#include "core/LogInterpreter.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelmora"));
    QApplication::setOrganizationName(QStringLiteral("1X0ZZ"));
    QIcon icon;
    for (const char* file : {"zelmora.png", "zelmora@2x.png", "zelmora-64.png", "zelmora-256.png"})
        icon.addFile(QStringLiteral(":/icons/") + QString::fromLatin1(file));
    QApplication::setWindowIcon(icon);

    // Both outlive the window, whose editor and highlighter use them until they are gone.
    LogInterpreter interpreter;
    QtPrompts prompts;
    MainWindow window(interpreter, prompts);
    prompts.setParent(&window);
    window.show();
    return app.exec();
}
