/*
 * Tests that the Cabrillo writer turns a QSO list and a CabrilloHeader into header lines,
 * fixed-width QSO lines and an end line, and that the header reader fills a CabrilloHeader back
 * from such lines. The CabrilloExport fixture adds QSOs to the shared log and either builds the
 * whole file with create() or one record with lineOf(). Tests then check columns by offset against
 * the ruler below. Parameterised suites cover the band-to-frequency and mode columns, which decide
 * whether a QSO gets a line at all. The last tests pass header values through writing and reading.
 */
#include "ExportFixture.h"
#include "core/Cp1252.h"
#include "export/CabrilloExport.h"
#include "export/CabrilloHeader.h"
#include "export/ExportText.h"

using namespace export_test;

namespace {

class CabrilloExport : public ExportTest {
protected:
    // Every fixture test starts with a sent callsign in the header, so QSO lines carry it from
    // offset 30 unless a test overrides or resets the header.
    void SetUp() override {
        ExportTest::SetUp();
        header.Callsign = qs("WB9ZZZ");
    }
    // Builds the whole file from every QSO currently in the log, so call it after the last add();
    // an earlier result is not refreshed by later adds.
    void create() { cabrillo = cabrilloLines(z->qsoList(), header); }
    // Adds q as the newest QSO and returns only its record, found at index count()-1; an empty
    // string means the writer gives that QSO no line.
    QString lineOf(const QSORecord& q) {
        add(q);
        return cabrilloRecord(z->qsoList(), header, z->qsoList().count() - 1);
    }
    // Builds a 20m CW QSO at 23:minute with frequency 14.025, so its frequency column reads 14025,
    // with 599 reports both ways around the given sent and received exchanges.
    static QSORecord contestQSO(const char* call, int minute, const char* stx, const char* srx) {
        QSORecord q = makeQSO(call, newYearsEve(23, minute), "20m", "CW");
        q.Frequency = qs("14.025");
        q.RSTSent = qs("599");
        q.STX = qs(stx);
        q.RSTRcvd = qs("599");
        q.SRX = qs(srx);
        return q;
    }

    CabrilloHeader header;
    QStringList cabrillo; // the lines of the last create()
};

// Column ruler for the QSO lines below:
//          1         2         3         4         5         6         7         8
// 12345678901234567890123456789012345678901234567890123456789012345678901234567890123

} // namespace

// The FT8 QSO is added between two CW ones but yields no line, so only two QSO lines appear
// between the header and END-OF-LOG; each line ends in CRLF in the saved bytes.
TEST_F(CabrilloExport, LogWithFullHeaderIsWrittenLineByLine) {
    CabrilloHeader& h = header;
    h.Contest = qs("CQ-WW-CW");
    h.CategoryOperator = qs("SINGLE-OP");
    h.CategoryTransmitter = qs("ONE");
    h.CategoryAssisted = qs("NON-ASSISTED");
    h.CategoryBand = qs("20M");
    h.CategoryPower = qs("LOW");
    h.CategoryMode = qs("CW");
    h.CategoryStation = qs("FIXED");
    h.CategoryOverlay = qs("ROOKIE");
    h.CategoryTime = qs("24-HOURS");
    h.Club = qs("Zelmora Contest Club");
    // The name goes through Windows-1252, so a letter the code page has stays a single byte and
    // one it lacks becomes its plain look-alike.
    h.Name = qs("Jörg Łukasz");
    h.Address = QStringList{qs("Main Street 1"), qs("12345 Town")};
    add(contestQSO("1X0ZZ", 1, "001", "002"));
    QSORecord ft8 = contestQSO("DL1ABC", 2, "002", "010");
    ft8.Mode = qs("FT8");
    add(ft8);
    // A four-character received exchange fits the field at offset 75 and leaves the final 0 at the
    // end of the line untouched.
    add(contestQSO("OE1XYZ", 3, "003", "1234"));

    create();
    const QString file = path("contest.log");
    saveExportLines(file, cabrillo);

    EXPECT_FALSE(cabrillo.isEmpty());
    EXPECT_EQ(readBytes(file), QByteArray("START-OF-LOG: 3.0\r\n"
                                          "CREATED-BY: Zelmora 3.0\r\n"
                                          "CONTEST: CQ-WW-CW\r\n"
                                          "CALLSIGN: WB9ZZZ\r\n"
                                          "CATEGORY-OPERATOR: SINGLE-OP\r\n"
                                          "CATEGORY-TRANSMITTER: ONE\r\n"
                                          "CATEGORY-ASSISTED: NON-ASSISTED\r\n"
                                          "CATEGORY-BAND: 20M\r\n"
                                          "CATEGORY-POWER: LOW\r\n"
                                          "CATEGORY-MODE: CW\r\n"
                                          "CATEGORY-STATION: FIXED\r\n"
                                          "CATEGORY-OVERLAY: ROOKIE\r\n"
                                          "CATEGORY-TIME: 24-HOURS\r\n"
                                          "CLUB: Zelmora Contest Club\r\n"
                                          "NAME: J\xF6rg Lukasz\r\n"
                                          "ADDRESS: Main Street 1\r\n"
                                          "ADDRESS: 12345 Town\r\n"
                                          "QSO: 14025 CW 2017-12-31 2301 WB9ZZZ          599 001   "
                                          " 1X0ZZ         599 002    0\r\n"
                                          "QSO: 14025 CW 2017-12-31 2303 WB9ZZZ          599 003   "
                                          " OE1XYZ        599 1234   0\r\n"
                                          "END-OF-LOG:\r\n"));
}

