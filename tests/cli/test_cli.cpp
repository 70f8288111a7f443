/*
 * Drives the command-line tool through runCliWith, using log files written by the CliTest fixture,
 * and checks exit statuses, diagnostics and exported output. Status 2 stands for usage, input and
 * output errors, 1 for a log with errors and 0 for success. Diagnostics go to standard error as
 * path:line: error or warning lines, while counts and exports go to standard output. The last test
 * starts the built program as a separate process to show the same statuses and streams hold
 * outside the test process.
 */
#include "CliHarness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Gives three QSOs, the count several tests below rely on: "3 QSOs" from check and three <EOR>
// records in the ADIF export.
const QByteArray CleanLog = "MYCALL WB9ZZZ\n"
                            "DATE 2017-12-31\n"
                            "20m CW\n"
                            "2301 N0CALL 579\n"
                            "02 DL1ABC @Hans\n"
                            "40m SSB 2310 F5XYZ 57 55\n";

class CliTest : public ::testing::Test {
protected:
    LogFolder folder;
    // Every call without a name writes the same file, and opening it write-only empties it, so a
    // second call in one test replaces the first log.
    QString log(const QByteArray& text, const QString& name = u"log.txt"_s) {
        return folder.write(name, text);
    }
};

struct UsageCase {
    const char* name;
    QStringList arguments;
};

} // namespace

// Each case is one misuse of the command line. Every case must exit with 2, print a message
// prefixed with the program name on standard error and write nothing to standard output.
// SCOPED_TRACE tags any failure with the case name.
TEST_F(CliTest, UsageErrorsExitWithTwoAndSayWhy) {
    const QString file = log(CleanLog);
    const UsageCase cases[] = {
        {"no arguments", {}},
        {"unknown command", {u"print"_s, file}},
        {"missing log file", {u"check"_s}},
        {"export without output", {u"adif"_s, file}},
        {"output on check", {u"check"_s, u"-o"_s, u"x.adi"_s, file}},
        {"unknown logging type", {u"check"_s, u"-t"_s, u"field-day"_s, file}},
        {"unknown option", {u"check"_s, u"--fast"_s, file}},
        {"Cabrillo header on ADIF",
         {u"adif"_s, u"-o"_s, u"-"_s, u"--cabrillo-header"_s, file, file}},
        {"GMA login on check", {u"check"_s, u"--gma-user"_s, u"ME"_s, file}},
        {"two log files", {u"check"_s, file, file}},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = runCliWith(c.arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.startsWith("zelmora-cli: ")) << r.err.constData();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// Unlike usage errors, help and version exit with 0 and print to standard output.
TEST_F(CliTest, HelpAndVersionGoToStandardOutput) {
    const CliRun help = runCliWith({u"--help"_s});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: zelmora-cli COMMAND [OPTIONS] LOGFILE"));
    const CliRun version = runCliWith({u"--version"_s});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith("zelmora-cli "));
}

// The count line uses the singular for exactly one QSO. The second log shows this and also puts
// date, band and mode on one line.
TEST_F(CliTest, CheckOnACleanLogCountsTheQSOs) {
    const CliRun r = runCliWith({u"check"_s, log(CleanLog)});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "3 QSOs\n");
    EXPECT_EQ(r.err, "");

    const CliRun one =
        runCliWith({u"check"_s, log("MYCALL WB9ZZZ\nDATE 2017-12-31 20m CW\n1200 N0CALL\n")});
    EXPECT_EQ(one.out, "1 QSO\n");
}

