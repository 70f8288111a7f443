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

const char* kindName(TokenKind kind) {
    static const char* const names[] = {
        "Header",      "Date",        "Time",    "Call",       "Band",          "Mode",
        "Grid",        "Comment",     "Remarks", "QSLMessage", "WWFF",          "POTA",
        "SOTA",        "Frequency",   "Name",    "Identifier", "InvalidHeader", "InvalidDate",
        "InvalidTime", "InvalidCall", "Null",    "Space",      "Unknown",       "Section"};
    return names[kind];
}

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
        EXPECT_EQ(t.Start, expectedStart) << "gap or overlap before a " << kindName(t.Kind);
        EXPECT_GT(t.Length, 0);
        expectedStart = t.Start + t.Length;
        if (t.Kind == tkSpace && line.mid(t.Start, t.Length).trimmed().isEmpty() &&
            !line.mid(t.Start, t.Length).contains(u'\r') &&
            !line.mid(t.Start, t.Length).contains(u'\n'))
            continue;
        out +=
            std::string(kindName(t.Kind)) + "'" + line.mid(t.Start, t.Length).toStdString() + "' ";
    }
    EXPECT_EQ(expectedStart, line.size()) << "the tokens do not reach the line end";
    return out;
}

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
    HighlighterTest() {
        syn.SetBands(z->Bands);
        syn.SetModes(z->Modes);
    }

    std::string scan(const QString& line, RangeState previous = rsUnknown,
                     RangeState* next = nullptr) {
        const RangeState after = syn.ScanLine(line, previous, tokens);
        if (next)
            *next = after;
        return render(line, tokens);
    }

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

const char* const PreviewLine =
    "2301 1X0ZZ 589 569 <QSO comment> @Tilko #JN58te [QSL Message] DLFF-0001";

// --- shapes, without any checking event ---------------------------------------------------

TEST_F(HighlighterTest, WordsAreColouredByShapeAndPlaceWithoutCheckingEvents) {
    expectLines({
        {PreviewLine,
         {{tkTime, "2301"},
          {tkCall, "1X0ZZ"},
          {tkUnknown, "589"},
          {tkUnknown, "569"},
          {tkComment, "<QSO comment>"},
          {tkName, "@Tilko"},
          {tkGrid, "#JN58te"},
          {tkQSLMessage, "[QSL Message]"},
          {tkUnknown, "DLFF-0001"}}},
        // Only the first time-shaped word before any call is the time.
        {"1234 5678", {{tkTime, "1234"}, {tkUnknown, "5678"}}},
        {"N0CALL 1200", {{tkCall, "N0CALL"}, {tkUnknown, "1200"}}},
        {"1200 599 N0CALL", {{tkTime, "1200"}, {tkUnknown, "599"}, {tkCall, "N0CALL"}}},
        {"N0CALL N1CALL", {{tkCall, "N0CALL"}, {tkUnknown, "N1CALL"}}},
        // Times are judged padded with zeros, whatever the time in force.
        {"2460", {{tkInvalidTime, "2460"}}},
        {"1260", {{tkInvalidTime, "1260"}}},
        {"5", {{tkTime, "5"}}},
        {"123", {{tkTime, "123"}}},
        {"12345", {{tkUnknown, "12345"}}},
        {"12.3.4", {{tkInvalidTime, "12.3.4"}}},
        // Without a call check a call-shaped word is invalid only for odd characters.
        {"Q1ABC", {{tkCall, "Q1ABC"}}},
        {"DL1ÄBC", {{tkInvalidCall, "DL1ÄBC"}}},
        {"0812 Jörg", {{tkTime, "0812"}, {tkUnknown, "Jörg"}}},
        // A tab joins two words into one.
        {"1200\tN0CALL", {{tkInvalidCall, "1200\tN0CALL"}}},
        {"14.025", {{tkFrequency, "14.025"}}},
        // Dates and references need their checks to be recognised bare.
        {"2017-12-31", {{tkUnknown, "2017-12-31"}}},
        {"HB/BE-147", {{tkUnknown, "HB/BE-147"}}},
        {"date 2017-12-31", {{tkDate, "date"}, {tkUnknown, "2017-12-31"}}},
        {"wwff DLFF-0001", {{tkWWFF, "wwff"}, {tkUnknown, "DLFF-0001"}}},
        {"mycall N0CALL", {{tkHeader, "mycall N0CALL"}}},
    });
}

