/*
 * Tests the log highlighter's line scanner, which splits one line into tokens that must cover it
 * end to end. Each token gets a kind from the word's shape and its place in the line, and also
 * from the interpreter's verdict once checking events are bound. A remark opened with a brace
 * carries over to the next line through the RangeState that scanLine returns and takes in, while
 * comments and QSL messages end with their line. Further tests cover the step-by-step scanning
 * calls, whole-line section tokens, the band and mode keyword table and the named colour
 * attributes. Expected tokens are compared as rendered strings, so a failure shows the whole line
 * at once.
 */
#include "Fixtures.h"
#include "core/LogInterpreter.h"
#include "editor/LogHighlighter.h"
#include "editor/TokenChecks.h"

#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using testing_support::interpret;
using testing_support::lines;
using testing_support::makeInterpreter;

namespace {

// The names are indexed by the kind's underlying value, so the array must list every TokenKind in
// declaration order; otherwise failure messages name the wrong kind.
const char* kindName(TokenKind kind) {
    static const char* const names[] = {
        "Header",      "Date",        "Time",    "Call",       "Band",          "Mode",
        "Grid",        "Comment",     "Remarks", "QSLMessage", "WWFF",          "POTA",
        "SOTA",        "Frequency",   "Name",    "Identifier", "InvalidHeader", "InvalidDate",
        "InvalidTime", "InvalidCall", "Null",    "Space",      "Unknown",       "Section"};
    return names[toUnderlying(kind)];
}

// An expected token holds only kind and text: the coverage check in render lets the text stand for
// start and length.
struct Tok {
    TokenKind kind;
    const char* text;
};

// The tokens as "Kind'text' ..." without the blank runs between words. Also checks that the
// tokens cover the line from its start to its end without a gap or an overlap, so that the text
// of each token pins down its start and length.
std::string render(const QString& line, const std::vector<LogToken>& tokens) {
    std::string out;
    int expectedStart = 0;
    for (const LogToken& t : tokens) {
        // Each token must start where the previous one ended, which for the first token is 0.
        EXPECT_EQ(t.start, expectedStart) << "gap or overlap before a " << kindName(t.kind);
        EXPECT_GT(t.length, 0);
        expectedStart = t.start + t.length;
        // Blank runs between words are left out of the rendering, but a Space token holding a
        // carriage return or line feed is kept, so "1200 N0CALL\r\n" renders as Time'1200'
        // Call'N0CALL' Space'\r\n'.
        if (t.kind == TokenKind::Space && line.mid(t.start, t.length).trimmed().isEmpty() &&
            !line.mid(t.start, t.length).contains(u'\r') &&
            !line.mid(t.start, t.length).contains(u'\n'))
            continue;
        out +=
            std::string(kindName(t.kind)) + "'" + line.mid(t.start, t.length).toStdString() + "' ";
    }
    // An empty line gives no tokens and still passes, since both values are 0.
    EXPECT_EQ(expectedStart, line.size()) << "the tokens do not reach the line end";
    return out;
}

// Renders the expected tokens in the same format as the scanned ones, so the two compare as
// strings and a mismatch prints both token lines.
std::string render(const std::vector<Tok>& tokens) {
    std::string out;
    for (const Tok& t : tokens)
        out += std::string(kindName(t.kind)) + "'" + t.text + "' ";
    return out;
}

struct LineCase {
    const char* line;
    std::vector<Tok> tokens; // blank runs left out
};

// A highlighter filled with the interpreter's bands and modes, as the main window fills it.
class HighlighterTest : public ::testing::Test {
protected:
    // The keyword table is filled from the interpreter's band and mode lists; after resetKeywords
    // a band word such as "70cm" falls back to being judged by its shape.
    HighlighterTest() {
        syn.setBands(z->bands);
        syn.setModes(z->modes);
    }

    // Scans one line against the state left by the line above; next, when given, receives the
    // state for the line below. The tokens vector belongs to the fixture and is filled again by
    // every scan.
    std::string scan(const QString& line, RangeState previous = RangeState::Unknown,
                     RangeState* next = nullptr) {
        const RangeState after = syn.scanLine(line, previous, tokens);
        if (next)
            *next = after;
        return render(line, tokens);
    }

