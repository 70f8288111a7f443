// The QSO being assembled: what its setters store and flag, when it is complete and which
// default reports it then receives, what Clear and Initialize keep, and the contest serials.
#include "Fixtures.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Converts UTF-8 literals to QString for the setters; every test in this file passes its input
// through it.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// Each test gets a fresh interpreter from makeInterpreter, so logHasErrors, serialNumber,
// loggingType and the QSO under test start anew for every test.
class QSOModel : public ::testing::Test {
protected:
    std::unique_ptr<LogInterpreter> z = makeInterpreter();
    // qso refers to the builder held by z and is bound after z, since members initialise in
    // declaration order; setters report problems through z->logHasErrors.
    QSOBuilder& qso = z->qso();
};

// ---------------------------------------------------------------------------------------------

TEST_F(QSOModel, CallValidityAndLogErrors) {
    // A call and the verdict setCall is expected to reach for it.
    struct Case {
        const char* call;
        bool valid;
    };
    // The cases bracket the accepted shape: 14 characters pass and 15 fail, a trailing or doubled
    // slash fails, and a call needs a digit ("AB1" passes, "AB" and "ABC" fail).
    const Case cases[] = {
        {"N0CALL", true},
        {"1X0ZZ", true},
        {"AB1", true},
        {"DL1ABC/P", true},
        {"ABCDEFGHIJKL1X", true}, // 14 characters
        {"Q1ABC", false},
        {"0AB1", false},
        {"AB1/", false},
        {"AB//1", false},
        {"AB", false},
        {"ABCDEFGHIJKLM1X", false}, // 15 characters
        {"ABC", false},
        {"n0call", false}, // lower-case letters count as neither
    };
    // clear() empties the call and resets validCall, and the error flag is reset by hand because
    // nothing here lowers it; without both, one case's result would leak into the next.
    for (const auto& c : cases) {
        qso.clear();
        z->logHasErrors = false;
        // The text is stored unchanged even when invalid, and an invalid call raises logHasErrors
        // while a valid one leaves it false.
        qso.setCall(q(c.call));
        EXPECT_EQ(qso.call().toStdString(), c.call);
        EXPECT_EQ(qso.validCall(), c.valid) << c.call;
        EXPECT_EQ(z->logHasErrors, !c.valid) << c.call;
    }
}

// setCall stores RAEM without testing it, so validCall keeps whatever state it already had and no
// log error is raised.
TEST_F(QSOModel, RAEMIsStoredWithoutATest) {
    qso.setCall(q("RAEM"));
    EXPECT_EQ(qso.call().toStdString(), "RAEM");
    EXPECT_TRUE(qso.validCall()); // as Clear left it
    EXPECT_FALSE(z->logHasErrors);

    qso.setCall(q("Q1ABC"));
    ASSERT_FALSE(qso.validCall());
    // The flag is lowered so the check below shows that the second RAEM raises nothing.
    z->logHasErrors = false;
    qso.setCall(q("RAEM"));
    EXPECT_FALSE(qso.validCall()); // kept, not re-evaluated
    EXPECT_FALSE(z->logHasErrors);
}

// setCall skips its test for a value equal to the stored call, so one bad call raises the log
// error only once.
TEST_F(QSOModel, SettingTheSameCallAgainChangesNothing) {
    qso.setCall(q("Q1ABC"));
    z->logHasErrors = false;
    qso.setCall(q("Q1ABC"));
    EXPECT_FALSE(z->logHasErrors);
}

// ---------------------------------------------------------------------------------------------

