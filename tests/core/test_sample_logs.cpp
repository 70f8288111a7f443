// The four sample logs shipped in data/ must open cleanly with the settings the sample commands
// apply: no error marks, no time-check warning, a valid own station header, and the values the
// sample is meant to show off.

#include "Fixtures.h"
#include "core/LogInterpreter.h"
#include "core/LogTextFile.h"
#include "core/StationHeaderCheck.h"
#include "core/Validators.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using namespace testing_support;

namespace {

// One sample file with the interpreter settings load() copies onto the fields of the same names;
// allTimed decides whether the timing test also demands TimeProvided on every QSO.
struct SampleLog {
    const char* file;
    LoggingType type;
    bool interpolateTimes;
    bool consecutiveSTX;
    bool allTimed; // every QSO ends up with a time (written or interpolated)
};

// Google Test finds this overload by argument-dependent lookup, since it shares SampleLog's
// namespace, and prints a failing parameter as its file name instead of the struct's bytes.
void PrintTo(const SampleLog& s, std::ostream* os) {
    *os << s.file;
}

// Rows are reached by position through the references below, so reordering rows changes which
// sample the contest and WWFF/SOTA tests load. Only the WWFF/SOTA row may keep untimed QSOs.
const SampleLog kSamples[] = {
    {"sample_dxpedition.txt", LoggingType::Regular, true, false, true},
    {"sample_contest_stew.txt", LoggingType::Contest, false, false, true},
    {"sample_contest_ru.txt", LoggingType::Contest, true, true, true},
    {"sample_wwff_sota.txt", LoggingType::WWFFSOTA, false, false, false},
};
const SampleLog& kStewPerry = kSamples[1];
const SampleLog& kRoundup = kSamples[2];
const SampleLog& kWWFFSOTA = kSamples[3];

// Reads from the data folder of the source tree named by the build-defined ZELMORA_SOURCE_DIR, so
// the tests see the shipped files.
QString samplePath(const char* file) {
    return QString::fromUtf8(ZELMORA_SOURCE_DIR) + QStringLiteral("/data/") +
           QString::fromUtf8(file);
}

// A sample as the window opens it: read from disk, settings applied, header validated, log
// interpreted. Warnings of the interpretation are collected.
struct LoadedSample {
    std::unique_ptr<LogInterpreter> z = makeInterpreter();
    QStringList warnings;
};

// Returned behind a unique_ptr because the warning callback holds a pointer to loaded->warnings;
// the heap object never moves, so that pointer stays good while the caller keeps the result. The
// settings are assigned before interpret() so they are in force while the lines are read.
std::unique_ptr<LoadedSample> load(const SampleLog& s) {
    auto loaded = std::make_unique<LoadedSample>();
    LogInterpreter& z = *loaded->z;
    z.loggingType = s.type;
    z.interpolateTimes = s.interpolateTimes;
    z.consecutiveSTX = s.consecutiveSTX;
    QStringList* warnings = &loaded->warnings;
    z.onWarning = [warnings](LogInterpreter&, const QString& message, std::int32_t line) {
        warnings->append(QStringLiteral("line %1: %2").arg(line).arg(message));
    };
    interpret(z, logtext::read(samplePath(s.file)).lines);
    return loaded;
}

// Failure text: the QSO's line number, call and time to the second; the two-argument arg fills %2
// with the call and %3 with the time.
std::string describe(const QSORecord& q) {
    return QStringLiteral("line %1 %2 %3")
        .arg(q.MemoLineNo)
        .arg(q.Call, q.DateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .toStdString();
}

class SampleLogs : public ::testing::TestWithParam<SampleLog> {};

TEST_P(SampleLogs, InterpretsWithoutErrorsAndWithAValidHeader) {
    const SampleLog& s = GetParam();
    const auto loaded = load(s);
    const LogInterpreter& z = *loaded->z;

    EXPECT_GE(z.qsoCount(), 30);
    EXPECT_LE(z.qsoCount(), 100);
    EXPECT_FALSE(z.logHasErrors);
    // The time check reports through onWarning, so an empty list means no date opened without a
    // time; on failure the collected lines are printed one per line.
    EXPECT_TRUE(loaded->warnings.isEmpty()) << loaded->warnings.join(u'\n').toStdString();
    EXPECT_TRUE(z.logHasValidHeader);

    // Any finding fails the test, a question as much as a problem, so the own station header must
    // raise neither.
    for (const StationHeaderFinding& f : stationHeaderFindings(z))
        ADD_FAILURE() << (f.kind == StationHeaderFinding::Kind::Problem ? "problem: "
                                                                        : "question: ")
                      << f.text().toStdString();

    for (const QSORecord& q : z.qsoList()) {
        EXPECT_FALSE(q.InvalidCall) << describe(q);
        EXPECT_FALSE(q.InvalidDate) << describe(q);
        EXPECT_FALSE(q.InvalidTime) << describe(q);
    }
}

// A mistyped partial time (a minute word that should have carried the hour) shows up as a QSO
// earlier than the one before it; the samples are written in time order.
TEST_P(SampleLogs, TimesRunForwardAndAreFilledWhereTheSampleExpectsIt) {
    const SampleLog& s = GetParam();
    const auto loaded = load(s);
    const QSOList& list = loaded->z->qsoList();
    ASSERT_FALSE(list.isEmpty());

    // Non-decreasing, not strictly increasing: untimed QSOs that are not interpolated carry the
    // time before them.
    for (qsizetype i = 1; i < list.count(); ++i)
        EXPECT_LE(list[i - 1].DateTime, list[i].DateTime)
            << describe(list[i - 1]) << " before " << describe(list[i]);
    if (s.allTimed) {
        for (const QSORecord& q : list)
            EXPECT_TRUE(q.TimeProvided) << describe(q);
    }
}

// Test names come from the file name up to its first dot, e.g. "sample_wwff_sota.txt" gives
// "sample_wwff_sota", because Google Test names take no dots; with no dot, find returns npos and
// the whole name stays.
std::string sampleName(const ::testing::TestParamInfo<SampleLog>& info) {
    const std::string file = info.param.file;
    return file.substr(0, file.find('.'));
}

INSTANTIATE_TEST_SUITE_P(All, SampleLogs, ::testing::ValuesIn(kSamples), sampleName);

class ContestSampleLogs : public ::testing::TestWithParam<SampleLog> {};

TEST_P(ContestSampleLogs, EveryQSOCarriesBothExchanges) {
    const auto loaded = load(GetParam());
    for (const QSORecord& q : loaded->z->qsoList()) {
        EXPECT_FALSE(q.STX.isEmpty()) << describe(q);
        EXPECT_FALSE(q.SRX.isEmpty()) << describe(q);
    }
}

INSTANTIATE_TEST_SUITE_P(Contests, ContestSampleLogs, ::testing::Values(kStewPerry, kRoundup),
                         sampleName);

TEST(SampleLogsContent, RoundupSentSerialsRunFromOneInOrder) {
    const auto loaded = load(kRoundup);
    const QSOList& list = loaded->z->qsoList();
    ASSERT_FALSE(list.isEmpty());
    // The Roundup sample is read with consecutiveSTX set. The QSO at index i must have sent i + 1
    // padded with zeros to three digits: index 0 gives "001", index 41 gives "042"; rightJustified
    // does not cut, so a 1000th QSO would be expected as "1000".
    for (qsizetype i = 0; i < list.count(); ++i)
        EXPECT_EQ(list[i].STX, QString::number(i + 1).rightJustified(3, u'0')) << describe(list[i]);
}

TEST(SampleLogsContent, StewPerrySendsTheOwnGridOnEveryQSO) {
    const auto loaded = load(kStewPerry);
    const LogInterpreter& z = *loaded->z;
    for (const QSORecord& q : z.qsoList()) {
        // The sent exchange is the own grid the interpreter reports, and every received exchange
        // must pass the grid validator.
        EXPECT_EQ(q.STX, z.myGridSquare()) << describe(q);
        EXPECT_TRUE(validate::validateGrid(q.SRX))
            << describe(q) << " received " << q.SRX.toStdString();
    }
}

TEST(SampleLogsContent, WWFFSOTAActivationHasItsReferencesAndChasers) {
    const auto loaded = load(kWWFFSOTA);
    const LogInterpreter& z = *loaded->z;
    EXPECT_EQ(z.sotaMySummit(), QStringLiteral("HB/BE-147"));
    EXPECT_EQ(z.wwffMySigInfo, QStringLiteral("HBFF-0112"));
    // A WWFF activation counts from 44 QSOs.
    EXPECT_GE(z.qsoCount(), 44);
    // Counts of QSOs naming the other station's summit or park; each bool adds 0 or 1.
    int summitToSummit = 0;
    int parkToPark = 0;
    for (const QSORecord& q : z.qsoList()) {
        summitToSummit += !q.SOTAHisSummit.isEmpty();
        parkToPark += !q.WWFFSigInfo.isEmpty();
        EXPECT_TRUE(q.SigInfo.isEmpty()) << describe(q) << " read a park as POTA";
    }
    EXPECT_GE(summitToSummit, 4);
    EXPECT_GE(parkToPark, 3);
}

} // namespace