// With every header field empty, START-OF-LOG, CREATED-BY, CONTEST, CALLSIGN and NAME are still
// written with empty values, while categories, club and address are left out. The SSB QSO without
// a frequency gets the 20m band edge 14000 and mode PH, and its empty sent call, reports and
// exchanges stay blank.
TEST_F(CabrilloExport, EmptyHeaderKeepsOnlyTheAlwaysWrittenLines) {
    header = CabrilloHeader();
    add(makeQSO("1X0ZZ", newYearsEve(), "20m", "SSB"));

    create();

    EXPECT_EQ(cabrillo, QStringList({qs("START-OF-LOG: 3.0"), qs("CREATED-BY: Zelmora 3.0"),
                                     qs("CONTEST: "), qs("CALLSIGN: "), qs("NAME: "),
                                     qs("QSO: 14000 PH 2017-12-31 2301                            "
                                        "1X0ZZ                    0"),
                                     qs("END-OF-LOG:")}));
}

// Each address entry gives its own ADDRESS line, so an empty entry still writes the bare tag.
TEST_F(CabrilloExport, EmptyAddressEntryStillGivesALine) {
    header.Address = QStringList{qs("Main Street 1"), QString()};
    add(makeQSO("1X0ZZ", newYearsEve(), "20m", "CW"));

    create();

    EXPECT_TRUE(cabrillo.contains(qs("ADDRESS: Main Street 1")));
    EXPECT_TRUE(cabrillo.contains(qs("ADDRESS: ")));
}

// Without QSOs the writer returns an empty list, so no header or end line is produced, whatever
// the header holds.
TEST_F(CabrilloExport, EmptyLogLeavesNoLinesEvenWithAFilledHeader) {
    header.Contest = qs("CQ-WW-CW");

    create();

    EXPECT_TRUE(cabrillo.isEmpty());
}

// A 70cm FM QSO has no Cabrillo line, yet the log still gets the five always-written header lines
// plus END-OF-LOG, six in all, since the fixture header sets only the callsign.
TEST_F(CabrilloExport, LogWhoseQSOsAllLackALineStillHasHeaderAndEnd) {
    add(makeQSO("1X0ZZ", newYearsEve(), "70cm", "FM"));

    create();

    EXPECT_EQ(cabrillo.size(), 6);
    EXPECT_EQ(cabrillo.last(), qs("END-OF-LOG:"));
}

// One band and frequency pair, with the six characters expected at offset 5 of the QSO line.
struct FrequencyCase {
    const char* band;
    const char* frequency;
    const char* column; // nullptr: the QSO gives no line
    friend void PrintTo(const FrequencyCase& c, std::ostream* os) {
        *os << c.band << " \"" << c.frequency << '"';
    }
};

class CabrilloFrequency : public CabrilloExport,
                          public ::testing::WithParamInterface<FrequencyCase> {};

// The frequency column is six wide at offset 5. Mode, date and time follow at offset 11 whatever
// the frequency, and every written line is 83 wide.
TEST_P(CabrilloFrequency, GivesTheColumnOrNoLine) {
    QSORecord q = makeQSO("1X0ZZ", newYearsEve(), GetParam().band, "CW");
    q.Frequency = qs(GetParam().frequency);
    const QString line = lineOf(q);
    if (!GetParam().column) {
        EXPECT_TRUE(line.isEmpty()) << line.toStdString();
        return;
    }
    EXPECT_EQ(line.size(), 83);
    EXPECT_EQ(line.mid(5, 6), qs(GetParam().column));
    EXPECT_EQ(line.mid(11, 18), qs("CW 2017-12-31 2301"));
}