TEST_F(QSOModel, FrequencyAndBand) {
    // bandBefore chooses whether setBand runs first; bandNumber and storedFrequency are what the
    // QSO holds after setFrequency.
    struct Case {
        const char* bandBefore; // "" = none
        const char* frequency;
        const char* band;
        int bandNumber;
        const char* storedFrequency;
    };
    const Case cases[] = {
        {"", "14.025", "20m", 8, "14.025"},
        {"", "7.0745", "40m", 6, "7.075"}, // rounded as a 32-bit float
        {"", "144.3", "2m", 15, "144.300"},
        {"", "10.15", "30m", 7, "10.150"},
        {"40m", "14.025", "40m", 6, ""}, // outside the band in force: dropped
        {"20m", "14.35", "20m", 8, "14.350"},
        {"20m", "14.351", "20m", 8, "14.351"}, // in no band: kept, band untouched
        {"", "14.351", "", 0, "14.351"},
        {"", "abc", "", 0, "0.000"},
        {"20m", "", "20m", 8, ""},
    };
    // initialize() empties band, frequency and BandNumber, so a case without bandBefore starts
    // with no band in force.
    for (const auto& c : cases) {
        qso.initialize();
        // Only cases with a band before test whether the frequency fits that band; the rest test
        // deriving a band from the frequency.
        if (*c.bandBefore)
            qso.setBand(q(c.bandBefore));
        // Worked case: with no band, "14.025" sets band "20m" and BandNumber 8; with "40m" in
        // force the same text is dropped and band and number stay. Text that is no number is
        // stored as "0.000".
        qso.setFrequency(q(c.frequency));
        EXPECT_EQ(qso.band().toStdString(), c.band) << c.bandBefore << ' ' << c.frequency;
        EXPECT_EQ(qso.BandNumber, c.bandNumber) << c.bandBefore << ' ' << c.frequency;
        EXPECT_EQ(qso.frequency().toStdString(), c.storedFrequency)
            << c.bandBefore << ' ' << c.frequency;
    }
}

// Setting the band the frequency already lies in keeps the frequency; setting another band empties
// it and moves BandNumber to that band's row, 6 for "40m".
TEST_F(QSOModel, AnotherBandEmptiesTheFrequencyTheSameBandKeepsIt) {
    qso.setFrequency(q("14.025"));
    qso.setBand(q("20m"));
    EXPECT_EQ(qso.frequency().toStdString(), "14.025");
    qso.setBand(q("40m"));
    EXPECT_EQ(qso.frequency().toStdString(), "");
    EXPECT_EQ(qso.BandNumber, 6);
}

// The band text is stored verbatim, and an unknown band such as "xyz" yields 0, the same number as
// "2190m".
TEST_F(QSOModel, BandNumberIsTheRowOfTheBandTable) {
    const std::pair<const char*, int> cases[] = {
        {"2190m", 0}, {"160m", 3},    {"20m", 8},  {"6m", 13},
        {"70cm", 17}, {"1.25cm", 24}, {"1mm", 29}, {"xyz", 0},
    };
    // No reset between cases: each setBand overwrites the band and number left by the previous
    // one.
    for (const auto& [band, number] : cases) {
        qso.setBand(q(band));
        EXPECT_EQ(qso.band().toStdString(), band);
        EXPECT_EQ(qso.BandNumber, number) << band;
    }
}

// ---------------------------------------------------------------------------------------------

TEST_F(QSOModel, GridSquare) {
    // before seeds a valid grid, so a rejected value shows by leaving that grid in place.
    struct Case {
        const char* before;
        const char* value;
        const char* after;
    };
    const Case cases[] = {
        {"", "jn58TE", "JN58te"},   {"", "Jn58Te", "JN58te"},     {"", "jn58", "JN58"},
        {"", "RR99xx", "RR99xx"},   {"JO31", "JS58te", "JO31"}, // S lies beyond R: dropped
        {"JO31", "JN58TY", "JO31"}, {"JO31", "JN58t", "JO31"},    {"JO31", "", "JO31"},
        {"JO31", "JN5", "JO31"},    {"JO31", "jn58te", "JN58te"},
    };
    // clear() empties the grid, so cases with an empty before start from nothing.
    for (const auto& c : cases) {
        qso.clear();
        if (*c.before)
            qso.setGridSquare(q(c.before));
        // Worked case: "jn58TE" is stored as "JN58te", first pair upper and last pair lower case;
        // "JN58t", "JN5", "JN58TY" and "" each leave "JO31" unchanged.
        qso.setGridSquare(q(c.value));
        EXPECT_EQ(qso.gridSquare().toStdString(), c.after) << c.value;
    }
}

