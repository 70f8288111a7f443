// How the interpreter reads the log shorthand, tried on small logs: markers, remarks, keywords,
// partial times, reports per mode, the order in which plain words are recognised, tabs and case.
#include "Fixtures.h"

#include <gtest/gtest.h>
#include <vector>

using namespace testing_support;

namespace {

std::string stamp(LogDateTime d) {
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
}

class Notation : public ::testing::Test {
protected:
    std::unique_ptr<LogInterpreter> z = makeInterpreter();

    std::vector<QSORecord> read(const char* text) {
        interpret(*z, lines(text));
        return {z->qsoList().begin(), z->qsoList().end()};
    }
    // The log's last record, read from the lines after a date line.
    QSORecord last(const std::string& body) {
        const auto records = read(("DATE 2020-05-01\n" + body).c_str());
        EXPECT_FALSE(records.empty()) << body;
        return records.empty() ? QSORecord() : records.back();
    }
};

// ---------------------------------------------------------------------------------------------

struct ReportCase {
    const char* body;
    const char* call;
    const char* time;
    const char* sent;
    const char* rcvd;
};

TEST_F(Notation, TimeCallAndReports) {
    const ReportCase cases[] = {
        {"20m CW\n2301 N0CALL 589 569", "N0CALL", "23:01", "589", "569"},
        {"20m CW\n1200 N0CALL 5 7", "N0CALL", "12:00", "559", "579"},
        {"20m SSB\n1200 N0CALL 59", "N0CALL", "12:00", "59", "59"},
        {"20m FT8\n1200 N0CALL -5 +3", "N0CALL", "12:00", "-05", "+03"},
        {"20m SSTV\n1200 N0CALL tnx", "N0CALL", "12:00", "TNX", ""},
        {"20m CW\n1200 N0CALL T M", "N0CALL", "12:00", "T", "M"},
        // a report of more than three characters in FT8 uses its slot and stays empty until the
        // default report fills it
        {"20m FT8\n1200 N0CALL -100 +3", "N0CALL", "12:00", "-10", "+03"},
        // a number after the call is never a time
        {"20m CW\n1100 DL1ABC\nN0CALL 1200", "N0CALL", "11:00", "120", "599"},
        {"20m CW\n1200 N0CALL 1300", "N0CALL", "12:00", "130", "599"},
        // a second all-digit word before the call is no time
        {"20m CW\n1200 599 N0CALL", "N0CALL", "12:00", "599", "599"},
        {"20m CW\n1200 1300 N0CALL", "N0CALL", "12:00", "130", "599"},
        // the second call-shaped word is a report
        {"20m SSTV\n1200 N0CALL DL1ABC", "N0CALL", "12:00", "DL1ABC", ""},
        // a third report word is ignored
        {"20m CW\n1200 N0CALL 579 559 539", "N0CALL", "12:00", "579", "559"},
        // words that an earlier recogniser claims are no reports
        {"20m CW\n1200 N0CALL 14.025 579", "N0CALL", "12:00", "579", "599"},
        {"20m CW\n1200 N0CALL DLFF-0001 579", "N0CALL", "12:00", "579", "599"},
        {"20m CW\n1200 N0CALL 20m 579 CW 559", "N0CALL", "12:00", "579", "559"},
        // no mode in force yet: the report word is ignored and its slot stays free
        {"20m\n1200 N0CALL 579 CW 559", "N0CALL", "12:00", "559", "599"},
        // the report is read against the mode in force at that word
        {"20m SSB\n1200 N0CALL 5 CW 5", "N0CALL", "12:00", "55", "559"},
        // an all-digit word is never a frequency
        {"20m CW\n1200 N0CALL 14025", "N0CALL", "12:00", "140", "599"},
        // remarks are skipped, also two in a row
        {"20m CW\n{remark} 1200 N0CALL", "N0CALL", "12:00", "599", "599"},
        {"20m CW\n{a}{b} 1200 N0CALL 579 559", "N0CALL", "12:00", "579", "559"},
        {"20m CW\n1200 N0CALL {a} 579 {b}{c} 559", "N0CALL", "12:00", "579", "559"},
        // one space after a marker, not two
        {"20m CW\n1200 N0CALL #  JO31", "N0CALL", "12:00", "599", "599"},
        {"20m SSTV\n1200 N0CALL @  Tilko", "N0CALL", "12:00", "TILKO", ""},
        // a tab joins two words into one
        {"20m CW\n1200 N0CALL 579\t559", "N0CALL", "12:00", "599", "599"},
        // upper and lower case
        {"20M cw 1200 n0call", "N0CALL", "12:00", "599", "599"},
        {"20m Cw\n1200 N0CALL <x> 579", "N0CALL", "12:00", "579", "599"},
        {"20m CW\n1200 N0CALL <Grüße ßß> 579 WWFF DLFF-0001 559", "N0CALL", "12:00", "579", "559"},
        // a remark that closes where the next one opens
        {"20m CW\n{\n}{b} 1200 N0CALL 579 559", "N0CALL", "12:00", "579", "559"},
    };
    for (const auto& c : cases) {
        const QSORecord r = last(c.body);
        EXPECT_EQ(r.Call.toStdString(), c.call) << c.body;
        EXPECT_EQ(r.DateTime.toString(QStringLiteral("HH:mm")).toStdString(), c.time) << c.body;
        EXPECT_EQ(r.RSTSent.toStdString(), c.sent) << c.body;
        EXPECT_EQ(r.RSTRcvd.toStdString(), c.rcvd) << c.body;
    }
}

// ---------------------------------------------------------------------------------------------

struct FieldCase {
    const char* body;
    QString QSORecord::*field;
    const char* value;
};

TEST_F(Notation, MarkersKeywordsAndReferences) {
    const FieldCase cases[] = {
        {"20m CW\n1200 N0CALL <QSO comment>", &QSORecord::Comment, "QSO comment"},
        {"20m CW\n1200 N0CALL <  spaced  >", &QSORecord::Comment, "spaced"},
        {"20m CW\n1200 N0CALL <a;b>", &QSORecord::Comment, "a,b"},
        {"20m CW\n1200 N0CALL <unterminated comment", &QSORecord::Comment, "unterminated comment"},
        {"20m CW\n<Before> 1200 N0CALL", &QSORecord::Comment, "Before"},
        {"20m CW\n1200 N0CALL [QSL Message]", &QSORecord::QSLMessage, "QSL Message"},
        {"20m CW\n1200 N0CALL [via buro", &QSORecord::QSLMessage, "via buro"},
        {"20m CW\n1200 N0CALL @Tilko", &QSORecord::Name, "Tilko"},
        {"20m CW\n1200 N0CALL @ Tilko", &QSORecord::Name, "Tilko"},
        {"20m CW\n1200 N0CALL @  Tilko", &QSORecord::Name, ""},
        {"20m CW\n1200 N0CALL @", &QSORecord::Name, ""},
        {"20m CW\n1200 N0CALL #JN58te", &QSORecord::Grid, "JN58te"},
        {"20m CW\n1200 N0CALL #jn58TE", &QSORecord::Grid, "JN58te"},
        {"20m CW\n1200 N0CALL # JO31", &QSORecord::Grid, "JO31"},
        {"20m CW\n1200 N0CALL #  JO31", &QSORecord::Grid, ""},
        {"20m CW\n1200 N0CALL #JS58", &QSORecord::Grid, ""},
        {"20m CW\n1200 N0CALL ,abc", &QSORecord::STX, "ABC"},
        {"20m CW\n1200 N0CALL , 123", &QSORecord::STX, "123"},
        {"20m CW\n1200 N0CALL .5nn", &QSORecord::SRX, "5NN"},
        {"20m CW\n1200 N0CALL . 7", &QSORecord::SRX, "7"},
        // references as plain words: WWFF is tried before POTA
        {"20m CW\n1200 N0CALL dlff-0001", &QSORecord::WWFFSigInfo, "DLFF-0001"},
        {"20m CW\n1200 N0CALL DLFF-0001", &QSORecord::SigInfo, ""},
        {"20m CW\n1200 N0CALL k-0001", &QSORecord::SigInfo, "K-0001"},
        {"20m CW\n1200 N0CALL g/ld-001", &QSORecord::SOTAHisSummit, "G/LD-001"},
        // references after their keyword, in any case and anywhere on the line
        {"20m CW\n1200 N0CALL wwff dlff-0001", &QSORecord::WWFFSigInfo, "DLFF-0001"},
        {"20m CW\nWWFF KFF-1234 1200 N0CALL", &QSORecord::WWFFSigInfo, "KFF-1234"},
        {"20m CW\n1200 N0CALL POTA k-0001", &QSORecord::SigInfo, "K-0001"},
        {"20m CW\n1200 N0CALL Sota g/ld-001", &QSORecord::SOTAHisSummit, "G/LD-001"},
        {"20m CW\n1200 N0CALL WWFF DL-0001", &QSORecord::WWFFSigInfo, ""},
        // a rejected reference after its keyword is consumed, not read as a report
        {"20m SSTV\n1200 N0CALL WWFF DL-0001", &QSORecord::RSTSent, ""},
        {"20m SSTV\n1200 N0CALL SOTA G/L-001", &QSORecord::RSTSent, ""},
        // an empty value after "WWFF " or "POTA " clears the reference; after "SOTA " it does not
        {"20m CW\n1200 N0CALL DLFF-0001 WWFF  579", &QSORecord::WWFFSigInfo, ""},
        {"20m CW\n1200 N0CALL K-0001 POTA  579", &QSORecord::SigInfo, ""},
        {"20m CW\n1200 N0CALL G/LD-001 SOTA  579", &QSORecord::SOTAHisSummit, "G/LD-001"},
        // a reference at the end of the line, before a closing remark
        {"20m CW\n1200 N0CALL DLFF-0001 {nice}", &QSORecord::WWFFSigInfo, "DLFF-0001"},
        {"20m CW\n1200 N0CALL K-0001 {nice}", &QSORecord::SigInfo, "K-0001"},
        // frequencies and bands
        {"20m CW\n1200 N0CALL 14.025", &QSORecord::Frequency, "14.025"},
        {"40m CW\n1200 N0CALL 14.025", &QSORecord::Frequency, ""},
        {"40m CW\n1200 N0CALL 14.025", &QSORecord::Band, "40m"},
        {"CW\n1200 N0CALL 14.025", &QSORecord::Band, "20m"},
        {"CW\n14.025 20m 1200 N0CALL", &QSORecord::Frequency, "14.025"},
        {"CW\n14.025 40m 1200 N0CALL", &QSORecord::Frequency, ""},
        {"CW\n14.025 40m 1200 N0CALL", &QSORecord::Band, "40m"},
        {"20m {remark} CW\n1200 N0CALL", &QSORecord::Mode, "CW"},
        {"20m {remark} CW\n1200 N0CALL", &QSORecord::Band, "20m"},
        {"2M fM\n1200 N0CALL", &QSORecord::Band, "2m"},
        {"2M fM\n1200 N0CALL", &QSORecord::Mode, "FM"},
        // case: name, comment and QSL message keep it
        {"20m CW\n1200 N0CALL @tILKO <Mixed Case> [Tnx Es 73]", &QSORecord::Name, "tILKO"},
        {"20m CW\n1200 N0CALL @tILKO <Mixed Case> [Tnx Es 73]", &QSORecord::Comment, "Mixed Case"},
        {"20m CW\n1200 N0CALL @tILKO <Mixed Case> [Tnx Es 73]", &QSORecord::QSLMessage,
         "Tnx Es 73"},
        // a keyword in free text leaves the line a QSO line
        {"20m CW\n1200 N0CALL <new operator>", &QSORecord::Comment, "new operator"},
        {"20m CW\n1200 N0CALL <operator", &QSORecord::Comment, "operator"},
        {"20m CW\n1200 N0CALL [qslmsg via buro]", &QSORecord::QSLMessage, "qslmsg via buro"},
        {"20m CW\n1200 N0CALL {mycall} 579", &QSORecord::RSTSent, "579"},
    };
    for (const auto& c : cases) {
        const QSORecord r = last(c.body);
        EXPECT_EQ((r.*c.field).toStdString(), c.value) << c.body;
    }
}

// ---------------------------------------------------------------------------------------------

struct DateCase {
    const char* log;
    const char* when;
    bool invalidDate;
};

TEST_F(Notation, DateWordsAndKeywords) {
    const DateCase cases[] = {
        {"DATE 2017-12-31\n20m CW\n1200 N0CALL", "2017-12-31 12:00", false},
        {"date=2017-12-31\n20m CW\n1200 N0CALL", "2017-12-31 12:00", false},
        {"DATE   17-12-31\n20m CW\n1200 N0CALL", "2017-12-31 12:00", false},
        {"DATE=  2017-12-31\n20m CW\n1200 N0CALL", "2017-12-31 12:00", false},
        {"DATE 2017-12-31\n20m CW\n1200 N0CALL DAY 5", "2017-12-05 12:00", false},
        // letters whose upper case is longer ("ß" is "SS") do not hide a later keyword
        {"DATE 2017-12-31\n20m CW\n1200 N0CALL <Grüße> @Weiß DAY 5", "2017-12-05 12:00", false},
        {"DATE 2017-12-31\nDAY 5\n20m CW\n1200 N0CALL", "2017-12-05 12:00", false},
        {"DATE 2017-12-31\nday=5\n20m CW\n1200 N0CALL", "2017-12-05 12:00", false},
        {"2017-12-31 20m CW 1200 N0CALL", "2017-12-31 12:00", false},
        {"DATE 2017-12-31\n+\n20m CW\n1200 N0CALL", "2018-01-01 12:00", false},
        {"DATE 2017-12-31\n++\n20m CW\n1200 N0CALL", "2018-01-02 12:00", false},
        {"DATE 2017-12-31\n20m CW\n+ 1200 N0CALL", "2018-01-01 12:00", false},
        {"DATE 2017-12-31 20m CW 1200 N0CALL", "2017-12-31 12:00", false},
        // the keyword text runs up to a later "=", and the date is read after it
        {"DATE 2017-12-31\n20m CW\nDATE 2018-01-05 <x=2019-02-03> 1200 N0CALL", "2019-02-03 12:00",
         false},
        // a wrong date after the keyword leaves the date in force and marks it
        {"DATE 2017-12-31\nDATE 2017-13-01\n20m CW\n1200 N0CALL", "2017-12-31 12:00", true},
        {"DATE 2017-12-31\nDAY 32\n20m CW\n1200 N0CALL", "2017-12-31 12:00", true},
        // a date after today is marked
        {"DATE 2026-12-12\n+\n20m CW\n1200 N0CALL", "2026-12-13 12:00", true},
    };
    for (const auto& c : cases) {
        const auto records = read(c.log);
        ASSERT_EQ(records.size(), 1u) << c.log;
        EXPECT_EQ(stamp(records[0].DateTime), c.when) << c.log;
        EXPECT_EQ(records[0].InvalidDate, c.invalidDate) << c.log;
        EXPECT_EQ(z->logHasErrors, c.invalidDate) << c.log;
    }
}

TEST_F(Notation, DateKeywordWithALaterEqualsSignSkipsTheComment) {
    const auto records =
        read("DATE 2017-12-31\n20m CW\nDATE 2018-01-05 <x=2019-02-03> 1200 N0CALL");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Comment.toStdString(), "");
    EXPECT_EQ(records[0].Call.toStdString(), "N0CALL");
}