TEST_F(HighlighterTest, KeywordsMarkersAndSeparators) {
    expectLines({
        {"20m/CW", {{tkBand, "20m"}, {tkUnknown, "/"}, {tkMode, "CW"}}},
        {"20M cw 1200 n0call",
         {{tkBand, "20M"}, {tkMode, "cw"}, {tkTime, "1200"}, {tkCall, "n0call"}}},
        {"1.25m 70cm FT8", {{tkBand, "1.25m"}, {tkBand, "70cm"}, {tkMode, "FT8"}}},
        // A keyword must fill the whole identifier run.
        {"CWX dates", {{tkUnknown, "CWX"}, {tkUnknown, "dates"}}},
        {"CW, 20m", {{tkMode, "CW"}, {tkIdentifier, ","}, {tkBand, "20m"}}},
        // The word after a marker belongs to it only without a blank between them.
        {"# JN58", {{tkGrid, "#"}, {tkCall, "JN58"}}},
        {"@ Tilko ,012 .015",
         {{tkName, "@"}, {tkUnknown, "Tilko"}, {tkIdentifier, ",012"}, {tkIdentifier, ".015"}}},
        {"1200 N0CALL <new operator>",
         {{tkTime, "1200"}, {tkCall, "N0CALL"}, {tkComment, "<new operator>"}}},
        {"<comment without end", {{tkComment, "<comment without end"}}},
        {"[QSL <x> msg] 5", {{tkQSLMessage, "[QSL <x> msg]"}, {tkTime, "5"}}},
        {"; anything 1234 N0CALL", {{tkUnknown, "; anything 1234 N0CALL"}}},
        {"  ; anything", {{tkUnknown, "; anything"}}},
        {"1200 ; N0CALL", {{tkTime, "1200"}, {tkUnknown, ";"}, {tkCall, "N0CALL"}}},
        {"} 1200", {{tkUnknown, "}"}, {tkTime, "1200"}}},
        {"{remark} 1200 N0CALL",
         {{tkRemarks, "{"}, {tkRemarks, "remark}"}, {tkTime, "1200"}, {tkCall, "N0CALL"}}},
        {"qslmsg Thanks for the QSO 1200", {{tkHeader, "qslmsg Thanks for the QSO 1200"}}},
        {"NICKNAME HB9QXT portable", {{tkHeader, "NICKNAME HB9QXT portable"}}},
        // A line break at the end is a blank token of its own.
        {"1200 N0CALL\r\n", {{tkTime, "1200"}, {tkCall, "N0CALL"}, {tkSpace, "\r\n"}}},
        {"<open\n", {{tkComment, "<open"}, {tkSpace, "\n"}}},
    });
}

// --- checks through the interpreter -------------------------------------------------------

class BoundHighlighterTest : public HighlighterTest {
protected:
    BoundHighlighterTest() { bindCheckingEvents(syn, *z); }
};

