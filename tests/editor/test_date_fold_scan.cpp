/*
 * Tests DateFoldScan and DateFoldLines, which fold a log's text into one range per day, each
 * headed by its last valid date line. A full scan through adjustFoldRanges is the reference
 * result. The tests cover lineHasDate under the state carried in from the line above,
 * lineIsHeader, and dateFoldLevels, which turns ranges into per-line levels. An incremental
 * DateFoldLines that follows edits must end up equal to a fresh scan. The scan judges dates
 * through a LogHighlighter that the fixture wires to an interpreter.
 */
#include "Fixtures.h"
#include "core/LogInterpreter.h"
#include "editor/DateFoldScan.h"
#include "editor/TokenChecks.h"

#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using testing_support::lines;
using testing_support::makeInterpreter;

namespace {

// Ranges become text such as "1..3 4..6" so that a mismatch prints readably. Any range with a
// foldType other than 1, or set collapsed, is marked "(odd)" so it cannot match.
std::string render(const FoldRanges& ranges) {
    std::string out;
    for (const FoldRange& r : ranges) {
        if (!out.empty())
            out += ' ';
        out += std::to_string(r.fromLine) + ".." + std::to_string(r.toLine);
        if (r.foldType != 1 || r.collapsed)
            out += "(odd)";
    }
    return out;
}

// The highlighter as the main window sets it up: the interpreter's bands and modes as keywords
// and its validators as the checks ("today" is 12 December 2026).
class DateFoldScanTest : public ::testing::Test {
protected:
    // The constructor body runs after z, syn and scan are built in declaration order, so z is
    // ready when its bands, modes and checks are given to the highlighter.
    DateFoldScanTest() {
        syn.setBands(z->bands);
        syn.setModes(z->modes);
        bindCheckingEvents(syn, *z);
    }

    FoldRanges fullScan(const QStringList& text) { return scan.adjustFoldRanges(text); }

