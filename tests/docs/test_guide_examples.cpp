// Every log example of the user guide (docs/guide.md) is read by the program as the guide says:
// the number of QSOs and every error and warning, with its line. A guide whose examples cannot
// be checked (a block without its result line, a result line without its block, no example at
// all) fails too. Every failure names the example's line in guide.md.

#include "GuideExamples.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// ZELMORA_SOURCE_DIR is joined to the path as a string literal, so it must be defined when this
// file is compiled. An unreadable file gives empty text, which HasLogExamples reports.
QString guideText() {
    QFile file(QStringLiteral(ZELMORA_SOURCE_DIR "/docs/guide.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

const guide::Examples& guideExamples() {
    // A function-local static parses the guide once, on first use, and shares the result with
    // INSTANTIATE_TEST_SUITE_P, which needs the examples when parameters are generated.
    static const guide::Examples examples = guide::readExamples(guideText());
    return examples;
}

TEST(Guide, HasLogExamples) {
    // ASSERT stops here, so an unreadable file is not also reported as having no examples.
    ASSERT_FALSE(guideText().isEmpty()) << "docs/guide.md cannot be read";
    EXPECT_FALSE(guideExamples().examples.isEmpty())
        << "docs/guide.md has no ```log example with its Result: line";
}

TEST(Guide, EveryExampleHasItsResultAndEveryResultItsExample) {
    // Each problem is its own failure; an empty list passes.
    for (const guide::Problem& p : guideExamples().problems)
        ADD_FAILURE() << "guide.md:" << p.guideLine << ": " << p.text.toStdString();
}

} // namespace

namespace guide {
// This overload lives in namespace guide so googletest finds it by argument-dependent lookup. A
// failing parameter then prints as its guide line rather than as raw bytes.
void PrintTo(const Example& example, std::ostream* os) {
    *os << "guide.md:" << example.guideLine;
}
} // namespace guide

class GuideExample : public testing::TestWithParam<guide::Example> {};

TEST_P(GuideExample, ReadsAsStated) {
    const guide::Example& example = GetParam();
    for (const QString& difference : guide::differences(example, guide::run(example)))
        ADD_FAILURE() << difference.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Guide, GuideExample, testing::ValuesIn(guideExamples().examples),
                         [](const testing::TestParamInfo<guide::Example>& info) {
                             // Gives names such as "line_40". Each example has its own fence line,
                             // so no two share a name.
                             return "line_" + std::to_string(info.param.guideLine);
                         });
// A guide without examples fails in Guide.HasLogExamples, with its reason.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GuideExample);

// --- the reading of the guide's examples ---------------------------------------------------------

namespace {

// One Markdown input with the number of examples expected and at most one problem. problemText is
// matched as a substring of that problem.
struct ReadingCase {
    const char* name;
    const char* markdown;
    int examples;
    int problemLine; // 0: no problem
    const char* problemText;
};

void PrintTo(const ReadingCase& c, std::ostream* os) {
    *os << c.name;
}

const ReadingCase readingCases[] = {
    {"example_with_result", "```log\nDATE 2024-05-12\n```\n\nResult: 1 QSO, no errors.\n", 1, 0,
     ""},
    {"text_between_block_and_result", "Intro\n\n```log\n20m CW\n```\nSee above.\n", 0, 3,
     "no \"Result:\" line"},
    {"block_at_the_end", "```log\n20m CW\n```\n", 0, 1, "no \"Result:\" line"},
    {"result_without_block", "Text\n\nResult: 2 QSOs, no errors.\n", 0, 3, "without a log example"},
    {"second_result_after_one_block",
     "```log\n20m CW\n```\nResult: no QSOs, no errors.\nResult: 1 QSO, no errors.\n", 1, 5,
     "without a log example"},
    {"result_inside_other_block", "```text\nResult: 2 QSOs, no errors.\n```\n", 0, 0, ""},
    {"unknown_logging_type", "```log type=fieldday\n20m\n```\nResult: no QSOs, no errors.\n", 1, 1,
     "unknown logging type"},
    {"unknown_switch", "```log fast\n20m\n```\nResult: no QSOs, no errors.\n", 1, 1,
     "unknown switch"},
    {"message_without_backticks",
     "```log\n20m\n```\nResult: 1 QSO; error on line 2: invalid time.\n", 0, 4,
     "cannot read the message list"},
    {"count_without_unit", "```log\n20m\n```\nResult: 3, no errors.\n", 0, 4,
     "does not start with"},
    {"one_qsos", "```log\n20m\n```\nResult: 1 QSOs, no errors.\n", 0, 4, "\"1 QSO\""},
    {"block_not_closed", "```log\n20m\n", 0, 3, "not closed"},
};

class GuideReading : public testing::TestWithParam<ReadingCase> {};

TEST_P(GuideReading, FindsExamplesAndProblems) {
    const ReadingCase& c = GetParam();
    const guide::Examples read = guide::readExamples(QString::fromUtf8(c.markdown));
    EXPECT_EQ(read.examples.size(), c.examples);
    if (c.problemLine == 0) {
        // value(0) returns a default Problem when the list is empty, so the message can be built
        // without indexing an empty list.
        EXPECT_TRUE(read.problems.isEmpty()) << read.problems.value(0).text.toStdString();
    } else {
        // ASSERT stops the test before the index below can run on an empty list.
        ASSERT_EQ(read.problems.size(), 1);
        EXPECT_EQ(read.problems[0].guideLine, c.problemLine);
        EXPECT_TRUE(read.problems[0].text.contains(QString::fromUtf8(c.problemText)))
            << read.problems[0].text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GuideReading, testing::ValuesIn(readingCases),
                         [](const testing::TestParamInfo<ReadingCase>& info) {
                             return std::string(info.param.name);
                         });

// The text lines before the block check that guideLine counts them (3). The warning `a: b; c`
// checks that "; " inside backticks does not split a message.
TEST(GuideReading, TakesSwitchesLinesAndMessages) {
    const guide::Examples read = guide::readExamples(
        u"Text\n\n```log type=contest serials interpolate header\n20m CW\n1200 Q1ABC\n```\n\n"
        "Result: 1 QSO; error on line 1: `Your own call sign is required!`; error on line 2: "
        "`invalid call sign Q1ABC`; warning on line 2: `a: b; c`.\n"_s);
    ASSERT_TRUE(read.problems.isEmpty()) << read.problems.value(0).text.toStdString();
    ASSERT_EQ(read.examples.size(), 1);
    const guide::Example& e = read.examples[0];
    EXPECT_EQ(e.guideLine, 3);
    // The fence lines are not part of the example's lines.
    EXPECT_EQ(e.lines, (QStringList{u"20m CW"_s, u"1200 Q1ABC"_s}));
    EXPECT_EQ(e.type, LoggingType::Contest);
    EXPECT_TRUE(e.serials);
    EXPECT_TRUE(e.interpolate);
    EXPECT_TRUE(e.headerCheck);
    EXPECT_EQ(e.qsoCount, 1);
    using K = guide::Diagnostic::Kind;
    EXPECT_EQ(e.diagnostics,
              (QList<guide::Diagnostic>{{K::Error, 1, u"Your own call sign is required!"_s},
                                        {K::Error, 2, u"invalid call sign Q1ABC"_s},
                                        {K::Warning, 2, u"a: b; c"_s}}));
}

// --- comparing what an example states with what the program reads ------------------------------

guide::Example exampleAt(int guideLine, const char* markdownResult) {
    // A five-line log whose fifth line, "1205 Q1ABC", carries the call that the tests expect to be
    // invalid. value(0) gives a default Example if the result line does not read.
    const guide::Examples read = guide::readExamples(
        u"```log\nMYCALL DL1ABC\nDATE 2024-05-12\n20m CW\n1200 G4XYZ\n1205 Q1ABC\n```\n"_s +
        QString::fromUtf8(markdownResult));
    guide::Example e = read.examples.value(0);
    // Setting guideLine to a chosen value lets the tests find it in the "guide.md:N: " prefix.
    e.guideLine = guideLine;
    return e;
}

TEST(GuideComparison, AgreesWithATrueStatement) {
    const guide::Example e =
        exampleAt(40, "Result: 2 QSOs; error on line 5: `invalid call sign Q1ABC`.\n");
    // This expects the program to count both QSOs and report only that one error.
    EXPECT_TRUE(guide::differences(e, guide::run(e)).isEmpty());
}

struct DriftCase {
    const char* name;
    const char* result;
    const char* difference;
};

void PrintTo(const DriftCase& c, std::ostream* os) {
    *os << c.name;
}

// Each result line departs from the true outcome in one way; difference must appear in one of the
// texts found.
const DriftCase driftCases[] = {
    {"count", "Result: 3 QSOs; error on line 5: `invalid call sign Q1ABC`.\n",
     "the example states 3 QSOs, the program reads 2 QSOs"},
    {"error_not_stated", "Result: 2 QSOs, no errors.\n",
     "given by the program but not stated: error on line 5: `invalid call sign Q1ABC`"},
    {"wrong_line", "Result: 2 QSOs; error on line 4: `invalid call sign Q1ABC`.\n",
     "stated but not given by the program: error on line 4"},
    {"wrong_text", "Result: 2 QSOs; error on line 5: `Invalid call sign Q1ABC`.\n",
     "stated but not given by the program: error on line 5: `Invalid call sign Q1ABC`"},
    {"error_stated_as_warning", "Result: 2 QSOs; warning on line 5: `invalid call sign Q1ABC`.\n",
     "stated but not given by the program: warning on line 5"},
};

class GuideDrift : public testing::TestWithParam<DriftCase> {};

TEST_P(GuideDrift, IsToldWithTheExamplesLine) {
    const guide::Example e = exampleAt(123, GetParam().result);
    const QStringList found = guide::differences(e, guide::run(e));
    ASSERT_FALSE(found.isEmpty());
    const QString wanted = QString::fromUtf8(GetParam().difference);
    // any_of is needed because one departure can give two texts; "error_stated_as_warning" yields
    // both a stated-but-not-given and a given-but-not-stated text.
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const QString& f) {
        return f.startsWith("guide.md:123: "_L1) && f.contains(wanted);
    })) << found.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, GuideDrift, testing::ValuesIn(driftCases),
                         [](const testing::TestParamInfo<DriftCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(GuideComparison, HeaderCheckRunsOnlyWhenAsked) {
    // %1 takes the switch after "```log" and %2 the result line. The log has no MYCALL line, so
    // only the header check has something to report.
    const char* text = "```log%1\nDATE 2024-05-12\n20m CW\n1200 G4XYZ\n```\n%2\n";
    // The multi-argument arg() fills %1 and %2 at once; the empty QString leaves the info string
    // as plain "log".
    const QString plain = QString::fromUtf8(text).arg(QString(), u"Result: 1 QSO, no errors."_s);
    const QString checked = QString::fromUtf8(text).arg(
        u" header"_s, u"Result: 1 QSO; error on line 1: `Your own call sign is required!`."_s);
    for (const QString& markdown : {plain, checked}) {
        const guide::Example e = guide::readExamples(markdown).examples.value(0);
        EXPECT_TRUE(guide::differences(e, guide::run(e)).isEmpty()) << markdown.toStdString();
    }
}

} // namespace
