/*
 * Tests the ADIF writer: the header, field order and which fields appear, the mode mapping, date
 * and time, declared field lengths against the single-byte output, and how files are written.
 * Single records are built on the fixture's interpreter and read back as one line through
 * adifRecord. Whole exports go through saveExport and are compared byte for byte. Station values
 * (own call, own references, own grid, eQSL nickname) come from the interpreter or from a given
 * StationInfo and appear in each record. Each QSO's own values come from its QSORecord fields.
 * Every field is written as "<TAG:n>value" followed by a space, and the record ends with "<EOR>".
 */
#include "ExportFixture.h"
#include "core/FileError.h"
#include "core/StationInfo.h"
#include "export/ADIFExport.h"
#include "export/ExportFormats.h"

#include <functional>
#include <stdexcept>

using namespace export_test;

namespace {

// In a file, these four CRLF-ended lines come first, and each record follows on its own CRLF-ended
// line.
const QByteArray kHeader = "ADIF Export for Zelmora by 1X0ZZ\r\n"
                           "<PROGRAMID:3>ZEL\r\n"
                           "<ADIF_VER:5>3.1.0\r\n"
                           "<EOH>\r\n";

// The fields every record has, for 1X0ZZ on 20m CW at 2017-12-31 23:01.
const QString kBase = qs("<CALL:5>1X0ZZ <QSO_DATE:8>20171231 <TIME_ON:4>2301 <BAND:3>20m "
                         "<MODE:2>CW ");

class ADIFExport : public ExportTest {
protected:
    // Appends the record and then formats the last index, so each call adds one more QSO to the
    // list. The returned line carries no CRLF.
    QString recordOf(const QSORecord& q) {
        add(q);
        return adifRecord(z->qsoList(), z->stationInfo(), z->qsoList().count() - 1);
    }
};

} // namespace

TEST_F(ADIFExport, ShortLogGivesHeaderAndRecordLines) {
    // The second QSO gives only time and call. Its band, mode and frequency come from the earlier
    // lines, and both reports are written as 599 in the expected file.
    testing_support::interpret(
        *z, testing_support::lines(
                "{ Remarks }\nMYCALL WB9ZZZ\nDATE 2017-12-31\n20m 14.025 CW\n"
                "2301 1X0ZZ 589 569 <QSO comment> @Tilko #JN58te [QSL Message] DLFF-0001\n"
                "2302 DL1ABC"));
    const QString file = path("log.adi");

    // The return value is the number of records written: two here.
    EXPECT_EQ(
        saveExport(exportFormat(ExportFormatId::ADIF), {z->qsoList(), z->stationInfo()}, file), 2);

    EXPECT_EQ(readBytes(file),
              kHeader +
                  "<STATION_CALLSIGN:6>WB9ZZZ <CALL:5>1X0ZZ <QSO_DATE:8>20171231 <TIME_ON:4>2301 "
                  "<BAND:3>20m <MODE:2>CW <FREQ:6>14.025 <RST_SENT:3>589 <RST_RCVD:3>569 "
                  "<GRIDSQUARE:6>JN58te <COMMENT:11>QSO comment <NAME:5>Tilko "
                  "<QSLMSG:11>QSL Message <SIG:4>WWFF <SIG_INFO:9>DLFF-0001 <EOR>\r\n"
                  "<STATION_CALLSIGN:6>WB9ZZZ <CALL:6>DL1ABC <QSO_DATE:8>20171231 "
                  "<TIME_ON:4>2302 <BAND:3>20m <MODE:2>CW <FREQ:6>14.025 <RST_SENT:3>599 "
                  "<RST_RCVD:3>599 <EOR>\r\n");
}

TEST_F(ADIFExport, RecordWithoutOptionalValuesHasOnlyTheFixedFields) {
    EXPECT_EQ(recordOf(makeQSO("1X0ZZ", newYearsEve(), "20m", "CW")), kBase + qs("<EOR>"));
}

// `set` changes either the interpreter (station values) or the record. before and after say where
// the resulting fields land relative to kBase.
struct OptionalFieldCase {
    const char* name;
    std::function<void(LogInterpreter&, QSORecord&)> set;
    const char* before; // written ahead of the fixed fields
    const char* after;  // written between the fixed fields and <EOR>
    friend void PrintTo(const OptionalFieldCase& c, std::ostream* os) { *os << c.name; }
};

