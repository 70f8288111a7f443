/*
 * Tests the table that ties each export format to its command word, save-dialog texts, visibility
 * per logging type, writer and notes. Each entry's write() is compared with a direct call to its
 * writer on the same ExportInput. Its notes() are checked against the warnings expected for a
 * sample log holding one QSO that Cabrillo cannot take.
 */
#include "ExportFixture.h"
#include "export/ADIFExport.h"
#include "export/CabrilloExport.h"
#include "export/ExportFormats.h"
#include "export/GMAExport.h"
#include "export/SOTAExport.h"

#include <QSet>

using namespace export_test;

namespace {

const char* const kLog = "MYCALL WB9ZZZ\nMYSOTA DL/AL-001\nDATE 2017-12-31\n20m 14.025 CW\n"
                         "2301 1X0ZZ 589 569\n"
                         "70cm FM\n2302 DL1ABC";

class ExportFormats : public ExportTest {
protected:
    // Interprets the sample log into the shared log and keeps its station data; the SOTA notes
    // test swaps in an empty StationInfo instead.
    void SetUp() override {
        ExportTest::SetUp();
        testing_support::interpret(*z, testing_support::lines(kLog));
        station = z->stationInfo();
    }
    StationInfo station;
};

} // namespace

// Looking up an entry's command word must return that same entry by address, four entries must
// have four distinct words, and an unknown word gives nullptr.
TEST(ExportFormatTable, EveryFormatHasOneEntryAndACommandWordOfItsOwn) {
    QSet<QString> words;
    for (ExportFormatId id : {ExportFormatId::ADIF, ExportFormatId::Cabrillo, ExportFormatId::SOTA,
                              ExportFormatId::GMA}) {
        const ExportFormat& format = exportFormat(id);
        EXPECT_EQ(format.id, id);
        EXPECT_EQ(exportFormatOfCommand(QString(format.command)), &format);
        words.insert(format.command);
    }
    EXPECT_EQ(words.size(), 4);
    EXPECT_EQ(qsizetype(exportFormats().size()), 4);
    EXPECT_EQ(exportFormatOfCommand(u"json"), nullptr);
}

struct SaveDialogCase {
    ExportFormatId id;
    const char* command;
    const char* caption;
    const char* extension;
    const char* filter;
    bool checksStationHeader;
};

class ExportFormatSaveDialog : public ::testing::TestWithParam<SaveDialogCase> {};

// GMA reuses the ADIF caption, extension and filter, and only ADIF and SOTA check the station
// header before saving.
TEST_P(ExportFormatSaveDialog, TellsTheWordsTheWindowAndTheCommandLineUse) {
    const SaveDialogCase& c = GetParam();
    const ExportFormat& format = exportFormat(c.id);
    EXPECT_EQ(QString(format.command), qs(c.command));
    EXPECT_EQ(format.caption, qs(c.caption));
    EXPECT_EQ(format.extension, qs(c.extension));
    EXPECT_EQ(format.filter, qs(c.filter));
    EXPECT_EQ(format.checksStationHeader, c.checksStationHeader);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ExportFormatSaveDialog,
    ::testing::Values(SaveDialogCase{ExportFormatId::ADIF, "adif", "Save ADIF File", ".adi",
                                     "ADIF Files (*.adi)", true},
                      SaveDialogCase{ExportFormatId::Cabrillo, "cabrillo", "Export Cabrillo",
                                     ".LOG", "Cabrillo Log Files (*.LOG)", false},
                      SaveDialogCase{ExportFormatId::SOTA, "sota", "Save SOTA CSV File", ".csv",
                                     "CSV Files (*.csv)", true},
                      SaveDialogCase{ExportFormatId::GMA, "gma", "Save ADIF File", ".adi",
                                     "ADIF Files (*.adi)", false}),
    [](const auto& info) { return std::string(info.param.command); });

// The SOTA CSV entry is offered only when logging SOTA or WWFFSOTA; the other three formats are
// offered for every type in the list.
TEST(ExportFormatTable, SOTACSVIsShownForTheSummitLoggingTypesOnly) {
    const auto shown = [](ExportFormatId id, LoggingType type) {
        return exportFormat(id).shownFor(type);
    };
    for (LoggingType type :
         {LoggingType::Regular, LoggingType::Contest, LoggingType::WWFF, LoggingType::SOTA,
          LoggingType::WWFFSOTA, LoggingType::POTA, LoggingType::GMA}) {
        const bool summit = type == LoggingType::SOTA || type == LoggingType::WWFFSOTA;
        EXPECT_EQ(shown(ExportFormatId::SOTA, type), summit) << int(type);
        EXPECT_TRUE(shown(ExportFormatId::ADIF, type)) << int(type);
        EXPECT_TRUE(shown(ExportFormatId::Cabrillo, type)) << int(type);
        EXPECT_TRUE(shown(ExportFormatId::GMA, type)) << int(type);
    }
}

// The table's writers are the writers, given the input's extras.
TEST_F(ExportFormats, EachEntryWritesWhatItsWriterWrites) {
    // Cabrillo takes the header from the input and GMA the user and password, while ADIF and SOTA
    // use only the QSO list and station.
    CabrilloHeader header;
    header.Callsign = qs("WB9ZZZ");
    const ExportInput in{z->qsoList(), station, header, qs("DL1AB"), qs("pw")};

    EXPECT_EQ(exportFormat(ExportFormatId::ADIF).write(in), adifLines(z->qsoList(), station));
    EXPECT_EQ(exportFormat(ExportFormatId::SOTA).write(in), sotaLines(z->qsoList(), station));
    EXPECT_EQ(exportFormat(ExportFormatId::GMA).write(in),
              gmaADIFLines(z->qsoList(), station, qs("DL1AB"), qs("pw")));
    EXPECT_EQ(exportFormat(ExportFormatId::Cabrillo).write(in),
              cabrilloLines(z->qsoList(), header));
    EXPECT_TRUE(adifLines(z->qsoList(), station).first().startsWith(qs("ADIF Export")));
}

TEST_F(ExportFormats, NotesTellWhatIsLeftOutOrMissing) {
    // With an empty header, Cabrillo notes the one left-out QSO by its source line, 7 here. SOTA
    // and ADIF note nothing while a summit reference is set.
    const ExportInput in{z->qsoList(), station, {}, {}, {}};
    const QList<ExportNote> cabrillo = exportFormat(ExportFormatId::Cabrillo).notes(in);
    ASSERT_EQ(cabrillo.size(), 1);
    EXPECT_EQ(cabrillo[0].line, 7);
    EXPECT_EQ(cabrillo[0].text,
              qs("QSO with DL1ABC (70cm FM) cannot be written to Cabrillo and is left out"));
    EXPECT_TRUE(exportFormat(ExportFormatId::SOTA).notes(in).isEmpty());
    EXPECT_TRUE(exportFormat(ExportFormatId::ADIF).notes(in).isEmpty());

    const StationInfo noSummit;
    const ExportInput chaser{z->qsoList(), noSummit, {}, {}, {}};
    const QList<ExportNote> sota = exportFormat(ExportFormatId::SOTA).notes(chaser);
    ASSERT_EQ(sota.size(), 1);
    EXPECT_EQ(sota[0].line, 0);
    EXPECT_EQ(sota[0].text, qs("Your SOTA Summit Reference is empty! Continue?"));
}