// Comment and QSL message get ';' replaced by ',' and keep their case; name keeps case; the POTA
// and WWFF references are upper-cased.
TEST_F(QSOModel, TextSettersAndReferences) {
    qso.setComment(q("a;b; c"));
    qso.setQSLMessage(q("Tnx;73"));
    qso.setName(q("Tilko"));
    qso.setSigInfo(q("k-0001"));
    qso.setWWFFSigInfo(q("dlff-0001"));
    EXPECT_EQ(qso.comment().toStdString(), "a,b, c");
    EXPECT_EQ(qso.qslMessage().toStdString(), "Tnx,73");
    EXPECT_EQ(qso.name().toStdString(), "Tilko");
    EXPECT_EQ(qso.sigInfo().toStdString(), "K-0001");
    EXPECT_EQ(qso.wwffSigInfo().toStdString(), "DLFF-0001");

    // setSOTAHisSummit ignores a value it rejects, the empty string included, so an earlier summit
    // survives both later calls.
    qso.setSOTAHisSummit(q("g/ld-001"));
    EXPECT_EQ(qso.sotaHisSummit().toStdString(), "G/LD-001");
    qso.setSOTAHisSummit(q("bad"));
    EXPECT_EQ(qso.sotaHisSummit().toStdString(), "G/LD-001");
    qso.setSOTAHisSummit(QString());
    EXPECT_EQ(qso.sotaHisSummit().toStdString(), "G/LD-001");
}

// ---------------------------------------------------------------------------------------------

TEST_F(QSOModel, QSODateLaterThanTodayIsInvalid) {
    qso.setQSODate(LogDateTime::fromDate(2026, 12, 12)); // today
    EXPECT_TRUE(qso.validDate());
    EXPECT_FALSE(z->logHasErrors);

    // One day past the day marked as today fails validDate and raises logHasErrors.
    qso.setQSODate(LogDateTime::fromDate(2026, 12, 13));
    EXPECT_FALSE(qso.validDate());
    EXPECT_TRUE(z->logHasErrors);

    // An earlier date passes again, since validity is judged on each date set.
    qso.setQSODate(LogDateTime::fromDate(2020, 5, 1));
    EXPECT_TRUE(qso.validDate());
}

TEST_F(QSOModel, SettingTheSameDateAgainJudgesItAnew) {
    // A good date line after a wrong one: the QSOs below it are right again.
    qso.setQSODate(LogDateTime::fromDate(2020, 5, 1));
    // The error text marks the date invalid although the stored date is unchanged.
    qso.setQSODateError(q("2020-13-01"));
    ASSERT_FALSE(qso.validDate());
    // Unlike setCall, setQSODate does not skip an unchanged value, so the earlier error is
    // cleared.
    qso.setQSODate(LogDateTime::fromDate(2020, 5, 1));
    EXPECT_TRUE(qso.validDate());
}

TEST_F(QSOModel, ErrorTextsMarkDateAndTimeInvalid) {
    // Each error setter keeps its text for retrieval and marks its own part, date or time,
    // invalid.
    qso.setQSODateError(q("x"));
    qso.setTimeOnError(q("2400"));
    EXPECT_FALSE(qso.validDate());
    EXPECT_FALSE(qso.validTime());
    EXPECT_EQ(qso.qsoDateError().toStdString(), "x");
    EXPECT_EQ(qso.timeOnError().toStdString(), "2400");
}

// ---------------------------------------------------------------------------------------------