    // SCOPED_TRACE tags each failure with its line, since many lines share one test.
    void expectLines(const std::vector<LineCase>& cases) {
        for (const LineCase& c : cases) {
            SCOPED_TRACE(c.line);
            EXPECT_EQ(scan(QString::fromUtf8(c.line)), render(c.tokens));
        }
    }

    std::unique_ptr<LogInterpreter> z = makeInterpreter();
    LogHighlighter syn;
    std::vector<LogToken> tokens;
};

// Shared by the unbound and the bound tests: only the checking events turn the last word from
// Unknown into WWFF.
const char* const PreviewLine =
    "2301 1X0ZZ 589 569 <QSO comment> @Tilko #JN58te [QSL Message] DLFF-0001";

// --- shapes, without any checking event ---------------------------------------------------

TEST_F(HighlighterTest, WordsAreColouredByShapeAndPlaceWithoutCheckingEvents) {
    // No checking event is bound here, so dates and references stay Unknown, and calls and times
    // are judged only by their characters and place.
    expectLines({
        {PreviewLine,
         {{TokenKind::Time, "2301"},
          {TokenKind::Call, "1X0ZZ"},
          {TokenKind::Unknown, "589"},
          {TokenKind::Unknown, "569"},
          {TokenKind::Comment, "<QSO comment>"},
          {TokenKind::Name, "@Tilko"},
          {TokenKind::Grid, "#JN58te"},
          {TokenKind::QSLMessage, "[QSL Message]"},
          {TokenKind::Unknown, "DLFF-0001"}}},
        // Only the first time-shaped word before any call is the time.
        {"1234 5678", {{TokenKind::Time, "1234"}, {TokenKind::Unknown, "5678"}}},
        {"N0CALL 1200", {{TokenKind::Call, "N0CALL"}, {TokenKind::Unknown, "1200"}}},
        {"1200 599 N0CALL",
         {{TokenKind::Time, "1200"}, {TokenKind::Unknown, "599"}, {TokenKind::Call, "N0CALL"}}},
        {"N0CALL N1CALL", {{TokenKind::Call, "N0CALL"}, {TokenKind::Unknown, "N1CALL"}}},
        // Times are judged padded with zeros, whatever the time in force.
        {"2460", {{TokenKind::InvalidTime, "2460"}}},
        {"1260", {{TokenKind::InvalidTime, "1260"}}},
        {"5", {{TokenKind::Time, "5"}}},
        {"123", {{TokenKind::Time, "123"}}},
        {"12345", {{TokenKind::Unknown, "12345"}}},
        {"12.3.4", {{TokenKind::InvalidTime, "12.3.4"}}},
        // Without a call check a call-shaped word is invalid only for odd characters.
        {"Q1ABC", {{TokenKind::Call, "Q1ABC"}}},
        {"DL1ÄBC", {{TokenKind::InvalidCall, "DL1ÄBC"}}},
        {"0812 Jörg", {{TokenKind::Time, "0812"}, {TokenKind::Unknown, "Jörg"}}},
        // A tab joins two words into one.
        {"1200\tN0CALL", {{TokenKind::InvalidCall, "1200\tN0CALL"}}},
        {"14.025", {{TokenKind::Frequency, "14.025"}}},
        // Dates and references need their checks to be recognised bare.
        {"2017-12-31", {{TokenKind::Unknown, "2017-12-31"}}},
        {"HB/BE-147", {{TokenKind::Unknown, "HB/BE-147"}}},
        {"date 2017-12-31", {{TokenKind::Date, "date"}, {TokenKind::Unknown, "2017-12-31"}}},
        {"wwff DLFF-0001", {{TokenKind::WWFF, "wwff"}, {TokenKind::Unknown, "DLFF-0001"}}},
        {"mycall N0CALL", {{TokenKind::Header, "mycall N0CALL"}}},
    });
}

// Bands and modes match the table in any letter case, and punctuation next to a keyword splits off
// as its own token.
TEST_F(HighlighterTest, KeywordsMarkersAndSeparators) {
    expectLines({
        {"20m/CW", {{TokenKind::Band, "20m"}, {TokenKind::Unknown, "/"}, {TokenKind::Mode, "CW"}}},
        {"20M cw 1200 n0call",
         {{TokenKind::Band, "20M"},
          {TokenKind::Mode, "cw"},
          {TokenKind::Time, "1200"},
          {TokenKind::Call, "n0call"}}},
        {"1.25m 70cm FT8",
         {{TokenKind::Band, "1.25m"}, {TokenKind::Band, "70cm"}, {TokenKind::Mode, "FT8"}}},
        // A keyword must fill the whole identifier run.
        {"CWX dates", {{TokenKind::Unknown, "CWX"}, {TokenKind::Unknown, "dates"}}},
        {"CW, 20m",
         {{TokenKind::Mode, "CW"}, {TokenKind::Identifier, ","}, {TokenKind::Band, "20m"}}},
        // The word after a marker belongs to it only without a blank between them.
        {"# JN58", {{TokenKind::Grid, "#"}, {TokenKind::Call, "JN58"}}},
        {"@ Tilko ,012 .015",
         {{TokenKind::Name, "@"},
          {TokenKind::Unknown, "Tilko"},
          {TokenKind::Identifier, ",012"},
          {TokenKind::Identifier, ".015"}}},
        {"1200 N0CALL <new operator>",
         {{TokenKind::Time, "1200"},
          {TokenKind::Call, "N0CALL"},
          {TokenKind::Comment, "<new operator>"}}},
        {"<comment without end", {{TokenKind::Comment, "<comment without end"}}},
        {"[QSL <x> msg] 5", {{TokenKind::QSLMessage, "[QSL <x> msg]"}, {TokenKind::Time, "5"}}},
        {"; anything 1234 N0CALL", {{TokenKind::Unknown, "; anything 1234 N0CALL"}}},
        {"  ; anything", {{TokenKind::Unknown, "; anything"}}},
        {"1200 ; N0CALL",
         {{TokenKind::Time, "1200"}, {TokenKind::Unknown, ";"}, {TokenKind::Call, "N0CALL"}}},
        {"} 1200", {{TokenKind::Unknown, "}"}, {TokenKind::Time, "1200"}}},
        {"{remark} 1200 N0CALL",
         {{TokenKind::Remarks, "{"},
          {TokenKind::Remarks, "remark}"},
          {TokenKind::Time, "1200"},
          {TokenKind::Call, "N0CALL"}}},
        {"qslmsg Thanks for the QSO 1200", {{TokenKind::Header, "qslmsg Thanks for the QSO 1200"}}},
        {"NICKNAME HB9QXT portable", {{TokenKind::Header, "NICKNAME HB9QXT portable"}}},
        // A line break at the end is a blank token of its own.
        {"1200 N0CALL\r\n",
         {{TokenKind::Time, "1200"}, {TokenKind::Call, "N0CALL"}, {TokenKind::Space, "\r\n"}}},
        {"<open\n", {{TokenKind::Comment, "<open"}, {TokenKind::Space, "\n"}}},
    });
}

// --- checks through the interpreter -------------------------------------------------------

class BoundHighlighterTest : public HighlighterTest {
protected:
    // Binds the highlighter's checking events to the fixture's interpreter, so dates, calls and
    // references are judged by its rules.
    BoundHighlighterTest() { bindCheckingEvents(syn, *z); }
};

// Bad references, bare or after their keyword, show as InvalidDate in the cases below; a valid
// reference takes its keyword into the same token only when exactly one blank separates them.
TEST_F(BoundHighlighterTest, InvalidValuesShowTheirInvalidKinds) {
    expectLines({
        {PreviewLine,
         {{TokenKind::Time, "2301"},
          {TokenKind::Call, "1X0ZZ"},
          {TokenKind::Unknown, "589"},
          {TokenKind::Unknown, "569"},
          {TokenKind::Comment, "<QSO comment>"},
          {TokenKind::Name, "@Tilko"},
          {TokenKind::Grid, "#JN58te"},
          {TokenKind::QSLMessage, "[QSL Message]"},
          {TokenKind::WWFF, "DLFF-0001"}}},
        {"0812 HB9XQV/P 59 59 @Beat SOTA HB/FR-021 <S2S>",
         {{TokenKind::Time, "0812"},
          {TokenKind::Call, "HB9XQV/P"},
          {TokenKind::Unknown, "59"},
          {TokenKind::Unknown, "59"},
          {TokenKind::Name, "@Beat"},
          {TokenKind::SOTA, "SOTA HB/FR-021"},
          {TokenKind::Comment, "<S2S>"}}},
        // Calls: the strict rule decides.
        {"1200 Q1ABC", {{TokenKind::Time, "1200"}, {TokenKind::InvalidCall, "Q1ABC"}}},
        {"1200 DL1ÄBC", {{TokenKind::Time, "1200"}, {TokenKind::InvalidCall, "DL1ÄBC"}}},
        // Frequencies outside every band show as invalid calls.
        {"14.025 99.99", {{TokenKind::Frequency, "14.025"}, {TokenKind::InvalidCall, "99.99"}}},
        // Dates, today being 12 December 2026.
        {"date 2017-12-31", {{TokenKind::Date, "date 2017-12-31"}}},
        {"DATE=2017-12-31", {{TokenKind::Date, "DATE=2017-12-31"}}},
        {"date 2017-13-01", {{TokenKind::InvalidDate, "date 2017-13-01"}}},
        {"date 2027-01-01", {{TokenKind::InvalidDate, "date 2027-01-01"}}},
        {"date", {{TokenKind::Date, "date"}}},
        {"day abc", {{TokenKind::Date, "day abc"}}},
        {"day 32", {{TokenKind::InvalidDate, "day 32"}}},
        {"2017-12-31", {{TokenKind::Date, "2017-12-31"}}},
        {"2017-02-30", {{TokenKind::InvalidDate, "2017-02-30"}}},
        // References after their keyword: exactly one blank, then the reference.
        {"wwff DLFF-0001", {{TokenKind::WWFF, "wwff DLFF-0001"}}},
        {"wwff  DLFF-0001", {{TokenKind::InvalidDate, "wwff "}, {TokenKind::WWFF, "DLFF-0001"}}},
        {"wwff DL-0001", {{TokenKind::InvalidDate, "wwff DL-0001"}}},
        {"wwff ", {{TokenKind::InvalidDate, "wwff "}}},
        {"wwff", {{TokenKind::WWFF, "wwff"}}},
        {"pota K-1234", {{TokenKind::POTA, "pota K-1234"}}},
        {"pota K-12", {{TokenKind::InvalidDate, "pota K-12"}}},
        {"K-1234", {{TokenKind::Unknown, "K-1234"}}},
        {"sota HB/BE-147 HB/BEX-147",
         {{TokenKind::SOTA, "sota HB/BE-147"}, {TokenKind::InvalidDate, "HB/BEX-147"}}},
        {"DLFF-001", {{TokenKind::InvalidDate, "DLFF-001"}}},
        // Header values.
        {"mycall", {{TokenKind::InvalidHeader, "mycall"}}},
        {"operator", {{TokenKind::Header, "operator"}}},
        {"mygrid", {{TokenKind::Header, "mygrid"}}},
        {"mycall N0CALL", {{TokenKind::Header, "mycall N0CALL"}}},
        {"MYCALL HB9QXT/P", {{TokenKind::Header, "MYCALL HB9QXT/P"}}},
        {"mycall Q1ABC", {{TokenKind::InvalidHeader, "mycall Q1ABC"}}},
        {"operator Q1ABC", {{TokenKind::InvalidHeader, "operator Q1ABC"}}},
        {"mygrid JN58te", {{TokenKind::Header, "mygrid JN58te"}}},
        {"mygrid XX99", {{TokenKind::InvalidHeader, "mygrid XX99"}}},
        {"mywwff DLFF-0001", {{TokenKind::Header, "mywwff DLFF-0001"}}},
        {"mywwff DL-0001", {{TokenKind::InvalidHeader, "mywwff DL-0001"}}},
        {"mysota HB/BE-147", {{TokenKind::Header, "mysota HB/BE-147"}}},
        {"mysota HB-147", {{TokenKind::InvalidHeader, "mysota HB-147"}}},
        {"mypota K-0001 1200", {{TokenKind::Header, "mypota K-0001"}, {TokenKind::Time, "1200"}}},
        {"mypota K", {{TokenKind::InvalidHeader, "mypota K"}}},
    });
}

// The date check reads against the date in force after the last interpretation, and checking
// never moves that date.
TEST_F(BoundHighlighterTest, DateChecksUseTheDateInForceWithoutChangingIt) {
    // With February 2026 in force, "day 30" names a day that does not exist; once March 2026 is in
    // force, the same line is valid. lastLogDate is compared before and after to show that
    // scanning leaves the interpreter's date alone.
    interpret(*z, lines("date 2026-02-10\n1200 N0CALL"));
    const LogDateTime before = z->lastLogDate();
    EXPECT_EQ(scan(u"day 30"_s), render({{TokenKind::InvalidDate, "day 30"}}));
    EXPECT_EQ(scan(u"day +"_s), render({{TokenKind::Date, "day +"}}));
    // Bare plus signs are not coloured as dates.
    EXPECT_EQ(scan(u"date 2020-01-01 ++"_s), render({{TokenKind::Date, "date 2020-01-01"},
                                                     {TokenKind::Unknown, "+"},
                                                     {TokenKind::Unknown, "+"}}));
    EXPECT_EQ(z->lastLogDate(), before);

    interpret(*z, lines("date 2026-03-10\n1200 N0CALL"));
    EXPECT_EQ(scan(u"day 30"_s), render({{TokenKind::Date, "day 30"}}));
}

// What each event is asked, with recording handlers.
TEST_F(HighlighterTest, EventsAreAskedWithTheWordAndTheDateKeyword) {
    // Handlers are set directly instead of bound, so each event call is recorded with its
    // arguments.
    std::vector<std::string> asked;
    syn.onTokenDate = [&](QString& value, bool& valid, const QString& dateType) {
        asked.push_back("date(" + value.toStdString() + "," + dateType.toStdString() + ")");
        value = u"rewritten"_s;
        valid = true;
    };
    // Both mycall and operator lines reach this handler; mustBeValid is recorded as 1 or 0.
    syn.onTokenMyCall = [&](QString& value, bool& valid, bool mustBeValid) {
        asked.push_back("mycall(" + value.toStdString() + "," + (mustBeValid ? "1" : "0") + ")");
        valid = true;
    };
    syn.onTokenCall = [&](QString& value, bool& valid, bool mustBeValid) {
        asked.push_back("call(" + value.toStdString() + "," + (mustBeValid ? "1" : "0") + ")");
        // Answers "not valid", which the final scan shows as InvalidCall.
        valid = false;
    };
    // The date event gets the keyword in upper case as its date type, and an empty type for a bare
    // date; "day abc" and a lone "date" ask nothing. On a QSO line only the first call-shaped word
    // reaches the call event.
    const struct {
        const char* line;
        const char* asked;
    } cases[] = {
        {"day +", "date(+,DAY) "},
        {"DATE   2017-12-31", "date(2017-12-31,DATE) "},
        {"date = 12-31", "date(12-31,DATE) "},
        {"2017-12-31", "date(2017-12-31,) "},
        {"day abc", ""},
        {"date", ""},
        {"mycall n0call", "mycall(n0call,1) "},
        {"operator N0CALL", "mycall(N0CALL,1) "},
        {"1200 n0call n1call", "call(n0call,1) "},
    };
    // asked is cleared for each line so a case sees only its own calls; each entry gets a trailing
    // blank, which the expected strings carry too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        asked.clear();
        scan(QString::fromUtf8(c.line));
        std::string all;
        for (const std::string& a : asked)
            all += a + " ";
        EXPECT_EQ(all, c.asked);
    }
    // The call answered "not valid", and only the first call-shaped word was asked about.
    EXPECT_EQ(scan(u"1200 n0call n1call"_s), render({{TokenKind::Time, "1200"},
                                                     {TokenKind::InvalidCall, "n0call"},
                                                     {TokenKind::Unknown, "n1call"}}));
}

