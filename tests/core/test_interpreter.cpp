// fillLog from start to end: the records it stores, what carries from line to line, the default
// date, contest serials, column flags, the order of its events, repeated interpretation, and the
// two single-line services of the editor.
#include "Fixtures.h"

#include <gtest/gtest.h>
#include <vector>

using namespace testing_support;

namespace {

// Turns a UTF-8 literal into a QString, so the case tables below can stay plain char strings.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// Formats down to milliseconds, so a record that is off by seconds or milliseconds fails the
// comparison too, not only one that is off by minutes.
std::string stamp(LogDateTime d) {
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
}

// Every field of a record in one line, so that whole lists compare and print readably.
std::string describe(const QSORecord& r) {
    // The five flags go last as one digit string: a record with a given time and nothing invalid
    // reads "10000". A difference in one flag then shows as one changed digit.
    const QStringList parts = {QString::number(r.Index),
                               QString::number(r.MemoLineNo),
                               q(stamp(r.DateTime).c_str()),
                               r.Call,
                               r.Band,
                               QString::number(r.BandNumber),
                               r.Frequency,
                               r.Mode,
                               r.RSTSent,
                               r.STX,
                               r.RSTRcvd,
                               r.SRX,
                               r.Name,
                               r.Grid,
                               r.Comment,
                               r.QSLMessage,
                               r.SigInfo,
                               r.WWFFSigInfo,
                               r.SOTAHisSummit,
                               r.StationOperator,
                               QStringLiteral("%1%2%3%4%5")
                                   .arg(int(r.TimeProvided))
                                   .arg(int(r.InvalidCall))
                                   .arg(int(r.InvalidDate))
                                   .arg(int(r.InvalidTime))
                                   .arg(int(r.InvalidQSO))};
    // The bar separator keeps empty fields visible: two empty fields in a row print as "||"
    // instead of disappearing from the line.
    return parts.join(u'|').toStdString();
}

// Gives one string per stored record, in list order. A whole run then compares with one EXPECT_EQ,
// and a failure prints the record that differs.
std::vector<std::string> describeAll(const LogInterpreter& z) {
    std::vector<std::string> out;
    for (const auto& r : z.qsoList())
        out.push_back(describe(r));
    return out;
}

// Only the calls, in list order, for cases that care which QSOs are kept rather than what they
// hold.
std::vector<std::string> calls(const LogInterpreter& z) {
    std::vector<std::string> out;
    for (const auto& r : z.qsoList())
        out.push_back(r.Call.toStdString());
    return out;
}

// Each test gets a new interpreter from the fixture helper. Tests that run several logs through
// this one object depend on interpret resetting it between runs.
class Interpreter : public ::testing::Test {
protected:
    std::unique_ptr<LogInterpreter> z = makeInterpreter();
};

// ---------------------------------------------------------------------------------------------

TEST_F(Interpreter, RecordsAreNumberedAndPointAtTheirLines) {
    interpret(*z, lines("MYCALL WB9ZZZ\nDATE 2020-05-01\n20m CW\n1200 N0CALL\n1201 DL1ABC\n\n"
                        "1202 DL2ABC"));
    ASSERT_EQ(z->qsoCount(), 3);
    const int lineNumbers[] = {4, 5, 7};
    for (int i = 0; i < 3; ++i) {
        // Index is zero-based and has no gaps, while MemoLineNo gives the source line the record
        // came from.
        EXPECT_EQ(z->qsoList()[i].Index, i);
        EXPECT_EQ(z->qsoList()[i].MemoLineNo, lineNumbers[i]);
        EXPECT_FALSE(z->qsoList()[i].InvalidQSO);
    }
    EXPECT_FALSE(z->logHasErrors);
}

TEST_F(Interpreter, ItemsInForceCarryFromLineToLine) {
    interpret(*z, lines("DATE 2020-05-01\n20m 14.025 SSB\n1200 N0CALL\n1201 DL1ABC\n"
                        "40m CW\n1202 DL2ABC"));
    ASSERT_EQ(z->qsoCount(), 3);
    const QSORecord& second = z->qsoList()[1];
    EXPECT_EQ(second.Band.toStdString(), "20m");
    EXPECT_EQ(second.Frequency.toStdString(), "14.025");
    EXPECT_EQ(second.Mode.toStdString(), "SSB");
    // No report is written on any line, yet 59 is expected, so a sent report is filled in by
    // default for the SSB mode in force.
    EXPECT_EQ(second.RSTSent.toStdString(), "59");
    const QSORecord& third = z->qsoList()[2];
    EXPECT_EQ(third.Band.toStdString(), "40m");
    // Frequency 14.025 carried to the second QSO but not to the third, because the line that
    // changed the band to 40m also cleared it.
    EXPECT_EQ(third.Frequency.toStdString(), ""); // cleared with the band change
    EXPECT_EQ(third.Mode.toStdString(), "CW");
    EXPECT_EQ(stamp(third.DateTime), "2020-05-01 12:02:00.000");
}

// One log and what it should leave. The comment and line number describe only the last stored
// record, since the discarded QSO has none.
struct IncompleteCase {
    const char* log;
    std::vector<const char*> calls;
    const char* comment; // of the last record
    int lineNo;          // of the last record
};

TEST_F(Interpreter, IncompleteQSOsAreCarriedOrDiscarded) {
    const IncompleteCase cases[] = {
        // before any band and mode: stored nowhere, discarded by the line without a call
        {"DATE 2020-05-01\n1200 N0CALL <first>\n20m CW\n1300 DL1ABC", {"DL1ABC"}, "", 4},
        // carried to the next line with a call, which replaces the call
        {"DATE 2020-05-01\n20m\n1200 N0CALL <first>\nCW DL1ABC", {"DL1ABC"}, "first", 4},
        // header and comment lines do not discard it
        {"DATE 2020-05-01\n20m\n1200 N0CALL <first>\nOPERATOR DL9ABC\n# x\nCW DL1ABC",
         {"DL1ABC"},
         "first",
         6},
        // a blank line does
        {"DATE 2020-05-01\n20m\n1200 N0CALL <first>\n\nCW\n1300 DL1ABC", {"DL1ABC"}, "", 6},
    };
    // The same interpreter runs every case, so a QSO pending at the end of one log must not reach
    // the next log.
    for (const auto& c : cases) {
        interpret(*z, lines(c.log));
        EXPECT_EQ(calls(*z), std::vector<std::string>(c.calls.begin(), c.calls.end())) << c.log;
        // The check is skipped when nothing was stored, because the last record would be read from
        // an empty list.
        if (z->qsoCount() == 0)
            continue;
        const QSORecord& r = z->qsoList()[z->qsoCount() - 1];
        EXPECT_EQ(r.Comment.toStdString(), c.comment) << c.log;
        // In the carried cases the record points at the line that supplied the final call (4 or
        // 6), not the line where the QSO started.
        EXPECT_EQ(r.MemoLineNo, c.lineNo) << c.log;
    }
}

TEST_F(Interpreter, CarriedQSOKeepsTheTimeOfItsFirstLine) {
    interpret(*z, lines("DATE 2020-05-01\n20m\n1200 N0CALL\nCW DL1ABC"));
    ASSERT_EQ(z->qsoCount(), 1);
    EXPECT_EQ(stamp(z->qsoList()[0].DateTime), "2020-05-01 12:00:00.000");
    EXPECT_TRUE(z->qsoList()[0].TimeProvided);
    EXPECT_FALSE(z->logHasErrors);
}

TEST_F(Interpreter, WithoutADateLineQSOsFallOnTheFirstOfJanuary) {
    interpret(*z, lines("20m CW\n1200 N0CALL"));
    ASSERT_EQ(z->qsoCount(), 1);
    // With the fixture's default clock the year comes out as 2026. The 2019 run below shows the
    // year follows the interpreter's clock and the day is always January 1.
    EXPECT_EQ(stamp(z->qsoList()[0].DateTime), "2026-01-01 12:00:00.000");

    // makeInterpreter accepts the instant to use as now. Here that is mid-year, which separates
    // "first of January" from "today".
    auto mid2019 = makeInterpreter(QDateTime(QDate(2019, 6, 30), QTime(12, 0), Qt::UTC));
    interpret(*mid2019, lines("20m CW\n1200 N0CALL"));
    ASSERT_EQ(mid2019->qsoCount(), 1);
    EXPECT_EQ(stamp(mid2019->qsoList()[0].DateTime), "2019-01-01 12:00:00.000");
    // The fallback date is not flagged as invalid, since it comes before the clock's today.
    EXPECT_FALSE(mid2019->qsoList()[0].InvalidDate);
}

TEST_F(Interpreter, DayWordsAndPlusSignsBeforeAnyDateLineCountFromTheFirstOfJanuary) {
    // DAY 5 keeps the default year and month, so it gives 2026-01-05. "+" then moves one day on,
    // so the QSO at 13:00 falls on 2026-01-06.
    interpret(*z, lines("20m CW\nDAY 5\n1200 N0CALL\n+\n1300 DL1ABC"));
    ASSERT_EQ(z->qsoCount(), 2);
    EXPECT_EQ(stamp(z->qsoList()[0].DateTime), "2026-01-05 12:00:00.000");
    EXPECT_EQ(stamp(z->qsoList()[1].DateTime), "2026-01-06 13:00:00.000");
    EXPECT_FALSE(z->logHasErrors);
}

TEST_F(Interpreter, DatesAfterTodayAreMarked) {
    // 2027 lies after the default clock, so the QSO is stored but flagged, and the whole log
    // counts as having errors.
    interpret(*z, lines("DATE 2027-01-01\n20m CW\n1200 N0CALL"));
    ASSERT_EQ(z->qsoCount(), 1);
    EXPECT_TRUE(z->qsoList()[0].InvalidDate);
    EXPECT_TRUE(z->logHasErrors);
}

TEST_F(Interpreter, InvalidCallsAreStoredAndFlagged) {
    // Q1ABC is kept in the list with InvalidCall set rather than dropped, so the following valid
    // QSO is still second.
    interpret(*z, lines("DATE 2020-05-01\n20m CW\n1200 Q1ABC\n1201 N0CALL"));
    ASSERT_EQ(z->qsoCount(), 2);
    EXPECT_TRUE(z->qsoList()[0].InvalidCall);
    EXPECT_FALSE(z->qsoList()[1].InvalidCall);
    EXPECT_TRUE(z->logHasErrors);

    // A clean log run after a faulty one on the same object must clear logHasErrors.
    interpret(*z, lines("DATE 2020-05-01\n20m CW\n1201 N0CALL"));
    EXPECT_FALSE(z->logHasErrors); // every interpretation starts clean
}

// ---------------------------------------------------------------------------------------------

struct SerialCase {
    // Fields are the logging type and consecutive-serial setting under test, the QSO lines placed
    // after a fixed date and band line, and the expected STX of each record in order.
    LoggingType type;
    bool consecutive;
    const char* qsoLines;
    std::vector<const char*> stx;
};

TEST_F(Interpreter, ContestSerials) {
    using T = LoggingType;
    // Traced cases: the counter writes three digits (001). A written ",010" resets it, so the next
    // QSO gets 011. It widens past 999 to 1000. A non-numeric ",abc" is uppercased and still uses
    // up one number, so the next gets 003. Blank, comment and header lines do not advance it.
    // Without consecutive numbering, a written value is kept as written ("7") and carried.
    const SerialCase cases[] = {
        {T::Contest, true, "1200 N0CALL\n1201 DL1ABC\n1202 DL2ABC", {"001", "002", "003"}},
        {T::Contest, true, "1200 N0CALL\n1201 DL1ABC ,010\n1202 DL2ABC", {"001", "010", "011"}},
        {T::Contest, true, "1200 N0CALL ,5\n1201 DL1ABC", {"005", "006"}},
        {T::Contest, true, "1200 N0CALL ,998\n1201 DL1ABC\n1202 DL2ABC", {"998", "999", "1000"}},
        {T::Contest, true, "1200 N0CALL\n1201 DL1ABC ,abc\n1202 DL2ABC", {"001", "ABC", "003"}},
        {T::Contest, true, "1200 N0CALL\n\n# x\nOPERATOR DL9ABC\n1201 DL1ABC", {"001", "002"}},
        {T::Contest, false, "1200 N0CALL\n1201 DL1ABC", {"", ""}},
        {T::Regular, true, "1200 N0CALL\n1201 DL1ABC", {"", ""}},
        // a written sent exchange stays in force outside contests
        {T::Regular, false, "1200 N0CALL ,abc\n1201 DL1ABC", {"ABC", "ABC"}},
        {T::Contest, false, "1200 N0CALL ,7\n1201 DL1ABC", {"7", "7"}},
    };
    for (const auto& c : cases) {
        z->loggingType = c.type;
        z->consecutiveSTX = c.consecutive;
        // Every case gets the same date and CW band line, so only the QSO lines differ from case
        // to case.
        const std::string log = std::string("DATE 2020-05-01\n20m CW\n") + c.qsoLines;
        // twice: the numbering starts afresh with every interpretation
        for (int run = 0; run < 2; ++run) {
            // The second run must give the same serials. A counter left at 004 from the first run
            // would shift every expected value.
            interpret(*z, lines(log.c_str()));
            std::vector<std::string> stx;
            for (const auto& r : z->qsoList())
                stx.push_back(r.STX.toStdString());
            EXPECT_EQ(stx, std::vector<std::string>(c.stx.begin(), c.stx.end())) << log;
        }
    }
}

TEST_F(Interpreter, ContestReceivedExchangeIsWrittenWithThreeDigits) {
    z->loggingType = LoggingType::Contest;
    z->consecutiveSTX = true;
    interpret(*z,
              lines("DATE 2020-05-01\n20m CW\n1200 N0CALL .7\n1201 DL1ABC .0012\n1202 DL2ABC .dl"));
    ASSERT_EQ(z->qsoCount(), 3);
    EXPECT_EQ(z->qsoList()[0].SRX.toStdString(), "007");
    EXPECT_EQ(z->qsoList()[1].SRX.toStdString(), "012");
    EXPECT_EQ(z->qsoList()[2].SRX.toStdString(), "DL");
    // Three QSOs used serials 1 to 3, so the counter stands at 4, the next number to hand out.
    EXPECT_EQ(z->serialNumber, 4);
}

// ---------------------------------------------------------------------------------------------

TEST_F(Interpreter, HeaderDefaultsApplyFromTheNextClearingOfTheQSO) {
    // QSLMSG and OPERATOR change between the first and second QSO. The operator takes effect from
    // the next QSO (DL8AAA). The QSL message still gives "tnx" to the second QSO and "bye" only to
    // the fourth, after the third wrote its own.
    interpret(*z, lines("QSLMSG tnx\nNICKNAME home\nOPERATOR DL7AAA\nDATE 2020-05-01\n20m CW\n"
                        "1200 N0CALL\nQSLMSG bye\nOPERATOR DL8AAA\n1201 DL1ABC\n1202 DL2ABC [own]\n"
                        "1203 DL3ABC"));
    ASSERT_EQ(z->qsoCount(), 4);
    const char* messages[] = {"tnx", "tnx", "own", "bye"};
    const char* operators[] = {"DL7AAA", "DL8AAA", "DL8AAA", "DL8AAA"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(z->qsoList()[i].QSLMessage.toStdString(), messages[i]) << i;
        EXPECT_EQ(z->qsoList()[i].StationOperator.toStdString(), operators[i]) << i;
    }
    // The header keeps the last QSLMSG seen, while the nickname, set once, stays on both the
    // header and the current QSO.
    EXPECT_EQ(z->logHeader().myQSLMessage.toStdString(), "bye");
    EXPECT_EQ(z->logHeader().myEQSLNickname.toStdString(), "home");
    EXPECT_EQ(z->qso().eQSLNickname.toStdString(), "home");
}

struct ColumnsCase {
    const char* qsoLines;
    LogColumns expected;
};

// Builds the expected flags in one call. The argument order follows the LogColumns field order the
// test checks.
LogColumns columns(bool comments, bool frequencies, bool grids, bool names, bool operators,
                   bool qslMessages) {
    LogColumns c;
    c.HasComments = comments;
    c.HasFrequencies = frequencies;
    c.HasGridSquares = grids;
    c.HasNames = names;
    c.HasOperators = operators;
    c.HasQSLMessage = qslMessages;
    return c;
}

TEST_F(Interpreter, LogColumnsNameTheOptionalColumnsInUse) {
    // A column counts as used when any one record fills it: a comment on the first QSO alone is
    // enough. A header QSLMSG that a later QSO takes over also sets HasQSLMessage, even across a
    // blank line. A bare report such as 579 sets none of them.
    const ColumnsCase cases[] = {
        {"1200 N0CALL 579", columns(false, false, false, false, false, false)},
        {"1200 N0CALL <c>\n1201 DL1ABC", columns(true, false, false, false, false, false)},
        {"1200 N0CALL 14.025", columns(false, true, false, false, false, false)},
        {"1200 N0CALL #JN58", columns(false, false, true, false, false, false)},
        {"1200 N0CALL @Tilko", columns(false, false, false, true, false, false)},
        {"OPERATOR DL1ABC\n1200 N0CALL", columns(false, false, false, false, true, false)},
        {"1200 N0CALL [q]", columns(false, false, false, false, false, true)},
        {"QSLMSG tnx\n\n1200 N0CALL", columns(false, false, false, false, false, true)},
    };
    for (const auto& c : cases) {
        const std::string log = std::string("DATE 2020-05-01\n20m CW\n") + c.qsoLines;
        interpret(*z, lines(log.c_str()));
        const LogColumns& got = z->logColumns();
        EXPECT_EQ(got.HasComments, c.expected.HasComments) << log;
        EXPECT_EQ(got.HasFrequencies, c.expected.HasFrequencies) << log;
        EXPECT_EQ(got.HasGridSquares, c.expected.HasGridSquares) << log;
        EXPECT_EQ(got.HasNames, c.expected.HasNames) << log;
        EXPECT_EQ(got.HasOperators, c.expected.HasOperators) << log;
        EXPECT_EQ(got.HasQSLMessage, c.expected.HasQSLMessage) << log;
    }
}

// ---------------------------------------------------------------------------------------------

class InterpreterEvents : public Interpreter {
protected:
    // One string per event, in firing order. Whole sequences compare at once, so order is tested
    // as well as presence.
    std::vector<std::string> events;

