// Lines made to be slow to read, a megabyte long, through every scan of the engine: the header
// check, the interpretation and the editor's single-line check. Each must come back (a scan
// that searched the rest of the line again from every position would not, for minutes), and
// what it reports must stay about the lines it read.
#include "Fixtures.h"
#include "HostileLines.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

constexpr qsizetype MegabyteLine = 1'000'000;

class HostileLines : public ::testing::TestWithParam<bench::HostileUnit> {};

TEST_P(HostileLines, AreReadOnceWhateverTheyHold) {
    const QString line = bench::hostileLine(GetParam(), MegabyteLine);
    const QStringList log = {QStringLiteral("MYCALL WB9ZZZ"), QStringLiteral("DATE 2017-12-31"),
                             QStringLiteral("20m CW"), line, QStringLiteral("1200 N0CALL")};
    auto z = makeInterpreter();
    z->loggingType = LoggingType::Contest;
    z->consecutiveSTX = true;
    interpret(*z, log);

    EXPECT_LE(z->qsoCount(), 1);
    for (const LogError& e : z->errors()) {
        EXPECT_TRUE(e.line == 4 || e.line == 5) << e.line;
        EXPECT_LT(e.message.size(), 100);
    }
    // The same wrong word repeated on one line is told once.
    EXPECT_LE(z->errors().size(), 3);

    bool callFound = false;
    bool timeFound = false;
    z->checkLineForCallAndDate(line, callFound, timeFound, true);
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Units, HostileLines, ::testing::ValuesIn(bench::kHostileUnits),
                         [](const auto& info) { return bench::identifierOf(info.param); });

} // namespace