// --- state carried from line to line -----------------------------------------------------

TEST_F(HighlighterTest, RemarkRunsOverLinesUntilItsBrace) {
    // Each entry gives a line, its tokens and the state after it. A brace opened on the first line
    // keeps the following lines in Remarks, header keywords included, until a closing brace. An
    // opening brace inside a remark does not nest, so "{inner}" ends the remark. Unclosed comments
    // and QSL messages leave the state Unknown.
    const struct {
        const char* line;
        std::vector<Tok> tokens;
        RangeState after;
    } log[] = {
        {"1200 N0CALL {open",
         {{TokenKind::Time, "1200"},
          {TokenKind::Call, "N0CALL"},
          {TokenKind::Remarks, "{"},
          {TokenKind::Remarks, "open"}},
         RangeState::Remarks},
        {"mycall N0CALL 1300 N1CALL\r\n",
         {{TokenKind::Remarks, "mycall N0CALL 1300 N1CALL"}, {TokenKind::Space, "\r\n"}},
         RangeState::Remarks},
        {"", {}, RangeState::Remarks},
        {"{inner} still",
         {{TokenKind::Remarks, "{inner}"}, {TokenKind::Unknown, "still"}},
         RangeState::Unknown},
        {"{", {{TokenKind::Remarks, "{"}}, RangeState::Remarks},
        {"x } 1400 N2CALL",
         {{TokenKind::Remarks, "x }"}, {TokenKind::Time, "1400"}, {TokenKind::Call, "N2CALL"}},
         RangeState::Unknown},
        {"{a} {b",
         {{TokenKind::Remarks, "{"},
          {TokenKind::Remarks, "a}"},
          {TokenKind::Remarks, "{"},
          {TokenKind::Remarks, "b"}},
         RangeState::Remarks},
        {"}1500 N3CALL",
         {{TokenKind::Remarks, "}"}, {TokenKind::Time, "1500"}, {TokenKind::Call, "N3CALL"}},
         RangeState::Unknown},
        {"<comment without end",
         {{TokenKind::Comment, "<comment without end"}},
         RangeState::Unknown},
        {"[QSL without end", {{TokenKind::QSLMessage, "[QSL without end"}}, RangeState::Unknown},
    };
    // The state returned for each line is fed into the scan of the next one.
    RangeState state = RangeState::Unknown;
    for (const auto& l : log) {
        SCOPED_TRACE(l.line);
        RangeState next = RangeState::Unknown;
        EXPECT_EQ(scan(QString::fromUtf8(l.line), state, &next), render(l.tokens));
        EXPECT_EQ(next, l.after);
        state = next;
    }
}

