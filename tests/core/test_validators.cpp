// The field validators, one table per validator, called the way the highlighter's token checks
// call them (in place, dates against the interpreter's clock); "today" is 12 December 2026.
#include "Fixtures.h"
#include "core/Validators.h"

#include <gtest/gtest.h>
#include <optional>

using namespace testing_support;

namespace {

// Date and time to the second; the date part shows whether a check moved the date.
std::string iso(LogDateTime d) {
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// Each test gets a new interpreter; only its maxDate() and utcNow() are used, as the limits of the
// date checks.
class Validators : public ::testing::Test {
protected:
    std::unique_ptr<LogInterpreter> z = makeInterpreter();
};

// ---------------------------------------------------------------------------------------------

struct NumericCase {
    const char* text;
    bool numeric;
};

// Only non-empty text made of the ASCII digits 0 to 9 counts: signs, a decimal point, spaces or
// tabs anywhere, and digits of other scripts all give false.
TEST_F(Validators, isNumeric) {
    const NumericCase cases[] = {
        {"0123", true},  {"7", true},    {"", false},   {" 12", false}, {"12 ", false},
        {"   ", false},  {"12a", false}, {"-5", false}, {"1.5", false}, {"+3", false},
        {"\t12", false}, {"1 2", false}, {"٣", false}, // an Arabic-Indic three is not "0" to "9"
    };
    // Read as UTF-8, since the Arabic-Indic digit takes more than one byte in the literal.
    for (const auto& c : cases)
        EXPECT_EQ(validate::isNumeric(QString::fromUtf8(c.text)), c.numeric)
            << '"' << c.text << '"';
}

// ---------------------------------------------------------------------------------------------

struct CallCase {
    const char* in;
    // What readCallsign returns: whether the word has the shape of a call, judged apart from the
    // valid flag.
    bool shape;
    const char* out; // Value afterwards
    bool valid;
};

TEST_F(Validators, ValidateCallsign) {
    // readCallsign trims, upper-cases and keeps the first space-separated word, so "  dl1abc  "
    // becomes "DL1ABC" and "N0CALL extra" becomes "N0CALL"; a tab is no separator. A shape needs a
    // digit, and a dash or a non-ASCII letter fails it. A well-shaped call is still invalid with a
    // leading Q or 0, a doubled or trailing slash, more than 14 characters, or RAEM.
    const CallCase cases[] = {
        {"n0call", true, "N0CALL", true},
        {"N0CALL/P", true, "N0CALL/P", true},
        {"1X0ZZ", true, "1X0ZZ", true},
        {"AB1", true, "AB1", true},
        {"  dl1abc  ", true, "DL1ABC", true},
        {"N0CALL extra", true, "N0CALL", true},
        {"ABCDEFGHIJKL1X", true, "ABCDEFGHIJKL1X", true}, // 14 characters: still valid
        {"Q10AB", true, "Q10AB", false},                  // begins with Q
        {"0AB1", true, "0AB1", false},                    // begins with 0
        {"AB//1", true, "AB//1", false},
        {"AB1/", true, "AB1/", false},
        {"A1/", true, "A1/", false},
        {"ABCDEFGHIJKLM1X", true, "ABCDEFGHIJKLM1X", false}, // 15 characters
        {"RAEM", true, "RAEM", false},
        {"raem", true, "RAEM", false},
        {"12", false, "12", false},
        {"AB", false, "AB", false},
        {"ABC", false, "ABC", false}, // no digit
        {"123", false, "123", false}, // fewer than two letters or slashes
        {"A12", false, "A12", false},
        {"N0-CALL", false, "N0-CALL", false},
        {"DL1ÄB", false, "DL1ÄB", false},
        {"N0CALL\t579", false, "N0CALL\t579", false}, // a tab is part of the word
        {"", false, "", false},
    };
    for (const auto& c : cases) {
        QString value = QString::fromUtf8(c.in);
        // Starts true so a validator that leaves the flag alone on an invalid call is caught.
        bool valid = true; // must be reset by the validator
        EXPECT_EQ(validate::readCallsign(value, valid), c.shape) << c.in;
        EXPECT_EQ(value.toStdString(), c.out) << c.in;
        EXPECT_EQ(valid, c.valid) << c.in;
    }
}

// ---------------------------------------------------------------------------------------------

struct DateCase {
    DateType type;
    const char* value;
    bool ok;
    const char* after; // the date in ADate afterwards
};

// The date in force is 2021-03-14 before each case. Two-digit years from 49 up land in the 1900s,
// lower ones in the 2000s: "49-1-1" gives 1949 and "48-1-1" gives 2048. A bad form leaves the date
// in force, while a date after today is stored and only the return value is false. A Day value
// sets the day within the month in force, and 0 takes today's day, 12, keeping March 2021.
TEST_F(Validators, ValidateDateFromADateInForce) {
    const char* inForce = "2021-03-14 00:00:00";
    const DateCase cases[] = {
        {DateType::Date, "2017-12-31", true, "2017-12-31 00:00:00"},
        {DateType::Date, "17-12-31", true, "2017-12-31 00:00:00"},
        {DateType::Date, "2017.12.31", true, "2017-12-31 00:00:00"},
        {DateType::Date, "2017/12/31x", true, "2017-12-31 00:00:00"},
        {DateType::Date, "2017-12-31-5", true, "2017-12-31 00:00:00"}, // a fourth group ends it
        {DateType::Date, "99-1-5", true, "1999-01-05 00:00:00"},
        {DateType::Date, "49-1-1", true, "1949-01-01 00:00:00"},
        {DateType::Date, "1900-1-1", true, "1900-01-01 00:00:00"},
        {DateType::Date, "2016-02-29", true, "2016-02-29 00:00:00"},
        {DateType::Date, "2026-12-12", true, "2026-12-12 00:00:00"}, // today
        {DateType::Date, "2017-13-01", false, inForce},
        {DateType::Date, "2017-02-30", false, inForce},
        {DateType::Date, "2017-02-29", false, inForce},
        {DateType::Date, "2017--12-31", false, inForce},
        {DateType::Date, "12-31", false, inForce},
        {DateType::Date, "2017-12-00", false, inForce},
        {DateType::Date, "00-01-01", false, inForce}, // a year group of 0
        {DateType::Date, "abc", false, inForce},
        {DateType::Date, "", false, inForce},
        {DateType::Date, "99999999999999999999-1-1", false, inForce},
        {DateType::Date, "10000-1-1", false, inForce},
        {DateType::Date, "-2017-12-31", false, inForce},
        // later than the end of today: false, but the date is already taken over
        {DateType::Date, "2026-12-13", false, "2026-12-13 00:00:00"},
        {DateType::Date, "48-1-1", false, "2048-01-01 00:00:00"},
        // plus signs advance the date in force whatever the date kind
        {DateType::Date, "+", true, "2021-03-15 00:00:00"},
        {DateType::Date, "++", true, "2021-03-16 00:00:00"},
        {DateType::Day, "+++", true, "2021-03-17 00:00:00"},
        {DateType::Date, "+a", false, inForce},
        {DateType::Date, "1+", false, inForce},
        // days of the month in force
        {DateType::Day, "5", true, "2021-03-05 00:00:00"},
        {DateType::Day, "05", true, "2021-03-05 00:00:00"},
        {DateType::Day, "31", true, "2021-03-31 00:00:00"},
        {DateType::Day, "d5.", true, "2021-03-05 00:00:00"}, // other characters are ignored
        {DateType::Day, "0", true, "2021-03-12 00:00:00"},   // today's day of the month
        {DateType::Day, "32", false, inForce},
        {DateType::Day, "123", false, inForce},
        {DateType::Day, "abc", false, inForce},
        {DateType::Day, "", false, inForce},
    };
    for (const auto& c : cases) {
        // Reset per case, since validateDate writes the new date through this reference.
        LogDateTime date = LogDateTime::fromDate(2021, 3, 14);
        EXPECT_EQ(validate::validateDate(c.type, QString::fromUtf8(c.value), date, z->maxDate(),
                                         z->utcNow().date()),
                  c.ok)
            << c.value;
        EXPECT_EQ(iso(date), c.after) << c.value;
    }
}

// A Day past the month's length fails and keeps the date: 29 is rejected in February 2021 and
// accepted in the leap February of 2024. A plus sign is not limited by today: 2026-12-12 plus one
// gives the 13th and still returns true.
TEST_F(Validators, ValidateDateEdgesOfTheDateInForce) {
    struct Case {
        LogDateTime inForce;
        DateType type;
        const char* value;
        bool ok;
        const char* after;
    };
    const Case cases[] = {
        // no date yet: day 0 is 30 December 1899
        {LogDateTime(), DateType::Day, "5", true, "1899-12-05 00:00:00"},
        {LogDateTime::fromDate(2021, 2, 14), DateType::Day, "29", false, "2021-02-14 00:00:00"},
        {LogDateTime::fromDate(2024, 2, 14), DateType::Day, "29", true, "2024-02-29 00:00:00"},
        // a day after today within the current month is later than the end of today
        {LogDateTime::fromDate(2026, 12, 1), DateType::Day, "13", false, "2026-12-13 00:00:00"},
        // plus signs have no upper limit
        {LogDateTime::fromDate(2026, 12, 12), DateType::Date, "+", true, "2026-12-13 00:00:00"},
    };
    for (const auto& c : cases) {
        LogDateTime date = c.inForce;
        EXPECT_EQ(validate::validateDate(c.type, QString::fromUtf8(c.value), date, z->maxDate(),
                                         z->utcNow().date()),
                  c.ok)
            << c.value;
        EXPECT_EQ(iso(date), c.after) << c.value;
    }
}

// ---------------------------------------------------------------------------------------------

struct TimeCase {
    int prevHour, prevMinute;
    const char* value;
    std::optional<std::pair<int, int>> result; // empty: rejected, time unchanged
};

// One or two digits replace the minutes and keep the hour, without rolling forward: 23:58 with "5"
// gives 23:55. Three digits replace the last digit of the hour and the minutes: "215" turns 23:58
// into 22:15 and 14:32 into 12:15. Four digits are a full HHMM, so "0001" gives 00:01 while "2400"
// and "2360" fail. Minutes of 60 or more, five digits, letters or spaces fail and leave the time.
TEST_F(Validators, ValidateTime) {
    const TimeCase cases[] = {
        {23, 58, "5", std::pair{23, 55}},   {23, 58, "61", std::nullopt}, // 23:61
        {23, 58, "0001", std::pair{0, 1}},  {23, 58, "2400", std::nullopt},
        {23, 58, "2360", std::nullopt},     {23, 58, "12345", std::nullopt},
        {23, 58, "215", std::pair{22, 15}}, {14, 32, "5", std::pair{14, 35}},
        {14, 32, "47", std::pair{14, 47}},  {14, 32, "215", std::pair{12, 15}},
        {14, 32, "960", std::nullopt}, // 19:60
        {14, 32, "99", std::nullopt},       {14, 32, "1a", std::nullopt},
        {14, 32, " 12", std::nullopt},      {0, 0, "2359", std::pair{23, 59}},
        {0, 0, "7", std::pair{0, 7}},
    };
    for (const auto& c : cases) {
        const LogDateTime prev = LogDateTime::fromTime(c.prevHour, c.prevMinute);
        LogDateTime t = prev;
        EXPECT_EQ(validate::validateTime(QString::fromUtf8(c.value), t), c.result.has_value())
            << c.value;
        const LogDateTime expected =
            c.result ? LogDateTime::fromTime(c.result->first, c.result->second) : prev;
        EXPECT_EQ(iso(t), iso(expected)) << c.value;
    }
}

// fromTime carries no date, hence 1899-12-30 in the expected text; the 45 seconds are cleared,
// giving 14:35:00.
TEST_F(Validators, ValidateTimeDropsTheSecondsOfThePreviousTime) {
    LogDateTime t = LogDateTime::fromTime(14, 32, 45);
    ASSERT_TRUE(validate::validateTime(QStringLiteral("5"), t));
    EXPECT_EQ(iso(t), "1899-12-30 14:35:00");
}

// ---------------------------------------------------------------------------------------------

struct TextCase {
    const char* value;
    bool ok;
};

// The text must be one decimal number with a point and fall inside a band: "14" and "14.0.25" fail
// on form, "1.25" falls outside every band, and "14.3501" lies just past an edge that "14.35"
// still meets. A comma or a unit fails.
TEST_F(Validators, ValidateFrequency) {
    const TextCase cases[] = {
        {"14.025", true},
        {"14.35", true},
        {"14.3501", false},
        {"14.351", false},
        {"1.8", true},
        {"14", false},
        {"14.0.25", false},
        {"0.5", false},
        {".5", false},
        {"14,025", false},
        {"1.25", false},
        {"144.300", true},
        {"7.0745", true},
        {"14.02a5", false},
        {"", false},
        // band edges are held as 32-bit floats and both are inclusive
        {"0.1357", true},
        {"0.1378", true},
        {"0.504", true},
        {"0.5041", false},
        {"5.06", true},
        {"5.45", true},
        {"10.15", true},
        {"18.168", true},
        {"24.99", true},
        {"29.7", true},
        {"1.25m", false},
        {"241000.0", true},
        {"250000.1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(validate::validateFrequency(QString::fromUtf8(c.value)), c.ok) << c.value;
}

// Case and surrounding spaces are ignored; four or six characters, the first pair from A to R (so
// "JS58" and "SA00" fail), then two digits, then an optional pair from A to X ("JN58ty" fails).
TEST_F(Validators, ValidateGrid) {
    const TextCase cases[] = {
        {"jn58te", true}, {"JN58", true},      {" jn58 ", true}, {"RR99xx", true}, {"AA00AA", true},
        {"JS58", false},  {"JN58ty", false},   {"JN5", false},   {"", false},      {"SA00", false},
        {"JN58t", false}, {"JN58te12", false}, {"J N58", false}, {"1N58", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(validate::validateGrid(QString::fromUtf8(c.value)), c.ok) << c.value;
}

// ---------------------------------------------------------------------------------------------

struct RefCase {
    const char* in;
    bool ok;
    const char* out; // Value afterwards
};

using RefValidator = bool (*)(QString&);

// The reference checks normalise the word in place, as the token checks call them.
template <bool (*check)(QStringView, QString*)> bool inPlace(QString& value) {
    // The reference checks read through a view and write the normalised form to an output string;
    // passing the same string as both gives the in-place form the tables expect.
    return check(value, &value);
}

// Each case compares the return value and the text left afterwards; the tables expect a rejected
// reference unchanged.
void checkReferences(RefValidator validator, std::initializer_list<RefCase> cases) {
    for (const auto& c : cases) {
        QString value = QString::fromUtf8(c.in);
        EXPECT_EQ(validator(value), c.ok) << '"' << c.in << '"';
        EXPECT_EQ(value.toStdString(), c.out) << '"' << c.in << '"';
    }
}

// An accepted reference is trimmed and upper-cased: a prefix ending in FF with at least one letter
// or digit before it, a dash, and four digits other than 0000.
TEST_F(Validators, ValidateWWFFReference) {
    checkReferences(inPlace<validate::validateWWFFReference>,
                    {
                        {"dlff-0001", true, "DLFF-0001"},
                        {" dlff-0001 ", true, "DLFF-0001"},
                        {"KFF-1234", true, "KFF-1234"},
                        {"ONFF-0001", true, "ONFF-0001"},
                        {"3DFF-0001", true, "3DFF-0001"},
                        {"", true, ""},
                        {"   ", true, "   "}, // an absent reference: accepted, unchanged
                        {"DLFF-0000", false, "DLFF-0000"},
                        {"DLFF-00012", false, "DLFF-00012"},
                        {"DLFF-001", false, "DLFF-001"},
                        {"DL-0001", false, "DL-0001"},
                        {"DLF-0001", false, "DLF-0001"},
                        {"FF-0001", false, "FF-0001"}, // fewer than three letters
                        {"DLFF-0001A", false, "DLFF-0001A"},
                    });
}

// POTA takes a letter prefix, a dash and four or five digits other than 0000; a digit-only prefix
// or a missing dash fails, and an empty value passes.
TEST_F(Validators, ValidatePOTAReference) {
    checkReferences(inPlace<validate::validatePOTAReference>, {
                                                                  {"k-0001", true, "K-0001"},
                                                                  {"VE-12345", true, "VE-12345"},
                                                                  {"k-00001", true, "K-00001"},
                                                                  {"", true, ""},
                                                                  {"K-001", false, "K-001"},
                                                                  {"K0001", false, "K0001"},
                                                                  {"K-0000", false, "K-0000"},
                                                                  {"K-123456", false, "K-123456"},
                                                                  {"1-0001", false, "1-0001"},
                                                                  {"K-0001X", false, "K-0001X"},
                                                              });
}

// Unlike WWFF and POTA, an empty SOTA reference fails. The form is an association of up to three
// characters, one slash, a two-letter region, a dash and three or four digits, with 000 rejected.
TEST_F(Validators, ValidateSOTAReference) {
    checkReferences(inPlace<validate::validateSOTAReference>,
                    {
                        {"g/ld-001", true, "G/LD-001"},
                        {"W7A/AE-123", true, "W7A/AE-123"},
                        {"HB/BE-0001", true, "HB/BE-0001"},
                        {"HB0/VD-001", true, "HB0/VD-001"},
                        {"G/LD-0001", true, "G/LD-0001"},
                        {"G/LD-01", false, "G/LD-01"},
                        {"G/LD-000", false, "G/LD-000"},
                        {"G/L-001", false, "G/L-001"},
                        {"G/L1-001", false, "G/L1-001"},
                        {"ABCD/EF-001", false, "ABCD/EF-001"},
                        {"G/LD-00001", false, "G/LD-00001"},
                        {"GLD-001", false, "GLD-001"},
                        {"G//LD-001", false, "G//LD-001"},
                        {"G/LD001", false, "G/LD001"},
                        {"G/LD-001X", false, "G/LD-001X"},
                        {"", false, ""},
                    });
}

// readBand lower-cases the unit and needs one, so "20" fails; "11m" fails despite its form, so the
// value must be a band the check knows.
TEST_F(Validators, ValidateBand) {
    checkReferences(validate::readBand, {
                                            {"20M", true, "20m"},
                                            {"2190m", true, "2190m"},
                                            {"1.25M", true, "1.25m"},
                                            {"1.25CM", true, "1.25cm"},
                                            {"70CM", true, "70cm"},
                                            {"1mm", true, "1mm"},
                                            {"20", false, "20"},
                                            {"11m", false, "11m"},
                                            {"", false, ""},
                                        });
}

// readMode upper-cases an accepted mode; a rejected one such as USB keeps its text.
TEST_F(Validators, ValidateMode) {
    checkReferences(
        validate::readMode,
        {
            {"cw", true, "CW"},
            {"ft8", true, "FT8"},
            {"DigitalVoice", true, "DIGITALVOICE"},
            {"wspr", true, "WSPR"},
            {"q15", true, "Q15"},
            {"Q65", false, "Q65"}, // reports in the decibel group, yet no mode of the list
            {"USB", false, "USB"},
            {"", false, ""},
        });
}

// ---------------------------------------------------------------------------------------------

struct ReportCase {
    const char* mode;
    const char* report;
    bool ok;
    const char* result; // AResult afterwards (starts as "unchanged")
};

// Telegraphy modes (CW, RTTY, PSK) give three digits: one digit d becomes 5d9, two digits get a 9
// appended, readability is capped at 5 ("77" gives 579), and four digits, a sign or letters fall
// back to 599. Phone modes give two digits: one digit d becomes 5d, longer input keeps its first
// two digits with the same cap ("789" gives 58), and the fallback is 59.
TEST_F(Validators, ValidateReport) {
    // Decibel modes give a sign and two digits: an unsigned number is taken as negative ("5" gives
    // -05), zero is +00 either way, text that is no number gives -10, or +10 after a plus, a
    // three-character value such as "100" gets a minus in front, and four or more characters give
    // an empty report. The letters T, M and O pass upper-cased in every group; other modes keep
    // the report as written, upper-cased.
    const ReportCase cases[] = {
        // telegraphy
        {"CW", "5", true, "559"},
        {"CW", "7", true, "579"},
        {"CW", "1", true, "519"},
        {"CW", "57", true, "579"},
        {"CW", "77", true, "579"},
        {"CW", "589", true, "589"},
        {"CW", "699", true, "599"},
        {"CW", "999", true, "599"},
        {"CW", "5999", true, "599"},
        {"CW", "abc", true, "599"},
        {"CW", "-5", true, "599"},
        {"CW", " 5 ", true, "559"},
        {"RTTY", "5", true, "559"},
        {"PSK", "47", true, "479"},
        // phone
        {"SSB", "5", true, "55"},
        {"SSB", "1", true, "51"},
        {"SSB", "33", true, "33"},
        {"SSB", "99", true, "59"},
        {"SSB", "599", true, "59"},
        {"SSB", "789", true, "58"},
        {"SSB", "abc", true, "59"},
        {"AM", "4", true, "54"},
        {"FM", "44", true, "44"},
        // decibel
        {"FT8", "-15", true, "-15"},
        {"FT8", "+5", true, "+05"},
        {"FT8", "-5", true, "-05"},
        {"FT8", "5", true, "-05"},
        {"FT8", "+3", true, "+03"},
        {"FT8", "0", true, "+00"},
        {"FT8", "-0", true, "+00"},
        {"FT8", "+10", true, "+10"},
        {"FT8", "x", true, "-10"},
        {"FT8", "+", true, "+10"},
        {"FT8", "100", true, "-100"},
        {"FT8", "+99", true, "+99"},
        {"FT8", "-x", true, "-10"},
        {"FT8", "5a", true, "-10"},
        {"FT8", "-100", true, ""}, // more than three characters: an empty report
        {"FT8", "-1234", true, ""},
        {"FT4", "-7", true, "-07"},
        {"JT65", "-5", true, "-05"},
        {"JT4", "3", true, "-03"},
        {"JS8", "3", true, "-03"},
        {"MSK144", "3", true, "-03"},
        {"ISCAT", "3", true, "-03"},
        {"FSK441", "3", true, "-03"},
        {"QRA64", "3", true, "-03"},
        {"T10", "3", true, "-03"},
        {"WSPR", "3", true, "-03"},
        {"Q65", "3", true, "-03"},
        // other modes take the report as written, upper-cased
        {"SSTV", "tnx", true, "TNX"},
        {"SSTV", "5", true, "5"},
        {"Q15", "-5", true, "-5"},
        {"OLIVIA", "579", true, "579"},
        // the three letter reports stand in every group
        {"CW", "t", true, "T"},
        {"SSB", "m", true, "M"},
        {"FT8", "o", true, "O"},
        // nothing to convert
        {"", "599", false, "unchanged"},
        {"CW", "", false, "unchanged"},
        {"CW", "  ", false, "unchanged"},
    };
    for (const auto& c : cases) {
        // Preset so the cases that return false, an empty mode or a blank report, can show the
        // result was left untouched.
        QString result = QStringLiteral("unchanged");
        EXPECT_EQ(validate::validateReport(QString::fromUtf8(c.mode), QString::fromUtf8(c.report),
                                           result),
                  c.ok)
            << c.mode << ' ' << c.report;
        EXPECT_EQ(result.toStdString(), c.result) << c.mode << ' ' << c.report;
    }
}

} // namespace
