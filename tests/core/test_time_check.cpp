// The check that every date starts with a timed QSO, and the spreading of untimed runs between
// the timed QSOs around them.
#include "Fixtures.h"
#include "core/QSOTimeCheck.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// "date time" of a record, then "timed" or "untimed", then " invalid" for InvalidTime.
std::string describe(const QSORecord& r) {
    // Milliseconds are printed so the truncated interpolation steps of the cases compare exactly.
    return r.DateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString() +
           (r.TimeProvided ? " timed" : " untimed") + (r.InvalidTime ? " invalid" : "");
}

// One log fragment with its interpolation setting, the expected describe() text of each QSO in
// list order, and the expected warning line.
struct TimeCheckCase {
    const char* name;
    const char* qsoLines; // after "DATE 2020-05-01" and "20m CW", so the first is line 3
    bool interpolate;
    std::vector<std::string> records;
    // Lines count from one over the whole text, including the two header lines that Records puts
    // in front.
    int warningLine; // 0: no warning
};

class TimeCheck : public ::testing::TestWithParam<TimeCheckCase> {};

TEST_P(TimeCheck, Records) {
    const TimeCheckCase& c = GetParam();
    auto z = makeInterpreter();
    // Set before interpret() so the time check runs with this case's choice.
    z->interpolateTimes = c.interpolate;
    int warnings = 0;
    int warningLine = 0;
    std::string message;
    // Captures by reference the locals above, which outlive interpret(); it counts warnings and
    // keeps only the last line and message.
    z->onWarning = [&](LogInterpreter&, const QString& m, std::int32_t line) {
        ++warnings;
        warningLine = line;
        message = m.toStdString();
    };
    const std::string log = std::string("DATE 2020-05-01\n20m CW\n") + c.qsoLines;
    interpret(*z, lines(log.c_str()));

    std::vector<std::string> got;
    for (const auto& r : z->qsoList())
        got.push_back(describe(r));
    EXPECT_EQ(got, c.records);
    if (c.warningLine == 0) {
        EXPECT_EQ(warnings, 0);
        EXPECT_FALSE(z->logHasErrors);
    } else {
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(warningLine, c.warningLine);
        EXPECT_EQ(message, "Log check: each new QSO date requires a start time");
        EXPECT_TRUE(z->logHasErrors);
    }
}