// The time and the call are per line: a new line may have both again, also when the scan of the
// previous line stopped early.
TEST_F(HighlighterTest, TimeAndCallAreFoundAgainOnEveryLine) {
    // Steps through the line by hand: the three calls to next reach the time, the blank and the
    // call, which starts at column 5 after "1200 ".
    const QString first = u"1200 N0CALL"_s;
    syn.resetRange();
    syn.setLine(first, 0);
    syn.next();
    syn.next();
    syn.next();
    ASSERT_EQ(syn.tokenKind(), TokenKind::Call);
    EXPECT_EQ(syn.token(), u"N0CALL");
    EXPECT_EQ(syn.tokenPos(), 5);
    EXPECT_FALSE(syn.atLineEnd());
    // Stopped before the end of the line.
    EXPECT_EQ(scan(u"1300 N1CALL"_s),
              render({{TokenKind::Time, "1300"}, {TokenKind::Call, "N1CALL"}}));
    EXPECT_EQ(scan(u"1301 N2CALL"_s),
              render({{TokenKind::Time, "1301"}, {TokenKind::Call, "N2CALL"}}));

    // Once the line end is reached no token is current: the kind is Null and there is no attribute
    // to paint with.
    syn.setLine(first, 0);
    while (!syn.atLineEnd())
        syn.next();
    EXPECT_EQ(syn.tokenKind(), TokenKind::Null);
    EXPECT_EQ(syn.tokenAttribute(), nullptr);
}

