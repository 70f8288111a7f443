/*
 * Checks the header helpers of the log editor: the lines a new log starts with for each logging
 * type, the plan for completing an existing header, how that plan is put into a text, and the hint
 * shown for a header line. Parameterised suites pin the reference lines each type needs and their
 * fixed order. The Completed fixture takes the missing flags from a real header validation instead
 * of setting them by hand, so planning and applying are tested together on whole texts.
 */
#include "Fixtures.h"
#include "editor/HeaderTemplate.h"

#include <gtest/gtest.h>

using namespace headertemplate;
using testing_support::lines;
using TT = LoggingType;

namespace {

// A fixed day keeps the template's date line predictable: newLogLines writes it as "date
// 2026-12-12".
const QDate today(2026, 12, 12);

// Builds the expected lists from UTF-8 literals; an empty vector gives an empty list, which the
// cases use for "no type lines" and "no block".
QStringList qlist(const std::vector<const char*>& items) {
    QStringList r;
    for (const char* s : items)
        r << QString::fromUtf8(s);
    return r;
}

// --- New-log template ---------------------------------------------------------------------

struct TemplateCase {
    TT type;
    std::vector<const char*> typeLines; // between "operator " and the empty line
};

class NewLogTemplate : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(NewLogTemplate, HeaderBlockFollowsTheLoggingType) {
    // The expected template is the header section with its four fixed lines, then the type's
    // reference lines, an empty line, the log section with the date and a final empty line; for
    // WWFFSOTA that is 4 + 2 + 4 = 10 lines.
    const QStringList expected = qlist({"# Header ", "mycall ", "mygrid ", "operator "}) +
                                 qlist(GetParam().typeLines) +
                                 qlist({"", "# Log ", "date 2026-12-12", ""});
    EXPECT_EQ(newLogLines(GetParam().type, today), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Types, NewLogTemplate,
    ::testing::Values(TemplateCase{TT::Regular, {}}, TemplateCase{TT::Contest, {}},
                      TemplateCase{TT::WWFF, {"mywwff "}}, TemplateCase{TT::SOTA, {"mysota "}},
                      TemplateCase{TT::WWFFSOTA, {"mywwff ", "mysota "}},
                      TemplateCase{TT::GMA, {"mysota "}}, TemplateCase{TT::POTA, {"mypota "}}));

TEST(NewLogTemplate, DateIsWrittenWithTwoDigitMonthAndDay) {
    // With Regular there are no type lines, so the list runs "# Header ", "mycall ", "mygrid ",
    // "operator ", "", "# Log " and the date lands at index 6; 3 January shows that month and day
    // are padded to two digits.
    EXPECT_EQ(newLogLines(TT::Regular, QDate(2027, 1, 3)).at(6), QStringLiteral("date 2027-01-03"));
}

// --- Header completion from the missing flags ---------------------------------------------

struct CompletionCase {
    const char* name;
    TT type;
    // Five flags in a fixed order; the cases show the first one deciding addMyCall and the fourth
    // one the summit line.
    MissingLines missing;
    bool addMyCall;
    std::vector<const char*> block;
};

class HeaderCompletionPlan : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(HeaderCompletionPlan, InsertsOnlyWhatTheTypeNeedsInTheFixedOrder) {
    const CompletionCase& c = GetParam();
    // A two-line text "x", "y" with no remark on its first line, so every case expects the block
    // at index 1, below the first line.
    const HeaderCompletion plan = planHeaderCompletion(c.type, c.missing, lines("x\ny"));
    EXPECT_EQ(plan.addMyCall, c.addMyCall);
    EXPECT_EQ(plan.block, qlist(c.block));
    EXPECT_EQ(plan.blockIndex, 1);
}

constexpr MissingLines allMissing{true, true, true, true, true};
constexpr MissingLines noneMissing{};

INSTANTIATE_TEST_SUITE_P(
    Flags, HeaderCompletionPlan,
    ::testing::Values(
        CompletionCase{"RegularAll", TT::Regular, allMissing, true, {"operator "}},
        CompletionCase{"ContestAll", TT::Contest, allMissing, true, {"operator "}},
        CompletionCase{"WWFFAll", TT::WWFF, allMissing, true, {"operator ", "mywwff "}},
        CompletionCase{"SOTAAll", TT::SOTA, allMissing, true, {"operator ", "mysota "}},
        CompletionCase{
            "WWFFSOTAAll", TT::WWFFSOTA, allMissing, true, {"operator ", "mywwff ", "mysota "}},
        CompletionCase{"GMAAll", TT::GMA, allMissing, true, {"operator ", "mysota "}},
        CompletionCase{"POTAAll", TT::POTA, allMissing, true, {"operator ", "mypota "}},
        CompletionCase{"NothingMissing", TT::WWFFSOTA, noneMissing, false, {}},
        CompletionCase{"OnlySummitMissing",
                       TT::WWFFSOTA,
                       {false, false, false, true, false},
                       false,
                       {"mysota "}},
        CompletionCase{"OnlyCallMissing", TT::POTA, {true, false, false, false, false}, true, {}},
        // A reference the type does not use is never added, missing or not.
        CompletionCase{
            "RegularIgnoresReferences", TT::Regular, {false, false, true, true, true}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Header completion on real texts ------------------------------------------------------

struct Completed : ::testing::Test {
    // Each test gets its own interpreter from the shared fixtures, so a logging type set by one
    // test does not carry into another.
    std::unique_ptr<LogInterpreter> z = testing_support::makeInterpreter();

    // The type is set before validateHeader, so the header is checked for the same type the plan
    // is made for; MissingLines::of then reads the flags that this validation left in the log
    // header.
    HeaderCompletion plan(TT type, const QStringList& text) {
        z->loggingType = type;
        z->logHeader().validateHeader(text);
        return planHeaderCompletion(type, MissingLines::of(z->logHeader()), text);
    }

    // Plans and applies in one step, so the tests compare the finished text rather than the plan.
    QStringList complete(TT type, const QStringList& text) {
        return applyHeaderCompletion(text, plan(type, text));
    }
};

// Only "mycall " goes on top: the block of operator and references follows right after it, so the
// old text starts at index 4.
TEST_F(Completed, EverythingMissingGoesAboveTheOldTextWithTheCallOnTop) {
    EXPECT_EQ(complete(TT::WWFFSOTA, lines("date 2026-12-01\n20m CW\n1200 N0CALL")),
              qlist({"mycall ", "operator ", "mywwff ", "mysota ", "date 2026-12-01", "20m CW",
                     "1200 N0CALL"}));
}

TEST_F(Completed, CompleteHeaderChangesNothing) {
    const QStringList text = lines("mycall N0CALL\noperator N0CALL\nmywwff ONFF-0001\n"
                                   "mysota G/CE-001\ndate 2026-12-01");
    const HeaderCompletion planned = plan(TT::WWFFSOTA, text);
    // With nothing missing the plan is empty, and applying it returns the text line for line.
    EXPECT_TRUE(planned.isEmpty());
    EXPECT_EQ(applyHeaderCompletion(text, planned), text);
}

TEST_F(Completed, MissingLinesGoBelowTheFirstLineWhenTheCallIsThere) {
    // The call is present, so no "mycall " is added and the block goes below the first line, ahead
    // of the existing call line.
    EXPECT_EQ(complete(TT::POTA, lines("# Header \nmycall N0CALL\n\n# Log ")),
              qlist({"# Header ", "operator ", "mypota ", "mycall N0CALL", "", "# Log "}));
}

TEST_F(Completed, OneLineTextGetsTheBlockAppended) {
    // With one line, index 1 is the end of the text, so the block is appended.
    EXPECT_EQ(complete(TT::Regular, lines("mycall N0CALL")), qlist({"mycall N0CALL", "operator "}));
}

TEST_F(Completed, EmptyTextGetsOnlyTheHeaderLines) {
    // An empty text yields just the call line and the SOTA block, with no section lines added.
    EXPECT_EQ(complete(TT::SOTA, QStringList()), qlist({"mycall ", "operator ", "mysota "}));
}

// A remark opened on the first line would swallow lines put right below it: they would look
// like header lines but the log reader skips them.
TEST_F(Completed, BlockGoesBelowARemarkOpenedOnTheFirstLine) {
    EXPECT_EQ(
        complete(TT::WWFF, lines("{ Field day\n  at the lake }\nmycall N0CALL\noperator "
                                 "N0CALL")),
        qlist({"{ Field day", "  at the lake }", "mywwff ", "mycall N0CALL", "operator N0CALL"}));
}

TEST_F(Completed, BlockGoesAboveARemarkThatNeverCloses) {
    // The "mycall" line stands inside the remark, so it is no header line and the own call is
    // still missing.
    EXPECT_EQ(complete(TT::Regular, lines("{ notes\nmycall N0CALL")),
              qlist({"mycall ", "operator ", "{ notes", "mycall N0CALL"}));
}

TEST_F(Completed, RemarkClosedOnTheFirstLineKeepsTheUsualPlace) {
    // Both remarks close on the first line, so nothing below it is swallowed and the block keeps
    // its usual index 1.
    EXPECT_EQ(complete(TT::Regular, lines("{ notes } { more }\nmycall N0CALL")),
              qlist({"{ notes } { more }", "operator ", "mycall N0CALL"}));
}

// --- Status hints -------------------------------------------------------------------------

struct HintCase {
    const char* line;
    const char* hint; // empty: no hint
};

class HeaderHint : public ::testing::TestWithParam<HintCase> {};

// Matching ignores leading blanks and letter case ("  MySota", "MYPOTA"); a line starting with "#"
// gets no hint even when it names a keyword, and "mygrid" has no hint at all.
TEST_P(HeaderHint, NamesTheFirstKeywordInTheFixedOrder) {
    EXPECT_EQ(headerLineHint(QString::fromUtf8(GetParam().line)),
              QString::fromUtf8(GetParam().hint));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HeaderHint,
    ::testing::Values(
        HintCase{"mycall N0CALL", " Your station call sign is required"},
        HintCase{"  MySota G/CE-001",
                 " SOTA reference: AA/NN-CCC: Association/Name-3-digit numeric Code (e.g. "
                 "G/CE-001)"},
        HintCase{"mywwff ", " WWFF reference: AAFF-CCCC: AA = national prefix, CCCC = 4-digit "
                            "numeric code (e.g. ONFF-0001)"},
        HintCase{"MYPOTA K-0001", " POTA reference: A-CCCCC: A = national prefix, CCCCC = 4 or "
                                  "5 digit numeric code (e.g. K-0001)"},
        HintCase{"operator DL4XQB", " The station operator call sign is optional"},
        // The keyword order decides, not the position in the line.
        HintCase{"operator X mycall Y", " Your station call sign is required"},
        HintCase{"operator X mysota Y",
                 " SOTA reference: AA/NN-CCC: Association/Name-3-digit numeric Code (e.g. "
                 "G/CE-001)"},
        HintCase{"  # mycall section", ""}, HintCase{"   ", ""}, HintCase{"", ""},
        HintCase{"1200 N0CALL 599", ""}, HintCase{"mygrid JN58te", ""}));

} // namespace
