// The single-line check on its own: it is given the dates in force and moves them on as the
// line says, and hands back the call it found.
#include "core/LineCheck.h"

#include <gtest/gtest.h>

namespace {

ScanDates datesOfToday() {
    ScanDates dates;
    dates.today = QDate(2026, 12, 12);
    dates.maxDate = LogDateTime::fromDate(2026, 12, 12) + LogDateTime::fromTime(23, 59, 59);
    dates.lastDate = LogDateTime::fromDate(2026, 1, 1);
    return dates;
}

} // namespace

TEST(LineCheck, FindsCallAndTimeAndMovesTheDateInForce) {
    ScanDates dates = datesOfToday();

    const LineCheck::Facts facts =
        LineCheck(dates).check(QStringLiteral("DATE 2017-12-31 20m CW 1201 dl1abc 599"));

    EXPECT_TRUE(facts.callFound);
    EXPECT_TRUE(facts.timeFound);
    EXPECT_EQ(facts.call, QStringLiteral("DL1ABC"));
    EXPECT_EQ(dates.lastDate, LogDateTime::fromDate(2017, 12, 31));
    EXPECT_EQ(dates.lastTime, LogDateTime::fromTime(12, 1));
}

TEST(LineCheck, RemarkHeaderLineAndWrongDateLeaveEverythingAsItWas) {
    for (const char* line : {"{ 1200 DL1ABC }", "# MYCALL DL1ABC", "DATE 2099-01-01"}) {
        ScanDates dates = datesOfToday();
        const LineCheck::Facts facts = LineCheck(dates).check(QString::fromUtf8(line));
        EXPECT_FALSE(facts.callFound) << line;
        EXPECT_FALSE(facts.timeFound) << line;
        EXPECT_TRUE(facts.call.isEmpty()) << line;
        EXPECT_EQ(dates.lastDate, LogDateTime::fromDate(2026, 1, 1)) << line;
    }
}