TEST_F(QSOModel, ContestSerialFormatting) {
    // serial is z->serialNumber after setSTX; the same value goes through setSRX and must give the
    // same text.
    struct Case {
        LoggingType type;
        bool consecutive;
        const char* value;
        const char* stx;
        int serial; // serialNumber afterwards, starting from 42
    };
    // Worked cases for a contest with consecutive serials: "7" becomes "007" and sets the serial
    // to 7, "0012" becomes "012" and 12, four digits stay unpadded; text with a non-digit, even a
    // leading space, is kept as given and the serial stays 42.
    const Case cases[] = {
        {LoggingType::Contest, true, "7", "007", 7},
        {LoggingType::Contest, true, "0012", "012", 12},
        {LoggingType::Contest, true, "999", "999", 999},
        {LoggingType::Contest, true, "1000", "1000", 1000},
        {LoggingType::Contest, true, "1234", "1234", 1234},
        {LoggingType::Contest, true, "ABC", "ABC", 42},
        {LoggingType::Contest, true, "5NN", "5NN", 42},
        {LoggingType::Contest, true, " 7", " 7", 42},
        {LoggingType::Contest, false, "7", "7", 42},
        {LoggingType::Regular, true, "7", "7", 42},
        {LoggingType::SOTA, true, "7", "7", 42},
    };
    for (const auto& c : cases) {
        // setSTX reads loggingType, consecutiveSTX and serialNumber from the interpreter, so all
        // three are set for every case.
        z->loggingType = c.type;
        z->consecutiveSTX = c.consecutive;
        // Reseeded to 42 so that any change made by the setter can be seen.
        z->serialNumber = 42;
        qso.setSTX(q(c.value));
        EXPECT_EQ(qso.stx().toStdString(), c.stx) << c.value;
        EXPECT_EQ(z->serialNumber, c.serial) << c.value;

        // the received exchange is written the same way and leaves the serial alone
        z->serialNumber = 42;
        qso.setSRX(q(c.value));
        EXPECT_EQ(qso.srx().toStdString(), c.stx) << c.value;
        EXPECT_EQ(z->serialNumber, 42) << c.value;
    }
}

// ---------------------------------------------------------------------------------------------

TEST_F(QSOModel, CompleteFillsTheDefaultReportsOfTheModeGroup) {
    struct Case {
        const char* mode;
        const char* report;
    };
    // Default reports by mode: CW, RTTY and PSK get 599; SSB, AM and FM get 59; the FT, JT, JS8,
    // MSK144 and WSPR modes get -10; any other mode gets none.
    const Case cases[] = {
        {"CW", "599"},   {"RTTY", "599"}, {"PSK", "599"}, {"SSB", "59"},
        {"AM", "59"},    {"FM", "59"},    {"FT8", "-10"}, {"FT4", "-10"},
        {"JT65", "-10"}, {"JT9", "-10"},  {"JS8", "-10"}, {"MSK144", "-10"},
        {"WSPR", "-10"}, {"Q15", ""},     {"SSTV", ""},   {"OLIVIA", ""},
    };
    // initialize() empties both reports; otherwise the previous case's defaults would stay, since
    // defaults only fill empty reports.
    for (const auto& c : cases) {
        qso.initialize();
        qso.setQSODate(LogDateTime::fromDate(2020, 5, 1));
        qso.setBand(q("20m"));
        qso.setMode(q(c.mode));
        qso.setCall(q("N0CALL"));
        // complete() both checks date, band, mode and call and writes the default reports.
        EXPECT_TRUE(qso.complete()) << c.mode;
        EXPECT_EQ(qso.RSTSent.toStdString(), c.report) << c.mode;
        EXPECT_EQ(qso.RSTRcvd.toStdString(), c.report) << c.mode;
    }
}

TEST_F(QSOModel, DefaultReportsOnlyFillEmptyReports) {
    qso.setQSODate(LogDateTime::fromDate(2020, 5, 1));
    qso.setBand(q("20m"));
    qso.setMode(q("CW"));
    qso.setCall(q("N0CALL"));
    // RSTSent is written directly after the setters, so only RSTRcvd is left empty for complete()
    // to fill.
    qso.RSTSent = q("559");
    ASSERT_TRUE(qso.complete());
    EXPECT_EQ(qso.RSTSent.toStdString(), "559");
    EXPECT_EQ(qso.RSTRcvd.toStdString(), "599");
}