TEST_F(BoundHighlighterTest, InvalidValuesShowTheirInvalidKinds) {
    expectLines({
        {PreviewLine,
         {{tkTime, "2301"},
          {tkCall, "1X0ZZ"},
          {tkUnknown, "589"},
          {tkUnknown, "569"},
          {tkComment, "<QSO comment>"},
          {tkName, "@Tilko"},
          {tkGrid, "#JN58te"},
          {tkQSLMessage, "[QSL Message]"},
          {tkWWFF, "DLFF-0001"}}},
        {"0812 HB9XQV/P 59 59 @Beat SOTA HB/FR-021 <S2S>",
         {{tkTime, "0812"},
          {tkCall, "HB9XQV/P"},
          {tkUnknown, "59"},
          {tkUnknown, "59"},
          {tkName, "@Beat"},
          {tkSOTA, "SOTA HB/FR-021"},
          {tkComment, "<S2S>"}}},
        // Calls: the strict rule decides.
        {"1200 Q1ABC", {{tkTime, "1200"}, {tkInvalidCall, "Q1ABC"}}},
        {"1200 DL1ÄBC", {{tkTime, "1200"}, {tkInvalidCall, "DL1ÄBC"}}},
        // Frequencies outside every band show as invalid calls.
        {"14.025 99.99", {{tkFrequency, "14.025"}, {tkInvalidCall, "99.99"}}},
        // Dates, today being 12 December 2026.
        {"date 2017-12-31", {{tkDate, "date 2017-12-31"}}},
        {"DATE=2017-12-31", {{tkDate, "DATE=2017-12-31"}}},
        {"date 2017-13-01", {{tkInvalidDate, "date 2017-13-01"}}},
        {"date 2027-01-01", {{tkInvalidDate, "date 2027-01-01"}}},
        {"date", {{tkDate, "date"}}},
        {"day abc", {{tkDate, "day abc"}}},
        {"day 32", {{tkInvalidDate, "day 32"}}},
        {"2017-12-31", {{tkDate, "2017-12-31"}}},
        {"2017-02-30", {{tkInvalidDate, "2017-02-30"}}},
        // References after their keyword: exactly one blank, then the reference.
        {"wwff DLFF-0001", {{tkWWFF, "wwff DLFF-0001"}}},
        {"wwff  DLFF-0001", {{tkInvalidDate, "wwff "}, {tkWWFF, "DLFF-0001"}}},
        {"wwff DL-0001", {{tkInvalidDate, "wwff DL-0001"}}},
        {"wwff ", {{tkInvalidDate, "wwff "}}},
        {"wwff", {{tkWWFF, "wwff"}}},
        {"pota K-1234", {{tkPOTA, "pota K-1234"}}},
        {"pota K-12", {{tkInvalidDate, "pota K-12"}}},
        {"K-1234", {{tkUnknown, "K-1234"}}},
        {"sota HB/BE-147 HB/BEX-147", {{tkSOTA, "sota HB/BE-147"}, {tkInvalidDate, "HB/BEX-147"}}},
        {"DLFF-001", {{tkInvalidDate, "DLFF-001"}}},
        // Header values.
        {"mycall", {{tkInvalidHeader, "mycall"}}},
        {"operator", {{tkHeader, "operator"}}},
        {"mygrid", {{tkHeader, "mygrid"}}},
        {"mycall N0CALL", {{tkHeader, "mycall N0CALL"}}},
        {"MYCALL HB9QXT/P", {{tkHeader, "MYCALL HB9QXT/P"}}},
        {"mycall Q1ABC", {{tkInvalidHeader, "mycall Q1ABC"}}},
        {"operator Q1ABC", {{tkInvalidHeader, "operator Q1ABC"}}},
        {"mygrid JN58te", {{tkHeader, "mygrid JN58te"}}},
        {"mygrid XX99", {{tkInvalidHeader, "mygrid XX99"}}},
        {"mywwff DLFF-0001", {{tkHeader, "mywwff DLFF-0001"}}},
        {"mywwff DL-0001", {{tkInvalidHeader, "mywwff DL-0001"}}},
        {"mysota HB/BE-147", {{tkHeader, "mysota HB/BE-147"}}},
        {"mysota HB-147", {{tkInvalidHeader, "mysota HB-147"}}},
        {"mypota K-0001 1200", {{tkHeader, "mypota K-0001"}, {tkTime, "1200"}}},
        {"mypota K", {{tkInvalidHeader, "mypota K"}}},
    });
}