INSTANTIATE_TEST_SUITE_P(
    Bands, CabrilloFrequency,
    ::testing::Values(
        FrequencyCase{"160m", "", " 1800 "}, FrequencyCase{"80m", "", " 3500 "},
        FrequencyCase{"60m", "", " 5300 "}, FrequencyCase{"40m", "", " 7000 "},
        FrequencyCase{"30m", "", "10100 "}, FrequencyCase{"20m", "", "14000 "},
        FrequencyCase{"17m", "", "18068 "}, FrequencyCase{"15m", "", "21000 "},
        FrequencyCase{"12m", "", "24890 "}, FrequencyCase{"10m", "", "28000 "},
        FrequencyCase{"6m", "", "   50 "}, FrequencyCase{"2m", "", "  144 "},
        FrequencyCase{"160m", "1.830", " 1830 "}, FrequencyCase{"80m", "3.525", " 3525 "},
        FrequencyCase{"60m", "5.354", " 5354 "}, FrequencyCase{"40m", "7.030", " 7030 "},
        FrequencyCase{"30m", "10.120", "10120 "}, FrequencyCase{"20m", "14.025", "14025 "},
        FrequencyCase{"17m", "18.080", "18080 "}, FrequencyCase{"15m", "21.050", "21050 "},
        FrequencyCase{"12m", "24.900", "24900 "}, FrequencyCase{"10m", "28.500", "28500 "},
        FrequencyCase{"6m", "50.150", "50150 "}, FrequencyCase{"2m", "144.300", nullptr},
        FrequencyCase{"70cm", "", nullptr}, FrequencyCase{"70cm", "432.100", nullptr},
        FrequencyCase{"4m", "", nullptr}, FrequencyCase{"20M", "", nullptr},
        FrequencyCase{"", "", nullptr}));

// One mode, with the three characters expected at offset 11, or nullptr when the QSO must give no
// line.
struct ModeColumnCase {
    const char* mode;
    const char* column; // nullptr: the QSO gives no line
    friend void PrintTo(const ModeColumnCase& c, std::ostream* os) { *os << '"' << c.mode << '"'; }
};

class CabrilloMode : public CabrilloExport, public ::testing::WithParamInterface<ModeColumnCase> {};

TEST_P(CabrilloMode, GivesTheColumnOrNoLine) {
    const QString line = lineOf(makeQSO("1X0ZZ", newYearsEve(), "20m", GetParam().mode));
    if (!GetParam().column)
        EXPECT_TRUE(line.isEmpty()) << line.toStdString();
    else
        EXPECT_EQ(line.mid(11, 3), qs(GetParam().column));
}

// Only CW, SSB, FM and RTTY map to a Cabrillo mode, SSB as PH and RTTY as RY. The match is
// case-sensitive, so lower-case ssb gives no line, as do PSK, FT8 and AM.
INSTANTIATE_TEST_SUITE_P(
    Modes, CabrilloMode,
    ::testing::Values(ModeColumnCase{"CW", "CW "}, ModeColumnCase{"SSB", "PH "},
                      ModeColumnCase{"FM", "FM "}, ModeColumnCase{"RTTY", "RY "},
                      ModeColumnCase{"PSK", nullptr}, ModeColumnCase{"FT8", nullptr},
                      ModeColumnCase{"ssb", nullptr}, ModeColumnCase{"AM", nullptr}));

// A QSO at the very start of a day writes that day's date and time 0000 at offsets 14 to 28.
TEST_F(CabrilloExport, TimeOfMidnightIsTheStartOfTheDay) {
    EXPECT_EQ(lineOf(makeQSO("1X0ZZ", LogDateTime::fromDate(2018, 1, 1), "20m", "CW")).mid(14, 15),
              qs("2018-01-01 0000"));
}

// The last day of year 9999 still gives a full 83-wide line, while one day later, which would need
// a five-digit year, gives an empty string instead of a shifted line.
TEST_F(CabrilloExport, DateBeyondTheFourDigitYearsGivesNoLine) {
    EXPECT_EQ(lineOf(makeQSO("1X0ZZ", LogDateTime::fromDate(9999, 12, 31), "20m", "CW")).size(),
              83);
    EXPECT_EQ(lineOf(makeQSO("1X0ZZ", LogDateTime::fromDate(9999, 12, 31).addDays(1), "20m", "CW")),
              QString());
}