TEST_F(CliTest, FlaggedQSOsAreErrorsOnTheirLines) {
    const QString file = log("MYCALL WB9ZZZ\n"
                             "DATE 2017-12-31 20m CW\n"
                             "1200 Q1ABC\n"
                             "DATE 2099-01-01\n"
                             "1300 N0CALL\n");
    const CliRun r = runCliWith({u"check"_s, file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "2 QSOs\n");
    // The wrong date is told once, at the line that wrote it, not at each QSO below it.
    EXPECT_EQ(QString::fromUtf8(r.err), file + u":3: error: invalid call sign Q1ABC\n"_s + file +
                                            u":4: error: date \"2099-01-01\" is after today\n"_s);
}

TEST_F(CliTest, TimeCheckWarningAndUntimedQSOs) {
    const QString file = log("MYCALL WB9ZZZ\n"
                             "DATE 2017-12-31 20m CW\n"
                             "N0CALL\n"
                             "1200 DL1ABC\n");
    const CliRun r = runCliWith({u"check"_s, file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(QString::fromUtf8(r.err),
              file + u":3: error: invalid time for N0CALL (logged as 00:00)\n"_s + file +
                  u":3: warning: Log check: each new QSO date requires a start time\n"_s);
}

TEST_F(CliTest, StationHeaderProblemsAreErrorsAndQuestionsWarnings) {
    struct Case {
        const char* name;
        QByteArray text;
        QString type;
        int status;
        QString diagnostic; // on the line of the header value, or on line 1 when it is missing
    } cases[] = {
        {"own call missing", "DATE 2017-12-31 20m CW\n1200 N0CALL\n", u"regular"_s, 1,
         u"1: error: Your own call sign is required!"_s},
        {"own call not valid", "\nMYCALL 12\nDATE 2017-12-31 20m CW\n1200 N0CALL\n", u"regular"_s,
         1, u"2: error: Your own call sign is not valid!"_s},
        {"summit not valid", "MYCALL WB9ZZZ\nMYSOTA G/LD-01\nDATE 2017-12-31 20m CW\n1200 N0CALL\n",
         u"sota"_s, 1,
         u"2: error: Your own SOTA summit reference is not valid! AA/NN-CCC: "
         "Association/Name-3-digit numeric Code e.g. G/CE-001"_s},
        {"WWFF reference empty", "MYCALL WB9ZZZ\nDATE 2017-12-31 20m CW\n1200 N0CALL\n", u"wwff"_s,
         0, u"1: warning: Your own WWFF reference should not be empty! Continue?"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = log(c.text);
        const CliRun r = runCliWith({u"check"_s, u"--type"_s, c.type, file});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(QString::fromUtf8(r.err), file + u":"_s + c.diagnostic + u'\n');
    }
}

// When no QSO is found the error has no line number, and the count line still reports zero.
TEST_F(CliTest, LogWithoutQSOsIsAnError) {
    const QString file = log("MYCALL WB9ZZZ\n{ nothing logged yet }\n");
    const CliRun r = runCliWith({u"check"_s, file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "0 QSOs\n");
    EXPECT_EQ(QString::fromUtf8(r.err), file + u": error: No valid QSOs!\n"_s);
}

TEST_F(CliTest, ErrorsWithoutAStoredQSOAreToldAtTheirLines) {
    // No record carries these marks: the wrong time stands on a line without a call, the QSO
    // of the wrong call is never completed, and a date keyword has no date.
    const QString file = log("MYCALL WB9ZZZ\n"
                             "1100 Q1ABC\n"
                             "DATE 2017-12-31 20m CW\n"
                             "2561\n"
                             "1200 N0CALL\n"
                             "DATE \n");
    const CliRun r = runCliWith({u"check"_s, file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "1 QSO\n");
    EXPECT_EQ(QString::fromUtf8(r.err), file + u":2: error: invalid call sign Q1ABC\n"_s + file +
                                            u":4: error: invalid time \"2561\"\n"_s + file +
                                            u":6: error: \"DATE\" without a date\n"_s);
}

TEST_F(CliTest, StandardInputAndStandardOutput) {
    const CliRun r = runCliWith({u"adif"_s, u"-o"_s, u"-"_s, u"-"_s}, CleanLog);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.startsWith("ADIF Export for Zelmora by 1X0ZZ\r\n<PROGRAMID:3>ZEL\r\n"));
    EXPECT_TRUE(r.out.endsWith("<EOR>\r\n"));
    EXPECT_EQ(r.out.count("<EOR>"), 3);

    const CliRun bad = runCliWith({u"check"_s, u"-"_s}, "DATE 2017-12-31 20m CW\n1200 Q1ABC\n");
    EXPECT_TRUE(
        bad.err.startsWith("<stdin>:1: error: Your own call sign is required!\n<stdin>:2: error:"));
}

// With an error in the log, adif exits with 1 and creates no file. With --force it writes anyway,
// and the count of 2 shows the QSO with the rejected call is written too, yet the status stays 1.
TEST_F(CliTest, ExportsWriteNothingWhenTheLogHasErrorsUnlessForced) {
    const QString file = log("MYCALL WB9ZZZ\nDATE 2017-12-31 20m CW\n1200 Q1ABC\n1201 N0CALL\n");
    const QString adif = folder.path(u"out.adi"_s);

    const CliRun refused = runCliWith({u"adif"_s, u"-o"_s, adif, file});
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(QFile::exists(adif));

    const CliRun forced = runCliWith({u"adif"_s, u"--force"_s, u"-o"_s, adif, file});
    EXPECT_EQ(forced.status, 1);
    EXPECT_EQ(readBytes(adif).count("<EOR>"), 2);
}

// Both failures give status 2, like usage errors. The message for the missing log names the file
// and carries the operating system's error text.
TEST_F(CliTest, UnreadableInputAndUnwritableOutputExitWithTwo) {
    const CliRun missing = runCliWith({u"check"_s, folder.path(u"nowhere.txt"_s)});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.contains("nowhere.txt")) << missing.err.constData();
    EXPECT_TRUE(missing.err.contains("No such file or directory")) << missing.err.constData();

    // A folder that is a plain file cannot hold the output, even for root.
    const QString file = log(CleanLog);
    // A plain file where a folder is expected makes the output path impossible to create. The file
    // keeping its bytes shows the tool did not replace it.
    const QString blocker = folder.write(u"blocker"_s, "not a folder");
    const QString output = blocker + u"/out.adi"_s;
    const CliRun unwritable = runCliWith({u"adif"_s, u"-o"_s, output, file});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_TRUE(unwritable.err.contains("out.adi")) << unwritable.err.constData();
    EXPECT_EQ(readBytes(blocker), "not a folder");
}

// An output path equal to the log path is refused with status 2, and the log keeps its bytes.
TEST_F(CliTest, TheLogIsNeverOverwrittenByItsExport) {
    const QString file = log(CleanLog);
    const CliRun r = runCliWith({u"adif"_s, u"-o"_s, file, file});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(readBytes(file), CleanLog);
}

TEST_F(CliTest, JsonHoldsEveryRecordAndTheStationValues) {
    const CliRun r = runCliWith({u"json"_s, log("MYCALL wb9zzz\nMYGRID jn58te\nDATE 2017-12-31\n"
                                                "20m 14.025 CW\n2301 1X0ZZ 589 <hi> @Tilko\n")});
    EXPECT_EQ(r.status, 0);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(r.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    const QJsonObject q = root[u"qsos"_s].toArray().at(0).toObject();
    EXPECT_EQ(q[u"DateTime"_s].toString(), u"2017-12-31T23:01:00.000"_s);
    EXPECT_EQ(q[u"MemoLineNo"_s].toInt(), 5);
    EXPECT_EQ(q[u"BandNumber"_s].toInt(), 8);
    EXPECT_EQ(q[u"Frequency"_s].toString(), u"14.025"_s);
    EXPECT_EQ(q[u"RSTRcvd"_s].toString(), u"599"_s);
    EXPECT_EQ(q[u"Comment"_s].toString(), u"hi"_s);
    EXPECT_TRUE(q[u"TimeProvided"_s].toBool());
    EXPECT_EQ(root[u"StationCallsign"_s].toString(), u"WB9ZZZ"_s);
    EXPECT_EQ(root[u"MyGridSquare"_s].toString(), u"JN58te"_s);
    EXPECT_TRUE(root[u"LogHasValidHeader"_s].toBool());
    EXPECT_TRUE(root[u"LogColumns"_s].toObject()[u"HasNames"_s].toBool());
    EXPECT_FALSE(root[u"LogColumns"_s].toObject()[u"HasGridSquares"_s].toBool());
    EXPECT_TRUE(root[u"warnings"_s].toArray().isEmpty());
}

TEST_F(CliTest, CabrilloTakesTheHeaderOfAnEarlierLogAndNamesWhatItLeavesOut) {
    const QString file = log("MYCALL WB9ZZZ\nDATE 2017-12-31\n"
                             "160m CW 2301 N0CALL .JN58\n"
                             "70cm FM 2305 DL1ABC\n");
    const QString header = folder.write(
        u"earlier.log"_s, "START-OF-LOG: 3.0\r\nCONTEST: STEW-PERRY\r\n"
                          "CALLSIGN: WB9ZZZ/P\r\nCLUB:\r\nADDRESS: Main St 1\r\n"
                          "QSO:  1800 CW 2016-12-30 2200 WB9ZZZ/P 599 EN52 K1AR 599 FN42\r\n"
                          "CONTEST: IGNORED\r\n");
    const QString output = folder.path(u"out.log"_s);
    const CliRun r = runCliWith({u"cabrillo"_s, u"-t"_s, u"contest"_s, u"--cabrillo-header"_s,
                                 header, u"-o"_s, output, file});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(
        QString::fromUtf8(r.err),
        file +
            u":4: warning: QSO with DL1ABC (70cm FM) cannot be written to Cabrillo and is left out\n"_s);
    const QByteArray written = readBytes(output);
    EXPECT_TRUE(written.contains("CONTEST: STEW-PERRY\r\nCALLSIGN: WB9ZZZ/P\r\n"));
    EXPECT_TRUE(written.contains("ADDRESS: Main St 1\r\n"));
    EXPECT_EQ(written.count("QSO: "), 1);
}

// Only the first line of the password file is used, with its inner space kept, and ADIF field
// lengths count characters: 6 for the user, 11 for "s3cret pass". A missing password file gives
// status 2 and nothing on standard output.
TEST_F(CliTest, GmaFileCarriesTheLoginFromThePasswordFile) {
    const QString file = log(CleanLog);
    const QString password = folder.write(u"secret"_s, "s3cret pass\nsecond line\n");
    const CliRun r = runCliWith({u"gma"_s, u"--gma-user"_s, u"WB9ZZZ"_s, u"--gma-password-file"_s,
                                 password, u"-o"_s, u"-"_s, file});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.contains(
        "<ADIF_VER:5>3.0.6\r\n<GMA_USER:6>WB9ZZZ\r\n<GMA_PSWD:11>s3cret pass\r\n<EOH>\r\n"))
        << r.out.constData();

    const CliRun noPassword = runCliWith(
        {u"gma"_s, u"--gma-password-file"_s, folder.path(u"missing"_s), u"-o"_s, u"-"_s, file});
    EXPECT_EQ(noPassword.status, 2);
    EXPECT_TRUE(noPassword.out.isEmpty());
}

TEST(CliProgram, RunsAsAProcessWithStatusAndStreams) {
    QProcess p;
    p.start(QStringLiteral(ZELMORA_CLI_PATH), {u"check"_s, u"--type"_s, u"contest"_s, u"-"_s});
    ASSERT_TRUE(p.waitForStarted());
    p.write("MYCALL WB9ZZZ\nDATE 2017-12-31 20m CW\n1200 N0CALL ,001\n1201 Q1ABC\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(p.readAllStandardOutput(), "2 QSOs\n");
    EXPECT_EQ(p.readAllStandardError(), "<stdin>:4: error: invalid call sign Q1ABC\n");
}