// The date check reads against the date in force after the last interpretation, and checking
// never moves that date.
TEST_F(BoundHighlighterTest, DateChecksUseTheDateInForceWithoutChangingIt) {
    interpret(*z, lines("date 2026-02-10\n1200 N0CALL"));
    const LogDateTime before = z->LastLogDate();
    EXPECT_EQ(scan(u"day 30"_s), render({{tkInvalidDate, "day 30"}}));
    EXPECT_EQ(scan(u"day +"_s), render({{tkDate, "day +"}}));
    // Bare plus signs are not coloured as dates.
    EXPECT_EQ(scan(u"date 2020-01-01 ++"_s),
              render({{tkDate, "date 2020-01-01"}, {tkUnknown, "+"}, {tkUnknown, "+"}}));
    EXPECT_EQ(z->LastLogDate(), before);

    interpret(*z, lines("date 2026-03-10\n1200 N0CALL"));
    EXPECT_EQ(scan(u"day 30"_s), render({{tkDate, "day 30"}}));
}

// What each event is asked, with recording handlers.
TEST_F(HighlighterTest, EventsAreAskedWithTheWordAndTheDateKeyword) {
    std::vector<std::string> asked;
    syn.OnTokenDate = [&](QString& value, bool& valid, const QString& dateType) {
        asked.push_back("date(" + value.toStdString() + "," + dateType.toStdString() + ")");
        value = u"rewritten"_s;
        valid = true;
    };
    syn.OnTokenMyCall = [&](QString& value, bool& valid, bool mustBeValid) {
        asked.push_back("mycall(" + value.toStdString() + "," + (mustBeValid ? "1" : "0") + ")");
        valid = true;
    };
    syn.OnTokenCall = [&](QString& value, bool& valid, bool mustBeValid) {
        asked.push_back("call(" + value.toStdString() + "," + (mustBeValid ? "1" : "0") + ")");
        valid = false;
    };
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
    EXPECT_EQ(scan(u"1200 n0call n1call"_s),
              render({{tkTime, "1200"}, {tkInvalidCall, "n0call"}, {tkUnknown, "n1call"}}));
}

// --- state carried from line to line -----------------------------------------------------

TEST_F(HighlighterTest, RemarkRunsOverLinesUntilItsBrace) {
    const struct {
        const char* line;
        std::vector<Tok> tokens;
        RangeState after;
    } log[] = {
        {"1200 N0CALL {open",
         {{tkTime, "1200"}, {tkCall, "N0CALL"}, {tkRemarks, "{"}, {tkRemarks, "open"}},
         rsRemarks},
        {"mycall N0CALL 1300 N1CALL\r\n",
         {{tkRemarks, "mycall N0CALL 1300 N1CALL"}, {tkSpace, "\r\n"}},
         rsRemarks},
        {"", {}, rsRemarks},
        {"{inner} still", {{tkRemarks, "{inner}"}, {tkUnknown, "still"}}, rsUnknown},
        {"{", {{tkRemarks, "{"}}, rsRemarks},
        {"x } 1400 N2CALL", {{tkRemarks, "x }"}, {tkTime, "1400"}, {tkCall, "N2CALL"}}, rsUnknown},
        {"{a} {b",
         {{tkRemarks, "{"}, {tkRemarks, "a}"}, {tkRemarks, "{"}, {tkRemarks, "b"}},
         rsRemarks},
        {"}1500 N3CALL", {{tkRemarks, "}"}, {tkTime, "1500"}, {tkCall, "N3CALL"}}, rsUnknown},
        {"<comment without end", {{tkComment, "<comment without end"}}, rsUnknown},
        {"[QSL without end", {{tkQSLMessage, "[QSL without end"}}, rsUnknown},
    };
    RangeState state = rsUnknown;
    for (const auto& l : log) {
        SCOPED_TRACE(l.line);
        RangeState next = rsUnknown;
        EXPECT_EQ(scan(QString::fromUtf8(l.line), state, &next), render(l.tokens));
        EXPECT_EQ(next, l.after);
        state = next;
    }
}