TEST_F(Notation, WrongDateAfterAKeywordWithALaterEqualsSign) {
    // the keyword text is "DATE 2017-12-31 <A" and the value "b>", which is no date
    const auto records = read("DATE 2017-01-01\n20m CW\nDATE 2017-12-31 <a=b> 1200 N0CALL");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(stamp(records[0].DateTime), "2017-01-01 12:00");
    EXPECT_TRUE(records[0].InvalidDate);
    EXPECT_TRUE(z->logHasErrors);
}

// ---------------------------------------------------------------------------------------------

TEST_F(Notation, PartialTimesReplaceTheLastDigits) {
    const auto records = read("DATE 2020-05-01\n20m CW\n1432 N0CALL\n5 DL1ABC\n47 DL2ABC\n"
                              "215 DL3ABC\n99 DL4ABC\n12345 DL5ABC");
    ASSERT_EQ(records.size(), 6u);
    const char* expected[] = {"14:32", "14:35", "14:47", "12:15", "12:15", "12:15"};
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].DateTime.toString(QStringLiteral("HH:mm")).toStdString(), expected[i])
            << i;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(records[i].TimeProvided) << i;
        EXPECT_FALSE(records[i].InvalidTime) << i;
    }
    // 14:99 and a five-digit word are time errors; the QSOs keep the time in force
    for (size_t i = 4; i < 6; ++i) {
        EXPECT_FALSE(records[i].TimeProvided) << i;
        EXPECT_TRUE(records[i].InvalidTime) << i;
    }
    EXPECT_TRUE(z->logHasErrors);
}