// --- section lines ------------------------------------------------------------------------

TEST_F(HighlighterTest, SectionLinesAreOnePieceAndKeepTheRemarkState) {
    // isSectionLine accepts a line whose first non-blank character is "#". scanLineForDisplay then
    // returns such a line as one Section token over the whole line, line break included. Outside a
    // remark a brace on it opens nothing; inside a remark, "# end }" closes it while "# end } {"
    // leaves it open.
    const struct {
        const char* line;
        RangeState before;
        bool section;
        RangeState after;
    } cases[] = {
        {"# Log ", RangeState::Unknown, true, RangeState::Unknown},
        {"   # Log\r\n", RangeState::Unknown, true, RangeState::Unknown},
        {"\t#", RangeState::Unknown, true, RangeState::Unknown},
        {"x # y", RangeState::Unknown, false, RangeState::Unknown},
        {"", RangeState::Unknown, false, RangeState::Unknown},
        // A brace in a section title opens no remark: the interpreter ignores the line.
        {"# Log {", RangeState::Unknown, true, RangeState::Unknown},
        // Inside a remark the line is still read for its closing brace.
        {"# still remark", RangeState::Remarks, true, RangeState::Remarks},
        {"# end } {", RangeState::Remarks, true, RangeState::Remarks},
        {"# end }", RangeState::Remarks, true, RangeState::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(LogHighlighter::isSectionLine(line), c.section);
        const RangeState after = syn.scanLineForDisplay(line, c.before, tokens);
        EXPECT_EQ(after, c.after);
        if (c.section) {
            const std::vector<LogToken> whole{{TokenKind::Section, 0, int(line.size())}};
            EXPECT_EQ(tokens, whole);
        } else {
            // A line that is not a section line gets ordinary tokens, and none only when it is
            // empty.
            EXPECT_EQ(tokens.empty(), line.isEmpty());
        }
    }
}

// The plain scan still reads a "#" line word by word, so that a date on it can be found.
TEST_F(BoundHighlighterTest, PlainScanReadsSectionLinesWordByWord) {
    // Unlike scanLineForDisplay, scanLine gives "#" the grid marker kind and lets the bound date
    // check find the date after it.
    EXPECT_EQ(scan(u"# 2024-01-01"_s),
              render({{TokenKind::Grid, "#"}, {TokenKind::Date, "2024-01-01"}}));
}

// --- keyword table ------------------------------------------------------------------------

TEST_F(HighlighterTest, EveryBandAndModeIsAKeywordInAnyCase) {
    // Bands are tried as listed and in upper case, modes as listed and in lower case, so matching
    // ignores case in both directions.
    for (const QString& band : z->bands) {
        for (const QString& written : {band, band.toUpper()}) {
            SCOPED_TRACE(written.toStdString());
            EXPECT_EQ(scan(written), render({{TokenKind::Band, written.toUtf8().constData()}}));
        }
    }
    for (const QString& mode : z->modes) {
        for (const QString& written : {mode, mode.toLower()}) {
            SCOPED_TRACE(written.toStdString());
            EXPECT_EQ(scan(written), render({{TokenKind::Mode, written.toUtf8().constData()}}));
        }
    }
}

TEST(HighlighterKeywords, ListsSplitIntoWordsAndRepeatsAreRefused) {
    // keywordList drops empty entries, lowers the case and joins the words with commas. A band
    // written with a blank becomes one keyword per word, so "2 m 70CM" yields Band, blank, Band,
    // blank, Band.
    EXPECT_EQ(LogHighlighter::keywordList({u"20m"_s, QString(), u"CW"_s}), u"20m,cw"_s);

    LogHighlighter syn;
    syn.setBands({u"2 m"_s, u"70cm"_s});
    std::vector<LogToken> tokens;
    syn.scanLine(u"2 m 70CM"_s, RangeState::Unknown, tokens);
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[0].kind, TokenKind::Band);
    EXPECT_EQ(tokens[2].kind, TokenKind::Band);
    EXPECT_EQ(tokens[4].kind, TokenKind::Band);

    // setModes refuses a word already used as a band or as a fixed keyword, and a word given
    // twice, comparing without case; each refusal throws std::invalid_argument.
    EXPECT_THROW(syn.setModes({u"CW"_s, u"70CM"_s}), std::invalid_argument);
    EXPECT_THROW(syn.setModes({u"Date"_s}), std::invalid_argument);
    EXPECT_THROW(syn.setModes({u"OPERATOR"_s}), std::invalid_argument);
    EXPECT_THROW(syn.setModes({u"FT8"_s, u"ft8"_s}), std::invalid_argument);

    // Back to the fixed words: the bands are plain words again.
    syn.resetKeywords();
    // After resetKeywords, "70cm" is scanned by its shape as a call while the fixed "date" is
    // still a Date keyword, and setting the band again is accepted.
    syn.scanLine(u"70cm date"_s, RangeState::Unknown, tokens);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].kind, TokenKind::Call);
    EXPECT_EQ(tokens[2].kind, TokenKind::Date);
    syn.setBands({u"70cm"_s});
}

