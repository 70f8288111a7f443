/*
 * Reads one short log through the interpreter, with a { } line, the own call, a date and a band
 * with frequency and mode, then a single QSO line whose marked parts fill comment (<>), name (@),
 * grid (#), QSL message ([]) and WWFF reference. It checks each of those fields, the QSO's line
 * number and the header state.
 */
#include "Fixtures.h"

#include <gtest/gtest.h>

using namespace testing_support;

TEST(Smoke, ShortLogGivesOneQSO) {
    auto z = makeInterpreter();
    interpret(*z, lines("{ Remarks }\nMYCALL WB9ZZZ\nDATE 2017-12-31\n20m 14.025 CW\n"
                        "2301 1X0ZZ 589 569 <QSO comment> @Tilko #JN58te [QSL Message] DLFF-0001"));
    ASSERT_EQ(z->qsoCount(), 1);
    const QSORecord& q = z->qsoList()[0];
    EXPECT_EQ(q.Call, QStringLiteral("1X0ZZ"));
    EXPECT_EQ(q.DateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
              QStringLiteral("2017-12-31 23:01"));
    EXPECT_EQ(q.Band, QStringLiteral("20m"));
    EXPECT_EQ(q.Frequency, QStringLiteral("14.025"));
    EXPECT_EQ(q.RSTSent, QStringLiteral("589"));
    EXPECT_EQ(q.RSTRcvd, QStringLiteral("569"));
    EXPECT_EQ(q.Comment, QStringLiteral("QSO comment"));
    EXPECT_EQ(q.Name, QStringLiteral("Tilko"));
    EXPECT_EQ(q.Grid, QStringLiteral("JN58te"));
    EXPECT_EQ(q.QSLMessage, QStringLiteral("QSL Message"));
    EXPECT_EQ(q.WWFFSigInfo, QStringLiteral("DLFF-0001"));
    // The QSO line is the fifth line of the text, counted from one.
    EXPECT_EQ(q.MemoLineNo, 5);
    EXPECT_FALSE(z->logHasErrors);
    EXPECT_TRUE(z->logHasValidHeader);
    EXPECT_EQ(z->stationCallsign(), QStringLiteral("WB9ZZZ"));
}