// The time and the call are per line: a new line may have both again, also when the scan of the
// previous line stopped early.
TEST_F(HighlighterTest, TimeAndCallAreFoundAgainOnEveryLine) {
    const QString first = u"1200 N0CALL"_s;
    syn.ResetRange();
    syn.SetLine(first, 0);
    syn.Next();
    syn.Next();
    syn.Next();
    ASSERT_EQ(syn.GetTokenKind(), tkCall);
    EXPECT_EQ(syn.GetToken(), u"N0CALL");
    EXPECT_EQ(syn.GetTokenPos(), 5);
    EXPECT_FALSE(syn.GetEol());
    // Stopped before the end of the line.
    EXPECT_EQ(scan(u"1300 N1CALL"_s), render({{tkTime, "1300"}, {tkCall, "N1CALL"}}));
    EXPECT_EQ(scan(u"1301 N2CALL"_s), render({{tkTime, "1301"}, {tkCall, "N2CALL"}}));

    syn.SetLine(first, 0);
    while (!syn.GetEol())
        syn.Next();
    EXPECT_EQ(syn.GetTokenKind(), tkNull);
    EXPECT_EQ(syn.GetTokenAttribute(), nullptr);
}

// --- section lines ------------------------------------------------------------------------

TEST_F(HighlighterTest, SectionLinesAreOnePieceAndKeepTheRemarkState) {
    const struct {
        const char* line;
        RangeState before;
        bool section;
        RangeState after;
    } cases[] = {
        {"# Log ", rsUnknown, true, rsUnknown},
        {"   # Log\r\n", rsUnknown, true, rsUnknown},
        {"\t#", rsUnknown, true, rsUnknown},
        {"x # y", rsUnknown, false, rsUnknown},
        {"", rsUnknown, false, rsUnknown},
        // A brace in a section title opens no remark: the interpreter ignores the line.
        {"# Log {", rsUnknown, true, rsUnknown},
        // Inside a remark the line is still read for its closing brace.
        {"# still remark", rsRemarks, true, rsRemarks},
        {"# end } {", rsRemarks, true, rsRemarks},
        {"# end }", rsRemarks, true, rsUnknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(LogHighlighter::IsSectionLine(line), c.section);
        const RangeState after = syn.ScanLineForDisplay(line, c.before, tokens);
        EXPECT_EQ(after, c.after);
        if (c.section) {
            const std::vector<LogToken> whole{{tkSection, 0, int(line.size())}};
            EXPECT_EQ(tokens, whole);
        } else {
            EXPECT_EQ(tokens.empty(), line.isEmpty());
        }
    }
}

// The plain scan still reads a "#" line word by word, so that a date on it can be found.
TEST_F(BoundHighlighterTest, PlainScanReadsSectionLinesWordByWord) {
    EXPECT_EQ(scan(u"# 2024-01-01"_s), render({{tkGrid, "#"}, {tkDate, "2024-01-01"}}));
}

// --- keyword table ------------------------------------------------------------------------

TEST_F(HighlighterTest, EveryBandAndModeIsAKeywordInAnyCase) {
    for (const QString& band : z->Bands) {
        for (const QString& written : {band, band.toUpper()}) {
            SCOPED_TRACE(written.toStdString());
            EXPECT_EQ(scan(written), render({{tkBand, written.toUtf8().constData()}}));
        }
    }
    for (const QString& mode : z->Modes) {
        for (const QString& written : {mode, mode.toLower()}) {
            SCOPED_TRACE(written.toStdString());
            EXPECT_EQ(scan(written), render({{tkMode, written.toUtf8().constData()}}));
        }
    }
}

TEST(HighlighterKeywords, ListsSplitIntoWordsAndRepeatsAreRefused) {
    EXPECT_EQ(LogHighlighter::GetKeywordList({u"20m"_s, QString(), u"CW"_s}), u"20m,cw"_s);

    LogHighlighter syn;
    syn.SetBands({u"2 m"_s, u"70cm"_s});
    std::vector<LogToken> tokens;
    syn.ScanLine(u"2 m 70CM"_s, rsUnknown, tokens);
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[0].Kind, tkBand);
    EXPECT_EQ(tokens[2].Kind, tkBand);
    EXPECT_EQ(tokens[4].Kind, tkBand);

    EXPECT_THROW(syn.SetModes({u"CW"_s, u"70CM"_s}), std::invalid_argument);
    EXPECT_THROW(syn.SetModes({u"Date"_s}), std::invalid_argument);
    EXPECT_THROW(syn.SetModes({u"OPERATOR"_s}), std::invalid_argument);
    EXPECT_THROW(syn.SetModes({u"FT8"_s, u"ft8"_s}), std::invalid_argument);

    // Back to the fixed words: the bands are plain words again.
    syn.ResetKeywords();
    syn.ScanLine(u"70cm date"_s, rsUnknown, tokens);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].Kind, tkCall);
    EXPECT_EQ(tokens[2].Kind, tkDate);
    syn.SetBands({u"70cm"_s});
}