// --- attributes ---------------------------------------------------------------------------

// The names are what the settings store keeps the colours under.
TEST(HighlighterAttributes, NamesColoursAndStylesInRegistrationOrder) {
    // The comparison masks off the alpha byte and uses 1 for an invalid colour, which the table
    // uses for the editor's own foreground or for no background.
    const struct {
        const char* name;
        QRgb foreground; // 1: the editor's own
        QRgb background; // 1: none
        FontStyles style;
    } expected[] = {
        {"Band", 0xFF0000, 1, {true, false, false}},
        {"Call", 0x000080, 1, {true, false, false}},
        {"Comment", 0x808080, 1, {false, true, false}},
        {"Date", 0x0000FF, 1, {true, false, false}},
        {"Frequency", 0xFF0000, 1, {true, false, false}},
        {"Grid Square", 0x008000, 1, {true, false, false}},
        {"Header", 0xFF0000, 1, {true, false, false}},
        {"Identifier", 0x000000, 1, {}},
        {"InvalidCall", 0xFF0000, 0xFFFF00, {true, false, false}},
        {"InvalidDate", 0xFF0000, 0xFFFF00, {true, false, false}},
        {"InvalidHeader", 0xFF0000, 0xFFFF00, {true, false, false}},
        {"InvalidTime", 0xFF0000, 0xFFFF00, {true, false, false}},
        {"Mode", 0xFF0000, 1, {true, false, false}},
        {"Name", 0x008080, 1, {}},
        {"QSL Message", 0x800080, 1, {false, true, false}},
        {"Reference", 0xFF6600, 1, {}},
        {"Directive", 0x008080, 1, {false, true, false}},
        {"Space", 1, 1, {}},
        {"Time", 0x008000, 1, {}},
    };
    LogHighlighter syn;
    // The table must match AttributeCount exactly, and index i must hold the i-th registered
    // attribute, so a new attribute fails here until it is listed.
    ASSERT_EQ(std::size(expected), size_t(LogHighlighter::AttributeCount));
    for (int i = 0; i < LogHighlighter::AttributeCount; ++i) {
        const HighlighterAttributes& a =
            syn.attribute(fromUnderlying<LogHighlighter::AttributeIndex>(i));
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(a.name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(a.foreground.isValid() ? a.foreground.rgb() & 0xFFFFFF : 1,
                  expected[i].foreground);
        EXPECT_EQ(a.background.isValid() ? a.background.rgb() & 0xFFFFFF : 1,
                  expected[i].background);
        EXPECT_EQ(a.style, expected[i].style);
        // attributeByName returns the same object the index gives, not a copy.
        EXPECT_EQ(syn.attributeByName(a.name), &a);
    }
    // The section attribute is checked apart from the indexed ones.
    EXPECT_EQ(syn.sectionAttribute().foreground, QColor(10, 36, 106));
    EXPECT_EQ(syn.sectionAttribute().background, QColor(217, 234, 247));

    // Changed for the options dialog, and back to the defaults.
    syn.callAttribute().foreground = QColor(1, 2, 3);
    syn.callAttribute().style.italic = true;
    // resetToDefaults restores both the colour and the style changed just above.
    syn.callAttribute().resetToDefaults();
    EXPECT_EQ(syn.callAttribute().foreground, QColor(0, 0, 0x80));
    EXPECT_FALSE(syn.callAttribute().style.italic);
}

// Several kinds map to one attribute; attributeIndexOfKind gives no index for Null, so it has no
// name. The default roles map Keyword to the mode attribute and give no attribute for String.
TEST(HighlighterAttributes, KindsShareAttributesWhereTheyLookAlike) {
    LogHighlighter syn;
    const auto nameOf = [&](TokenKind kind) {
        const auto index = LogHighlighter::attributeIndexOfKind(kind);
        return index ? syn.attribute(*index).name : QString();
    };
    EXPECT_EQ(nameOf(TokenKind::WWFF), u"Reference"_s);
    EXPECT_EQ(nameOf(TokenKind::POTA), u"Reference"_s);
    EXPECT_EQ(nameOf(TokenKind::SOTA), u"Reference"_s);
    EXPECT_EQ(nameOf(TokenKind::Unknown), u"Identifier"_s);
    EXPECT_EQ(nameOf(TokenKind::Remarks), u"Directive"_s);
    EXPECT_EQ(nameOf(TokenKind::Grid), u"Grid Square"_s);
    EXPECT_EQ(nameOf(TokenKind::Null), QString());
    using Role = LogHighlighter::DefaultRole;
    EXPECT_EQ(syn.defaultAttribute(Role::Keyword), &syn.modeAttribute());
    EXPECT_EQ(syn.defaultAttribute(Role::Whitespace)->name, u"Space"_s);
    EXPECT_EQ(syn.defaultAttribute(Role::String), nullptr);
}

} // namespace