    // The fixture has already built z by the time SetUp runs, so the handlers attach to the same
    // interpreter the test uses. Each handler records its event name, and the warning handler also
    // records its message and line.
    void SetUp() override {
        z->onWarning = [this](LogInterpreter&, const QString& message, std::int32_t line) {
            events.push_back("warning " + message.toStdString() + " @" + std::to_string(line));
        };
        z->onQSOData = [this](LogInterpreter& sender) {
            events.push_back("qsodata " + std::to_string(sender.qsoCount()));
        };
        z->onLogLoaded = [this](LogInterpreter&) { events.push_back("loaded"); };
        z->onTickCount = [this](LogInterpreter&, std::uint32_t) { events.push_back("ticks"); };
    }
};

TEST_F(InterpreterEvents, WarningComesFirstAndOnlyOnce) {
    interpret(*z, lines("DATE 2020-05-01\n20m CW\nN0CALL\nDATE 2020-05-02\nDL1ABC"));
    const std::vector<std::string> expected = {
        "warning Log check: each new QSO date requires a start time @3", "qsodata 2", "loaded",
        "ticks"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(z->logHasErrors);
}

TEST_F(InterpreterEvents, NoWarningForAGoodLog) {
    interpret(*z, lines("DATE 2020-05-01\n20m CW\n1200 N0CALL"));
    EXPECT_EQ(events, (std::vector<std::string>{"qsodata 1", "loaded", "ticks"}));
}

// An empty list, one empty line, and a header with only a remark each still fire the three closing
// events, with a count of 0.
TEST_F(InterpreterEvents, AnEmptyTextStillReports) {
    interpret(*z, QStringList());
    interpret(*z, lines(""));
    interpret(*z, lines("MYCALL WB9ZZZ\n{ nothing }"));
    const std::vector<std::string> once = {"qsodata 0", "loaded", "ticks"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(z->logHasErrors);
}

TEST_F(InterpreterEvents, ListAndColumnsAreCompleteWhenQSODataFires) {
    LogColumns seen;
    // Overriding onQSOData records the columns at the moment it fires. The comment sits on the
    // last QSO, so the flag shows up only if the columns are already complete then.
    z->onQSOData = [&](LogInterpreter& sender) { seen = sender.logColumns(); };
    interpret(*z, lines("DATE 2020-05-01\n20m CW\n1200 N0CALL\n1201 DL1ABC <c>"));
    EXPECT_TRUE(seen.HasComments);
}

TEST_F(InterpreterEvents, MaxDateWarning) {
    z->setMaxDateWarning(true);
    z->setMaxDateWarning(true);
    EXPECT_EQ(events,
              (std::vector<std::string>{"warning Log date may not be greater than today! @0"}));
    EXPECT_TRUE(z->maxDateWarning());
    events.clear();
    interpret(*z, lines("DATE 2020-05-01\n20m CW\n1200 N0CALL"));
    // Interpretation clears the flag again without firing anything, so events holds only the usual
    // three.
    EXPECT_FALSE(z->maxDateWarning()); // reset without an event
    EXPECT_EQ(events, (std::vector<std::string>{"qsodata 1", "loaded", "ticks"}));
}

// With no handlers set, a log that would warn still interprets to the end and is flagged.
TEST_F(Interpreter, EventsAreOptional) {
    interpret(*z, lines("DATE 2020-05-01\n20m CW\nN0CALL")); // would warn
    EXPECT_EQ(z->qsoCount(), 1);
    EXPECT_TRUE(z->logHasErrors);
}

// ---------------------------------------------------------------------------------------------

const char* const FullLog = "{ Remarks }\nMYCALL WB9ZZZ\nOPERATOR DL7AAA\nQSLMSG tnx\n"
                            "DATE 2017-12-31\n20m 14.025 CW\n"
                            "2301 1X0ZZ 589 569 <QSO comment> @Tilko #JN58te [QSL Message] "
                            "DLFF-0001\n"
                            "5 N0CALL ,12 .7 K-0001\nDL1ABC G/LD-001\n+\n0005 DL2ABC\n"
                            "{ open\n1200 DL3ABC\n}\n1210 DL4ABC";

TEST_F(Interpreter, InterpretingTwiceGivesTheSameList) {
    z->loggingType = LoggingType::Contest;
    z->consecutiveSTX = true;
    // All three options are on so that serials and time interpolation also have to repeat exactly
    // on the second run.
    z->interpolateTimes = true;
    interpret(*z, lines(FullLog));
    const auto first = describeAll(*z);
    // Five records come from FullLog: 1X0ZZ, N0CALL, DL1ABC, DL2ABC and DL4ABC. DL3ABC sits inside
    // the multi-line { open … } remark and is not stored.
    ASSERT_EQ(first.size(), 5u);
    interpret(*z, lines(FullLog));
    EXPECT_EQ(describeAll(*z), first);
}

// The immediate refresh after a typed line runs fillLog without the header check; a QSL message
// or nickname line of the previous run must not reach the first QSOs of the next one.
TEST_F(Interpreter, RefreshingWithoutTheHeaderCheckGivesTheSameList) {
    // QSLMSG and NICKNAME come after the first QSO. In the full run the first record has no
    // message, and the one after the blank line gets "tnx".
    const QStringList log = lines("DATE 2020-05-01\n20m CW\n1200 N0CALL\nQSLMSG tnx\n"
                                  "NICKNAME home\n1201 DL1ABC\n\n1202 DL2ABC");
    auto full = makeInterpreter();
    interpret(*full, log);
    const auto expected = describeAll(*full);
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(full->qsoList()[0].QSLMessage.toStdString(), "");
    EXPECT_EQ(full->qsoList()[2].QSLMessage.toStdString(), "tnx");

    // fillLog is called directly, twice. The second call starts with the first call's header
    // message still held, and must still give the first QSO no message.
    z->fillLog(log);
    EXPECT_EQ(describeAll(*z), expected);
    z->fillLog(log);
    EXPECT_EQ(describeAll(*z), expected);
}

TEST_F(Interpreter, APreviousOpenRemarkDoesNotLeak) {
    auto fresh = makeInterpreter();
    interpret(*fresh, lines(FullLog));

    // The log ends inside an unclosed remark. The next interpretation must not start as if still
    // inside it, or FullLog would lose records.
    interpret(*z, lines("DATE 2020-05-01\n20m CW\n1200 N0CALL\n{ open remark"));
    interpret(*z, lines(FullLog));
    EXPECT_EQ(describeAll(*z), describeAll(*fresh));
}

TEST_F(Interpreter, APreviousLogLeavesNothingBehind) {
    auto fresh = makeInterpreter();
    const char* log = "20m\nSSB\n1200 N0CALL";
    interpret(*fresh, lines(log));

    // This earlier run leaves an operator, a 40m frequency, a written STX, a date and an
    // unfinished state behind. The log run afterwards has none of these lines and must match a
    // fresh interpreter.
    interpret(*z, lines("OPERATOR DL9ABC\nDATE 2020-05-01\n40m 7.020 CW\n1200 N0CALL ,abc 14\n"
                        "1300 DL1ABC"));
    interpret(*z, lines(log));
    EXPECT_EQ(describeAll(*z), describeAll(*fresh));
    ASSERT_EQ(z->qsoCount(), 1);
    EXPECT_EQ(z->qsoList()[0].StationOperator.toStdString(), "");
    EXPECT_EQ(z->qsoList()[0].STX.toStdString(), "");
    // With no DATE line, the record falls back to the first of January instead of the 2020 date
    // from the earlier run.
    EXPECT_EQ(stamp(z->qsoList()[0].DateTime), "2026-01-01 12:00:00.000");
}

TEST_F(Interpreter, ClearLog) {
    interpret(*z, lines("DATE 2020-05-01\n20m CW\n1200 Q1ABC <c>"));
    ASSERT_EQ(z->qsoCount(), 1);
    ASSERT_TRUE(z->logHasErrors);
    // clearLog must drop the records together with the error flag and the column flags derived
    // from them.
    z->clearLog();
    EXPECT_EQ(z->qsoCount(), 0);
    EXPECT_FALSE(z->logHasErrors);
    EXPECT_FALSE(z->logColumns().HasComments);
}

// ---------------------------------------------------------------------------------------------

struct LineCheckCase {
    const char* line;
    bool call;
    bool time;
};

// call and time start as true, so a case expecting false proves the check writes both results.
// Traced edge cases: a time after the call does not count, 2400 is not a time, 14.025 is a
// frequency, not a time. Text inside #, {…}, <…> or […] is ignored, but a closed {x} before the
// QSO is not. @N0CALL is a name, not a call. date=… is not a date line.
TEST_F(Interpreter, CheckLineForCallAndDate) {
    const LineCheckCase cases[] = {
        {"1200 N0CALL", true, true},
        {"N0CALL", true, false},
        {"1200", false, true},
        {"N0CALL 1200", true, false}, // a time must come before the call
        {"1200 1300 N0CALL", true, true},
        {"2400 N0CALL", true, false},
        {"1200 RAEM", true, true},
        {"14.025 N0CALL", true, false},
        {"20m CW", false, false},
        {"", false, false},
        {"    ", false, false},
        {"# 1200 N0CALL", false, false},
        {"  #1200 N0CALL", false, false},
        {"{1200 N0CALL}", false, false},
        {"{1200 N0CALL", false, false},
        {"{x} 1200 N0CALL", true, true},
        {"<1200 N0CALL>", false, false},
        {"[1200 N0CALL]", false, false},
        {"<c> #JN58 ,123 .45 1200 N0CALL", true, true},
        {"@N0CALL 1200", false, true},
        {"WWFF DLFF-0001", false, false},
        {"SOTA G/LD-001 1200 N0CALL", true, true},
        {"DATE 2017-12-31 1200 N0CALL", true, true},
        {"date=2017-12-31", false, false},
    };
    for (const auto& c : cases) {
        bool call = true, time = true;
        z->checkLineForCallAndDate(q(c.line), call, time, false);
        EXPECT_EQ(call, c.call) << '"' << c.line << '"';
        EXPECT_EQ(time, c.time) << '"' << c.line << '"';
    }
    // The last argument is false in every case, so the lookup callsign is never set.
    EXPECT_EQ(z->qrzLookupCallsign().toStdString(), "");
}

// The single-line check applies date words as it goes. DAY 5 keeps the year and month in force. An
// impossible month leaves the previous date unchanged.
TEST_F(Interpreter, CheckLineForCallAndDateMovesTheDateInForce) {
    bool call = false, time = false;
    z->checkLineForCallAndDate(q("DATE 2017-12-31"), call, time, false);
    EXPECT_EQ(z->lastLogDate(), LogDateTime::fromDate(2017, 12, 31));
    z->checkLineForCallAndDate(q("DAY 5 1200 N0CALL"), call, time, false);
    EXPECT_EQ(z->lastLogDate(), LogDateTime::fromDate(2017, 12, 5));
    EXPECT_TRUE(call);
    EXPECT_TRUE(time);
    z->checkLineForCallAndDate(q("DATE 2017-13-01"), call, time, false);
    EXPECT_EQ(z->lastLogDate(), LogDateTime::fromDate(2017, 12, 5));
}

// After 14:32 is stored, "5" is read as the minutes of the last hour, 14:05, which is valid. "99"
// would be 14:99 and fails.
TEST_F(Interpreter, CheckLineForCallAndDateReadsPartialTimesAgainstTheLastTime) {
    interpret(*z, lines("DATE 2020-05-01\n20m CW\n1432 N0CALL"));
    bool call = false, time = false;
    z->checkLineForCallAndDate(q("5 DL1ABC"), call, time, false);
    EXPECT_TRUE(time);
    z->checkLineForCallAndDate(q("99 DL1ABC"), call, time, false); // 14:99
    EXPECT_FALSE(time);
}

TEST_F(Interpreter, CheckLineForCallAndDateLeavesTheQSOAlone) {
    interpret(*z, lines("DATE 2020-05-01\n20m CW\n1200 N0CALL <c>"));
    bool call = false, time = false;
    // With the last argument true, the call on the line becomes the lookup callsign. The time,
    // comment, band and mode on that line do not touch the interpreter's QSO.
    z->checkLineForCallAndDate(q("1300 DL1ABC <other> 40m SSB"), call, time, true);
    // The QSO has no call left because the stored QSO was cleared after storing. Band and mode
    // stay as the log set them.
    EXPECT_EQ(z->qso().call().toStdString(), "");
    EXPECT_EQ(z->qso().band().toStdString(), "20m");
    EXPECT_EQ(z->qso().mode().toStdString(), "CW");
    EXPECT_EQ(z->qsoCount(), 1);
    EXPECT_EQ(z->qrzLookupCallsign().toStdString(), "DL1ABC");
}

TEST_F(Interpreter, CheckLineForCallFollowsTheCaretLine) {
    int fired = 0;
    // The handler counts how often the lookup callsign changes.
    z->onQRZLookupCallsign = [&](LogInterpreter&) { ++fired; };
    // The call is read in lowercase and returned in uppercase.
    EXPECT_TRUE(z->checkLineForCall(q("1200 n0call")));
    EXPECT_EQ(z->qrzLookupCallsign().toStdString(), "N0CALL");
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(z->checkLineForCall(q("1201 N0CALL 579")));
    EXPECT_EQ(fired, 1); // the same call: no event
    // An empty line returns false and clears the lookup callsign. That change also fires the
    // event.
    EXPECT_FALSE(z->checkLineForCall(q("")));
    EXPECT_EQ(z->qrzLookupCallsign().toStdString(), "");
    EXPECT_EQ(fired, 2);
    // A comment line finds no call. The callsign is already empty, so nothing changes and no event
    // fires.
    EXPECT_FALSE(z->checkLineForCall(q("# 1200 DL1ABC")));
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(z->checkLineForCall(q("DL1ABC")));
    EXPECT_EQ(z->qrzLookupCallsign().toStdString(), "DL1ABC");
    EXPECT_EQ(fired, 3);
}

} // namespace