// ---------------------------------------------------------------------------------------------

struct CallsCase {
    const char* log;
    std::vector<const char*> calls;
};

TEST_F(Notation, LinesThatYieldNoQSO) {
    const CallsCase cases[] = {
        // remarks over several lines
        {"DATE 2020-05-01\n20m CW\n{\n1200 N0CALL\nOPERATOR DL9ABC\n} 1300 DL1ABC", {"DL1ABC"}},
        {"DATE 2020-05-01\n20m CW\n1200 N0CALL 579 {open\n1300 DL1ABC\n}\n1400 DL2ABC",
         {"N0CALL", "DL2ABC"}},
        // a closed pair inside an open remark does not close it
        {"DATE 2020-05-01\n20m CW\n{\n{a} 1300 DL1ABC\n} 1400 DL2ABC", {"DL2ABC"}},
        {"DATE 2020-05-01\n20m CW\n{ a\nb }1400 DL2ABC", {"DL2ABC"}},
        // header and comment lines are never scanned as QSO lines
        {"DATE 2020-05-01\n20m CW\nMYCALL WB9ZZZ 1200 N0CALL\n1300 DL1ABC", {"DL1ABC"}},
        {"DATE 2020-05-01\n20m CW\n# 1200 N0CALL\n1300 DL1ABC", {"DL1ABC"}},
        // no word boundary is needed around a header keyword ("@Nickname")
        {"DATE 2020-05-01\n20m CW\n1200 N0CALL @Nickname\n1300 DL1ABC", {"DL1ABC"}},
        // a day word before any date line counts from the default date, so the QSO is kept
        {"DAY 5\n20m CW\n1200 N0CALL", {"N0CALL"}},
        // a tab joins band and mode into one word that is neither
        {"DATE 2020-05-01\n20m\tCW\n1200 N0CALL", {}},
    };
    for (const auto& c : cases) {
        const auto records = read(c.log);
        std::vector<std::string> calls;
        for (const auto& r : records)
            calls.push_back(r.Call.toStdString());
        EXPECT_EQ(calls, std::vector<std::string>(c.calls.begin(), c.calls.end())) << c.log;
    }
}

TEST_F(Notation, ACommentSayingOperatorKeepsTheStationOperator) {
    const auto records =
        read("OPERATOR DL1ABC\nDATE 2020-05-01\n20m CW\n1200 N0CALL <new operator>\n1201 DL2ABC");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Comment.toStdString(), "new operator");
    EXPECT_EQ(records[0].StationOperator.toStdString(), "DL1ABC");
    EXPECT_EQ(records[1].StationOperator.toStdString(), "DL1ABC");
}

TEST_F(Notation, AnOperatorLineInsideARemarkIsNotApplied) {
    const auto records = read("DATE 2020-05-01\n20m CW\n{\nOPERATOR DL9ABC\n}\n1200 N0CALL");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].StationOperator.toStdString(), "");
}

TEST_F(Notation, ACommentLineKeepsTheQSOBeingAssembled) {
    // the first QSO line lacks the mode; the comment line between does not discard it
    const auto records = read("DATE 2020-05-01\n20m\n1200 N0CALL <first>\n# note\nCW DL1ABC");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Call.toStdString(), "DL1ABC");
    EXPECT_EQ(records[0].Comment.toStdString(), "first");
    EXPECT_EQ(records[0].MemoLineNo, 5);
}

} // namespace