// Worked steps from the expected values: three untimed QSOs between 10:00 and 10:20 split the 20
// minutes into four 5-minute steps; six between 10:00 and 10:01 give 60000 ms / 7 = 8571 ms,
// truncated, while the closing QSO keeps its written 10:01:00; two before a new date spread toward
// 23:59:59, so from 22:00 the step is 7199 s / 2 = 3599.5 s, giving 22:59:59.500. Without
// interpolation, or after the log's last written time, untimed QSOs keep the time before them.
const TimeCheckCase Cases[] = {
    {"SingleTimed", "1000 N0CALL", true, {"2020-05-01 10:00:00.000 timed"}, 0},
    {"SingleUntimed", "N0CALL", true, {"2020-05-01 00:00:00.000 untimed invalid"}, 3},
    {"RunBetweenTwoTimes",
     "1000 N0CALL\nDL1ABC\nDL2ABC\nDL3ABC\n1020 DL4ABC",
     true,
     {"2020-05-01 10:00:00.000 timed", "2020-05-01 10:05:00.000 timed",
      "2020-05-01 10:10:00.000 timed", "2020-05-01 10:15:00.000 timed",
      "2020-05-01 10:20:00.000 timed"},
     0},
    {"RunBetweenTwoTimesWithoutInterpolation",
     "1000 N0CALL\nDL1ABC\nDL2ABC\nDL3ABC\n1020 DL4ABC",
     false,
     {"2020-05-01 10:00:00.000 timed", "2020-05-01 10:00:00.000 untimed",
      "2020-05-01 10:00:00.000 untimed", "2020-05-01 10:00:00.000 untimed",
      "2020-05-01 10:20:00.000 timed"},
     0},
    {"RunUpToTheEndOfTheDay",
     "2200 N0CALL\nDL1ABC\nDL2ABC\nDATE 2020-05-02\n0800 DL3ABC",
     true,
     {"2020-05-01 22:00:00.000 timed", "2020-05-01 22:59:59.500 timed",
      "2020-05-01 23:59:59.000 timed", "2020-05-02 08:00:00.000 timed"},
     0},
    {"RunAtTheEndOfTheLogKeepsItsTime",
     "1000 N0CALL\nDL1ABC\nDL2ABC",
     true,
     {"2020-05-01 10:00:00.000 timed", "2020-05-01 10:00:00.000 untimed",
      "2020-05-01 10:00:00.000 untimed"},
     0},
    {"RunAtTheEndOfTheLogOnALaterDay",
     "1000 N0CALL\nDATE 2020-05-02\n0900 DL1ABC\nDL2ABC",
     true,
     {"2020-05-01 10:00:00.000 timed", "2020-05-02 09:00:00.000 timed",
      "2020-05-02 09:00:00.000 untimed"},
     0},
    {"TwoRunsInOneDay",
     "1000 N0CALL\nDL1ABC\n1010 DL2ABC\nDL3ABC\nDL4ABC\n1040 DL5ABC",
     true,
     {"2020-05-01 10:00:00.000 timed", "2020-05-01 10:05:00.000 timed",
      "2020-05-01 10:10:00.000 timed", "2020-05-01 10:20:00.000 timed",
      "2020-05-01 10:30:00.000 timed", "2020-05-01 10:40:00.000 timed"},
     0},
    {"StepIsTruncatedToWholeMilliseconds",
     "1000 N0CALL\nDL1ABC\nDL2ABC\nDL3ABC\nDL4ABC\nDL5ABC\nDL6ABC\n1001 DL7ABC",
     true,
     {"2020-05-01 10:00:00.000 timed", "2020-05-01 10:00:08.571 timed",
      "2020-05-01 10:00:17.142 timed", "2020-05-01 10:00:25.713 timed",
      "2020-05-01 10:00:34.284 timed", "2020-05-01 10:00:42.855 timed",
      "2020-05-01 10:00:51.426 timed", "2020-05-01 10:01:00.000 timed"},
     0},
    {"TimesOutOfOrderSpreadForward",
     "1020 N0CALL\nDL1ABC\n1000 DL2ABC",
     true,
     {"2020-05-01 10:20:00.000 timed", "2020-05-01 10:30:00.000 timed",
      "2020-05-01 10:00:00.000 timed"},
     0},
    {"NewDayWithoutATime",
     "1000 N0CALL\nDL1ABC\n1020 DL2ABC\nDATE 2020-05-02\nDL3ABC\n1100 DL4ABC\nDL5ABC\n"
     "1130 DL6ABC\nDATE 2020-05-03\nDL7ABC\n1200 DL8ABC",
     true,
     {"2020-05-01 10:00:00.000 timed", "2020-05-01 10:10:00.000 timed",
      "2020-05-01 10:20:00.000 timed", "2020-05-02 00:00:00.000 untimed invalid",
      "2020-05-02 11:00:00.000 timed", "2020-05-02 00:00:00.000 untimed invalid",
      "2020-05-02 11:30:00.000 timed", "2020-05-03 00:00:00.000 untimed invalid",
      "2020-05-03 12:00:00.000 timed"},
     7},
    {"NoSpreadingAfterTheFirstBadDay",
     "1000 N0CALL\nDATE 2020-05-02\nDL1ABC\nDATE 2020-05-03\n0900 DL2ABC\nDL3ABC\n0930 DL4ABC",
     true,
     {"2020-05-01 10:00:00.000 timed", "2020-05-02 00:00:00.000 untimed invalid",
      "2020-05-03 09:00:00.000 timed", "2020-05-03 09:00:00.000 untimed",
      "2020-05-03 09:30:00.000 timed"},
     5},
    {"RunToTheDayEndThenAnUntimedDay",
     "2200 N0CALL\nDL1ABC\nDATE 2020-05-02\nDL2ABC",
     true,
     {"2020-05-01 22:00:00.000 timed", "2020-05-01 23:59:59.000 timed",
      "2020-05-02 00:00:00.000 untimed invalid"},
     6},
    {"FirstQSOOfTheLogWithoutATime",
     "N0CALL\n1000 DL1ABC\nDL2ABC\n1010 DL3ABC",
     true,
     {"2020-05-01 00:00:00.000 untimed invalid", "2020-05-01 10:00:00.000 timed",
      "2020-05-01 00:00:00.000 untimed invalid", "2020-05-01 10:10:00.000 timed"},
     3},
    {"NewDayWithoutATimeAndWithoutInterpolation",
     "1000 N0CALL\nDL1ABC\nDATE 2020-05-02\nDL2ABC\n1100 DL3ABC",
     false,
     {"2020-05-01 10:00:00.000 timed", "2020-05-01 10:00:00.000 untimed",
      "2020-05-02 00:00:00.000 untimed invalid", "2020-05-02 11:00:00.000 timed"},
     6},
    {"AWrongTimeLeavesTheDayUntimed",
     "2400 N0CALL\n1000 DL1ABC",
     true,
     {"2020-05-01 00:00:00.000 untimed invalid", "2020-05-01 10:00:00.000 timed"},
     3},
    // a time on a line of its own moves the time in force but times no QSO
    {"TimeOnALineOfItsOwn",
     "1000 N0CALL\n1010\nDL1ABC\n1020 DL2ABC",
     true,
     {"2020-05-01 10:00:00.000 timed", "2020-05-01 10:15:00.000 timed",
      "2020-05-01 10:20:00.000 timed"},
     0},
    {"PlusSignStartsANewDay",
     "2300 N0CALL\n+\nDL1ABC",
     true,
     {"2020-05-01 23:00:00.000 timed", "2020-05-02 00:00:00.000 untimed invalid"},
     5},
};

