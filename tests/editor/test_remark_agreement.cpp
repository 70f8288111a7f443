// Whether a line leaves a remark open for the lines below it is answered alike by the three
// readers of the log: the highlighter (what the operator sees), the header check and the
// interpreter. A "{" that opens a remark hides the rest of its line and the lines below it up
// to its "}", also when the line looks like a header line.
#include "Fixtures.h"
#include "core/HeaderKeywords.h"
#include "editor/LogHighlighter.h"

#include <gtest/gtest.h>
#include <vector>

using namespace testing_support;

namespace {

struct RemarkCase {
    const char* line;
    bool opensRemark;
};

class RemarkAgreement : public ::testing::TestWithParam<RemarkCase> {};

TEST_P(RemarkAgreement, HighlighterHeaderCheckAndInterpreterAgree) {
    const QString line = QString::fromUtf8(GetParam().line);
    const bool opens = GetParam().opensRemark;

    auto z = makeInterpreter();
    LogHighlighter syn;
    syn.setBands(z->bands);
    syn.setModes(z->modes);
    std::vector<LogToken> tokens;
    EXPECT_EQ(syn.scanLineForDisplay(line, RangeState::Unknown, tokens) == RangeState::Remarks,
              opens)
        << "highlighter";

    EXPECT_EQ(header::remarkOpenAfter(line, false), opens) << "header check";

    // The QSO on the next line is read only when no remark is open.
    interpret(*z, {QStringLiteral("MYCALL WB9ZZZ"), QStringLiteral("DATE 2017-12-31 20m CW"),
                   QStringLiteral("1100 N0CALL"), line, QStringLiteral("1300 DL2NEW")});
    const bool nextRead = z->qsoCount() > 0 && z->qsoList()[z->qsoCount() - 1].Call == u"DL2NEW";
    EXPECT_EQ(!nextRead, opens) << "interpreter";
}

INSTANTIATE_TEST_SUITE_P(Lines, RemarkAgreement,
                         ::testing::Values(RemarkCase{"{ old MYCALL N0OLD", true},
                                           RemarkCase{"1200 N0CALL {operator DL9XYZ", true},
                                           RemarkCase{"MYCALL WB9ZZZ {was N0OLD", true},
                                           RemarkCase{"OPERATOR DL9XYZ {", true},
                                           RemarkCase{"{ MYCALL N0OLD }", false},
                                           RemarkCase{"{a} {MYCALL", true},
                                           RemarkCase{"QSLMSG tnx {73", false},
                                           RemarkCase{"NICKNAME home {x", false},
                                           RemarkCase{"1200 N0CALL <on {holiday", false},
                                           RemarkCase{"1200 N0CALL [tnx {73", false},
                                           RemarkCase{"1200 N0CALL } MYCALL", false}));

} // namespace