TEST_F(QSOModel, IncompleteWithoutDateBandModeOrCall) {
    struct Case {
        double date;
        const char* band;
        const char* mode;
        const char* call;
    };
    // Dates here are day counts; 0 and a negative count both leave the QSO incomplete.
    const double may1 = LogDateTime::fromDate(2020, 5, 1).days();
    const Case cases[] = {
        {0, "20m", "CW", "N0CALL"},  {-3, "20m", "CW", "N0CALL"}, {may1, "", "CW", "N0CALL"},
        {may1, "20m", "", "N0CALL"}, {may1, "20m", "CW", ""},
    };
    for (const auto& c : cases) {
        qso.initialize();
        // The day count builds the LogDateTime directly, without going through fromDate.
        qso.setQSODate(LogDateTime(c.date));
        qso.setBand(q(c.band));
        qso.setMode(q(c.mode));
        qso.setCall(q(c.call));
        EXPECT_FALSE(qso.complete()) << c.date << ' ' << c.band << ' ' << c.mode << ' ' << c.call;
        EXPECT_TRUE(qso.RSTSent.isEmpty()); // no default reports for an incomplete QSO
        EXPECT_TRUE(qso.RSTRcvd.isEmpty());
    }
}

// ---------------------------------------------------------------------------------------------

void fillEveryField(QSOBuilder& qso) {
    // Fills every field with a value that is not the default, so clear(), initialize() and
    // record() show what each keeps; "Q1ABC" and the two error texts make call, date and time
    // invalid.
    qso.setQSODate(LogDateTime::fromDate(2020, 5, 1));
    qso.TimeOn = LogDateTime::fromTime(12, 34);
    qso.setBand(q("20m"));
    qso.setFrequency(q("14.025"));
    qso.setMode(q("CW"));
    qso.setSTX(q("ABC"));
    qso.StationOperator = q("DL1ABC");
    qso.eQSLNickname = q("nick");
    qso.setCall(q("Q1ABC")); // invalid
    qso.setComment(q("comment"));
    qso.setGridSquare(q("JN58te"));
    qso.setName(q("Tilko"));
    qso.setQSLMessage(q("qsl"));
    qso.RSTSent = q("579");
    qso.RSTRcvd = q("559");
    qso.setSigInfo(q("K-0001"));
    qso.setSOTAHisSummit(q("G/LD-001"));
    qso.setSRX(q("12"));
    qso.setWWFFSigInfo(q("DLFF-0001"));
    qso.setQSODateError(q("bad date"));
    qso.setTimeOnError(q("bad time"));
    // MemoLineNo and timeOnProvided have no setters and are written directly.
    qso.MemoLineNo = 7;
    qso.timeOnProvided = true;
}

TEST_F(QSOModel, ClearEmptiesTheQSOAndKeepsWhatCarriesOver) {
    // clear() refills the QSL message and eQSL nickname from these header fields rather than
    // emptying them.
    z->logHeader().myQSLMessage = q("Tnx for the QSO");
    z->logHeader().myEQSLNickname = q("Home");
    fillEveryField(qso);
    qso.clear();

    // Every per-QSO text is empty after clear(), including the reports and both error texts.
    for (const QString* cleared : std::initializer_list<const QString*>{
             &qso.call(), &qso.comment(), &qso.gridSquare(), &qso.name(), &qso.qsoDateError(),
             &qso.RSTRcvd, &qso.RSTSent, &qso.sigInfo(), &qso.sotaHisSummit(), &qso.srx(),
             &qso.timeOnError(), &qso.wwffSigInfo()})
        EXPECT_TRUE(cleared->isEmpty()) << cleared->toStdString();
    EXPECT_EQ(qso.MemoLineNo, 0);
    EXPECT_FALSE(qso.timeOnProvided);
    // Call and time validity are reset, while the date keeps the invalid mark set by its error
    // text.
    EXPECT_TRUE(qso.validCall());
    EXPECT_TRUE(qso.validTime());
    EXPECT_FALSE(qso.validDate()); // the date's validity carries over with the date
    EXPECT_EQ(qso.qslMessage().toStdString(), "Tnx for the QSO");
    EXPECT_EQ(qso.eQSLNickname.toStdString(), "Home");

    // Date, time, band, frequency, mode, sent exchange and operator carry over to the next QSO.
    EXPECT_EQ(qso.qsoDate(), LogDateTime::fromDate(2020, 5, 1));
    EXPECT_EQ(qso.TimeOn, LogDateTime::fromTime(12, 34));
    EXPECT_EQ(qso.band().toStdString(), "20m");
    EXPECT_EQ(qso.BandNumber, 8);
    EXPECT_EQ(qso.frequency().toStdString(), "14.025");
    EXPECT_EQ(qso.mode().toStdString(), "CW");
    EXPECT_EQ(qso.stx().toStdString(), "ABC");
    EXPECT_EQ(qso.StationOperator.toStdString(), "DL1ABC");
}