// --- attributes ---------------------------------------------------------------------------

// The names are what the settings store keeps the colours under.
TEST(HighlighterAttributes, NamesColoursAndStylesInRegistrationOrder) {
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
    ASSERT_EQ(std::size(expected), size_t(LogHighlighter::AttributeCount));
    for (int i = 0; i < LogHighlighter::AttributeCount; ++i) {
        const HighlighterAttributes& a = syn.Attribute(i);
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(a.Name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(a.Foreground.isValid() ? a.Foreground.rgb() & 0xFFFFFF : 1,
                  expected[i].foreground);
        EXPECT_EQ(a.Background.isValid() ? a.Background.rgb() & 0xFFFFFF : 1,
                  expected[i].background);
        EXPECT_EQ(a.Style, expected[i].style);
        EXPECT_EQ(syn.AttributeByName(a.Name), &a);
    }
    EXPECT_EQ(syn.SectionAttri().Foreground, QColor(10, 36, 106));
    EXPECT_EQ(syn.SectionAttri().Background, QColor(217, 234, 247));

    // Changed for the options dialog, and back to the defaults.
    syn.CallAttri().Foreground = QColor(1, 2, 3);
    syn.CallAttri().Style.Italic = true;
    syn.CallAttri().ResetToDefaults();
    EXPECT_EQ(syn.CallAttri().Foreground, QColor(0, 0, 0x80));
    EXPECT_FALSE(syn.CallAttri().Style.Italic);
}

TEST(HighlighterAttributes, KindsShareAttributesWhereTheyLookAlike) {
    LogHighlighter syn;
    const auto nameOf = [&](TokenKind kind) {
        const int i = LogHighlighter::AttributeIndexOfKind(kind);
        return i < 0 ? QString() : syn.Attribute(i).Name;
    };
    EXPECT_EQ(nameOf(tkWWFF), u"Reference"_s);
    EXPECT_EQ(nameOf(tkPOTA), u"Reference"_s);
    EXPECT_EQ(nameOf(tkSOTA), u"Reference"_s);
    EXPECT_EQ(nameOf(tkUnknown), u"Identifier"_s);
    EXPECT_EQ(nameOf(tkRemarks), u"Directive"_s);
    EXPECT_EQ(nameOf(tkGrid), u"Grid Square"_s);
    EXPECT_EQ(nameOf(tkNull), QString());
    using Role = LogHighlighter::DefaultRole;
    EXPECT_EQ(syn.GetDefaultAttribute(Role::Keyword), &syn.ModeAttri());
    EXPECT_EQ(syn.GetDefaultAttribute(Role::Whitespace)->Name, u"Space"_s);
    EXPECT_EQ(syn.GetDefaultAttribute(Role::String), nullptr);
}

} // namespace
