/*
 * Checks eQSLUpload::formatReply against a table of raw eQSL replies. Each row gives only the text
 * lines expected, and the test builds the full text: heading, empty line, then each line followed
 * by CR LF. The rows cover splitting at capital <BR> tags and at every kind of line end, dropping
 * markup lines and the caution about an unknown program, trimming, non-ASCII text, and replies
 * that leave no line.
 */
#include "QtPrinting.h"
#include "services/eQSLUpload.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// How eQSL's answer is shown: the heading, an empty line, then the answer's text lines without
// their markup, every line ended by CR LF.

namespace {

// One row of the table. The name doubles as the test's name at instantiation, so it may hold only
// letters, digits and underscores.
struct ReplyCase {
    const char* name;
    const char* reply;
    std::vector<const char*> shown; // the lines after the heading and the empty line
};

// Lets gtest show a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatReply : public testing::TestWithParam<ReplyCase> {};

TEST_P(FormatReply, ShowsTheTextLinesUnderTheHeading) {
    const ReplyCase& c = GetParam();
    // The heading and empty line are expected even when no line follows. For EmptyReply and
    // OnlyMarkup, this heading is the whole expected text.
    QString expected = QStringLiteral("Reply from eQSL.cc ADIF Real-time Interface:\r\n\r\n");
    for (const char* line : c.shown)
        expected += QString::fromUtf8(line) + QStringLiteral("\r\n");
    EXPECT_EQ(eQSLUpload::formatReply(QString::fromUtf8(c.reply)), expected);
}

// In MarkupLinesDroppedEvenWhenIndented every dropped line, once trimmed, starts and ends with a
// tag, even the one holding a title. MarkupInsideALineIsKept starts with text and is kept whole,
// tags included.
const ReplyCase replyCases[] = {
    {"ResultLineBeforeMarkup",
     "Result: 1 out of 1 records added<BR>\r\n<HTML>\r\n<BODY>\r\n</BODY></HTML>\r\n",
     {"Result: 1 out of 1 records added"}},
    {"LinesSplitAtEveryBreakTag",
     "Result: 0 out of 2 records added<BR>Error: Bad record: no QSO_DATE<BR>Warning: 1 duplicate",
     {"Result: 0 out of 2 records added", "Error: Bad record: no QSO_DATE",
      "Warning: 1 duplicate"}},
    {"MarkupLinesDroppedEvenWhenIndented",
     "<HTML>\n   <HEAD><TITLE>eQSL</TITLE></HEAD>\nResult: 2 out of 2 records "
     "added\n\t<P>\n</HTML>",
     {"Result: 2 out of 2 records added"}},
    {"MarkupInsideALineIsKept",
     "Warning: Bad <B>QSO_DATE</B> in record 3<BR>",
     {"Warning: Bad <B>QSO_DATE</B> in record 3"}},
    {"UnknownProgramLineDropped",
     "Result: 1 out of 1 records added<BR>Caution: ProgramID or Logger not found<BR>",
     {"Result: 1 out of 1 records added"}},
    {"OnlyCapitalBreakTagsSplit",
     "Result: 1 out of 1 records added<br>Note: lower case<Br>mixed",
     {"Result: 1 out of 1 records added<br>Note: lower case<Br>mixed"}},
    {"EmptyAndBlankLinesSkipped",
     "  \r\n\tResult: 1 out of 1 records added  <BR><BR> \t <BR>\r\n\r\nDone\r\n  ",
     {"Result: 1 out of 1 records added", "Done"}},
    {"EveryKindOfLineEnd", "one\rtwo\nthree\r\nfour", {"one", "two", "three", "four"}},
    {"ControlCharactersTrimmed", "\x01\x02Result: ok\x03\x1f", {"Result: ok"}},
    {"NonAsciiTextKept",
     "Error: Callsign D\xC3\x96\x31X unknown<BR>",
     {"Error: Callsign D\xC3\x96\x31X unknown"}},
    {"EmptyReply", "", {}},
    {"OnlyMarkup", "<HTML><BODY></BODY></HTML>", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormatReply, testing::ValuesIn(replyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