    std::unique_ptr<LogInterpreter> z = makeInterpreter();
    LogHighlighter syn;
    DateFoldScan scan{syn};
};

// --- the full scan ----------------------------------------------------------------------------

struct RangesCase {
    const char* name;
    const char* text; // lines separated by "\n"
    const char* ranges;
};
void PrintTo(const RangesCase& c, std::ostream* os) {
    *os << c.name;
}

class FullScan : public DateFoldScanTest, public ::testing::WithParamInterface<RangesCase> {};

TEST_P(FullScan, GivesTheFoldsOfEveryDay) {
    EXPECT_EQ(render(fullScan(lines(GetParam().text))), GetParam().ranges);
}

// In these cases the last day ends one past the last line: "TwoDays" has five lines and gives
// "1..3 4..6". A date line that hides nothing gets an end below its start, as "1..-1", "3..0" and
// "1..0" show. An invalid or future date does not head a fold; its lines join the day above.
const RangesCase rangesCases[] = {
    {"TwoDays", "date 2024-01-01\n1200 N0CALL\n1201 N1CALL\ndate 2024-01-02\n1300 N2CALL",
     "1..3 4..6"},
    {"OnlyTheLastOfTwoDateLinesHeadsAFold",
     "date 2024-01-01\ndate 2024-01-02\n1200 N0CALL\n1201 N1CALL", "2..5"},
    {"AHeaderLineStaysOutside",
     "date 2024-01-01\n1200 N0CALL\nqslmsg TNX\ndate 2024-01-02\n1300 N2CALL", "1..2 4..6"},
    {"ABlankLineBelongsToTheDay", "date 2024-01-01\n1200 N0CALL\n\ndate 2024-01-02\n1300 N2CALL",
     "1..3 4..6"},
    {"AnInvalidDateJoinsThePreviousDay",
     "date 2024-01-01\n1200 N0CALL\ndate 2024-13-45\n1300 N2CALL", "1..5"},
    {"AFutureDateIsInvalid", "date 2024-01-01\n1200 N0CALL\ndate 2030-01-01\n1300 N2CALL", "1..5"},
    {"ALastDateLineHidesNothing", "date 2024-01-01\n1200 N0CALL\ndate 2024-01-02", "1..2 3..0"},
    {"ADateLineFollowedOnlyByHeaderLinesHidesNothing",
     "date 2024-01-01\nqslmsg TNX\ndate 2024-01-02\n1300 N2CALL", "1..-1 3..5"},
    {"ADateLineWithOnlyHeaderLinesBelowEndsAtZero", "date 2024-01-01\nmycall N0CALL", "1..0"},
    {"ASectionLineWithADateStopsTheDateLineAbove",
     "date 2024-01-01\n1200 N0CALL\ndate 2024-01-02\n# 2024-01-03\n1300 N2CALL", "1..6"},
    {"ASectionLineWithADateAloneHeadsNothing", "1200 N0CALL\n# 2024-01-03\n1300 N2CALL", ""},
    {"TheLastDayEndsBeyondATrailingEmptyLine", "date 2024-01-01\n1200 N0CALL\n", "1..4"},
    {"HeaderLinesAboveTheFirstDateAreOutside",
     "mycall N0CALL\n{ remarks }\noperator N0CALL\ndate 2024-01-01\n1200 N1CALL", "4..6"},
    {"HeaderWordsArePrefixes", "date 2024-01-01\n1200 N0CALL\nMyCallS are welcome", "1..3"},
    {"ALeadingBlankDoesNotHideAHeaderWord",
     "date 2024-01-01\n1200 N0CALL\n   QSLMSG tnx\n\t#section", "1..3"},
    {"BareDatesAndTheDateWordAloneCount", "2024-01-01\n1200 N0CALL\ndate\n1300 N1CALL",
     "1..2 3..5"},
    {"ADateWordWithoutDigitsIsNotChecked", "day abc\n1200 N0CALL", "1..3"},
    {"ADateInsideARemarkDoesNotCount",
     "date 2024-01-01\n1200 N0CALL\n{ morning\ndate 2024-01-02\n}\n1300 N1CALL", "1..7"},
    {"ADateInACommentDoesNotCount", "date 2024-01-01\n1200 N0CALL <date 2024-01-02>", "1..3"},
    {"ABraceInASectionTitleOpensNoRemark", "# Morning {one\ndate 2024-01-01\n1200 N0CALL", "2..4"},
    {"NoDateNoFold", "mycall N0CALL\n1200 N0CALL\n", ""},
    {"AnEmptyLine", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Texts, FullScan, ::testing::ValuesIn(rangesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty list, unlike lines(""), has no line at all.
TEST_F(DateFoldScanTest, AnEmptyTextHasNoFolds) {
    EXPECT_TRUE(fullScan(QStringList()).empty());
}

// lineHasDate takes the range state that the previous line left as its starting state.
TEST_F(DateFoldScanTest, TheScanStartsEachLineInTheStateOfTheLineAbove) {
    // The remark opened on line 1 turns line 2 into remark text, so it holds no date; the same
    // line scanned on its own does.
    EXPECT_FALSE(scan.lineHasDate(u"date 2024-01-01", RangeState::Remarks));
    EXPECT_TRUE(scan.lineHasDate(u"date 2024-01-01", RangeState::Unknown));
    EXPECT_TRUE(scan.lineHasDate(u"remark ends } date 2024-01-01", RangeState::Remarks));
    EXPECT_FALSE(scan.lineHasDate(u"date 2024-13-01", RangeState::Unknown));
}

struct HeaderCase {
    const char* line;
    bool skipped;
};
void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class LineIsHeader : public ::testing::TestWithParam<HeaderCase> {};

// The line is trimmed before the test, and header words match case-insensitively as prefixes:
// "qslmsgs" and "MYGRID" count, while "my call" does not.
TEST_P(LineIsHeader, ByTheTrimmedLinesStart) {
    EXPECT_EQ(DateFoldScan::lineIsHeader(QString::fromUtf8(GetParam().line)), GetParam().skipped);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineIsHeader,
    ::testing::Values(HeaderCase{"{ remark", true}, HeaderCase{"  # section", true},
                      HeaderCase{"mycall N0CALL", true}, HeaderCase{"MYGRID", true},
                      HeaderCase{"mywwff DLFF-0001", true}, HeaderCase{"mypota K-0001", true},
                      HeaderCase{"mysota DL/AL-001", true}, HeaderCase{"Operator X", true},
                      HeaderCase{"qslmsgs", true}, HeaderCase{"nickname Tom", true},
                      HeaderCase{"", false}, HeaderCase{"   \t", false},
                      HeaderCase{"1200 N0CALL { x }", false}, HeaderCase{"my call", false},
                      HeaderCase{"date 2024-01-01", false}, HeaderCase{"; note", false}));

// --- fold levels ------------------------------------------------------------------------------

constexpr int B = FoldLevelBase;
// H marks a line that heads a fold at the base level; the lines a fold hides sit at B + 1.
constexpr int H = FoldLevelBase | FoldLevelHeaderFlag;

TEST(DateFoldLevels, HeadersAtTheBaseLevelAndTheirHiddenLinesOneDeeper) {
    // date, qso, qso, date, qso: the folds 1..3 and 4..6 (the last one beyond the text).
    EXPECT_EQ(dateFoldLevels({{1, 3}, {4, 6}}, 5), (std::vector<int>{H, B + 1, B + 1, H, B + 1}));
    // A header line between two days, and lines above the first date, stay at the base level.
    EXPECT_EQ(dateFoldLevels({{2, 3}, {5, 6}}, 6), (std::vector<int>{B, H, B + 1, B, H, B + 1}));
}

TEST(DateFoldLevels, AFoldThatHidesNothingIsAHeaderWithoutLinesBelowIt) {
    EXPECT_EQ(dateFoldLevels({{1, -1}, {3, 5}}, 4), (std::vector<int>{H, B, H, B + 1}));
    EXPECT_EQ(dateFoldLevels({{1, 2}, {3, 0}}, 3), (std::vector<int>{H, B + 1, H}));
    EXPECT_TRUE(dateFoldLevels({}, 0).empty());
}

// --- following edits --------------------------------------------------------------------------

struct EditCase {
    const char* name;
    const char* before;
    int first;            // 0-based
    int removed;          // lines of `before` from `first` on
    const char* inserted; // lines put in their place, "\n"-separated; nullptr for none
};
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class FollowingAnEdit : public DateFoldScanTest, public ::testing::WithParamInterface<EditCase> {};

// The folds after an edit equal those of a full scan of the edited text, and so does what is
// known of every line.
TEST_P(FollowingAnEdit, GivesTheFoldsOfAFullScan) {
    const EditCase& c = GetParam();
    QStringList text = lines(c.before);
    DateFoldLines folds;
    folds.rescan(scan, int(text.size()), [&](int i) { return text[i]; });

    const QStringList inserted = c.inserted ? lines(c.inserted) : QStringList();
    // The text is edited before scanForFoldRanges is called, because the accessor lambda reads the
    // edited lines. The call receives the edit's first line and its removed and inserted counts.
    text.remove(c.first, c.removed);
    for (qsizetype k = 0; k < inserted.size(); ++k)
        text.insert(c.first + k, inserted[k]);
    folds.scanForFoldRanges(scan, c.first, c.removed, int(inserted.size()),
                            [&](int i) { return text[i]; });

    EXPECT_EQ(render(folds.ranges()), render(fullScan(text)));
    DateFoldLines fresh;
    fresh.rescan(scan, int(text.size()), [&](int i) { return text[i]; });
    // Comparing the per-line records catches a state left stale by the edit even when the ranges
    // agree.
    EXPECT_TRUE(folds.lines() == fresh.lines());
}

const char* const twoDays =
    "date 2024-01-01\n1200 N0CALL\n1201 N1CALL\ndate 2024-01-02\n1300 N2CALL";

// "EmptyTheText" inserts one empty line, since lines("") yields one, and "FillAnEmptyText"
// replaces the single empty line of "" with five lines.
const EditCase editCases[] = {
    // At the end of the text.
    {"AppendAQSO", twoDays, 5, 0, "1301 N3CALL"},
    {"TypeOnTheLastLine", twoDays, 4, 1, "1300 N2CALL 599"},
    {"AppendADateLine", twoDays, 5, 0, "date 2024-01-03"},
    {"TurnTheLastLineIntoADateLine", twoDays, 4, 1, "date 2024-01-03"},
    {"AppendADateLineAndItsFirstQSO", twoDays, 5, 0, "date 2024-01-03\n1400 N4CALL"},
    {"AppendAHeaderLine", twoDays, 5, 0, "qslmsg TNX"},
    {"RemoveTheLastLine", twoDays, 4, 1, nullptr},
    {"RemoveTheLastDay", twoDays, 3, 2, nullptr},
    {"AppendAnEmptyLineAfterALastDateLine", "date 2024-01-01\n1200 N0CALL\ndate 2024-01-02", 3, 0,
     ""},
    {"OpenARemarkOnTheLastLine", twoDays, 4, 1, "1300 N2CALL {"},
    // Elsewhere.
    {"InsertADateLineInTheMiddle", twoDays, 2, 0, "date 2024-01-05"},
    {"MakeADateInvalid", twoDays, 3, 1, "date 2024-01-32"},
    {"OpenARemarkAboveTheDates", twoDays, 0, 0, "{ a remark"},
    {"CloseARemarkThatHidDates", "{ a remark\ndate 2024-01-01\n1200 N0CALL\ndate 2024-01-02\n}", 0,
     1, "{ a remark }"},
    {"ARemarkOpenedAndClosedWithinTheEdit", twoDays, 1, 1, "{\n1200 N0CALL\n}"},
    {"JoinTwoLines", twoDays, 2, 2, "1201 N1CALLdate 2024-01-02"},
    {"ReplaceEverything", twoDays, 0, 5, "date 2024-02-01\n0900 N9CALL"},
    {"EmptyTheText", twoDays, 0, 5, ""},
    {"FillAnEmptyText", "", 0, 1, twoDays},
};

INSTANTIATE_TEST_SUITE_P(Edits, FollowingAnEdit, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Many small edits in a row, each one compared with a full scan of the text it leaves.
TEST_F(DateFoldScanTest, AnyRunOfEditsGivesTheFoldsOfAFullScan) {
    const QStringList pool = {
        u"date 2024-01-01"_s, u"date 2024-01-0"_s, u"1200 N0CALL"_s, u""_s,
        u"qslmsg TNX"_s,      u"{ remark"_s,       u"remark }"_s,    u"# 2024-01-03"_s,
        u"2024-01-04"_s,      u"20m CW"_s,         u"day +"_s,       u"}"_s,
    };
    // The fixed seed makes every run perform the same 400 edits; pick(n) returns a number from 0
    // to n inclusive.
    std::mt19937 random(4242);
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n)(random)); };

    QStringList text = lines(twoDays);
    DateFoldLines folds;
    folds.rescan(scan, int(text.size()), [&](int i) { return text[i]; });
    for (int step = 0; step < 400; ++step) {
        // The edit starts at an existing line and removes at most two lines without running past
        // the end; from zero to three lines are added.
        const int first = pick(int(text.size()) - 1);
        const int removed = pick(qMin(2, int(text.size()) - first));
        const int added = pick(3);
        text.remove(first, removed);
        for (int k = 0; k < added; ++k)
            text.insert(first, pool[pick(int(pool.size()) - 1)]);
        // The text can only be empty when every line was removed and none added. The blank line
        // put back is reported as one more inserted line.
        if (text.isEmpty()) { // an editor always has a line
            text << QString();
            folds.scanForFoldRanges(scan, first, removed, added + 1,
                                    [&](int i) { return text[i]; });
        } else {
            folds.scanForFoldRanges(scan, first, removed, added, [&](int i) { return text[i]; });
        }
        // ASSERT ends the run at the first step that differs and prints that step and the text it
        // left.
        ASSERT_EQ(render(folds.ranges()), render(fullScan(text))) << "after step " << step << ":\n"
                                                                  << text.join(u'\n').toStdString();
    }
}

} // namespace
