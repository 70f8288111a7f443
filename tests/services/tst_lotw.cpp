// Signing and uploading through TQSL, with a stand-in TQSL: the checks before a run, the command
// line, the results file and its encodings, exit codes, failures to start, and a component
// released while TQSL still runs.

#include "LiveObjects.h"
#include "LoTWStandIn.h"
#include "services/LoTWUpload.h"
#include "services/TQSLRun.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Locations = QList<QPair<QString, QString>>;

// The byte order mark is written first, since the UTF-16 rows of response_data test detection by
// that mark.
QByteArray utf16(const QString& text, bool littleEndian) {
    QStringEncoder encoder(littleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                           QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// The text with "%1" filled in, when it has one.
QString filled(const QString& text, const QString& value) {
    // Rows without a placeholder are returned unchanged; QString::arg on such text would only warn
    // about a missing argument.
    return text.contains(u"%1"_s) ? text.arg(value) : text;
}

// An upload over a stand-in installation that collects every message, reply and failure it
// reports, in order, and uploads `adifFile` signed with `location`.
struct Harness {
    // All three signals append to one list, so the order of messages, replies and failures is
    // checked together.
    explicit Harness(const LoTWStandIn& standIn)
        : lotw(std::make_unique<LoTWUpload>(standIn.environment())), adifFile(standIn.adifFile()) {
        // The lambdas capture this, so a Harness must stay where it was made; tests hold it on the
        // stack or in a unique_ptr.
        const auto collect = [this](const QString& value) { messages.append(value); };
        QObject::connect(lotw.get(), &Upload::message, collect);
        QObject::connect(lotw.get(), &Upload::finished, collect);
        QObject::connect(lotw.get(), &Upload::failed, [this](const QString& value) {
            messages.append(value);
            ++failures;
        });
    }
    // True when TQSL was set going; a refusal has been reported then.
    bool start() {
        // A refusal shows as a failure reported during the call. Even with none, busy() must hold
        // for the run to count as set going.
        const int before = failures;
        lotw->start(adifFile, {u"W1AW"_s, {}, location});
        return failures == before && lotw->busy();
    }
    std::unique_ptr<LoTWUpload> lotw;
    QString adifFile;
    QString location;
    QStringList messages;
    // Counts only the failed signal, so start can tell a refusal made during its own call.
    int failures = 0;
};

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestLoTW : public QObject {
    Q_OBJECT

private:
    // Made fresh in init for each test function and data row, and released in cleanup.
    std::unique_ptr<LoTWStandIn> standIn;

    // A stand-in installed with one location "Home" for W1AW and the ADIF file written.
    void prepareRun() {
        standIn->install();
        standIn->setStationData({{u"W1AW"_s, u"Home"_s}});
        standIn->writeAdif();
    }
    // A component ready to upload with "Home" after a passing check.
    std::unique_ptr<Harness> readyHarness() {
        auto harness = std::make_unique<Harness>(*standIn);
        // QVERIFY returns from the function it is in and compiles only where that returns nothing,
        // so it sits in a lambda. After a failed check readyHarness still returns, with the test
        // already marked failed.
        [&] { QVERIFY(harness->lotw->check(standIn->adifFile(), u"W1AW"_s)); }();
        // The location chosen by check is what start will use. The check's messages are cleared so
        // tests see only those of the run.
        harness->location = harness->lotw->stationLocation();
        harness->messages.clear();
        return harness;
    }

private slots:
    // QtTest calls init before and cleanup after each test function and each data row.
    void init() {
        standIn = std::make_unique<LoTWStandIn>();
        QVERIFY(standIn->valid());
    }
    void cleanup() {
        // Releasing lets a held program end before the standIn object goes, for tests that called
        // hold.
        if (standIn)
            standIn->release();
        standIn.reset();
    }

    // The rows show check reporting every problem it finds, not only the first. It lists the
    // call's locations even when the ADIF file fails and chooses a location only when the call has
    // exactly one. Calls are matched after upper-casing.
    void check_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<Locations>("locations");
        QTest::addColumn<QString>("adif"); // "" none, "missing", "present"
        QTest::addColumn<QString>("call");
        // "%1" stands for the ADIF file's path.
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<QString>("location");

        const Locations home{{u"W1AW"_s, u"Home"_s}};
        const Locations two{
            {u"W1AW"_s, u"Home"_s}, {u"K1ABC"_s, u"Club"_s}, {u"W1AW"_s, u"Portable"_s}};
        QTest::newRow("TQSL not installed") << false << home << u"present"_s << u"W1AW"_s
                                            << QStringList{u"TQSL 2 not found or installed"_s}
                                            << false << QStringList{} << QString();
        QTest::newRow("missing ADIF file and empty call")
            << true << home << u"missing"_s << QString()
            << QStringList{u"ADIF file %1 not found!"_s, u"Station Call Sign is empty"_s} << false
            << QStringList{} << QString();
        QTest::newRow("empty ADIF file name, call with a location")
            << true << home << QString() << u"W1AW"_s << QStringList{u"ADIF file name is empty"_s}
            << false << QStringList{u"Home"_s} << u"Home"_s;
        QTest::newRow("no location for the call")
            << true << home << u"present"_s << u"K9XYZ"_s
            << QStringList{u"No TQSL Certificate found for K9XYZ"_s} << false << QStringList{}
            << QString();
        QTest::newRow("no station data at all")
            << true << Locations{} << u"present"_s << u"W1AW"_s
            << QStringList{u"No TQSL Certificate found for W1AW"_s} << false << QStringList{}
            << QString();
        QTest::newRow("one location") << true << home << u"present"_s << u"W1AW"_s
                                      << QStringList{u"Ready to sign and upload %1"_s} << true
                                      << QStringList{u"Home"_s} << u"Home"_s;
        QTest::newRow("two locations, none chosen")
            << true << two << u"present"_s << u"W1AW"_s
            << QStringList{u"Ready to sign and upload %1"_s} << true
            << QStringList{u"Home"_s, u"Portable"_s} << QString();
        QTest::newRow("call in lower case") << true << two << u"present"_s << u"k1abc"_s
                                            << QStringList{u"Ready to sign and upload %1"_s} << true
                                            << QStringList{u"Club"_s} << u"Club"_s;
    }

    void check() {
        QFETCH(bool, installed);
        QFETCH(Locations, locations);
        QFETCH(QString, adif);
        QFETCH(QString, call);
        QFETCH(QStringList, messages);
        QFETCH(bool, result);
        QFETCH(QStringList, candidates);
        QFETCH(QString, location);

        if (installed)
            standIn->install();
        standIn->setStationData(locations);
        if (adif == u"present"_s)
            standIn->writeAdif();
        // An empty adif column passes an empty name, while missing passes the real path of a file
        // that was never written.
        const QString fileName = adif.isEmpty() ? QString() : standIn->adifFile();

        Harness harness(*standIn);
        QCOMPARE(harness.lotw->check(fileName, call), result);

        QStringList expected;
        for (const QString& message : std::as_const(messages))
            expected.append(filled(message, fileName));
        QCOMPARE(harness.messages, expected);
        // isReady follows the result of the check just made.
        QCOMPARE(harness.lotw->isReady(), result);
        QCOMPARE(harness.lotw->stationLocations(), candidates);
        QCOMPARE(harness.lotw->stationLocation(), location);
    }

    // A failed check leaves no candidates of an earlier passing one behind.
    void checkForgetsEarlierCandidates() {
        prepareRun();
        const auto harness = readyHarness();
        QCOMPARE(harness->lotw->stationLocation(), u"Home"_s);
        QVERIFY(!harness->lotw->check(standIn->adifFile(), u"K9XYZ"_s));
        QVERIFY(!harness->lotw->isReady());
        QCOMPARE(harness->lotw->stationLocations(), QStringList{});
        QCOMPARE(harness->lotw->stationLocation(), QString());
        // The empty location is copied, so start runs with nothing chosen and must be refused
        // without TQSL running.
        harness->location = harness->lotw->stationLocation();
        QVERIFY(!harness->start());
        QVERIFY(!standIn->ran());
    }

    // Unlike check, validate compares the call exactly and adds matching locations without
    // clearing earlier ones: W1AW then K1ABC gives Home, Portable, Club. In the second row only
    // k1abc matches, selecting the stored lower-case entry Lower.
    void validate_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QList<bool>>("results");
        QTest::addColumn<QStringList>("candidates");

        QTest::newRow("appends without clearing")
            << true << QStringList{u"W1AW"_s, u"K1ABC"_s} << QList<bool>{true, true}
            << QStringList{u"Home"_s, u"Portable"_s, u"Club"_s};
        QTest::newRow("compares the call exactly")
            << true << QStringList{u"w1aw"_s, u"k1abc"_s, u"K9XYZ"_s}
            << QList<bool>{false, true, false} << QStringList{u"Lower"_s};
        QTest::newRow("TQSL not installed")
            << false << QStringList{u"W1AW"_s} << QList<bool>{false} << QStringList{};
    }

    void validate() {
        QFETCH(bool, installed);
        QFETCH(QStringList, calls);
        QFETCH(QList<bool>, results);
        QFETCH(QStringList, candidates);

        if (installed)
            standIn->install();
        standIn->setStationData({{u"W1AW"_s, u"Home"_s},
                                 {u"K1ABC"_s, u"Club"_s},
                                 {u"W1AW"_s, u"Portable"_s},
                                 {u"k1abc"_s, u"Lower"_s}});
        Harness harness(*standIn);
        for (qsizetype i = 0; i < calls.size(); ++i)
            QCOMPARE(harness.lotw->validate(calls[i]), results[i]);
        QCOMPARE(harness.lotw->stationLocations(), candidates);
        // validate reports nothing through the signals.
        QCOMPARE(harness.messages, QStringList{});
    }

    // The location holds quotes, a dollar sign, a semicolon and an asterisk. The standIn records
    // its arguments, and the location must arrive as one argument, just before the ADIF file,
    // which comes last.
    void commandLine() {
        prepareRun();
        standIn->setStationData({{u"W1AW"_s, u"Home"_s}, {u"W1AW"_s, u"Field \"Day\" $HOME; *"_s}});
        auto harness = readyHarness();
        harness->location = u"Field \"Day\" $HOME; *"_s;
        QVERIFY(harness->start());
        // QTRY_VERIFY runs the event loop while it polls, which the run needs in order to report
        // its end.
        QTRY_VERIFY(harness->lotw->runFinished());

        // Handed to the program as they stand: no shell splits or expands them.
        const QStringList expected{u"-d"_s,
                                   u"-u"_s,
                                   u"-a"_s,
                                   u"compliant"_s,
                                   u"-x"_s,
                                   u"-l"_s,
                                   u"Field \"Day\" $HOME; *"_s,
                                   standIn->adifFile()};
        QCOMPARE(standIn->arguments(), expected);
    }

    // Expected: standard output then standard error, with lines starting with BDB and empty lines
    // dropped. A byte order mark picks UTF-8 or UTF-16; without one, text is read as UTF-8 when
    // valid and by an 8-bit code page when not. Every line ends in CR LF, and a closing line names
    // a non-zero exit code with its meaning. The exitCode column is text for the standIn, and
    // crash makes the program end abnormally.
    void response_data() {
        QTest::addColumn<QByteArray>("standardOutput");
        QTest::addColumn<QByteArray>("standardError");
        QTest::addColumn<QByteArray>("exitCode");
        QTest::addColumn<QString>("response");

        const QString finished = u"TQSL processing finished\r\n"_s;
        QTest::newRow("database lines and empty lines only")
            << "BDB0060 PANIC: fatal region error\r\n\r\n"_ba
            << "BDB2034 unable to allocate\n\n"_ba
            << "0"_ba << finished;
        // Only a line starting with the capital letters counts. Lower case, an indented line and a
        // mid-line mention are kept, while BDB alone is dropped.
        QTest::newRow("\"BDB\" only at the start of a line counts")
            << "Note: BDB is busy\nbdb lower case\n BDB indented\nBDB\n"_ba << QByteArray()
            << "0"_ba << u"Note: BDB is busy\r\nbdb lower case\r\n BDB indented\r\n"_s + finished;
        QTest::newRow("UTF-8 mark")
            << "\xEF\xBB\xBFTQSL Version 2.6.5\nJ\xC3\xB6rg\n"_ba << QByteArray() << "0"_ba
            << u"TQSL Version 2.6.5\r\nJörg\r\n"_s + finished;
        QTest::newRow("UTF-16 little-endian mark")
            << utf16(u"TQSL Version 2.6.5\r\nŁukasz 東京\r\n"_s, true) << QByteArray() << "0"_ba
            << u"TQSL Version 2.6.5\r\nŁukasz 東京\r\n"_s + finished;
        QTest::newRow("UTF-16 big-endian mark") << utf16(u"Signed\nJörg\n"_s, false) << QByteArray()
                                                << "0"_ba << u"Signed\r\nJörg\r\n"_s + finished;
        QTest::newRow("UTF-8 without a mark")
            << "Station J\xC3\xB6rg \xE2\x80\x93 \xE2\x82\xAC\n"_ba << QByteArray() << "0"_ba
            << u"Station Jörg – €\r\n"_s + finished;
        QTest::newRow("8-bit code page without a mark")
            << "Station J\xF6rg \x96 \x80\n"_ba << QByteArray() << "0"_ba
            << u"Station Jörg – €\r\n"_s + finished;
        QTest::newRow("CR LF, LF and CR breaks, no break at the end")
            << "one\r\ntwo\nthree\rfour"_ba << QByteArray() << "0"_ba
            << u"one\r\ntwo\r\nthree\r\nfour\r\n"_s + finished;
        QTest::newRow("standard output and standard error")
            << "TQSL Version 2.6.5\n"_ba
            << "Signing aborted.\n"_ba
            << "0"_ba << u"TQSL Version 2.6.5\r\nSigning aborted.\r\n"_s + finished;
        QTest::newRow("nothing written") << QByteArray() << QByteArray() << "0"_ba << finished;
        QTest::newRow("exit code 8")
            << QByteArray()
            << "There are no valid callsign certificates for callsign W1AW in entity -NONE-.\n"
               "Signing aborted.\nNo records to upload\nFinal Status: No QSOs written(8)\n"_ba
            << "8"_ba
            << u"There are no valid callsign certificates for callsign W1AW in entity -NONE-.\r\n"
               "Signing aborted.\r\nNo records to upload\r\nFinal Status: No QSOs written(8)\r\n"
               "TQSL processing finished with errors (exit code 8: no QSOs processed (already "
               "uploaded or outside the date range))\r\n"_s;
        QTest::newRow("exit code 10")
            << QByteArray() << "The selected station location could not be found\n"_ba
            << "10"_ba
            << u"The selected station location could not be found\r\n"
               "TQSL processing finished with errors (exit code 10: command syntax error)\r\n"_s;
        QTest::newRow("exit code 1, nothing written")
            << QByteArray() << QByteArray() << "1"_ba
            << u"TQSL processing finished with errors (exit code 1: cancelled by user)\r\n"_s;
        QTest::newRow("exit code 13")
            << QByteArray() << QByteArray() << "13"_ba
            << u"TQSL processing finished with errors (exit code 13: the duplicates database is "
               "locked)\r\n"_s;
        QTest::newRow("exit code TQSL does not use")
            << QByteArray() << QByteArray() << "14"_ba
            << u"TQSL processing finished with errors (exit code 14: unknown exit code)\r\n"_s;
        // A crash adds an error line after the output, and the closing line then names no exit
        // code.
        QTest::newRow("killed by a signal")
            << "Signing\n"_ba << QByteArray() << "crash"_ba
            << u"Signing\r\nError signing or uploading the log file: Process crashed\r\n"
               "TQSL processing finished with errors\r\n"_s;
    }

    void response() {
        QFETCH(QByteArray, standardOutput);
        QFETCH(QByteArray, standardError);
        QFETCH(QByteArray, exitCode);
        QFETCH(QString, response);

        prepareRun();
        standIn->setOutput(standardOutput, standardError, exitCode);
        auto harness = readyHarness();
        QVERIFY(harness->start());
        // Right after start the run has not ended, so its result must come later through the event
        // loop.
        QVERIFY(!harness->lotw->runFinished());
        QVERIFY(harness->lotw->busy());
        QTRY_VERIFY(harness->lotw->runFinished());
        QVERIFY(!harness->lotw->busy());
        // The whole run yields exactly one message holding both the output and the closing line.
        QCOMPARE(harness->messages, QStringList{response});
    }

    // TQSL asking for input gets none at once instead of waiting for ever.
    void tqslNeverWaitsForInput() {
        prepareRun();
        standIn->write(u"readinput"_s, {});
        standIn->setOutput("Done\n"_ba, QByteArray(), "0"_ba);
        auto harness = readyHarness();
        QVERIFY(harness->start());
        QTRY_VERIFY(harness->lotw->runFinished());
        QCOMPARE(harness->messages, QStringList{u"Done\r\nTQSL processing finished\r\n"_s});
    }

    // Nothing of an earlier run's results file is shown again.
    void staleResultsFileIsReplaced() {
        prepareRun();
        // An earlier run's output is left at the results file's path before this run starts.
        standIn->write(u"log/tqsl2_results.txt"_s, "Old run: 1 QSO uploaded\n"_ba);
        standIn->setOutput("New run\n"_ba, QByteArray(), "0"_ba);
        auto harness = readyHarness();
        QVERIFY(harness->start());
        QTRY_VERIFY(harness->lotw->runFinished());
        QCOMPARE(harness->messages, QStringList{u"New run\r\nTQSL processing finished\r\n"_s});
        QFile results(standIn->resultsFile());
        QVERIFY(results.open(QIODevice::ReadOnly));
        // The file holds only the new output, so it is emptied before TQSL writes to it, not
        // appended to.
        QCOMPARE(results.readAll(), "New run\n"_ba);
    }

    void failedRun_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("response"); // "%1" stands for the results file's path

        // The same response is expected whether the program is gone or its interpreter is missing:
        // both are failures to start.
        const QString notStarted =
            u"Could not start TQSL. Upload failed.\r\nTQSL processing finished with errors\r\n"_s;
        QTest::newRow("program removed after the check") << u"remove"_s << notStarted;
        QTest::newRow("program's interpreter missing") << u"interpreter"_s << notStarted;
        QTest::newRow("results file cannot be created")
            << u"results"_s
            << u"Error signing or uploading the log file: Cannot create \"%1\": Is a directory\r\n"
               "TQSL processing finished with errors\r\n"_s;
    }

    void failedRun() {
        QFETCH(QString, damage);
        QFETCH(QString, response);

        prepareRun();
        auto harness = readyHarness();
        // Made before start so it follows the TQSLRun object this run creates. gone() below waits
        // for that object to be destroyed.
        LiveObjects<TQSLRun> runs;
        // Three damages: the program file is removed, or rewritten with a first line naming an
        // interpreter that does not exist. Otherwise a folder is made at the results file's path,
        // so the file cannot be created; that error names the path as %1.
        if (damage == u"remove"_s)
            QVERIFY(QFile::remove(standIn->program()));
        else if (damage == u"interpreter"_s)
            standIn->write(u"bin/tqsl"_s, "#!/nonexistent/shell\nexit 0\n"_ba);
        else
            QVERIFY(QDir().mkpath(standIn->resultsFile()));

        QVERIFY(harness->start());
        // Even a run that fails at once answers later, never inside start.
        QCOMPARE(harness->messages, QStringList{});
        QTRY_VERIFY(harness->lotw->runFinished());
        QCOMPARE(harness->messages, QStringList{filled(response, standIn->resultsFile())});
        QVERIFY(!harness->lotw->busy());
        // In none of the three cases does the program run.
        QVERIFY(!standIn->ran());
        // Delivered once only: once the run has gone, nothing of it can answer again.
        QTRY_COMPARE(runs.gone(), 1);
        // Delivers whatever is still queued, so a second answer posted before the run went would
        // show in the count below.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(harness->messages.size(), 1);
    }

    void refusedUpload_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("message"); // "%1" stands for the ADIF file's path

        QTest::newRow("TQSL not installed")
            << u"uninstalled"_s << u"TQSL 2 not found or installed"_s;
        QTest::newRow("ADIF file name empty") << u"noname"_s << u"ADIF file name is empty"_s;
        QTest::newRow("ADIF file removed after the check")
            << u"removed"_s << u"ADIF file %1 not found!"_s;
        QTest::newRow("no location chosen") << u"nolocation"_s << u"No station location selected"_s;
    }

    void refusedUpload() {
        QFETCH(QString, refusal);
        QFETCH(QString, message);

        prepareRun();
        LiveObjects<TQSLRun> runs;
        if (refusal == u"uninstalled"_s)
            QVERIFY(QFile::remove(standIn->program()));
        Harness harness(*standIn);
        // The result is not used: in the uninstalled row the check fails, and start must refuse by
        // its own tests. It must do the same for a file removed or a location cleared after a
        // passing check.
        harness.lotw->check(standIn->adifFile(), u"W1AW"_s);
        harness.location = harness.lotw->stationLocation();
        harness.messages.clear();
        if (refusal == u"noname"_s)
            harness.adifFile.clear();
        else if (refusal == u"removed"_s)
            QVERIFY(QFile::remove(standIn->adifFile()));
        else if (refusal == u"nolocation"_s)
            harness.location.clear();

        QVERIFY(!harness.start());
        QCOMPARE(harness.messages, QStringList{filled(message, standIn->adifFile())});
        QVERIFY(!harness.lotw->busy());
        // A refused start is not a run that finished.
        QVERIFY(!harness.lotw->runFinished());
        // A run starts in a step of its own posted to the event loop, which creates the results
        // file before TQSL starts: once everything posted so far has been delivered, a run that
        // had been set going would show.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(runs.noticed(), 0);
        QVERIFY(!standIn->ran());
        QVERIFY(!QFileInfo::exists(standIn->resultsFile()));
    }

    // A second run while the first still goes would overwrite its results file.
    void secondRunWhileRunningIsRefused() {
        prepareRun();
        standIn->setOutput("First\n"_ba, QByteArray(), "0"_ba);
        // hold keeps the program from ending until release, so the first run is still going when
        // the second start comes.
        standIn->hold();
        auto harness = readyHarness();
        QVERIFY(harness->start());
        // Waiting until the program has really run makes sure the first run is past its posted
        // start step.
        QTRY_VERIFY(standIn->ran());
        QVERIFY(!harness->start());
        // The refusal is the only message so far; the first run's own answer comes after release.
        QCOMPARE(harness->messages, QStringList{u"TQSL is still running"_s});
        QVERIFY(!harness->lotw->runFinished());
        standIn->release();
        QTRY_VERIFY(harness->lotw->runFinished());
        QCOMPARE(harness->messages.last(), u"First\r\nTQSL processing finished\r\n"_s);
    }

    // A run after a finished one starts afresh.
    void runsAgainAfterTheFirstHasEnded() {
        prepareRun();
        // The first run ends with exit code 8, an error, and the second start must still be
        // accepted.
        standIn->setOutput(QByteArray(), QByteArray(), "8"_ba);
        auto harness = readyHarness();
        QVERIFY(harness->start());
        QTRY_VERIFY(harness->lotw->runFinished());
        // setOutput between runs changes only what the next run prints.
        standIn->setOutput("Uploaded\n"_ba, QByteArray(), "0"_ba);
        QVERIFY(harness->start());
        QVERIFY(!harness->lotw->runFinished());
        QTRY_VERIFY(harness->lotw->runFinished());
        // One message per run, the last being the second run's output.
        QCOMPARE(harness->messages.size(), 2);
        QCOMPARE(harness->messages.last(), u"Uploaded\r\nTQSL processing finished\r\n"_s);
    }

    // The upload released while TQSL runs: TQSL is not killed, and its response goes nowhere.
    void componentReleasedWhileRunning() {
        prepareRun();
        // Output the program writes only after release, by which time the component is gone.
        standIn->setAfterRelease("Upload complete\n"_ba);
        standIn->hold();
        LiveObjects<TQSLRun> runs;
        int delivered = 0;
        {
            // Built in an inner scope so it is destroyed while the program is held.
            LoTWUpload lotw(standIn->environment());
            QVERIFY(lotw.check(standIn->adifFile(), u"W1AW"_s));
            // delivered outlives the component, so the lambdas never refer to a dead variable.
            const auto count = [&delivered](const QString&) { ++delivered; };
            QObject::connect(&lotw, &Upload::message, count);
            QObject::connect(&lotw, &Upload::finished, count);
            QObject::connect(&lotw, &Upload::failed, count);
            lotw.start(standIn->adifFile(), {u"W1AW"_s, {}, lotw.stationLocation()});
            QVERIFY(lotw.busy());
            QTRY_VERIFY(standIn->ran());
        }
        standIn->release();
        // The run goes once TQSL has ended and its results have been read.
        QTRY_COMPARE(runs.gone(), 1);
        QCoreApplication::sendPostedEvents();
        // Nothing reaches the counters, since the component whose signals they were connected to
        // is gone. The results file below still holds the output written after release, so TQSL
        // was not killed.
        QCOMPARE(delivered, 0);
        QFile results(standIn->resultsFile());
        QVERIFY(results.open(QIODevice::ReadOnly));
        QCOMPARE(results.readAll(), "Upload complete\n"_ba);
    }
};

// Makes a QCoreApplication without a GUI, needed for the event loop the runs use. The moc include
// supplies the Q_OBJECT code of a class defined in this file.
QTEST_GUILESS_MAIN(TestLoTW)
#include "tst_lotw.moc"