// Each case's name becomes its test name, so names must stay unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TimeCheck, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Five thousand untimed QSOs after the log's last written time must all keep 10:10, stay untimed
// and raise no error.
TEST(TimeCheckLongRun, AnUntimedTailKeepsTheLastWrittenTime) {
    auto z = makeInterpreter();
    z->interpolateTimes = true;
    QStringList log = lines("DATE 2020-05-01\n20m CW\n1000 N0CALL\n1010 DL1ABC");
    for (int i = 0; i < 5000; ++i)
        log << QStringLiteral("DL%1ABC").arg(i % 10);
    interpret(*z, log);
    ASSERT_EQ(z->qsoCount(), 5002);
    EXPECT_FALSE(z->logHasErrors);
    // Starts at index 2, after the two timed QSOs; ASSERT stops at the first wrong record instead
    // of reporting thousands.
    for (int i = 2; i < z->qsoCount(); ++i) {
        const QSORecord& r = z->qsoList()[i];
        ASSERT_EQ(describe(r), "2020-05-01 10:10:00.000 untimed") << i;
    }
}

} // namespace

// The check works on any list it is given, without an interpreter: the QSO that opens a day
// without a time is set to 00:00 and told at its line.
TEST(QSOTimeCheckOnItsOwn, UntimedFirstQSOOfADayIsToldThroughTheSink) {
    // QSOTimeCheck is driven on a hand-built list with its own error sink, with no log text.
    QSOList list;
    QSORecord untimed;
    untimed.MemoLineNo = 4;
    untimed.Call = QStringLiteral("1X0ZZ");
    // The record has a 12:00 time, but TimeProvided is never set here, so the check treats the day
    // as opening untimed.
    untimed.DateTime = LogDateTime::fromDate(2020, 5, 1) + LogDateTime::fromTime(12, 0);
    list.add(untimed);
    QList<LogError> errors;
    QSOTimeCheck check(list, [&errors](std::int32_t lineIndex, QString message) {
        errors.append({lineIndex + 1, std::move(message)});
    });

    // run returns false when a day opens without a time; the record is rewritten in place, and
    // firstBadLine gives the MemoLineNo of the first such QSO.
    EXPECT_FALSE(check.run(false));

    EXPECT_EQ(check.firstBadLine(), 4);
    EXPECT_EQ(describe(list[0]), "2020-05-01 00:00:00.000 untimed invalid");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].line, 4);
    EXPECT_EQ(errors[0].message.toStdString(), "invalid time for 1X0ZZ (logged as 00:00)");
}
