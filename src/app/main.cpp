#include "app/MainWindow.h"
#include "app/QtPrompts.h"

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

    QtPrompts prompts;
    MainWindow window(prompts);
    prompts.setParent(&window);
    window.show();
    return app.exec();
}
