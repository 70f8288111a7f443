// The export and upload commands of the window: the station header check, the file choices,
// the messages, and the uploads rewriting the ADIF file before their dialogs open.

#include "LoTWStandIn.h"
#include "LocalHttpsServer.h"
#include "ScriptedPrompts.h"
#include "WindowTestData.h"
#include "WindowUnderTest.h"
#include "app/CommandSet.h"
#include "app/ExportCommands.h"
#include "app/LogDocuments.h"
#include "app/MainWindow.h"
#include "editor/LogEditor.h"
#include "services/ui/GMALoginDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// Lets LoggingType be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(LoggingType)

class ExportCommandsTest : public QObject {
    Q_OBJECT

private:
    // Points into the current fixture; restartWith refreshes it, because replacing the fixture
    // destroys the old one.
    ScriptedPrompts* prompts = nullptr;
    MainWindow* window = nullptr;
    std::unique_ptr<WindowUnderTest> fixture;
    // A new folder is made for each test function and deleted in cleanup, together with its files.
    QTemporaryDir* dir = nullptr;
    QStringList dialogsShown; // class names of the dialogs the commands opened

    ExportCommands& exports() { return fixture->exports(); }
    QString path(const QString& name) const { return dir->filePath(name); }
    // Clears the recorded messages after loading, so a test sees only the messages of the command
    // it runs next.
    void setLog(const QString& text) {
        fixture->editor().setLines(text.split(u'\n'));
        window->updateLog();
        prompts->shown.clear();
    }
    // Dialogs are answered by `answer`, which may fill their fields; Rejected when none is given.
    void answerDialogs(std::function<int(QDialog&)> answer = {}) {
        // No dialog is run modally: its class name is recorded, and the answer function may
        // inspect it or fill it before giving its result.
        exports().runDialog = [this, answer](QDialog& d) {
            dialogsShown << QString::fromLatin1(d.metaObject()->className());
            return answer ? answer(d) : int(QDialog::Rejected);
        };
    }

    // A window that starts with these stored settings, as a previous session left them.
    void restartWith(const std::function<void(AppSettings&)>& preset) {
        // The old fixture is destroyed before the new one is built, so only one window exists at a
        // time.
        fixture.reset();
        fixture = std::make_unique<WindowUnderTest>(preset);
        // The pointers and the dialog hook must be taken again from the new fixture; the old ones
        // belonged to the destroyed window.
        window = fixture->window.get();
        prompts = &fixture->prompts;
        answerDialogs();
    }

private Q_SLOTS:
    // Runs before each test function, so every test starts with a fresh window, folder and dialog
    // hook.
    void init() {
        fixture = std::make_unique<WindowUnderTest>();
        window = fixture->window.get();
        prompts = &fixture->prompts;
        dir = new QTemporaryDir;
        dialogsShown.clear();
        answerDialogs();
    }
    void cleanup() {
        delete dir;
        fixture.reset();
    }

