/*
 * Tests the GMA export, an ADIF file whose header also carries the GMA user and password.
 * saveExport writes the file and returns the QSO count. The record lines must match those of the
 * plain ADIF writer.
 */
#include "ExportFixture.h"
#include "export/ADIFExport.h"
#include "export/ExportFormats.h"
#include "export/GMAExport.h"

using namespace export_test;

namespace {

// Two QSOs: the @ text goes to the NAME field and the angle-bracketed text to COMMENT, and the
// second QSO, with no reports typed, is written with 599 both ways.
const char* const kLog = "MYCALL WB9ZZZ\nDATE 2017-12-31\n20m 14.025 CW\n"
                         "2301 1X0ZZ 589 569 @Tilko\n"
                         "2302 DL1ABC <Jörg's first QSO>";

class GMAExport : public ExportTest {};

} // namespace

TEST_F(GMAExport, FileCarriesVersionAndLoginInTheHeader) {
    testing_support::interpret(*z, testing_support::lines(kLog));
    const QString file = path("gma.adi");

    // The return value is the number of QSOs written, two here.
    EXPECT_EQ(saveExport(exportFormat(ExportFormatId::GMA),
                         {z->qsoList(), z->stationInfo(), {}, qs("DL1AB"), qs("s3cr3t!")}, file),
              2);

    EXPECT_EQ(readBytes(file),
              QByteArray("ADIF Export for Zelmora by 1X0ZZ\r\n"
                         "<PROGRAMID:3>ZEL\r\n"
                         "<ADIF_VER:5>3.0.6\r\n"
                         "<GMA_USER:5>DL1AB\r\n"
                         "<GMA_PSWD:7>s3cr3t!\r\n"
                         "<EOH>\r\n"
                         "<STATION_CALLSIGN:6>WB9ZZZ <CALL:5>1X0ZZ <QSO_DATE:8>20171231 "
                         "<TIME_ON:4>2301 <BAND:3>20m <MODE:2>CW <FREQ:6>14.025 <RST_SENT:3>589 "
                         "<RST_RCVD:3>569 <NAME:5>Tilko <EOR>\r\n"
                         "<STATION_CALLSIGN:6>WB9ZZZ <CALL:6>DL1ABC <QSO_DATE:8>20171231 "
                         "<TIME_ON:4>2302 <BAND:3>20m <MODE:2>CW <FREQ:6>14.025 <RST_SENT:3>599 "
                         "<RST_RCVD:3>599 <COMMENT:16>J\xF6rg's first QSO <EOR>\r\n"));
}

// The GMA lines are two more than the ADIF ones. The first two lines match, the login lines sit at
// indexes 3 and 4, and from index 5 on GMA matches ADIF from index 3.
TEST_F(GMAExport, RecordLinesAreThoseOfTheADIFFile) {
    testing_support::interpret(*z, testing_support::lines(kLog));

    const QStringList gma = gmaADIFLines(z->qsoList(), z->stationInfo(), qs("DL1AB"), qs("pw"));
    ASSERT_FALSE(gma.isEmpty());

    const QStringList adif = adifLines(z->qsoList(), z->stationInfo());
    ASSERT_EQ(gma.size(), adif.size() + 2);
    EXPECT_EQ(gma.mid(6), adif.mid(4));
    EXPECT_EQ(gma.mid(0, 2), adif.mid(0, 2));
    EXPECT_EQ(gma[5], adif[3]);
}

// The length tag counts the value's characters, so an empty user gives length 0 with no value, and
// a four-letter password with a non-ASCII letter gives 4.
TEST_F(GMAExport, LoginLinesCountTheValueAsWritten) {
    add(makeQSO("1X0ZZ", newYearsEve(), "20m", "CW"));

    const QStringList gma = gmaADIFLines(z->qsoList(), z->stationInfo(), QString(), qs("Jörg"));

    EXPECT_EQ(gma[3], qs("<GMA_USER:0>"));
    EXPECT_EQ(gma[4], qs("<GMA_PSWD:4>Jörg"));
}

// An empty log returns 0 and leaves the existing file untouched, and the line builder gives an
// empty list rather than a header alone.
TEST_F(GMAExport, EmptyLogWritesNoFileAndGivesNoLines) {
    const QString file = path("gma.adi");
    writeBytes(file, "previous export");

    EXPECT_EQ(saveExport(exportFormat(ExportFormatId::GMA),
                         {z->qsoList(), z->stationInfo(), {}, qs("DL1AB"), qs("pw")}, file),
              0);
    const QStringList gma = gmaADIFLines(z->qsoList(), z->stationInfo(), qs("DL1AB"), qs("pw"));

    EXPECT_EQ(readBytes(file), QByteArray("previous export"));
    EXPECT_TRUE(gma.isEmpty());
}