class ADIFOptionalField : public ADIFExport,
                          public ::testing::WithParamInterface<OptionalFieldCase> {};

TEST_P(ADIFOptionalField, IsWrittenWhenSet) {
    QSORecord q = makeQSO("1X0ZZ", newYearsEve(), "20m", "CW");
    GetParam().set(*z, q);
    // Only the one field that `set` gives is added; everything else matches the bare record.
    EXPECT_EQ(recordOf(q), qs(GetParam().before) + kBase + qs(GetParam().after) + qs("<EOR>"));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ADIFOptionalField,
    ::testing::Values(
        OptionalFieldCase{"StationCallsign",
                          [](LogInterpreter& z, QSORecord&) { z.setStationCallsign(qs("WB9ZZZ")); },
                          "<STATION_CALLSIGN:6>WB9ZZZ ", ""},
        OptionalFieldCase{"Frequency",
                          [](LogInterpreter&, QSORecord& q) { q.Frequency = qs("14.025"); }, "",
                          "<FREQ:6>14.025 "},
        OptionalFieldCase{"RSTSent", [](LogInterpreter&, QSORecord& q) { q.RSTSent = qs("599"); },
                          "", "<RST_SENT:3>599 "},
        OptionalFieldCase{"STX", [](LogInterpreter&, QSORecord& q) { q.STX = qs("0012"); }, "",
                          "<STX:4>0012 "},
        OptionalFieldCase{"RSTRcvd", [](LogInterpreter&, QSORecord& q) { q.RSTRcvd = qs("-10"); },
                          "", "<RST_RCVD:3>-10 "},
        OptionalFieldCase{"SRX", [](LogInterpreter&, QSORecord& q) { q.SRX = qs("17"); }, "",
                          "<SRX:2>17 "},
        OptionalFieldCase{"Grid", [](LogInterpreter&, QSORecord& q) { q.Grid = qs("JN58"); }, "",
                          "<GRIDSQUARE:4>JN58 "},
        OptionalFieldCase{"CommentAsStored",
                          [](LogInterpreter&, QSORecord& q) { q.Comment = qs(" two  spaces "); },
                          "", "<COMMENT:13> two  spaces  "},
        OptionalFieldCase{"Name", [](LogInterpreter&, QSORecord& q) { q.Name = qs("Tilko"); }, "",
                          "<NAME:5>Tilko "},
        OptionalFieldCase{"QSLMessage",
                          [](LogInterpreter&, QSORecord& q) { q.QSLMessage = qs("TNX"); }, "",
                          "<QSLMSG:3>TNX "},
        OptionalFieldCase{"MyWWFF",
                          [](LogInterpreter& z, QSORecord&) { z.wwffMySigInfo = qs("DLFF-0001"); },
                          "", "<MY_SIG:4>WWFF <MY_SIG_INFO:9>DLFF-0001 "},
        OptionalFieldCase{"HisWWFF",
                          [](LogInterpreter&, QSORecord& q) { q.WWFFSigInfo = qs("ONFF-0123"); },
                          "", "<SIG:4>WWFF <SIG_INFO:9>ONFF-0123 "},
        OptionalFieldCase{"MyPOTA",
                          [](LogInterpreter& z, QSORecord&) { z.setPOTAMyPark(qs("K-0001")); }, "",
                          "<MY_SIG:4>POTA <MY_SIG_INFO:6>K-0001 "},
        OptionalFieldCase{"HisPOTA",
                          [](LogInterpreter&, QSORecord& q) { q.SigInfo = qs("DA-0042"); }, "",
                          "<SIG:4>POTA <SIG_INFO:7>DA-0042 "},
        OptionalFieldCase{"MySOTA",
                          [](LogInterpreter& z, QSORecord&) { z.setSOTAMySummit(qs("DL/AL-001")); },
                          "", "<MY_SOTA_REF:9>DL/AL-001 "},
        OptionalFieldCase{"HisSOTA",
                          [](LogInterpreter&, QSORecord& q) { q.SOTAHisSummit = qs("OE/TI-491"); },
                          "", "<SOTA_REF:9>OE/TI-491 "},
        OptionalFieldCase{"Operator",
                          [](LogInterpreter&, QSORecord& q) { q.StationOperator = qs("DL2XYZ"); },
                          "", "<OPERATOR:6>DL2XYZ "},
        OptionalFieldCase{"MyGrid",
                          [](LogInterpreter& z, QSORecord&) { z.setMyGridSquare(qs("JO62qm")); },
                          "", "<MY_GRIDSQUARE:6>JO62qm "},
        OptionalFieldCase{
            "EQSLNickname",
            [](LogInterpreter& z, QSORecord&) { z.logHeader().myEQSLNickname = qs("Home"); }, "",
            "<APP_EQSL_QTH_NICKNAME:4>Home "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ADIFExport, AllFieldsStandInTheirOrderWithOwnWWFFBeforeOwnPOTA) {
    z->setStationCallsign(qs("WB9ZZZ"));
    z->wwffMySigInfo = qs("DLFF-0001");
    z->setPOTAMyPark(qs("K-0001"));
    z->setSOTAMySummit(qs("DL/AL-001"));
    z->setMyGridSquare(qs("JO62qm"));
    z->logHeader().myEQSLNickname = qs("Home");
    QSORecord q = makeQSO("1X0ZZ", newYearsEve(), "20m", "FT4");
    q.Frequency = qs("14.080");
    q.RSTSent = qs("-05");
    q.STX = qs("001");
    q.RSTRcvd = qs("-12");
    q.SRX = qs("002");
    q.Grid = qs("JN58te");
    q.Comment = qs("c");
    q.Name = qs("n");
    q.QSLMessage = qs("m");
    q.WWFFSigInfo = qs("ONFF-0123");
    q.SigInfo = qs("DA-0042");
    q.SOTAHisSummit = qs("OE/TI-491");
    q.StationOperator = qs("DL2XYZ");

    // FT4 becomes MODE MFSK with SUBMODE FT4. The own WWFF pair comes before the own POTA pair,
    // and each own reference is directly followed by the worked station's reference of the same
    // kind.
    EXPECT_EQ(recordOf(q),
              qs("<STATION_CALLSIGN:6>WB9ZZZ <CALL:5>1X0ZZ <QSO_DATE:8>20171231 <TIME_ON:4>2301 "
                 "<BAND:3>20m <MODE:4>MFSK <SUBMODE:3>FT4 <FREQ:6>14.080 <RST_SENT:3>-05 "
                 "<STX:3>001 <RST_RCVD:3>-12 <SRX:3>002 <GRIDSQUARE:6>JN58te <COMMENT:1>c "
                 "<NAME:1>n <QSLMSG:1>m <MY_SIG:4>WWFF <MY_SIG_INFO:9>DLFF-0001 "
                 "<SIG:4>WWFF <SIG_INFO:9>ONFF-0123 <MY_SIG:4>POTA <MY_SIG_INFO:6>K-0001 "
                 "<SIG:4>POTA <SIG_INFO:7>DA-0042 <MY_SOTA_REF:9>DL/AL-001 "
                 "<SOTA_REF:9>OE/TI-491 <OPERATOR:6>DL2XYZ <MY_GRIDSQUARE:6>JO62qm "
                 "<APP_EQSL_QTH_NICKNAME:4>Home <EOR>"));
}

struct ModeCase {
    const char* mode;
    const char* fields;
    friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << '"' << c.mode << '"'; }
};

class ADIFMode : public ADIFExport, public ::testing::WithParamInterface<ModeCase> {};

// Only the fields after BAND differ between cases; the station call is not set here.
TEST_P(ADIFMode, IsWrittenAsModeOrMFSKSubmode) {
    const QString line = recordOf(makeQSO("1X0ZZ", newYearsEve(), "20m", GetParam().mode));
    EXPECT_EQ(line, qs("<CALL:5>1X0ZZ <QSO_DATE:8>20171231 <TIME_ON:4>2301 <BAND:3>20m ") +
                        qs(GetParam().fields) + qs("<EOR>"));
}

INSTANTIATE_TEST_SUITE_P(Modes, ADIFMode,
                         ::testing::Values(ModeCase{"FT4", "<MODE:4>MFSK <SUBMODE:3>FT4 "},
                                           ModeCase{"Q65", "<MODE:4>MFSK <SUBMODE:3>Q65 "},
                                           ModeCase{"JS8", "<MODE:4>MFSK <SUBMODE:3>JS8 "},
                                           ModeCase{"FT8", "<MODE:3>FT8 "},
                                           ModeCase{"ft4", "<MODE:3>ft4 "},
                                           ModeCase{"MFSK", "<MODE:4>MFSK "},
                                           ModeCase{"", "<MODE:0> "}));

TEST_F(ADIFExport, DateAndTimeComeFromTheSameValue) {
    // Both date and time are taken from one value, so 23:59 and midnight stay on their own days.
    EXPECT_TRUE(recordOf(makeQSO("1X0ZZ", newYearsEve(23, 59), "20m", "CW"))
                    .contains(qs("<QSO_DATE:8>20171231 <TIME_ON:4>2359 ")));
    EXPECT_TRUE(recordOf(makeQSO("1X0ZZ", LogDateTime::fromDate(2018, 1, 1), "20m", "CW"))
                    .contains(qs("<QSO_DATE:8>20180101 <TIME_ON:4>0000 ")));
    // A value a hair below midnight (as time arithmetic on doubles gives) is midnight of the
    // next day, not 23:59 of the day before or "2360".
    const LogDateTime almostMidnight(LogDateTime::fromDate(2018, 1, 1).days() - 1e-10);
    EXPECT_TRUE(recordOf(makeQSO("1X0ZZ", almostMidnight, "20m", "CW"))
                    .contains(qs("<QSO_DATE:8>20180101 <TIME_ON:4>0000 ")));
}

// Every "<TAG:n>" of a record: the n characters after it must be the value, ended by a space.
void expectDeclaredLengthsMatch(const QString& record) {
    // Tags without a colon, such as "<EOR>", are skipped. For a tag, the digits between ':' and
    // '>' give n. For example, in "<CALL:5>1X0ZZ " the '>' is at 7, so the character at 7 + 1 + 5
    // = 13 must be the space.
    qsizetype at = 0;
    while ((at = record.indexOf(u'<', at)) >= 0) {
        const qsizetype colon = record.indexOf(u':', at);
        const qsizetype close = record.indexOf(u'>', at);
        if (close < 0 || colon < 0 || colon > close) {
            // With no '>' left at all, jumping to the end stops the loop.
            at = close < 0 ? record.size() : close + 1; // "<EOR>"
            continue;
        }
        const int length = record.mid(colon + 1, close - colon - 1).toInt();
        EXPECT_EQ(record.mid(close + 1 + length, 1), qs(" "))
            << record.mid(at, close - at + 1).toStdString();
        // Jumping past the value means a '<' inside a value is never taken for a tag.
        at = close + 1 + length;
    }
}

TEST_F(ADIFExport, DeclaredLengthsAreTheLengthsWritten) {
    QSORecord q = makeQSO("1X0ZZ", newYearsEve(), "20m", "CW");
    q.Comment = qs("Grüße");
    // "Grüße" is five characters, and its declared length must match what is written.
    expectDeclaredLengthsMatch(recordOf(q));
    // The interpreter never goes past 9999-12-31; a record that did still says what it writes.
    const QString beyond =
        recordOf(makeQSO("1X0ZZ", LogDateTime::fromDate(9999, 12, 31).addDays(1), "20m", "CW"));
    expectDeclaredLengthsMatch(beyond);
    // A date past the year 9999 needs nine digits, and its declared length says so.
    EXPECT_TRUE(beyond.contains(qs("<QSO_DATE:9>100000101 "))) << beyond.toStdString();
}

TEST_F(ADIFExport, EveryRecordIsWrittenInListOrderWhateverItsFlags) {
    // Every error flag is set, and the record is still exported.
    QSORecord bad = makeQSO("Q1ABC", newYearsEve(23, 2), "20m", "CW");
    bad.InvalidCall = bad.InvalidDate = bad.InvalidTime = bad.InvalidQSO = true;
    add(makeQSO("1X0ZZ", newYearsEve(23, 3), "20m", "CW"));
    add(bad);
    add(makeQSO("DL1ABC", newYearsEve(23, 1), "20m", "CW"));
    const QString file = path("log.adi");

    // Three records are written in list order (23:03, 23:02, 23:01), not sorted by time.
    ASSERT_EQ(
        saveExport(exportFormat(ExportFormatId::ADIF), {z->qsoList(), z->stationInfo()}, file), 3);

    const QList<QByteArray> fileLines = readBytes(file).split('\n');
    ASSERT_EQ(fileLines.size(),
              8); // four header lines, three records, nothing after the last CR LF
    EXPECT_TRUE(fileLines[4].startsWith("<CALL:5>1X0ZZ "));
    EXPECT_TRUE(fileLines[5].startsWith("<CALL:5>Q1ABC "));
    EXPECT_TRUE(fileLines[6].startsWith("<CALL:6>DL1ABC "));
    EXPECT_TRUE(fileLines[7].isEmpty());
}

// Field lengths count what the reader finds in the file: with a single-byte code page that is
// one per character, also for non-ASCII letters, and not the UTF-8 or UTF-16 length.
TEST_F(ADIFExport, LengthOfANonAsciiValueCountsItsCharacters) {
    QSORecord q = makeQSO("1X0ZZ", newYearsEve(), "20m", "CW");
    q.Name = qs("Jörg");
    add(q);
    const QString file = path("log.adi");

    saveExport(exportFormat(ExportFormatId::ADIF), {z->qsoList(), z->stationInfo()}, file);

    // "ö" is the single byte 0xF6 in the output, and the declared length is 4.
    EXPECT_EQ(readBytes(file), kHeader + kBase.toLatin1() + "<NAME:4>J\xF6rg <EOR>\r\n");
}

// Where the code page lacks a character its look-alike is written, and the length must count
// the look-alike's bytes ("ﬁ" is written as "fi"), or a reader cuts the value short and
// misreads the rest of the record.
TEST_F(ADIFExport, LengthCountsTheLookAlikeAsWritten) {
    QSORecord q = makeQSO("1X0ZZ", newYearsEve(), "20m", "CW");
    q.Name = qs("Łukasz");
    q.Comment = qs("ﬁne €5");
    add(q);
    const QString file = path("log.adi");

    saveExport(exportFormat(ExportFormatId::ADIF), {z->qsoList(), z->stationInfo()}, file);

    // "ﬁ" becomes the two letters "fi", "Ł" becomes "L" and "€" is one byte. So "ﬁne €5", six
    // characters, is written as seven bytes.
    EXPECT_EQ(readBytes(file), kHeader + kBase.toLatin1() +
                                   "<COMMENT:7>fine \x80"
                                   "5 <NAME:6>Lukasz <EOR>\r\n");
}

TEST_F(ADIFExport, EmptyLogWritesNoFileAndKeepsAnExistingOne) {
    const QString file = path("log.adi");
    // An empty log writes no file, not even a header, and reports 0.
    EXPECT_EQ(
        saveExport(exportFormat(ExportFormatId::ADIF), {z->qsoList(), z->stationInfo()}, file), 0);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(adifLines(z->qsoList(), z->stationInfo()).isEmpty());

    writeBytes(file, "previous export");
    // With nothing to write, a file that already exists is left untouched.
    EXPECT_EQ(
        saveExport(exportFormat(ExportFormatId::ADIF), {z->qsoList(), z->stationInfo()}, file), 0);
    EXPECT_EQ(readBytes(file), QByteArray("previous export"));
}

TEST_F(ADIFExport, FileThatCannotBeWrittenThrowsFileError) {
    add(makeQSO("1X0ZZ", newYearsEve(), "20m", "CW"));
    EXPECT_THROW(saveExport(exportFormat(ExportFormatId::ADIF), {z->qsoList(), z->stationInfo()},
                            path("missing-folder/log.adi")),
                 FileError);
}

TEST_F(ADIFExport, IndexOutsideTheListThrows) {
    add(makeQSO("1X0ZZ", newYearsEve(), "20m", "CW"));
    // Valid indexes run from 0 to count() - 1. Both one past the end and negative indexes throw.
    EXPECT_THROW(adifRecord(z->qsoList(), z->stationInfo(), 1), std::out_of_range);
    EXPECT_THROW(adifRecord(z->qsoList(), z->stationInfo(), -1), std::out_of_range);
}

// A list that belongs to no interpreter is written with the station it is given: the own call
// and references reach every record.
TEST(ADIFExportStation, ListOfItsOwnIsWrittenWithTheGivenStation) {
    QSOList list;
    list.add(makeQSO("1X0ZZ", newYearsEve(), "20m", "CW"));
    StationInfo station;
    station.call = qs("WB9ZZZ");
    station.sotaSummit = qs("DL/AL-001");

    EXPECT_EQ(adifRecord(list, station, 0),
              qs("<STATION_CALLSIGN:6>WB9ZZZ ") + kBase + qs("<MY_SOTA_REF:9>DL/AL-001 <EOR>"));
    // The last line that adifLines yields is that same record.
    EXPECT_EQ(adifLines(list, station).last(), adifRecord(list, station, 0));
}