// The sent call starts at offset 30 and may spill past its field. The sent report is written
// afterwards at offset 46, so the 17th character is overwritten and the first 16 remain.
TEST_F(CabrilloExport, LongSentCallRunsIntoTheReportWhichWins) {
    header.Callsign = qs("ABCDEFGHIJKLMNOPQ"); // 17 characters
    QSORecord q = makeQSO("1X0ZZ", newYearsEve(), "20m", "CW");
    q.RSTSent = qs("599");

    EXPECT_EQ(lineOf(q).mid(30, 20), qs("ABCDEFGHIJKLMNOP599 "));
}

// The received exchange starts at offset 75 and the line ends at 83 characters. Up to seven
// characters leave the trailing 0, an eighth overwrites it, and anything longer is cut, so
// 1234567890 leaves 12345678.
TEST_F(CabrilloExport, ReceivedExchangeFillsTheLastColumnsAndIsCutAtTheLineEnd) {
    struct Case {
        const char* srx;
        const char* end; // the last 8 columns
    };
    for (const Case& c : {Case{"", "       0"}, Case{"1234567", "12345670"},
                          Case{"12345678", "12345678"}, Case{"1234567890", "12345678"}}) {
        QSORecord q = makeQSO("1X0ZZ", newYearsEve(), "20m", "CW");
        q.SRX = qs(c.srx);
        const QString line = lineOf(q);
        EXPECT_EQ(line.size(), 83) << c.srx;
        EXPECT_EQ(line.right(8), qs(c.end)) << c.srx;
    }
}

// The received call at offset 57 has 14 columns before the received report at offset 71 overwrites
// it, so a 17-character call keeps only its first 14 characters.
TEST_F(CabrilloExport, LongCallIsOverwrittenByTheReceivedReport) {
    QSORecord q = makeQSO("1X0ZZ/ABCDEFGHIJK", newYearsEve(), "20m", "CW"); // 17 characters
    q.RSTRcvd = qs("579");

    EXPECT_EQ(lineOf(q).mid(57, 18), qs("1X0ZZ/ABCDEFGH579 "));
}

// The columns count the bytes of the file, which is Windows-1252: a value goes in as the file
// will hold it, so every QSO line stays 83 bytes wide with each column in its place.
TEST_F(CabrilloExport, ColumnsCountTheBytesOfTheFile) {
    struct Case {
        const char* typed; // UTF-8
        QByteArray written;
    };
    const Case cases[] = {
        {"\xef\xac\x81X", "fiX"},    // a ligature takes two bytes
        {"e\xcc\x81X", "\xe9X"},     // a letter with a combining accent takes one
        {"\xc5\x81X", "LX"},         // a letter the page lacks becomes its look-alike
        {"\xe6\x97\xa5X", "?X"},     // a character without one becomes "?"
        {"\xf0\x9d\x84\x9eX", "?X"}, // so does one outside the 16-bit range
    };
    // Both exchanges carry the same typed text; the fixed received call at offset 57 shows that
    // the sent exchange's width in bytes did not shift the columns after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QSORecord q = contestQSO("DL1ABC", 5, "", "");
        q.STX = qs(c.typed);
        q.SRX = qs(c.typed);
        // Encoding first makes every offset and size below count file bytes rather than QString
        // characters.
        const QByteArray line = cp1252::encode(lineOf(q));
        EXPECT_EQ(line.size(), 83);
        EXPECT_EQ(line.mid(50, c.written.size()), c.written); // sent exchange, column 51
        EXPECT_EQ(line.mid(57, 6), "DL1ABC");                 // received call, column 58
        EXPECT_EQ(line.mid(75, c.written.size()), c.written); // received exchange, column 76
    }
}

