// A program that saves one of the program's files, for the tests that kill it while it saves.
//
//   zelmora_saving_child KIND FOLDER SIZE once VERSION
//   zelmora_saving_child KIND FOLDER SIZE loop
//
// KIND is "log" (the log text, FOLDER/log.txt), "adif" (the ADIF export of a log,
// FOLDER/log.adi) or "settings" (the settings store, kept in FOLDER). SIZE is the number of QSOs
// of the log, or for the settings the length of a long value. There are two versions of each
// file, 0 and 1, which differ throughout and in length. "once" saves one version and ends;
// "loop" saves version 1, 0, 1, … until it is killed and prints "saved N" after each save.

#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "core/LogInterpreter.h"
#include "core/LogTextFile.h"
#include "export/ExportFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStringList>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// A log of `qsoCount` QSOs without errors, a thousand a day; version 1 gives every QSO other
// calls and a name.
QStringList logLines(int qsoCount, int version) {
    QStringList lines = {QStringLiteral("MYCALL WB9ZZZ"), QStringLiteral("20m CW")};
    lines.reserve(qsoCount + qsoCount / 1000 + 3);
    const QDate first(2024, 5, 1);
    const QString ending =
        version == 0 ? QStringLiteral(" 599 579") : QStringLiteral(" 599 579 @Ann");
    char16_t qso[] = u"hhmm K1ABC";
    qso[6] = version == 0 ? u'1' : u'7';
    for (int i = 0; i < qsoCount; ++i) {
        if (i % 1000 == 0)
            lines << QStringLiteral("DATE ") + first.addDays(i / 1000).toString(Qt::ISODate);
        const int minute = i % 1000;
        qso[0] = char16_t(u'0' + minute / 600);
        qso[1] = char16_t(u'0' + minute / 60 % 10);
        qso[2] = char16_t(u'0' + minute % 60 / 10);
        qso[3] = char16_t(u'0' + minute % 10);
        qso[7] = char16_t(u'A' + i % 26);
        qso[8] = char16_t(u'A' + i / 26 % 26);
        qso[9] = char16_t(u'A' + i / 676 % 26);
        lines << QString::fromUtf16(qso, 10) + ending;
    }
    return lines;
}

using Save = std::function<void(int version)>;

Save logSaver(const QString& folder, int size) {
    const QStringList versions[2] = {logLines(size, 0), logLines(size, 1)};
    const QString file = QDir(folder).filePath(QStringLiteral("log.txt"));
    return [=](int version) { logtext::write(file, versions[version], logtext::Format()); };
}

Save adifSaver(const QString& folder, int size) {
    auto interpreters = std::make_shared<std::array<LogInterpreter, 2>>();
    for (int version : {0, 1})
        (*interpreters)[version].interpret(logLines(size, version));
    const QString file = QDir(folder).filePath(QStringLiteral("log.adi"));
    return [=](int version) {
        const LogInterpreter& z = (*interpreters)[version];
        const StationInfo station = z.stationInfo();
        saveExport(exportFormat(ExportFormatId::ADIF), ExportInput{z.qsoList(), station}, file);
    };
}

Save settingsSaver(const QString& folder, int size) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    auto store = std::make_shared<SettingsStore>();
    return [=](int version) {
        AppSettings s = readAppSettings(*store);
        s.lastFileName = QStringLiteral("/home/op/logs/version-%1.txt").arg(version);
        s.lastLogFolder = QString(size + 1000 * version, QChar(u'a' + version));
        s.editorPanelWidth = 400 + version;
        writeAppSettings(*store, s);
        if (!store->sync())
            std::fprintf(stderr, "%s\n", qPrintable(store->errorString()));
    };
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 5 || (args[4] == QStringLiteral("once") && args.size() < 6)) {
        std::fprintf(stderr, "usage: %s log|adif|settings FOLDER SIZE once VERSION|loop\n",
                     argv[0]);
        return 2;
    }
    const QString kind = args[1];
    const QString folder = args[2];
    const int size = args[3].toInt();
    const Save save = kind == QStringLiteral("log")    ? logSaver(folder, size)
                      : kind == QStringLiteral("adif") ? adifSaver(folder, size)
                                                       : settingsSaver(folder, size);
    if (args[4] == QStringLiteral("once")) {
        save(args[5].toInt() == 0 ? 0 : 1);
        return 0;
    }
    for (long n = 1;; ++n) {
        save(int(n % 2));
        std::printf("saved %ld\n", n);
        std::fflush(stdout);
    }
}