TEST_F(QSOModel, InitializeEmptiesTheCarriedValuesToo) {
    z->logHeader().myQSLMessage = q("Tnx");
    fillEveryField(qso);
    // initialize() also empties the carried values, yet the QSL message returns from the header
    // while the nickname stays empty because the header holds none.
    qso.initialize();
    EXPECT_TRUE(qso.band().isEmpty());
    EXPECT_TRUE(qso.frequency().isEmpty());
    EXPECT_TRUE(qso.mode().isEmpty());
    EXPECT_TRUE(qso.stx().isEmpty());
    EXPECT_TRUE(qso.StationOperator.isEmpty());
    EXPECT_EQ(qso.BandNumber, 0);
    EXPECT_EQ(qso.qsoDate(), LogDateTime());
    EXPECT_EQ(qso.TimeOn, LogDateTime());
    EXPECT_TRUE(qso.call().isEmpty());
    EXPECT_EQ(qso.qslMessage().toStdString(), "Tnx"); // through Clear
    EXPECT_TRUE(qso.eQSLNickname.isEmpty());          // the header holds no nickname
    EXPECT_FALSE(qso.validDate());                    // not touched
}

TEST_F(QSOModel, RecordCopiesTheQSO) {
    fillEveryField(qso);
    // record(3) copies the QSO into a QSORecord with Index 3 and turns each validity flag into its
    // Invalid counterpart.
    const QSORecord r = qso.record(3);
    EXPECT_EQ(r.Index, 3);
    EXPECT_EQ(r.MemoLineNo, 7);
    // The record joins the QSO date and TimeOn into one DateTime.
    EXPECT_EQ(r.DateTime.toString(q("yyyy-MM-dd HH:mm")).toStdString(), "2020-05-01 12:34");
    EXPECT_EQ(r.Call.toStdString(), "Q1ABC");
    EXPECT_EQ(r.Band.toStdString(), "20m");
    EXPECT_EQ(r.BandNumber, 8);
    EXPECT_EQ(r.Frequency.toStdString(), "14.025");
    EXPECT_EQ(r.Mode.toStdString(), "CW");
    EXPECT_EQ(r.RSTSent.toStdString(), "579");
    EXPECT_EQ(r.STX.toStdString(), "ABC");
    EXPECT_EQ(r.RSTRcvd.toStdString(), "559");
    EXPECT_EQ(r.SRX.toStdString(), "12");
    EXPECT_EQ(r.Name.toStdString(), "Tilko");
    EXPECT_EQ(r.Grid.toStdString(), "JN58te");
    EXPECT_EQ(r.Comment.toStdString(), "comment");
    EXPECT_EQ(r.QSLMessage.toStdString(), "qsl");
    EXPECT_EQ(r.SigInfo.toStdString(), "K-0001");
    EXPECT_EQ(r.WWFFSigInfo.toStdString(), "DLFF-0001");
    EXPECT_EQ(r.SOTAHisSummit.toStdString(), "G/LD-001");
    EXPECT_EQ(r.StationOperator.toStdString(), "DL1ABC");
    EXPECT_TRUE(r.TimeProvided);
    EXPECT_TRUE(r.InvalidCall);
    EXPECT_TRUE(r.InvalidDate);
    EXPECT_TRUE(r.InvalidTime);
    // InvalidQSO stays false although call, date and time are marked invalid.
    EXPECT_FALSE(r.InvalidQSO);
}

} // namespace