    // Each row gives a logging type, the header lines, the scripted confirm answers, the messages
    // expected and the check's result.
    void stationHeaderCheck_data() {
        QTest::addColumn<LoggingType>("type");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("result");
        const QString ok = u"MYCALL WB9ZZZ\nMYSOTA W7O/CN-001\nMYWWFF KFF-0001\nMYPOTA K-0001\n"_s;
        // A regular log needs only a valid own call; nothing is shown.
        QTest::newRow("regular, good call") << LoggingType::Regular << u"MYCALL WB9ZZZ\n"_s
                                            << QList<bool>{} << QStringList{} << true;
        QTest::newRow("regular, invalid call")
            << LoggingType::Regular << u"MYCALL 1234\n"_s << QList<bool>{}
            << QStringList{u"warning: Your own call sign is not valid!"_s} << false;
        QTest::newRow("contest, no call")
            << LoggingType::Contest << u"MYCALL\n"_s << QList<bool>{}
            << QStringList{u"warning: Your own call sign is required!"_s} << false;
        QTest::newRow("SOTA, invalid call and summit")
            << LoggingType::SOTA << u"MYCALL 1234\nMYSOTA XX\n"_s << QList<bool>{}
            << QStringList{u"warning: Your own call sign is not valid!"_s,
                           u"warning: Your own SOTA summit reference is not valid!\n\n"
                           u"AA/NN-CCC: Association/Name-3-digit numeric Code\n\ne.g. G/CE-001"_s}
            << false;
        QTest::newRow("SOTA, good")
            << LoggingType::SOTA << ok << QList<bool>{} << QStringList{} << true;
        QTest::newRow("WWFF, invalid reference")
            << LoggingType::WWFF << u"MYCALL WB9ZZZ\nMYWWFF K-1\n"_s << QList<bool>{}
            << QStringList{u"warning: Your own WWFF reference is not valid!\n\n"
                           u"AAFF-CCCC: AA = national prefix, CCCC = 4-digit numeric code\n\n"
                           u"e.g. ONFF-0001"_s}
            << false;
        // An empty WWFF reference is not an error but a question. Answering yes lets the check
        // pass.
        QTest::newRow("WWFF, empty reference, go on")
            << LoggingType::WWFF << u"MYCALL WB9ZZZ\n"_s << QList<bool>{true}
            << QStringList{u"confirm: Your own WWFF reference should not be empty! Continue?"_s}
            << true;
        QTest::newRow("WWFF, empty reference, stop")
            << LoggingType::WWFF << u"MYCALL WB9ZZZ\n"_s << QList<bool>{false}
            << QStringList{u"confirm: Your own WWFF reference should not be empty! Continue?"_s}
            << false;
        QTest::newRow("POTA, invalid park")
            << LoggingType::POTA << u"MYCALL WB9ZZZ\nMYPOTA 12\n"_s << QList<bool>{}
            << QStringList{u"warning: Your own POTA park reference is not valid!\n\n"
                           u"A-CCCCC: A = national prefix, CCCCC = 4 or 5 digit numeric code\n\n"
                           u"e.g. K-0001"_s}
            << false;
        QTest::newRow("POTA, empty park, stop")
            << LoggingType::POTA << u"MYCALL WB9ZZZ\n"_s << QList<bool>{false}
            << QStringList{u"confirm: Your own POTA park reference should not be empty! Continue?"_s}
            << false;
    }
    // The header is followed by a date, a band line and one QSO, so the log is otherwise complete.
    void stationHeaderCheck() {
        QFETCH(LoggingType, type);
        QFETCH(QString, header);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, shown);
        QFETCH(bool, result);
        window->chooseLoggingType(type, false);
        setLog(header + u"DATE 2026-12-01\n20m CW\n1200 N0CALL"_s);
        fixture->editor().moveCaretToLineEnd(3);
        prompts->confirmAnswers = answers;
        QCOMPARE(exports().checkStationHeader(), result);
        QCOMPARE(prompts->shown, shown);
        if (!result)
            QCOMPARE(fixture->editor().caretLine(), 1);
        QVERIFY(fixture->document().isADIFOutOfDate()); // the header completion ran
    }

    // The first export asks for a file. It offers the log's base name with .adi, the remembered
    // ADIF folder and the ADIF filter, and reports the QSO count with the path in native
    // separators. Afterwards the ADIF file is no longer out of date and the eQSL upload is
    // enabled.
    void adifExportAsksOnceThenReusesTheFile() {
        const QString log = path(u"field-day.txt"_s);
        QDir().mkpath(path(u"adif"_s));
        // The folder must be in the settings the window starts with, so the window is restarted
        // with it.
        restartWith([&](AppSettings& s) { s.lastADIFFolder = path(u"adif"_s); });
        fixture->document().setFileName(log);
        setLog(QString::fromUtf8(CleanLog));
        const QString adif = path(u"adif/field-day.adi"_s);
        prompts->saveAnswers = {adif};
        exports().saveADIF();
        QCOMPARE(prompts->fileRequests.size(), 1);
        QCOMPARE(prompts->fileRequests[0].fileName, u"field-day.adi"_s);
        QCOMPARE(prompts->fileRequests[0].folder, path(u"adif"_s));
        QCOMPARE(prompts->fileRequests[0].filter, u"ADIF Files (*.adi)"_s);
        QCOMPARE(prompts->shown.last(),
                 u"information: 2 QSOs saved to ADIF file:\n"_s + QDir::toNativeSeparators(adif));
        // ADIF fields carry their length, so a six-letter call is written as <CALL:6>.
        QVERIFY(readBytes(adif).contains("<CALL:6>DL1ABC"));
        QVERIFY(!fixture->document().isADIFOutOfDate());
        QVERIFY(fixture->commands().eQSLUploadAction->isEnabled());

        // The second export writes the editor's text at once, without a dialog.
        fixture->editor().setLines((QString::fromUtf8(CleanLog) + u"1202 G4XYZ"_s).split(u'\n'));
        prompts->shown.clear();
        exports().saveADIF();
        // Still one request: the known file is reused.
        QCOMPARE(prompts->fileRequests.size(), 1);
        QVERIFY(readBytes(adif).contains("<CALL:5>G4XYZ"));
        QCOMPARE(prompts->shown.last(),
                 u"information: 3 QSOs saved to ADIF file:\n"_s + QDir::toNativeSeparators(adif));
    }

    // With no log file name the dialog offers the pattern "*.adi". It starts in the log folder
    // while no ADIF folder has been remembered, and a cancelled dialog leaves the ADIF file unset.
    void adifExportWithoutAFileNameOffersAPattern() {
        restartWith([&](AppSettings& s) { s.lastLogFolder = dir->path(); });
        setLog(QString::fromUtf8(CleanLog));
        exports().saveADIF(); // cancelled
        QCOMPARE(prompts->fileRequests[0].fileName, u"*.adi"_s);
        QCOMPARE(prompts->fileRequests[0].folder, dir->path()); // no ADIF folder yet
        QVERIFY(fixture->document().adifFile().isEmpty());
    }

    // An invalid own call stops the export before any file dialog, with the header warning as its
    // only message.
    void aHeaderProblemStopsTheExportBeforeAnyFileIsChosen() {
        setLog(u"MYCALL 1234\nDATE 2026-12-01\n20m CW\n1200 N0CALL"_s);
        exports().saveADIF();
        QVERIFY(prompts->fileRequests.isEmpty());
        QCOMPARE(prompts->shown, QStringList{u"warning: Your own call sign is not valid!"_s});
    }

    // Even with no QSOs the out-of-date flag is cleared, so closing asks nothing. No file is
    // written.
    void anAdifExportOfNoQSOsStillEndsTheAdifQuestion() {
        fixture->document().setExportFile(ExportFormatId::ADIF, path(u"empty.adi"_s));
        setLog(u"MYCALL WB9ZZZ\n{ nothing yet }"_s);
        fixture->document().setADIFOutOfDate(true);
        exports().saveADIF();
        QVERIFY(prompts->shown.contains(u"warning: No QSOs saved!"_s));
        QVERIFY(!fixture->document().isADIFOutOfDate());
        QVERIFY(!QFile::exists(fixture->document().adifFile()));
    }

    // A file in a folder that does not exist gives one error message, and the ADIF file stays out
    // of date.
    void anAdifFileThatCannotBeWrittenIsReportedAndTheQuestionStays() {
        fixture->document().setExportFile(ExportFormatId::ADIF, path(u"missing-folder/log.adi"_s));
        setLog(QString::fromUtf8(CleanLog));
        fixture->document().setADIFOutOfDate(true);
        exports().saveADIF();
        QCOMPARE(prompts->shown.size(), 1);
        QVERIFY(prompts->shown[0].startsWith(u"error: "_s));
        QVERIFY(fixture->document().isADIFOutOfDate());
    }

    // Yes writes the file and allows closing, No allows closing without writing, and Cancel keeps
    // the log open.
    void closingAsksForTheAdifFile_data() {
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<bool>("mayClose");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes") << Prompts::Answer::Yes << true << true;
        QTest::newRow("no") << Prompts::Answer::No << true << false;
        QTest::newRow("cancel") << Prompts::Answer::Cancel << false << false;
    }
    void closingAsksForTheAdifFile() {
        QFETCH(Prompts::Answer, answer);
        QFETCH(bool, mayClose);
        QFETCH(bool, written);
        fixture->document().setExportFile(ExportFormatId::ADIF, path(u"log.adi"_s));
        setLog(QString::fromUtf8(CleanLog));
        // The log is marked unmodified, so the only question on closing is about the ADIF file.
        fixture->editor().setModified(false);
        fixture->document().setADIFOutOfDate(true);
        prompts->cancelAnswers = {answer};
        QCOMPARE(fixture->documents().canCloseLog(), mayClose);
        QCOMPARE(prompts->shown.first(), u"confirm: ADIF file not saved! Save now?"_s);
        QCOMPARE(QFile::exists(fixture->document().adifFile()), written);
    }

    // Neither a SOTA log nor a log with errors asks about the ADIF file on closing, even though it
    // is marked out of date.
    void noAdifQuestionForSotaLogsOrLogsWithErrors_data() {
        QTest::addColumn<LoggingType>("type");
        QTest::addColumn<QString>("log");
        QTest::newRow("SOTA logging")
            << LoggingType::SOTA
            << u"MYCALL WB9ZZZ\nMYSOTA W7O/CN-001\nDATE 2026-12-01\n20m CW\n1200 N0CALL"_s;
        QTest::newRow("errors") << LoggingType::Regular
                                << u"MYCALL WB9ZZZ\nDATE 2026-12-01\n20m CW\n1200 Q1ABC"_s;
    }
    void noAdifQuestionForSotaLogsOrLogsWithErrors() {
        QFETCH(LoggingType, type);
        QFETCH(QString, log);
        window->chooseLoggingType(type, false);
        setLog(log);
        fixture->editor().setModified(false);
        fixture->document().setADIFOutOfDate(true);
        QVERIFY(fixture->documents().canCloseLog());
        QVERIFY(prompts->shown.isEmpty());
    }

    // The answer "contest.txt" is stored as contest.LOG, so the chosen name takes the Cabrillo
    // extension. The folder is remembered, and the Cabrillo form opens on each export even once
    // the file is known.
    void cabrilloFileNameTakesTheLogExtension() {
        restartWith([&](AppSettings& s) { s.lastLogFolder = dir->path(); });
        setLog(QString::fromUtf8(CleanLog));
        prompts->saveAnswers = {path(u"contest.txt"_s)};
        exports().saveExport(ExportFormatId::Cabrillo);
        QCOMPARE(prompts->fileRequests[0].fileName, u"*.LOG"_s);
        QCOMPARE(prompts->fileRequests[0].filter, u"Cabrillo Log Files (*.LOG)"_s);
        QCOMPARE(fixture->document().exportFile(ExportFormatId::Cabrillo), path(u"contest.LOG"_s));
        QCOMPARE(fixture->settings().lastCabrilloFolder, dir->path());
        QCOMPARE(dialogsShown, QStringList{u"CabrilloForm"_s});

        exports().saveExport(ExportFormatId::Cabrillo); // the file is known now
        QCOMPARE(prompts->fileRequests.size(), 1);
        QCOMPARE(dialogsShown.size(), 2);
    }

    // No MYSOTA line, so each export asks again. The first "no" writes nothing; the second export,
    // answered yes, writes the file.
    void sotaExportAsksAboutAnEmptySummitEveryTime() {
        window->chooseLoggingType(LoggingType::SOTA, false);
        fixture->document().setExportFile(ExportFormatId::SOTA, path(u"activation.csv"_s));
        setLog(u"MYCALL WB9ZZZ\nDATE 2026-12-01\n20m CW\n1200 N0CALL W7O/CN-002"_s);
        prompts->confirmAnswers = {false, true};
        exports().saveExport(ExportFormatId::SOTA);
        QCOMPARE(prompts->shown,
                 QStringList{u"confirm: Your SOTA Summit Reference is empty! Continue?"_s});
        QVERIFY(!QFile::exists(fixture->document().exportFile(ExportFormatId::SOTA)));
        exports().saveExport(ExportFormatId::SOTA);
        QCOMPARE(prompts->shown.at(1),
                 u"confirm: Your SOTA Summit Reference is empty! Continue?"_s);
        QVERIFY(QFile::exists(fixture->document().exportFile(ExportFormatId::SOTA)));
    }

    // The SOTA export offers the log's name with .csv in the log's folder and remembers that
    // folder. It leaves the ADIF file marked out of date.
    void sotaExportOffersTheLogsNameAndLeavesTheAdifQuestion() {
        window->chooseLoggingType(LoggingType::SOTA, false);
        fixture->document().setFileName(path(u"summit.txt"_s));
        setLog(u"MYCALL WB9ZZZ\nMYSOTA W7O/CN-001\nDATE 2026-12-01\n20m CW\n1200 N0CALL"_s);
        fixture->document().setADIFOutOfDate(true);
        const QString csv = path(u"summit.csv"_s);
        prompts->saveAnswers = {csv};
        exports().saveExport(ExportFormatId::SOTA);
        QCOMPARE(prompts->fileRequests[0].fileName, u"summit.csv"_s);
        QCOMPARE(prompts->fileRequests[0].folder, dir->path());
        QCOMPARE(prompts->shown.last(),
                 u"information: 1 QSOs saved to SOTA file:\n"_s + QDir::toNativeSeparators(csv));
        QVERIFY(fixture->document().isADIFOutOfDate());
        QCOMPARE(fixture->settings().lastSOTAFolder, dir->path());
    }

    void uploadsRewriteTheAdifFileBeforeTheirDialogs_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("LoTW") << u"LoTWUploadDialog"_s;
        QTest::newRow("eQSL") << u"eQSLUploadDialog"_s;
    }
    // A file with old content already exists; each upload must write the current log into it
    // before its dialog opens, and must show no message itself.
    void uploadsRewriteTheAdifFileBeforeTheirDialogs() {
        QFETCH(QString, dialog);
        fixture->document().setExportFile(ExportFormatId::ADIF, path(u"log.adi"_s));
        QFile stale(fixture->document().adifFile());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("stale");
        stale.close();
        setLog(QString::fromUtf8(CleanLog));
        if (dialog == u"LoTWUploadDialog"_s)
            exports().uploadToLoTW();
        else
            exports().uploadToEQSL();
        QCOMPARE(dialogsShown, QStringList{dialog});
        QVERIFY(readBytes(fixture->document().adifFile()).contains("<CALL:6>DL1ABC"));
        QVERIFY(prompts->shown.isEmpty()); // no message of their own
    }

    // With no QSO line, neither upload opens its dialog.
    void uploadsOfAnEmptyLogOpenNoDialog() {
        fixture->document().setExportFile(ExportFormatId::ADIF, path(u"log.adi"_s));
        setLog(u"MYCALL WB9ZZZ\n"_s);
        exports().uploadToLoTW();
        exports().uploadToEQSL();
        QVERIFY(dialogsShown.isEmpty());
        // Only the run's own word on the empty log; the uploads add none.
        for (const QString& shown : prompts->shown)
            QCOMPARE(shown, u"warning: No valid QSOs!"_s);
    }

    // The local HTTPS server answers the upload. The dialog answer clicks upload and waits for the
    // reply pane, and the single request is checked: three parts for user, password and the ADIF
    // file. The file part's bytes equal the rewritten file.
    void eqslUploadFromTheWindowReachesTheServer() {
        testing_support::LocalHttpsServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        server.setResponse(200, "Result: 2 out of 2 records added<BR>\r\n<HTML>");
        restartWith([](AppSettings& s) {
            s.eQSLSavePassword = true;
            s.eQSLPassword = u"secret"_s;
        });
        UploadTargets targets;
        targets.eQSL = {server.url(u"/qslcard/ImportADIF.cfm"_s), server.caCertificates()};
        exports().setUploadTargets(targets);
        fixture->document().setExportFile(ExportFormatId::ADIF, path(u"log.adi"_s));
        setLog(QString::fromUtf8(CleanLog));
        QString pane;
        answerDialogs([&](QDialog& d) {
            auto* reply = d.findChild<QPlainTextEdit*>(u"reply"_s);
            d.show(); // the first showing enables the upload
            d.findChild<QPushButton*>(u"upload"_s)->click();
            // Polls until the reply pane shows text, which happens only after the server has
            // answered.
            testing_support::LocalHttpsServer::waitFor(
                [&] { return !reply->toPlainText().isEmpty(); });
            pane = reply->toPlainText();
            return int(QDialog::Accepted);
        });
        exports().uploadToEQSL();
        QCOMPARE(pane, u"Reply from eQSL.cc ADIF Real-time Interface:\n\n"
                       u"Result: 2 out of 2 records added"_s);
        const auto requests = server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].parts.size(), 3);
        QCOMPARE(requests[0].parts[0].data, QByteArray("WB9ZZZ"));
        QCOMPARE(requests[0].parts[1].data, QByteArray("secret"));
        QCOMPARE(requests[0].parts[2].fileName, QByteArray("log.adi"));
        QCOMPARE(requests[0].parts[2].data, readBytes(fixture->document().adifFile()));
    }

    // The tqsl object is given a station location and scripted output. The upload must pick that
    // location and pass the expected arguments ending in the ADIF file, and the pane must show the
    // output ending with the finishing line.
    void lotwUploadFromTheWindowRunsTqsl() {
        LoTWStandIn tqsl;
        QVERIFY(tqsl.valid());
        tqsl.install();
        tqsl.setStationData({{u"WB9ZZZ"_s, u"Home"_s}});
        tqsl.setOutput("Signing complete\nBDB trace\n", "Final Status: Success(0)\n", "0");
        UploadTargets targets;
        targets.tqsl = tqsl.environment();
        exports().setUploadTargets(targets);
        fixture->document().setExportFile(ExportFormatId::ADIF, path(u"log.adi"_s));
        setLog(QString::fromUtf8(CleanLog));
        QString pane;
        answerDialogs([&](QDialog& d) {
            auto* messages = d.findChild<QPlainTextEdit*>(u"messages"_s);
            d.show(); // the first showing checks TQSL and the locations
            // QCOMPARE returns on failure, so it is wrapped in a void lambda inside the answer
            // function, which must return an int.
            [&] {
                QCOMPARE(d.findChild<QComboBox*>(u"stationLocation"_s)->currentText(), u"Home"_s);
            }();
            d.findChild<QPushButton*>(u"upload"_s)->click();
            testing_support::LocalHttpsServer::waitFor(
                [&] { return messages->toPlainText().contains(u"TQSL processing finished"_s); });
            pane = messages->toPlainText();
            return int(QDialog::Accepted);
        });
        exports().uploadToLoTW();
        // The expected pane has no "BDB trace" line, which is the second line of the scripted
        // output.
        QCOMPARE(pane, u"Signing complete\nFinal Status: Success(0)\nTQSL processing finished"_s);
        QCOMPARE(tqsl.arguments(),
                 (QStringList{u"-d"_s, u"-u"_s, u"-a"_s, u"compliant"_s, u"-x"_s, u"-l"_s,
                              u"Home"_s, fixture->document().adifFile()}));
    }

    void eqslPasswordIsKeptOrErased_data() {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("shownPassword");
        QTest::addColumn<QString>("storedPassword");
        QTest::newRow("kept") << true << true << u"secret"_s << u"typed"_s;
        QTest::newRow("erased when unchecked") << true << false << u"secret"_s << QString();
        QTest::newRow("not shown when not saved") << false << false << QString() << QString();
    }
    // The dialog shows the stored password only when it was saved. Accepting with the box checked
    // stores the newly typed password; unchecking erases it.
    void eqslPasswordIsKeptOrErased() {
        QFETCH(bool, saved);
        QFETCH(bool, keep);
        QFETCH(QString, shownPassword);
        QFETCH(QString, storedPassword);
        restartWith([&](AppSettings& s) {
            s.eQSLSavePassword = saved;
            s.eQSLPassword = u"secret"_s;
        });
        fixture->document().setExportFile(ExportFormatId::ADIF, path(u"log.adi"_s));
        // The NICKNAME line fills the dialog's nickname field.
        setLog(u"MYCALL WB9ZZZ\nNICKNAME Home QTH\nDATE 2026-12-01\n20m CW\n1200 N0CALL"_s);
        answerDialogs([&](QDialog& d) {
            auto* password = d.findChild<QLineEdit*>(u"password"_s);
            auto* savePassword = d.findChild<QCheckBox*>(u"savePassword"_s);
            [&] {
                QCOMPARE(d.findChild<QLabel*>(u"adifFile"_s)->text(),
                         fixture->document().adifFile());
                QCOMPARE(d.findChild<QLineEdit*>(u"user"_s)->text(), u"WB9ZZZ"_s);
                QCOMPARE(password->text(), shownPassword);
                QCOMPARE(savePassword->isChecked(), saved);
                QCOMPARE(d.findChild<QLineEdit*>(u"nickname"_s)->text(), u"Home QTH"_s);
            }();
            password->setText(u"typed"_s);
            savePassword->setChecked(keep);
            return int(QDialog::Accepted);
        });
        exports().uploadToEQSL();
        QCOMPARE(dialogsShown.size(), 1);
        QCOMPARE(fixture->settings().eQSLSavePassword, keep);
        QCOMPARE(fixture->settings().eQSLPassword, storedPassword);
    }

    // The dialog starts with the stored user and password. Cancelling takes nothing from it, and
    // OK stores both fields.
    void gmaLoginTakesTheFieldsBackOnOk() {
        restartWith([](AppSettings& s) {
            s.gmaUser = u"WB9ZZZ"_s;
            s.gmaPassword = u"old"_s;
        });
        answerDialogs([](QDialog& d) {
            d.findChild<QLineEdit*>(u"user"_s)->setText(u"N0CALL"_s);
            d.findChild<QLineEdit*>(u"password"_s)->setText(u"new"_s);
            return int(QDialog::Rejected);
        });
        exports().loginToGMA();
        QCOMPARE(fixture->settings().gmaUser, u"WB9ZZZ"_s); // cancelled: nothing taken
        answerDialogs([](QDialog& d) {
            auto* user = d.findChild<QLineEdit*>(u"user"_s);
            auto* password = d.findChild<QLineEdit*>(u"password"_s);
            [&] {
                QCOMPARE(user->text(), u"WB9ZZZ"_s);
                QCOMPARE(password->text(), u"old"_s);
            }();
            user->setText(u"N0CALL"_s);
            password->setText(u"new"_s);
            return int(QDialog::Accepted);
        });
        exports().loginToGMA();
        QCOMPARE(fixture->settings().gmaUser, u"N0CALL"_s);
        QCOMPARE(fixture->settings().gmaPassword, u"new"_s);
    }

    // The upload runs asynchronously, so the message is awaited for up to 20 seconds. The request
    // body carries the user and the QSO, while the log's own ADIF file keeps its marker content.
    void gmaUploadSendsAPrivateCopyAndShowsTheReply() {
        testing_support::LocalHttpsServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        server.setResponse(200, "Log accepted: 1 QSO");
        restartWith([](AppSettings& s) {
            s.gmaUser = u"WB9ZZZ"_s;
            s.gmaPassword = u"p4ss"_s;
        });
        UploadTargets targets;
        targets.gma = {server.url(u"/rxzel.php"_s), server.caCertificates()};
        exports().setUploadTargets(targets);
        window->chooseLoggingType(LoggingType::GMA, false);
        fixture->document().setExportFile(ExportFormatId::ADIF, path(u"log.adi"_s));
        // Marker content, so the test can show the upload never writes this file.
        QFile adif(fixture->document().adifFile());
        QVERIFY(adif.open(QIODevice::WriteOnly));
        adif.write("the log's own ADIF file");
        adif.close();
        setLog(u"MYCALL WB9ZZZ\nMYSOTA W7O/CN-001\nDATE 2026-12-01\n20m CW\n1200 N0CALL"_s);

        exports().uploadToGMA();
        QTRY_COMPARE_WITH_TIMEOUT(prompts->shown.size(), 1, 20000);
        QCOMPARE(prompts->shown[0],
                 u"information: GMA upload finished. The server replied:\n\nLog accepted: 1 QSO"_s);
        const auto requests = server.requests();
        QCOMPARE(requests.size(), 1);
        QVERIFY(requests[0].body.contains("<GMA_USER:6>WB9ZZZ"));
        QVERIFY(requests[0].body.contains("<CALL:6>N0CALL"));
        // The password went to the server only, never into the log's ADIF file.
        QCOMPARE(readBytes(fixture->document().adifFile()), QByteArray("the log's own ADIF file"));
    }

    void gmaUploadFailureIsShown() {
        UploadTargets targets;
        // A port with nothing listening makes the connection fail.
        targets.gma = {QUrl(u"https://127.0.0.1:%1/rxzel.php"_s.arg(
                           testing_support::LocalHttpsServer::closedPort())),
                       {}};
        exports().setUploadTargets(targets);
        window->chooseLoggingType(LoggingType::GMA, false);
        fixture->document().setExportFile(ExportFormatId::ADIF, path(u"log.adi"_s));
        setLog(u"MYCALL WB9ZZZ\nMYSOTA W7O/CN-001\nDATE 2026-12-01\n20m CW\n1200 N0CALL"_s);
        exports().uploadToGMA();
        QTRY_COMPARE_WITH_TIMEOUT(prompts->shown.size(), 1, 20000);
        QVERIFY2(prompts->shown[0].startsWith(u"warning: GMA upload failed:"_s),
                 qPrintable(prompts->shown[0]));
        // A failed upload leaves no ADIF file behind.
        QVERIFY(!QFile::exists(fixture->document().adifFile()));
    }

    // openUrl is replaced, so no browser opens. Without a looked-up call nothing is opened; after
    // the interpreter has a call, the action opens that call's page.
    void callsignLookupOpensTheQrzPage() {
        QList<QUrl> opened;
        exports().openUrl = [&](const QUrl& url) { opened << url; };
        exports().lookUpCall(); // no call yet
        QVERIFY(opened.isEmpty());
        fixture->interpreter.setQRZLookupCallsign(u"DL1ABC"_s);
        fixture->commands().qrzLookupAction->trigger();
        QCOMPARE(opened, QList<QUrl>{QUrl(u"https://www.qrz.com/db/DL1ABC"_s)});
    }
};

// The test class is declared in this .cpp file, so the moc output included below is needed for its
// Q_OBJECT.
QTEST_MAIN(ExportCommandsTest)
#include "tst_exportcommands.moc"
