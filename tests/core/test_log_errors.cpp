// What the interpreter counts as an error, and where it says so: dates it rejects (also bare date
// words and dates beyond the calendar's end), date lines that put the QSOs below them right
// again, remarks that open on a line holding a header word, and serial numbers that cannot be
// counted on. Every error comes with the line to fix.
#include "Fixtures.h"

#include <gtest/gtest.h>
#include <vector>

using namespace testing_support;

namespace {

struct ErrorLine {
    int line;
    const char* message;
};

std::vector<std::string> errorsOf(const LogInterpreter& z) {
    std::vector<std::string> out;
    for (const LogError& e : z.errors())
        out.push_back(std::to_string(e.line) + ": " + e.message.toStdString());
    return out;
}

std::vector<std::string> expected(std::initializer_list<ErrorLine> errors) {
    std::vector<std::string> out;
    for (const ErrorLine& e : errors)
        out.push_back(std::to_string(e.line) + ": " + e.message);
    return out;
}

// Call, date and whether the date is marked invalid, for each stored QSO.
std::vector<std::string> datesOf(const LogInterpreter& z) {
    std::vector<std::string> out;
    for (const QSORecord& r : z.qsoList())
        out.push_back(r.Call.toStdString() + " " +
                      r.DateTime.toString(QStringLiteral("yyyy-MM-dd")).toStdString() +
                      (r.InvalidDate ? " invalid" : ""));
    return out;
}

class LogErrors : public ::testing::Test {
protected:
    std::unique_ptr<LogInterpreter> z = makeInterpreter();
};

// ---------------------------------------------------------------------------------------------

TEST_F(LogErrors, ACorrectDateLineMakesTheQSOsBelowItRightAgain) {
    interpret(*z, lines("MYCALL WB9ZZZ\n20m CW\n"
                        "DATE 2017-12-30\n1200 N0CALL\n"
                        "DATE 2017-13-01\n1201 N1CALL\n"
                        "DATE 2017-12-30\n1202 N2CALL\n1203 N3CALL"));
    EXPECT_EQ(datesOf(*z),
              (std::vector<std::string>{"N0CALL 2017-12-30", "N1CALL 2017-12-30 invalid",
                                        "N2CALL 2017-12-30", "N3CALL 2017-12-30"}));
    // Told once, at the line that wrote it, naming what was written.
    EXPECT_EQ(errorsOf(*z), expected({{5, "invalid date \"2017-13-01\""}}));
}

TEST_F(LogErrors, RejectedDatesAreToldAndDoNotMoveTheDateInForce) {
    struct Case {
        const char* name;
        const char* log; // the QSO lines follow "20m CW" on line 2
        std::vector<std::string> dates;
        std::vector<std::string> errors;
    } cases[] = {
        {"bare date after today",
         "2017-12-30\n2030-01-05\n1200 N0CALL\n+\n1201 N1CALL",
         {"N0CALL 2017-12-30 invalid", "N1CALL 2017-12-31"},
         expected({{4, "date \"2030-01-05\" is after today"}})},
        {"date keyword after today",
         "DATE 2017-12-30\nDATE 2030-01-05\n1200 N0CALL\n+\n1201 N1CALL",
         {"N0CALL 2017-12-30 invalid", "N1CALL 2017-12-31"},
         expected({{4, "date \"2030-01-05\" is after today"}})},
        {"bare words written as dates",
         "2017-12-30\n2017-02-30\n1200 N0CALL\n2017.13.01 1201 N1CALL\n12/31/17 1202 N2CALL",
         {"N0CALL 2017-12-30 invalid", "N1CALL 2017-12-30 invalid", "N2CALL 2017-12-30 invalid"},
         expected({{4, "invalid date \"2017-02-30\""},
                   {6, "invalid date \"2017.13.01\""},
                   {7, "invalid date \"12/31/17\""}})},
        {"words that do not look like dates are no date errors",
         "2017-12-30\n1200 N0CALL 5-7 14.025.5 3D2AB/P",
         {"N0CALL 2017-12-30"},
         {}},
        {"day words",
         "2017-12-30\nDAY 32\n1200 N0CALL\nDAY 9999999999\nDAY=\n",
         {"N0CALL 2017-12-30 invalid"},
         expected({{4, "invalid day \"32\""},
                   {6, "invalid day \"9999999999\""},
                   {7, "\"DAY\" without a day"}})},
        {"plus signs past today",
         "DATE 2026-12-12\n1200 N0CALL\n+\n1201 N1CALL",
         {"N0CALL 2026-12-12", "N1CALL 2026-12-13 invalid"},
         expected({{5, "date \"+\" moves to 2026-12-13, after today"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        interpret(*z, lines((std::string("MYCALL WB9ZZZ\n20m CW\n") + c.log).c_str()));
        EXPECT_EQ(datesOf(*z), c.dates);
        EXPECT_EQ(errorsOf(*z), c.errors);
        EXPECT_EQ(z->logHasErrors, !c.errors.empty());
    }
}

TEST_F(LogErrors, NoDateGoesBeyondTheLastDayOfTheCalendar) {
    // On the calendar's last day only that day is "today"; a plus sign cannot go on from it.
    z = makeInterpreter(QDateTime(QDate(9999, 12, 31), QTime(12, 0), Qt::UTC));
    interpret(*z, lines("MYCALL WB9ZZZ\n20m CW\nDATE 9999-12-31\n1200 N0CALL\n+\n1201 N1CALL\n"
                        "++++\n1202 N2CALL"));
    EXPECT_EQ(datesOf(*z),
              (std::vector<std::string>{"N0CALL 9999-12-31", "N1CALL 9999-12-31 invalid",
                                        "N2CALL 9999-12-31 invalid"}));
    EXPECT_EQ(errorsOf(*z), expected({{5, "date \"+\" goes beyond 9999-12-31"},
                                      {7, "date \"++++\" goes beyond 9999-12-31"}}));

    // With today's clock, a date line far ahead no longer leaves its date behind for "+".
    z = makeInterpreter();
    interpret(*z, lines("MYCALL WB9ZZZ\n20m CW\nDATE 2017-12-30\nDATE 9999-12-31\n+\n1200 N0CALL"));
    EXPECT_EQ(datesOf(*z), (std::vector<std::string>{"N0CALL 2017-12-31"}));
}

TEST_F(LogErrors, EveryErrorHasItsLineEvenWithoutAStoredQSO) {
    interpret(*z, lines("MYCALL WB9ZZZ\n"
                        "1100 Q1ABC\n"      // no band or mode yet: the QSO is never stored
                        "DATE 2017-12-31\n" // ... and this line discards it
                        "20m CW\n"
                        "2561\n"
                        "DATE \n"
                        "1200 N0CALL\n"
                        "N1CALL\n" // the second QSO of the day inherits the time
                        "DATE 2017-12-31 1300 Q2ABC"));
    EXPECT_EQ(errorsOf(*z), expected({{2, "invalid call sign Q1ABC"},
                                      {5, "invalid time \"2561\""},
                                      {6, "\"DATE\" without a date"},
                                      {9, "invalid call sign Q2ABC"}}));
    EXPECT_EQ(z->qsoCount(), 3);

    // A day that starts without a time: its untimed QSOs are told at their lines.
    interpret(*z, lines("MYCALL WB9ZZZ\nDATE 2017-12-31 20m CW\nN0CALL\n2561 N1CALL\n1200 N2CALL"));
    EXPECT_EQ(errorsOf(*z), expected({{4, "invalid time \"2561\""},
                                      {3, "invalid time for N0CALL (logged as 00:00)"}}));
}

TEST_F(LogErrors, LongWordsAreShortenedInMessages) {
    const QString longDate = QStringLiteral("+").repeated(5000);
    z = makeInterpreter(QDateTime(QDate(9999, 12, 31), QTime(12, 0), Qt::UTC));
    interpret(*z, {QStringLiteral("DATE 9999-12-31"), longDate});
    ASSERT_EQ(z->errors().size(), 1);
    EXPECT_LT(z->errors()[0].message.size(), 80);
}

TEST_F(LogErrors, ARemarkOpenedOnAHeaderLookingLineStaysARemark) {
    struct Case {
        const char* name;
        const char* log;
        std::vector<std::string> calls;
        const char* myCall;
    } cases[] = {
        {"remark holding an old header",
         "{ old MYCALL N0OLD\n1200 DL1OLD\nMYCALL N0OLD\n}\nMYCALL WB9ZZZ\n1300 DL2NEW",
         {"DL2NEW"},
         "WB9ZZZ"},
        {"remark opened after a QSO",
         "MYCALL WB9ZZZ\n1200 DL1ABC {operator DL9XYZ was here\n1201 DL1OLD\n}\n1300 DL2NEW",
         {"DL1ABC", "DL2NEW"},
         "WB9ZZZ"},
        {"remark opened after a header value",
         "MYCALL WB9ZZZ {was N0OLD,\n1200 DL1OLD\n}\n1300 DL2NEW",
         {"DL2NEW"},
         "WB9ZZZ"},
        {"a brace in a QSL message opens no remark",
         "MYCALL WB9ZZZ\nQSLMSG tnx {73\n1300 DL2NEW",
         {"DL2NEW"},
         "WB9ZZZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        interpret(*z, lines((std::string("DATE 2017-12-31 20m CW\n") + c.log).c_str()));
        std::vector<std::string> stored;
        for (const QSORecord& r : z->qsoList())
            stored.push_back(r.Call.toStdString());
        EXPECT_EQ(stored, c.calls);
        EXPECT_EQ(z->logHeader().myCall().toStdString(), c.myCall);
    }
}

TEST_F(LogErrors, SerialNumbersNeverWrap) {
    z->loggingType = LoggingType::Contest;
    z->consecutiveSTX = true;
    struct Case {
        const char* name;
        const char* log;
        std::vector<std::string> stx; // sent exchange and, after "!", the record's error mark
        std::vector<std::string> errors;
    } cases[] = {
        {"the count stops at the largest number",
         "1200 N0CALL ,2147483646\n1201 N1CALL\n1202 N2CALL\n1203 N3CALL ,5\n1204 N4CALL",
         {"2147483646", "2147483647", "!", "005", "006"},
         expected({{5, "no serial number for N2CALL: the one before it cannot be counted on"}})},
        {"a serial too large to count on",
         "1200 N0CALL ,99999999999\n\n1201 N1CALL\n1202 N2CALL ,7\n1203 N3CALL",
         {"99999999999!", "!", "007", "008"},
         expected({{3, "serial number 99999999999 is too large to count on"},
                   {5, "no serial number for N1CALL: the one before it cannot be counted on"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        interpret(*z,
                  lines((std::string("MYCALL WB9ZZZ\nDATE 2017-12-31 20m CW\n") + c.log).c_str()));
        std::vector<std::string> stx;
        for (const QSORecord& r : z->qsoList())
            stx.push_back(r.STX.toStdString() + (r.InvalidQSO ? "!" : ""));
        EXPECT_EQ(stx, c.stx);
        EXPECT_EQ(errorsOf(*z), c.errors);
        EXPECT_TRUE(z->logHasErrors);
    }
}

} // namespace
