// The own station header: validateHeader over a whole log, parseHeaderLine on single lines,
// the setters' validity per logging type and the findings of the station header check.
#include "Fixtures.h"
#include "core/StationHeaderCheck.h"

#include <gtest/gtest.h>
#include <optional>

using namespace testing_support;

namespace {

// Shorthand for UTF-8 literals, needed where a case holds non-ASCII letters.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// h refers into the interpreter that z owns, so z must stay declared first, because members are
// initialized in declaration order.
class Header : public ::testing::Test {
protected:
    std::unique_ptr<LogInterpreter> z = makeInterpreter();
    LogHeader& h = z->logHeader();

    // The type is set before validating because, as the cases below show, the validity of the
    // SOTA, WWFF and POTA references depends on it.
    void validate(const char* text, LoggingType type = LoggingType::Regular) {
        z->loggingType = type;
        h.validateHeader(lines(text));
    }
};

// ---------------------------------------------------------------------------------------------

TEST_F(Header, NoHeaderLines) {
    // With no header lines, the own call is invalid and the header is not valid. Operator and
    // references still count as valid, yet all five are reported missing.
    validate("DATE 2020-05-01\n20m CW\n1200 N0CALL");
    EXPECT_FALSE(h.myCallValid());
    EXPECT_TRUE(h.myOperatorValid());
    EXPECT_TRUE(h.myWWFFValid());
    EXPECT_TRUE(h.mySOTAValid());
    EXPECT_TRUE(h.myPOTAValid());
    EXPECT_FALSE(z->logHasValidHeader);
    EXPECT_TRUE(h.headerMyCallMissing());
    EXPECT_TRUE(h.headerMyOperatorMissing());
    EXPECT_TRUE(h.headerMyPOTAMissing());
    EXPECT_TRUE(h.headerMySOTAMissing());
    EXPECT_TRUE(h.headerMyWWFFMissing());
}

// One row per log: the header values validateHeader leaves behind. Unset expectations are not
// checked.
struct HeaderCase {
    const char* text;
    LoggingType type;
    std::optional<const char*> myCall;
    std::optional<bool> myCallValid;
    // Stays empty for a value that is not call-shaped ("12"), although myCall keeps that value as
    // written.
    std::optional<const char*> stationCallsign;
    std::optional<const char*> grid;
    std::optional<bool> validHeader;
};

TEST_F(Header, ValidateHeaderOwnCallAndGrid) {
    using T = LoggingType;
    // In the "Q1ABC" row the call is call-shaped but rejected, so it is stored empty. "12" is
    // instead stored as written but kept out of the station call sign.
    const HeaderCase cases[] = {
        {"MYCALL WB9ZZZ", T::Regular, "WB9ZZZ", true, "WB9ZZZ", "", true},
        {"mycall wb9zzz", T::Regular, "WB9ZZZ", true, "WB9ZZZ", {}, true},
        {"   MYCALL    WB9ZZZ   ", T::Regular, "WB9ZZZ", true, "WB9ZZZ", {}, true},
        {"MYCALL Q1ABC", T::Regular, "", false, "", {}, false},
        {"MYCALL 12", T::Regular, "12", false, "", {}, false},
        {"MYCALL", T::Regular, "", false, "", {}, false},
        // the first MYCALL line wins, and nothing else on a later one is read
        {"MYCALL WB9ZZZ\nMYCALL DL1ABC MYGRID JN58", T::Regular, "WB9ZZZ", true, "WB9ZZZ", "",
         true},
        // several keywords are read only in the fixed order
        {"MYCALL WB9ZZZ MYGRID jn58te", T::Regular, "WB9ZZZ", true, {}, "JN58te", true},
        {"MYGRID JN58 MYCALL WB9ZZZ", T::Regular, "WB9ZZZ", true, {}, "", true},
        // the last MYGRID line wins, also an invalid one
        {"MYGRID JN58\nMYGRID JO31", T::Regular, {}, {}, {}, "JO31", {}},
        {"MYGRID JN58\nMYGRID XX99", T::Regular, {}, {}, {}, "", {}},
        // a later MYCALL ends the line before the grid is looked at
        {"MYCALL WB9ZZZ\nMYGRID JN58 MYCALL DL1ABC", T::Regular, "WB9ZZZ", true, {}, "", true},
        // a keyword in a comment does not count
        {"QSLMSG see <mycall WB9ZZZ>", T::Regular, "", false, "", {}, false},
        // comment lines, remarks and empty lines are passed over; the text before a remark counts
        {"# MYCALL WB9ZZZ", T::Regular, "", false, "", {}, false},
        {"{ MYCALL WB9ZZZ }", T::Regular, "", false, "", {}, false},
        {"MYCALL WB9ZZZ {home}", T::Regular, "WB9ZZZ", true, "WB9ZZZ", {}, true},
        {"MYCALL WB9ZZZ { home station", T::Regular, "WB9ZZZ", true, "WB9ZZZ", {}, true},
        {"MYCALL WB9ZZZ }", T::Regular, "WB9ZZZ", true, "WB9ZZZ", {}, true},
        {"{home} MYCALL WB9ZZZ", T::Regular, "WB9ZZZ", true, "WB9ZZZ", {}, true},
        {"\n\nMYCALL WB9ZZZ", T::Regular, "WB9ZZZ", true, "WB9ZZZ", {}, true},
        // a header line inside a remark over several lines is part of the remark
        {"{\nMYCALL WB9ZZZ\n}", T::Regular, "", false, "", {}, false},
        {"{ old MYCALL N0OLD\nMYCALL N0OLD\n}\nMYCALL WB9ZZZ",
         T::Regular,
         "WB9ZZZ",
         true,
         "WB9ZZZ",
         {},
         true},
        {"1200 N0CALL {operator\nMYCALL N0OLD }\nMYCALL WB9ZZZ",
         T::Regular,
         "WB9ZZZ",
         true,
         "WB9ZZZ",
         {},
         true},
        // a pair of braces inside the remark does not close it; the text after its "}" counts
        {"{ a\n{b} MYCALL N0OLD\n} \nMYCALL WB9ZZZ",
         T::Regular,
         "WB9ZZZ",
         true,
         "WB9ZZZ",
         {},
         true},
        {"MYCALL WB9ZZZ {note\nMYGRID JN58\n}\nMYGRID JO31", T::Regular, {}, {}, {}, "JO31", {}},
        // a brace in a QSL message opens no remark
        {"QSLMSG tnx {73\nMYCALL WB9ZZZ", T::Regular, "WB9ZZZ", true, "WB9ZZZ", {}, true},
        // the header is valid when own call, SOTA and WWFF are
        {"MYCALL WB9ZZZ\nMYWWFF DL-0001", T::WWFF, {}, {}, {}, {}, false},
        {"MYCALL WB9ZZZ\nMYSOTA XYZ", T::Regular, {}, {}, {}, {}, false},
        {"MYCALL WB9ZZZ\nMYSOTA", T::SOTA, {}, {}, {}, {}, false},
        {"MYCALL WB9ZZZ\nMYSOTA", T::Regular, {}, {}, {}, {}, true},
        {"MYCALL WB9ZZZ\nMYPOTA K0001", T::POTA, {}, {}, {}, {}, true},
        {"MYCALL WB9ZZZ\nOPERATOR Q1ABC", T::Regular, {}, {}, {}, {}, true},
    };
    // The fixture is not reset between rows, so each row depends on validateHeader starting
    // afresh, which ValidateHeaderStartsAfresh checks on its own.
    for (const auto& c : cases) {
        validate(c.text, c.type);
        if (c.myCall) {
            EXPECT_EQ(h.myCall().toStdString(), *c.myCall) << c.text;
        }
        if (c.myCallValid) {
            EXPECT_EQ(h.myCallValid(), *c.myCallValid) << c.text;
        }
        if (c.stationCallsign) {
            EXPECT_EQ(z->stationCallsign().toStdString(), *c.stationCallsign) << c.text;
        }
        if (c.grid) {
            EXPECT_EQ(z->myGridSquare().toStdString(), *c.grid) << c.text;
        }
        if (c.validHeader) {
            EXPECT_EQ(z->logHasValidHeader, *c.validHeader) << c.text;
        }
    }
}

// stored is the upper-cased value the header keeps. inForce is the value the interpreter uses, and
// in every row it is empty when the reference is invalid.
struct ReferenceCase {
    const char* text;
    LoggingType type;
    const char* stored; // MyWWFF, MySOTA or MyPOTA
    bool valid;
    const char* inForce; // wwffMySigInfo, sotaMySummit or potaMyPark
};

TEST_F(Header, ValidateHeaderOwnReferences) {
    using T = LoggingType;
    // A lowercase reference is upper-cased, an empty MYWWFF is valid, and only the first MYWWFF
    // line counts.
    const ReferenceCase wwff[] = {
        {"MYWWFF DLFF-0001", T::WWFF, "DLFF-0001", true, "DLFF-0001"},
        {"mywwff dlff-0001", T::WWFF, "DLFF-0001", true, "DLFF-0001"},
        {"MYWWFF DL-0001", T::WWFF, "DL-0001", false, ""},
        {"MYWWFF", T::WWFF, "", true, ""},
        {"MYWWFF DLFF-0001\nMYWWFF ONFF-0001", T::WWFF, "DLFF-0001", true, "DLFF-0001"},
    };
    for (const auto& c : wwff) {
        validate(c.text, c.type);
        EXPECT_EQ(h.myWWFF().toStdString(), c.stored) << c.text;
        EXPECT_EQ(h.myWWFFValid(), c.valid) << c.text;
        EXPECT_EQ(z->wwffMySigInfo.toStdString(), c.inForce) << c.text;
        // A keyword line counts as present even when it carries no value.
        EXPECT_FALSE(h.headerMyWWFFMissing()) << c.text;
    }
    // An empty summit is invalid only for SOTA, WWFF-and-SOTA and GMA logs. A malformed summit is
    // invalid for any type and is never put in force.
    const ReferenceCase sota[] = {
        {"MYSOTA g/ld-001", T::SOTA, "G/LD-001", true, "G/LD-001"},
        {"MYSOTA", T::SOTA, "", false, ""},
        {"MYSOTA", T::WWFFSOTA, "", false, ""},
        {"MYSOTA", T::GMA, "", false, ""},
        {"MYSOTA", T::Regular, "", true, ""},
        {"MYSOTA", T::WWFF, "", true, ""},
        {"MYSOTA XYZ", T::SOTA, "XYZ", false, ""},
        {"MYSOTA XYZ", T::Regular, "XYZ", false, ""},
    };
    for (const auto& c : sota) {
        validate(c.text, c.type);
        EXPECT_EQ(h.mySOTA().toStdString(), c.stored) << c.text << int(c.type);
        EXPECT_EQ(h.mySOTAValid(), c.valid) << c.text << int(c.type);
        EXPECT_EQ(z->sotaMySummit().toStdString(), c.inForce) << c.text << int(c.type);
        EXPECT_FALSE(h.headerMySOTAMissing()) << c.text;
    }
    // "K0001" has no dash and is invalid for POTA and regular logs alike, while an empty park is
    // valid.
    const ReferenceCase pota[] = {
        {"MYPOTA k-0001", T::POTA, "K-0001", true, "K-0001"},
        {"MYPOTA", T::POTA, "", true, ""},
        {"MYPOTA K0001", T::POTA, "K0001", false, ""},
        {"MYPOTA K0001", T::Regular, "K0001", false, ""},
    };
    for (const auto& c : pota) {
        validate(c.text, c.type);
        EXPECT_EQ(h.myPOTA().toStdString(), c.stored) << c.text;
        EXPECT_EQ(h.myPOTAValid(), c.valid) << c.text;
        EXPECT_EQ(z->potaMyPark().toStdString(), c.inForce) << c.text;
        EXPECT_FALSE(h.headerMyPOTAMissing()) << c.text;
    }
}

TEST_F(Header, ValidateHeaderOperator) {
    struct Case {
        const char* text;
        const char* op;
        bool valid;
        bool missing;
    };
    // A call-shaped but rejected operator and one that is not call-shaped are both stored empty
    // and invalid. This differs from MYCALL, which keeps "12" as written.
    const Case cases[] = {
        {"OPERATOR WB9ZZZ", "WB9ZZZ", true, false},
        {"operator wb9zzz", "WB9ZZZ", true, false},
        {"OPERATOR", "", true, false},
        {"OPERATOR Q1ABC", "", false, false}, // call-shaped, not valid
        {"OPERATOR 12", "", false, false},    // not call-shaped
        {"OPERATOR WB9ZZZ\nOPERATOR DL1ABC", "WB9ZZZ", true, false},
        // MYCALL comes first in the fixed order, and the operator stands before it
        {"OPERATOR DL1ABC MYCALL WB9ZZZ", "", true, true},
        {"<operator> OPERATOR DL1ABC", "DL1ABC", true, false},
        // a later MYCALL line is passed over whole, with the operator on it
        {"MYCALL WB9ZZZ\nMYCALL DL1ABC OPERATOR DL2ABC", "", true, true},
        // a keyword inside a comment or a QSL message does not count
        {"MYCALL WB9ZZZ <operator DL1ABC>", "", true, true},
        {"1200 N0CALL <new operator>", "", true, true},
        {"1200 N0CALL [operator DL1ABC]", "", true, true},
    };
    for (const auto& c : cases) {
        validate(c.text);
        EXPECT_EQ(h.myOperator().toStdString(), c.op) << c.text;
        EXPECT_EQ(h.myOperatorValid(), c.valid) << c.text;
        EXPECT_EQ(h.headerMyOperatorMissing(), c.missing) << c.text;
    }
}

// The <...> comment after the call is not taken into the call, and its keyword sets nothing.
TEST_F(Header, MyCallWithAKeywordInItsComment) {
    validate("MYCALL WB9ZZZ <operator DL1ABC>");
    EXPECT_EQ(h.myCall().toStdString(), "WB9ZZZ");
    EXPECT_TRUE(h.myCallValid());
}

// Both defaults are cleared, and the QSLMSG and NICKNAME lines do not refill them here.
// ParseHeaderLine below shows those keywords setting them line by line.
TEST_F(Header, ValidateHeaderEmptiesTheDefaultsAndSetsNoneOfThem) {
    h.myQSLMessage = q("old");
    h.myEQSLNickname = q("old");
    validate("QSLMSG Thanks for the QSO\nNICKNAME Home");
    EXPECT_EQ(h.myQSLMessage.toStdString(), "");
    EXPECT_EQ(h.myEQSLNickname.toStdString(), "");
}

// A full header is followed by an empty log. Every value and missing flag must return to its
// starting state, including the operator copied into the current QSO.
TEST_F(Header, ValidateHeaderStartsAfresh) {
    validate("MYCALL WB9ZZZ\nMYGRID JN58\nMYWWFF DLFF-0001\nMYSOTA G/LD-001\nMYPOTA K-0001\n"
             "OPERATOR DL1ABC");
    EXPECT_FALSE(h.headerMyCallMissing());
    EXPECT_FALSE(h.headerMyOperatorMissing());
    EXPECT_FALSE(h.headerMyPOTAMissing());
    EXPECT_FALSE(h.headerMySOTAMissing());
    EXPECT_FALSE(h.headerMyWWFFMissing());
    EXPECT_EQ(z->qso().StationOperator.toStdString(), "DL1ABC");

    validate("");
    EXPECT_TRUE(h.headerMyCallMissing());
    EXPECT_TRUE(h.headerMyOperatorMissing());
    EXPECT_EQ(h.myCall().toStdString(), "");
    EXPECT_EQ(h.myOperator().toStdString(), "");
    EXPECT_EQ(z->stationCallsign().toStdString(), "");
    EXPECT_EQ(z->myGridSquare().toStdString(), "");
    EXPECT_EQ(z->wwffMySigInfo.toStdString(), "");
    EXPECT_EQ(z->sotaMySummit().toStdString(), "");
    EXPECT_EQ(z->potaMyPark().toStdString(), "");
    EXPECT_EQ(z->qso().StationOperator.toStdString(), "");
    EXPECT_FALSE(z->logHasValidHeader);
}

// ---------------------------------------------------------------------------------------------

TEST_F(Header, SettersValidityPerLoggingType) {
    using T = LoggingType;
    // SOTA, WWFF-and-SOTA and GMA are the only types where an empty summit is invalid. A malformed
    // value is invalid and a well-formed one valid for every type.
    for (T type : {T::Regular, T::Contest, T::WWFF, T::SOTA, T::WWFFSOTA, T::GMA, T::POTA}) {
        z->loggingType = type;
        const bool sotaLog = type == T::SOTA || type == T::WWFFSOTA || type == T::GMA;
        h.setMySOTA(QString());
        EXPECT_EQ(h.mySOTAValid(), !sotaLog) << int(type);
        h.setMySOTA(q("XYZ"));
        EXPECT_FALSE(h.mySOTAValid()) << int(type);
        h.setMySOTA(q("G/LD-001"));
        EXPECT_TRUE(h.mySOTAValid()) << int(type);

        h.setMyPOTA(QString());
        EXPECT_TRUE(h.myPOTAValid()) << int(type);
        h.setMyPOTA(q("K0001"));
        EXPECT_FALSE(h.myPOTAValid()) << int(type);

        h.setMyWWFF(QString());
        EXPECT_TRUE(h.myWWFFValid()) << int(type);
        h.setMyWWFF(q("DL-0001"));
        EXPECT_FALSE(h.myWWFFValid()) << int(type);
    }
}

// The setter upper-cases the call and fires onStationCallsign only when the station call sign
// changes. A value that is not call-shaped stays in myCall and leaves the station call sign as it
// was. A call-shaped but rejected value empties both, which is a change and fires the event again.
TEST_F(Header, OwnCallSetterAndItsEvent) {
    int fired = 0;
    z->onStationCallsign = [&](LogInterpreter&) { ++fired; };
    h.setMyCall(q("wb9zzz"));
    EXPECT_EQ(h.myCall().toStdString(), "WB9ZZZ");
    EXPECT_EQ(z->stationCallsign().toStdString(), "WB9ZZZ");
    EXPECT_EQ(fired, 1);
    h.setMyCall(q("WB9ZZZ"));
    EXPECT_EQ(fired, 1); // no change, no event
    h.setMyCall(q("12"));
    EXPECT_EQ(h.myCall().toStdString(), "12");
    EXPECT_FALSE(h.myCallValid());
    EXPECT_EQ(z->stationCallsign().toStdString(), "WB9ZZZ"); // not call-shaped: unchanged
    EXPECT_EQ(fired, 1);
    h.setMyCall(q("Q1ABC"));
    EXPECT_EQ(h.myCall().toStdString(), "");
    EXPECT_EQ(z->stationCallsign().toStdString(), "");
    EXPECT_EQ(fired, 2);
}

// Like the OPERATOR line, the setter upper-cases the call, copies it to the current QSO and clears
// it for a rejected call.
TEST_F(Header, OperatorSetterSetsTheStationOperator) {
    h.setMyOperator(q("dl1abc"));
    EXPECT_EQ(z->qso().StationOperator.toStdString(), "DL1ABC");
    h.setMyOperator(q("Q1ABC"));
    EXPECT_EQ(z->qso().StationOperator.toStdString(), "");
    EXPECT_FALSE(h.myOperatorValid());
}

// ---------------------------------------------------------------------------------------------

struct HeaderLineCase {
    const char* line;
    // What parseHeaderLine returns for the line.
    bool header;
    const char* op;       // the QSO's StationOperator afterwards (starts as "PREV0P")
    const char* qslMsg;   // myQSLMessage afterwards (starts as "prev msg")
    const char* nickname; // myEQSLNickname afterwards (starts as "prev nick")
};

// Each row starts from the same previous values, so a field the line leaves alone shows its
// previous text. A keyword after QSLMSG is still read but also stays part of the message text, as
// in "TNX OPERATOR WB9ZZZ". An operator shorter than a call ("AB") is stored empty. A keyword
// after a <...> or [...] tag counts, while a # line is a header line whose keywords are ignored.
// An '@' nickname on a QSO line clears the eQSL nickname and makes the line a header line.
TEST_F(Header, ParseHeaderLine) {
    const HeaderLineCase cases[] = {
        {"# Header ", true, "PREV0P", "prev msg", "prev nick"},
        {"   # x OPERATOR DL1ABC", true, "PREV0P", "prev msg", "prev nick"},
        {"MYCALL WB9ZZZ", true, "PREV0P", "prev msg", "prev nick"},
        {"mygrid jn58", true, "PREV0P", "prev msg", "prev nick"},
        {"OPERATOR WB9ZZZ", true, "WB9ZZZ", "prev msg", "prev nick"},
        {"operator wb9zzz", true, "WB9ZZZ", "prev msg", "prev nick"},
        {"OPERATOR", true, "", "prev msg", "prev nick"},
        {"OPERATOR Q1ABC", true, "", "prev msg", "prev nick"},
        {"OPERATOR AB", true, "", "prev msg", "prev nick"},
        {"OPERATOR WB9ZZZ QSLMSG TNX", true, "WB9ZZZ", "TNX", "prev nick"},
        {"QSLMSG TNX OPERATOR WB9ZZZ", true, "WB9ZZZ", "TNX OPERATOR WB9ZZZ", "prev nick"},
        {"QSLMSG Thanks for the QSO", true, "PREV0P", "Thanks for the QSO", "prev nick"},
        {"qslmsg   Tnx 73  ", true, "PREV0P", "Tnx 73", "prev nick"},
        {"QSLMSG", true, "PREV0P", "", "prev nick"},
        {"QSLMSG tnx <3", true, "PREV0P", "tnx <3", "prev nick"},
        {"QSLMSG see <operator> notes", true, "PREV0P", "see <operator> notes", "prev nick"},
        {"NICKNAME Home QTH", true, "PREV0P", "prev msg", "Home QTH"},
        {"<operator> OPERATOR DL1ABC", true, "DL1ABC", "prev msg", "prev nick"},
        {"[qslmsg] QSLMSG Tnx", true, "PREV0P", "Tnx", "prev nick"},
        // letters whose upper case is longer ("ß" is "SS") do not shift the texts cut out
        {"Grüße QSLMSG Tnx", true, "PREV0P", "Tnx", "prev nick"},
        {"ßßßß NICKNAME Weiß", true, "PREV0P", "prev msg", "Weiß"},
        {"1200 N0CALL <ßßßßßßßßßßßß> [operator]", false, "PREV0P", "prev msg", "prev nick"},
        {"1200 N0CALL @Nickname", true, "PREV0P", "prev msg", ""},
        // keywords in free text of a QSO line do not count
        {"1200 N0CALL <new operator>", false, "PREV0P", "prev msg", "prev nick"},
        {"1200 N0CALL <operator", false, "PREV0P", "prev msg", "prev nick"},
        {"1200 N0CALL [qslmsg via buro]", false, "PREV0P", "prev msg", "prev nick"},
        {"1200 N0CALL [NICKNAME", false, "PREV0P", "prev msg", "prev nick"},
        {"{ MYCALL WB9ZZZ }", false, "PREV0P", "prev msg", "prev nick"},
        {"1200 N0CALL {mycall}", false, "PREV0P", "prev msg", "prev nick"},
        // a remark left open hides the rest of its line
        {"1200 N0CALL {operator", false, "PREV0P", "prev msg", "prev nick"},
        {"{ old MYCALL WB9ZZZ", false, "PREV0P", "prev msg", "prev nick"},
        {"OPERATOR DL1ABC {QSLMSG old", true, "DL1ABC", "prev msg", "prev nick"},
        {"1200 N0CALL", false, "PREV0P", "prev msg", "prev nick"},
        {"", false, "PREV0P", "prev msg", "prev nick"},
    };
    for (const auto& c : cases) {
        z->qso().StationOperator = q("PREV0P");
        h.myQSLMessage = q("prev msg");
        h.myEQSLNickname = q("prev nick");
        EXPECT_EQ(z->parseHeaderLine(q(c.line)), c.header) << c.line;
        EXPECT_EQ(z->qso().StationOperator.toStdString(), c.op) << c.line;
        EXPECT_EQ(h.myQSLMessage.toStdString(), c.qslMsg) << c.line;
        EXPECT_EQ(h.myEQSLNickname.toStdString(), c.nickname) << c.line;
    }
}

// The default becomes the QSO's QSLMessage, not its Comment, although "<3" holds an angle bracket.
TEST_F(Header, QSLMessageDefaultReachesTheQSOs) {
    interpret(*z, lines("QSLMSG tnx <3\nDATE 2020-05-01\n20m CW\n1200 N0CALL"));
    ASSERT_EQ(z->qsoCount(), 1);
    EXPECT_EQ(z->qsoList()[0].QSLMessage.toStdString(), "tnx <3");
    EXPECT_EQ(z->qsoList()[0].Comment.toStdString(), "");
}

// Both values read from one line reach the QSO logged below it.
TEST_F(Header, OperatorAndQSLMessageOnOneLine) {
    interpret(*z, lines("OPERATOR WB9ZZZ QSLMSG TNX\nDATE 2020-05-01\n20m CW\n1200 N0CALL"));
    ASSERT_EQ(z->qsoCount(), 1);
    EXPECT_EQ(z->qsoList()[0].StationOperator.toStdString(), "WB9ZZZ");
    EXPECT_EQ(z->qsoList()[0].QSLMessage.toStdString(), "TNX");
}

// ---------------------------------------------------------------------------------------------

using Kind = StationHeaderFinding::Kind;

// The expected findings are listed in the order stationHeaderFindings gives them. Kind::Question
// marks the ones that ask whether to continue.
struct FindingCase {
    const char* text;
    LoggingType type;
    std::vector<std::pair<Kind, const char*>> findings; // kind and whole text
};

const char* const CallRequired = "Your own call sign is required!";
const char* const CallNotValid = "Your own call sign is not valid!";
// The paragraph breaks belong to the finding text. The command line shows the same text joined on
// one line.
const char* const SOTANotValid = "Your own SOTA summit reference is not valid!\n\n"
                                 "AA/NN-CCC: Association/Name-3-digit numeric Code\n\n"
                                 "e.g. G/CE-001";
const char* const SOTARequired = "Your own SOTA summit reference is required!";
const char* const WWFFNotValid = "Your own WWFF reference is not valid!\n\n"
                                 "AAFF-CCCC: AA = national prefix, CCCC = 4-digit numeric code\n\n"
                                 "e.g. ONFF-0001";
const char* const WWFFEmpty = "Your own WWFF reference should not be empty! Continue?";
const char* const POTANotValid =
    "Your own POTA park reference is not valid!\n\n"
    "A-CCCCC: A = national prefix, CCCCC = 4 or 5 digit numeric code\n\n"
    "e.g. K-0001";
const char* const POTAEmpty = "Your own POTA park reference should not be empty! Continue?";

TEST_F(Header, CheckStationHeaderPerLoggingType) {
    using T = LoggingType;
    // Regular and Contest logs check only the own call, so malformed references pass there. For
    // SOTA and GMA, a missing MYSOTA line gives "required" and an empty one "not valid". An empty
    // WWFF or POTA reference is only a question. A rejected call-shaped call is stored empty and
    // so reported as required rather than not valid. A POTA log checks only the park besides the
    // call.
    const FindingCase cases[] = {
        {"MYCALL WB9ZZZ", T::Regular, {}},
        {"", T::Regular, {{Kind::Problem, CallRequired}}},
        {"MYCALL Q1ABC", T::Regular, {{Kind::Problem, CallRequired}}}, // stored empty
        {"MYCALL 12", T::Regular, {{Kind::Problem, CallNotValid}}},
        {"MYCALL WB9ZZZ\nMYSOTA XYZ\nMYWWFF DL-0001\nMYPOTA K0001", T::Regular, {}},
        {"MYCALL WB9ZZZ", T::Contest, {}},
        {"", T::Contest, {{Kind::Problem, CallRequired}}},
        // SOTA and GMA
        {"MYCALL WB9ZZZ\nMYSOTA G/LD-001", T::SOTA, {}},
        {"MYCALL WB9ZZZ", T::SOTA, {{Kind::Problem, SOTARequired}}},
        {"MYCALL WB9ZZZ\nMYSOTA", T::SOTA, {{Kind::Problem, SOTANotValid}}},
        {"MYCALL WB9ZZZ\nMYSOTA XYZ", T::SOTA, {{Kind::Problem, SOTANotValid}}},
        {"MYCALL WB9ZZZ\nMYSOTA XYZ", T::GMA, {{Kind::Problem, SOTANotValid}}},
        {"MYCALL WB9ZZZ", T::GMA, {{Kind::Problem, SOTARequired}}},
        {"MYCALL 12\nMYSOTA XYZ",
         T::SOTA,
         {{Kind::Problem, CallNotValid}, {Kind::Problem, SOTANotValid}}},
        // WWFF
        {"MYCALL WB9ZZZ\nMYWWFF DLFF-0001", T::WWFF, {}},
        {"MYCALL WB9ZZZ", T::WWFF, {{Kind::Question, WWFFEmpty}}},
        {"MYCALL WB9ZZZ\nMYWWFF", T::WWFF, {{Kind::Question, WWFFEmpty}}},
        {"MYCALL WB9ZZZ\nMYWWFF DL-0001", T::WWFF, {{Kind::Problem, WWFFNotValid}}},
        {"MYCALL WB9ZZZ\nMYSOTA XYZ", T::WWFF, {{Kind::Question, WWFFEmpty}}},
        // WWFF and SOTA together: call, then SOTA, then WWFF
        {"MYCALL WB9ZZZ\nMYWWFF DLFF-0001\nMYSOTA G/LD-001", T::WWFFSOTA, {}},
        {"",
         T::WWFFSOTA,
         {{Kind::Problem, CallRequired},
          {Kind::Problem, SOTARequired},
          {Kind::Question, WWFFEmpty}}},
        {"MYCALL WB9ZZZ\nMYWWFF DL-0001\nMYSOTA",
         T::WWFFSOTA,
         {{Kind::Problem, SOTANotValid}, {Kind::Problem, WWFFNotValid}}},
        // POTA
        {"MYCALL WB9ZZZ\nMYPOTA K-0001", T::POTA, {}},
        {"MYCALL WB9ZZZ", T::POTA, {{Kind::Question, POTAEmpty}}},
        {"MYCALL WB9ZZZ\nMYPOTA", T::POTA, {{Kind::Question, POTAEmpty}}},
        {"MYCALL WB9ZZZ\nMYPOTA K0001", T::POTA, {{Kind::Problem, POTANotValid}}},
        {"MYCALL WB9ZZZ\nMYPOTA K0001\nMYSOTA XYZ\nMYWWFF DL-0001",
         T::POTA,
         {{Kind::Problem, POTANotValid}}},
    };
    // Findings become kind and text pairs, so one comparison checks their count, order, kinds and
    // texts together.
    for (const auto& c : cases) {
        validate(c.text, c.type);
        const auto findings = stationHeaderFindings(*z);
        std::vector<std::pair<Kind, std::string>> got;
        for (const auto& f : findings)
            got.emplace_back(f.kind, f.text().toStdString());
        std::vector<std::pair<Kind, std::string>> want;
        for (const auto& [kind, text] : c.findings)
            want.emplace_back(kind, text);
        EXPECT_EQ(got, want) << '"' << c.text << "\" type " << int(c.type);
    }
}

} // namespace
