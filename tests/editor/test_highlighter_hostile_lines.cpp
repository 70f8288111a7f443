// The highlighter's line scanner and the date-fold scan on lines made to be slow to read, a
// megabyte long: each comes back, and the tokens still cover the line exactly, in order.
#include "Fixtures.h"
#include "HostileLines.h"
#include "editor/DateFoldScan.h"
#include "editor/LogHighlighter.h"
#include "editor/TokenChecks.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class HighlighterHostileLines : public ::testing::TestWithParam<bench::HostileUnit> {};

TEST_P(HighlighterHostileLines, AreScannedOnceAndCoveredExactly) {
    const QString line = bench::hostileLine(GetParam(), 1'000'000);
    auto z = testing_support::makeInterpreter();
    LogHighlighter syn;
    syn.setBands(z->bands);
    syn.setModes(z->modes);
    bindCheckingEvents(syn, *z);

    for (const RangeState before : {RangeState::Unknown, RangeState::Remarks}) {
        std::vector<LogToken> tokens;
        syn.scanLine(line, before, tokens);
        int covered = 0;
        for (const LogToken& t : tokens) {
            ASSERT_EQ(t.start, covered);
            ASSERT_GT(t.length, 0);
            covered += t.length;
        }
        EXPECT_EQ(covered, line.size());
    }

    DateFoldScan scan(syn);
    const DateFoldLine folded = scan.classifyLine(line, RangeState::Unknown);
    EXPECT_EQ(folded.stateIn, RangeState::Unknown);
}

INSTANTIATE_TEST_SUITE_P(Units, HighlighterHostileLines, ::testing::ValuesIn(bench::kHostileUnits),
                         [](const auto& info) { return bench::identifierOf(info.param); });

} // namespace
