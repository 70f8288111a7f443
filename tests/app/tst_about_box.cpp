// The about box shows the version the program is built as.

#include "app/AboutBox.h"

#include <QLabel>
#include <QTest>

class AboutBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheBuiltVersion() {
        AboutBox about;
        QStringList texts;
        for (const QLabel* label : about.findChildren<QLabel*>())
            texts << label->text();
        QVERIFY2(texts.contains(QStringLiteral("Zelmora  -  Version " ZELMORA_VERSION " - 64-bit")),
                 qPrintable(texts.join(u'|')));
    }
};

QTEST_MAIN(AboutBoxTest)
#include "tst_about_box.moc"
