/*
 * Checks the SOTA CSV export. Each QSO becomes one V2 record: own call, own summit, date, time, a
 * band column from a fixed table, mode and the other call, optionally followed by the other summit
 * and a note. SetUp stores the own call and summit once for every test. lineOf appends a QSO and
 * formats only that last one, so single records can be compared as strings without writing a file.
 * Whole-file tests go through saveExport and read the bytes back.
 */
#include "ExportFixture.h"
#include "export/ExportFormats.h"
#include "export/SOTAExport.h"

using namespace export_test;

namespace {

class SOTAExport : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        z->setStationCallsign(qs("DL1ABC"));
        z->setSOTAMySummit(qs("DL/AL-001"));
    }
    // Appends q and formats the record at index count() - 1, which is the QSO just added. QSOs
    // added earlier in the same test stay in the log but are not formatted here.
    QString lineOf(const QSORecord& q) {
        add(q);
        return sotaRecord(z->qsoList(), z->stationInfo(), z->qsoList().count() - 1);
    }
};

} // namespace

TEST_F(SOTAExport, FileHasOneLinePerQSO) {
    add(makeQSO("1X0ZZ", newYearsEve(), "20m", "CW"));
    QSORecord s2s = makeQSO(
        "OE1XYZ", LogDateTime::fromDate(2005, 3, 7) + LogDateTime::fromTime(9, 5), "2m", "FM");
    s2s.SOTAHisSummit = qs("OE/TI-491");
    s2s.Comment = qs("S2S, 5W");
    add(s2s);
    const QString file = path("log.csv");

    EXPECT_EQ(
        saveExport(exportFormat(ExportFormatId::SOTA), {z->qsoList(), z->stationInfo()}, file), 2);

    // Every record ends in CR LF, the last one too. The date is day/month/two-digit year and the
    // time is HHMM without a colon. The comma in the comment becomes a space so it cannot open an
    // eleventh field: "S2S, 5W" turns into "S2S  5W", because the comma is replaced and the space
    // after it is kept.
    EXPECT_EQ(readBytes(file), QByteArray("V2,DL1ABC,DL/AL-001,31/12/17,2301,14MHz,CW,1X0ZZ\r\n"
                                          "V2,DL1ABC,DL/AL-001,07/03/05,0905,144MHz,FM,OE1XYZ,"
                                          "OE/TI-491,S2S  5W\r\n"));
}

struct NotesCase {
    const char* summit;
    const char* comment;
    const char* qslMessage;
    const char* tail; // what follows the other station's call
    // Lets gtest name a failing parameter by its three input strings.
    friend void PrintTo(const NotesCase& c, std::ostream* os) {
        *os << '"' << c.summit << "\" \"" << c.comment << "\" \"" << c.qslMessage << '"';
    }
};

class SOTANotes : public SOTAExport, public ::testing::WithParamInterface<NotesCase> {};

TEST_P(SOTANotes, SummitAndNotesLandInFieldsNineAndTen) {
    QSORecord q = makeQSO("1X0ZZ", newYearsEve(), "20m", "CW");
    q.SOTAHisSummit = qs(GetParam().summit);
    q.Comment = qs(GetParam().comment);
    q.QSLMessage = qs(GetParam().qslMessage);
    EXPECT_EQ(lineOf(q),
              qs("V2,DL1ABC,DL/AL-001,31/12/17,2301,14MHz,CW,1X0ZZ") + qs(GetParam().tail));
}

// Field nine is the other summit. Field ten is the comment, or the QSL message when the comment is
// empty; with both set, "nice" and "TNX" give ",,nice". Trailing empty fields are left off, but an
// empty summit before a note still leaves an empty ninth field. Commas inside notes become spaces,
// so "a,b,,c" gives "a b  c".
INSTANTIATE_TEST_SUITE_P(
    Fields, SOTANotes,
    ::testing::Values(NotesCase{"", "", "", ""}, NotesCase{"OE/TI-491", "", "", ",OE/TI-491"},
                      NotesCase{"", "nice", "", ",,nice"}, NotesCase{"", "", "TNX", ",,TNX"},
                      NotesCase{"", "nice", "TNX", ",,nice"},
                      NotesCase{"OE/TI-491", "", "TNX", ",OE/TI-491,TNX"},
                      NotesCase{"OE/TI-491", "a,b,,c", "", ",OE/TI-491,a b  c"},
                      NotesCase{"", "", "tnx,73", ",,tnx 73"}));

TEST_F(SOTAExport, EmptyOwnValuesLeaveEmptyFields) {
    // An interpreter with no own call or summit still gets a record: fields two and three are
    // simply empty.
    auto chaser = testing_support::makeInterpreter();
    chaser->qsoList().add(makeQSO("1X0ZZ", newYearsEve(), "20m", "CW"));
    EXPECT_EQ(sotaRecord(chaser->qsoList(), chaser->stationInfo(), 0),
              qs("V2,,,31/12/17,2301,14MHz,CW,1X0ZZ"));
}

TEST_F(SOTAExport, UnlistedBandGivesAnEmptyBandField) {
    EXPECT_EQ(lineOf(makeQSO("1X0ZZ", newYearsEve(), "13cm", "CW")),
              qs("V2,DL1ABC,DL/AL-001,31/12/17,2301,,CW,1X0ZZ"));
}

// The lookup is exact and case-sensitive. "20M" finds nothing, and bands missing from the table
// ("4m", "13cm") or an empty band give an empty column rather than an error.
TEST(SOTABandColumn, FollowsTheBandTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"160m", "1.8MHz"}, {"80m", "3.5MHz"},   {"60m", "5MHz"},
        {"40m", "7MHz"},    {"30m", "10MHz"},    {"20m", "14MHz"},
        {"17m", "18MHz"},   {"15m", "21MHz"},    {"12m", "24MHz"},
        {"10m", "28MHz"},   {"6m", "50MHz"},     {"2m", "144MHz"},
        {"70cm", "432MHz"}, {"23cm", "1240MHz"}, {"4m", ""},
        {"13cm", ""},       {"20M", ""},         {"", ""}};
    for (const auto& [band, column] : cases)
        EXPECT_EQ(sotaBandColumn(qs(band)), qs(column)) << band;
}

// With no QSOs saveExport returns 0 and touches no file. It neither creates one nor truncates an
// existing one, so a previous export survives.
TEST_F(SOTAExport, EmptyLogWritesNoFileAndKeepsAnExistingOne) {
    const QString file = path("log.csv");
    EXPECT_EQ(
        saveExport(exportFormat(ExportFormatId::SOTA), {z->qsoList(), z->stationInfo()}, file), 0);
    EXPECT_FALSE(QFile::exists(file));

    writeBytes(file, "previous export");
    EXPECT_EQ(
        saveExport(exportFormat(ExportFormatId::SOTA), {z->qsoList(), z->stationInfo()}, file), 0);
    EXPECT_EQ(readBytes(file), QByteArray("previous export"));
}