// The reader takes values after "TAG: " up to the first QSO line, trimmed of spaces and a trailing
// carriage return. Empty values keep what the header held, and CATEGORY-OVERLAY is never read. A
// colon inside a value is kept. Blank ADDRESS lines are skipped, and the others replace the
// earlier address list.
TEST(CabrilloFileHeader, TakesNonEmptyTrimmedValuesUpToTheFirstQSOLine) {
    CabrilloHeader h;
    h.Contest = qs("ARRL-10");
    h.Club = qs("Old Club");
    h.CategoryPower = qs("QRP");
    h.CategoryOverlay = qs("ROOKIE");
    h.Address = QStringList{qs("Old Street 9")};

    loadCabrilloFileHeader(
        QStringList{qs("START-OF-LOG: 3.0"), qs("CONTEST:   CQ-WW-SSB  "), qs("CALLSIGN: WB9ZZZ"),
                    qs("CATEGORY-OPERATOR: SINGLE-OP"), qs("CATEGORY-TRANSMITTER: ONE"),
                    qs("CATEGORY-ASSISTED: ASSISTED"), qs("CATEGORY-BAND: ALL"),
                    qs("CATEGORY-POWER: "), qs("CATEGORY-MODE: SSB"),
                    qs("CATEGORY-STATION: PORTABLE"), qs("CATEGORY-OVERLAY: TB-WIRES"), qs("CLUB:"),
                    qs("NAME: Dr: Who\r"), qs("ADDRESS: Main Street 1"), qs("ADDRESS:  "),
                    qs("ADDRESS: 12345 Town"),
                    qs("QSO: 14000 PH 2017-12-31 2301 WB9ZZZ 59 001 1X0ZZ 59 002 0"),
                    qs("NAME: after the QSO lines"), qs("ADDRESS: after the QSO lines")},
        h);

    EXPECT_EQ(h.Contest, qs("CQ-WW-SSB"));
    EXPECT_EQ(h.Callsign, qs("WB9ZZZ"));
    EXPECT_EQ(h.CategoryOperator, qs("SINGLE-OP"));
    EXPECT_EQ(h.CategoryTransmitter, qs("ONE"));
    EXPECT_EQ(h.CategoryAssisted, qs("ASSISTED"));
    EXPECT_EQ(h.CategoryBand, qs("ALL"));
    EXPECT_EQ(h.CategoryPower, qs("QRP")); // empty in the file
    EXPECT_EQ(h.CategoryMode, qs("SSB"));
    EXPECT_EQ(h.CategoryStation, qs("PORTABLE"));
    EXPECT_EQ(h.CategoryOverlay, qs("ROOKIE")); // not taken from files
    EXPECT_EQ(h.Club, qs("Old Club"));          // "CLUB:" without the space is no tag
    EXPECT_EQ(h.Name, qs("Dr: Who"));
    EXPECT_EQ(h.Address, QStringList({qs("Main Street 1"), qs("12345 Town")}));
}

// Tags match only in their exact upper-case form at the very start of a line, so neither line sets
// the name. The address list is still emptied, although the lines hold no ADDRESS tag.
TEST(CabrilloFileHeader, TagsAreCaseSensitiveAndAnExistingFileClearsTheAddress) {
    CabrilloHeader h;
    h.Name = qs("Tilko");
    h.Address = QStringList{qs("Old Street 9")};

    loadCabrilloFileHeader(QStringList{qs("name: lower case"), qs(" NAME: indented")}, h);

    EXPECT_EQ(h.Name, qs("Tilko"));
    EXPECT_TRUE(h.Address.isEmpty());
}

// Every field the reader takes comes back unchanged after writing and reading, including the
// two-line address; the overlay, which the reader never takes, is left out of the comparison.
TEST_F(CabrilloExport, WrittenHeaderReadsBackIntoTheSameValues) {
    CabrilloHeader& h = header;
    h.Contest = qs("CQ-WPX-CW");
    h.CategoryOperator = qs("MULTI-OP");
    h.CategoryTransmitter = qs("TWO");
    h.CategoryAssisted = qs("ASSISTED");
    h.CategoryBand = qs("ALL");
    h.CategoryPower = qs("HIGH");
    h.CategoryMode = qs("MIXED");
    h.CategoryStation = qs("HQ");
    h.Club = qs("Club");
    h.Name = qs("Tilko");
    h.Address = QStringList{qs("Line 1"), qs("Line 2")};
    add(makeQSO("1X0ZZ", newYearsEve(), "20m", "CW"));
    create();

    CabrilloHeader loaded;
    loadCabrilloFileHeader(cabrillo, loaded);

    loaded.Filepath = h.Filepath;
    EXPECT_EQ(loaded.Contest, h.Contest);
    EXPECT_EQ(loaded.Callsign, h.Callsign);
    EXPECT_EQ(loaded.CategoryOperator, h.CategoryOperator);
    EXPECT_EQ(loaded.CategoryTransmitter, h.CategoryTransmitter);
    EXPECT_EQ(loaded.CategoryAssisted, h.CategoryAssisted);
    EXPECT_EQ(loaded.CategoryBand, h.CategoryBand);
    EXPECT_EQ(loaded.CategoryPower, h.CategoryPower);
    EXPECT_EQ(loaded.CategoryMode, h.CategoryMode);
    EXPECT_EQ(loaded.CategoryStation, h.CategoryStation);
    EXPECT_EQ(loaded.Club, h.Club);
    EXPECT_EQ(loaded.Name, h.Name);
    EXPECT_EQ(loaded.Address, h.Address);
}
