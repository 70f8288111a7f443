/*
 * Builds a synthetic log as a list of text lines from one seeded splitmix64 stream. generateLog
 * creates a Generator whose run() writes the header, a first date and a first band line, then one
 * QSO line per requested QSO. It calls startDay and newSection whenever their countdowns reach
 * zero. Each line's content comes from successive draws on the single Random, so the output for a
 * seed depends on the exact order and number of draws. Adding, removing or reordering any draw
 * changes every log after that point.
 */
#include "LogGenerator.h"

#include <QDate>
#include <QString>
#include <array>

namespace bench {

namespace {

// splitmix64: tiny, fast and defined bit for bit, so a seed gives the same log everywhere
// (the standard distributions may differ from one library to the next).
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    // The state advances by a fixed odd constant on each call, then two xor-shift-multiply rounds
    // mix it, so the n-th value depends only on the seed and n.
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // lo .. hi, both included
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // True for about p in 100 draws: percent(0) is never true, and percent(100) is always true.
    bool percent(int p) { return below(100) < p; }
    // Uniform index into the array by way of below(N), so N must be nonzero.
    template <typename T, std::size_t N> const T& pick(const std::array<T, N>& items) {
        return items[std::size_t(below(int(N)))];
    }
    // Draws a character code between the two bounds, both included; for example, letter('a', 'x')
    // gives one of 24 lowercase letters.
    QChar letter(char first = 'A', char last = 'Z') {
        return QLatin1Char(char(between(first, last)));
    }

private:
    std::uint64_t m_state;
};

struct BandPlan {
    const char* band;
    int fromKHz; // kept a little inside the band edges
    int toKHz;
};

// frequency() draws a kHz value uniformly between fromKHz and toKHz of the band in force.
constexpr std::array kBands = {
    BandPlan{"160m", 1810, 1990},  BandPlan{"80m", 3501, 3799},    BandPlan{"40m", 7001, 7199},
    BandPlan{"30m", 10101, 10149}, BandPlan{"20m", 14001, 14349},  BandPlan{"17m", 18069, 18167},
    BandPlan{"15m", 21001, 21449}, BandPlan{"12m", 24891, 24989},  BandPlan{"10m", 28001, 29699},
    BandPlan{"6m", 50001, 53999},  BandPlan{"2m", 144001, 147999},
};

enum class ReportKind { Telegraphy, Phone, Decibel };

struct ModePlan {
    const char* mode;
    ReportKind reports;
};

// Repeated entries weight the draw: CW and SSB each fill 2 of the 8 slots, so each comes up 1 time
// in 4. newSection relies on index 2 being SSB.
constexpr std::array kModes = {
    ModePlan{"CW", ReportKind::Telegraphy},   ModePlan{"CW", ReportKind::Telegraphy},
    ModePlan{"SSB", ReportKind::Phone},       ModePlan{"SSB", ReportKind::Phone},
    ModePlan{"FT8", ReportKind::Decibel},     ModePlan{"FT4", ReportKind::Decibel},
    ModePlan{"RTTY", ReportKind::Telegraphy}, ModePlan{"FM", ReportKind::Phone},
};

// Prefixes without their digit; every call gets a digit after the prefix.
constexpr std::array kPrefixes = {
    "DL", "DK", "DJ", "DO", "G",  "M",  "F",  "ON", "PA", "OE", "HB", "I",  "IK",
    "EA", "CT", "OK", "OM", "SP", "HA", "9A", "YO", "LZ", "SM", "LA", "OH", "OZ",
    "EI", "GM", "UA", "UR", "LY", "ES", "YL", "W",  "K",  "N",  "AA", "KB", "VE",
    "VK", "ZL", "JA", "JH", "BV", "PY", "LU", "ZS", "SV", "TA", "4X",
};

constexpr std::array kNames = {
    "Hans", "Peter", "Klaus", "Jean", "Marco", "Luca", "Bob",   "Jim",    "Dave", "Ken",
    "Taka", "Hiro",  "Lars",  "Ian",  "Urs",   "Toni", "Phil",  "Gary",   "Anna", "Maria",
    "Ewa",  "Jan",   "Piet",  "Sven", "Olli",  "Rolf", "Fritz", "Jürgen", "José", "Zoltán",
};

// Written inside angle brackets on a QSO line, about 8% of lines.
constexpr std::array kComments = {
    "QSB",
    "weak",
    "big signal",
    "QRM",
    "rpt 2x",
    "new band",
    "long path",
    "portable, 5 W",
    "nice chat",
    "via repeater",
    "first QSO",
    "QRN from storms",
    "asked for fills",
    "mobile",
    "backscatter",
    "tnx for the report",
    "old friend",
    "contest stn",
    "S9+20",
    "aurora",
};

// Written inside square brackets on about 3% of QSO lines.
constexpr std::array kQSLMessages = {
    "Tnx for the new band",   "Tnx for the park QSO",   "73 and good DX",
    "Tnx for the summit QSO", "Hope to meet you again", "Tnx for the patience",
};

constexpr std::array kWWFFPrefixes = {"DLFF", "ONFF", "OEFF", "HBFF", "FFF", "IFF",
                                      "EAFF", "SPFF", "OKFF", "PAFF", "GFF", "EIFF"};

constexpr std::array kSOTAAssociations = {"DM/BW",  "DM/BM",  "OE/TI", "OE/ST", "HB/VS",
                                          "HB/BE",  "G/LD",   "GW/NW", "F/AB",  "I/LO",
                                          "EA2/NV", "W7A/AE", "S5/KA", "OK/US"};

// Each entry is already a complete braced remark and is written as a line of its own before a band
// line.
constexpr std::array kRemarks = {
    "{ QRT for coffee }",
    "{ antenna retuned }",
    "{ band change after the sked }",
    "{ heavy rain, static crashes }",
    "{ new battery }",
    "{ propagation drops, trying higher bands }",
};

// One of the two forms of the '.' exchange word, the other being a number.
constexpr std::array kStates = {"NY", "CA", "TX", "MA", "PA", "OH", "ON", "BC", "QC", "FL"};

// Zero-pads to two characters: 7 gives "07", while 123 keeps all three digits.
QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

// Minutes of the day as HHMM: 605 gives "1005".
QString hhmm(int minutes) {
    return twoDigits(minutes / 60) + twoDigits(minutes % 60);
}

QString isoDate(QDate d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Holds the countdowns, the current date, time and band, and the output lines that run() fills in
// one pass. run() moves the lines out, so each Generator produces one log.
class Generator {
public:
    Generator(int qsoCount, std::uint64_t seed) : m_rnd(seed), m_qsoCount(qsoCount) {}

    QStringList run() {
        // QSO lines plus about one eighth more for date, band and remark lines, plus room for the
        // header.
        m_lines.reserve(m_qsoCount + m_qsoCount / 8 + 16);
        header();
        startDay(true);
        newSection();
        for (int i = 0; i < m_qsoCount; ++i) {
            // The day check comes first, so a new date is always followed by a new band line even
            // if the section still had QSOs left.
            if (m_qsosLeftToday == 0) {
                startDay(false);
                newSection();
            } else if (m_qsosLeftInSection == 0) {
                newSection();
            }
            qsoLine();
            --m_qsosLeftToday;
            --m_qsosLeftInSection;
        }
        return std::move(m_lines);
    }

private:
    // Remark block, station keywords and a trailing blank line before the first date.
    void header() {
        m_lines << QStringLiteral("{ Generated log: %1 QSOs").arg(m_qsoCount)
                << QStringLiteral(
                       "  Home station and a few portable outings, several bands and modes }")
                << QStringLiteral("MYCALL DL1ZQX") << QStringLiteral("MYGRID JO62qm")
                << QStringLiteral("OPERATOR DL1ZQX")
                << QStringLiteral("QSLMSG Tnx for the QSO, 73 de Max") << QString();
    }

    // A new date line; the first QSO of every date carries a full time.
    void startDay(bool first) {
        // Each date holds between 150 and 400 QSOs, and it starts between 01:00 and 02:59.
        m_qsosLeftToday = m_rnd.between(150, 400);
        m_minutes = m_rnd.between(60, 179);
        m_firstOfDay = true;
        // The first date is always a full DATE line, with no blank line or operator change before
        // it.
        if (first) {
            m_date = QDate(2005, 1, 1);
            m_lines << QStringLiteral("DATE ") + isoDate(m_date);
            return;
        }
        if (m_rnd.percent(30))
            m_lines << QString();
        // The next date is one day later 85% of the time, otherwise two.
        const int skip = m_rnd.percent(85) ? 1 : 2;
        QDate next = m_date.addDays(skip);
        // Past the end of 2025 the dates wrap to 2005-01-01, always written as a full DATE line
        // because a relative form cannot go backwards.
        if (next > QDate(2025, 12, 31)) {
            next = QDate(2005, 1, 1);
            m_lines << QStringLiteral("DATE ") + isoDate(next);
        } else {
            // Each of the five date notations is chosen 1 time in 5.
            switch (m_rnd.below(5)) {
            case 0:
                m_lines << QStringLiteral("DATE ") + isoDate(next);
                break;
            case 1:
                m_lines << isoDate(next);
                break;
            case 2:
                // Short form: 2007-03-09 gives "DATE=07-3-9".
                m_lines << QStringLiteral("DATE=") + next.toString(QStringLiteral("yy-M-d"));
                break;
            case 3:
                // DAY gives only the day number, so it is used only when the month and year stay
                // the same; otherwise it falls back to a full DATE line.
                if (next.month() == m_date.month() && next.year() == m_date.year()) {
                    m_lines << QStringLiteral("DAY ") + QString::number(next.day());
                    break;
                }
                m_lines << QStringLiteral("DATE ") + isoDate(next);
                break;
            default:
                // One plus sign per day skipped, so "+" means the next day and "++" means two days
                // on.
                m_lines << QString(skip, u'+');
                break;
            }
        }
        m_date = next;
        if (m_rnd.percent(20))
            m_lines << QStringLiteral("OPERATOR ") + (m_rnd.percent(50) ? QStringLiteral("DL1ZQX")
                                                                        : QStringLiteral("DO7QBX"));
    }

    // Band, mode and frequency in force for the next run of QSOs.
    void newSection() {
        // Each band and mode section lasts 20 to 90 QSOs, unless a new date cuts it short.
        m_qsosLeftInSection = m_rnd.between(20, 90);
        const BandPlan& band = m_rnd.pick(kBands);
        const ModePlan* mode = &m_rnd.pick(kModes);
        // FM on the short-wave bands below 10 m would be a rare sight: make it SSB there.
        if (mode->reports == ReportKind::Phone && band.fromKHz < 28000)
            mode = &kModes[2];
        // frequency() reads this, so it must be set before any QSO line asks for a frequency.
        m_bandPlan = &band;
        m_reports = mode->reports;
        // About 25% of sections get a one-line remark, and about 2% more get the four-line braced
        // block.
        if (m_rnd.percent(25))
            m_lines << QString::fromLatin1(m_rnd.pick(kRemarks));
        else if (m_rnd.percent(3))
            m_lines << QStringLiteral("{") << QStringLiteral("  Moved to the other antenna,")
                    << QStringLiteral("  the rotator is stuck again.") << QStringLiteral("}");
        QString line = QString::fromLatin1(band.band);
        // The band line gets a frequency 60% of the time, then always the mode.
        if (m_rnd.percent(60))
            line += u' ' + frequency();
        line += u' ' + QString::fromLatin1(mode->mode);
        m_lines << line;
    }

    // Formats kHz as MHz with three decimals: 14074 gives "14.074", and 1810 gives "1.810".
    QString frequency() {
        const int kHz = m_rnd.between(m_bandPlan->fromKHz, m_bandPlan->toKHz);
        return QString::number(kHz / 1000) + u'.' +
               QString::number(kHz % 1000).rightJustified(3, u'0');
    }

    // Prefix, one digit from 1 to 9, and one to three letters, with "/P" on 5% of calls; for
    // example "DL" + '3' + "QX".
    QString call() {
        QString c = QString::fromLatin1(m_rnd.pick(kPrefixes));
        c += QChar(u'0' + m_rnd.between(1, 9));
        const int suffix = m_rnd.between(1, 3);
        for (int i = 0; i < suffix; ++i)
            c += m_rnd.letter();
        if (m_rnd.percent(5))
            c += QStringLiteral("/P");
        return c;
    }

    // The report format follows the mode of the section: telegraphy gives "5x9" and phone gives
    // "5x" with x from 3 to 9, while decibel gives a signed two-digit value, so -7 gives "-07" and
    // 0 gives "+00".
    QString report() {
        switch (m_reports) {
        case ReportKind::Telegraphy:
            return QStringLiteral("5") + QChar(u'0' + m_rnd.between(3, 9)) + u'9';
        case ReportKind::Phone:
            return QStringLiteral("5") + QChar(u'0' + m_rnd.between(3, 9));
        case ReportKind::Decibel: {
            const int db = m_rnd.between(-24, 10);
            return (db < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
                   twoDigits(db < 0 ? -db : db);
        }
        }
        // Reached only for a value outside the three enumerators.
        return QString();
    }

    // Two field letters A to R and two digits, plus two subsquare letters a to x half the time;
    // for example "JO62" or "JO62qm".
    QString grid() {
        QString g;
        g += m_rnd.letter('A', 'R');
        g += m_rnd.letter('A', 'R');
        g += QChar(u'0' + m_rnd.between(0, 9));
        g += QChar(u'0' + m_rnd.between(0, 9));
        if (m_rnd.percent(50)) {
            g += m_rnd.letter('a', 'x');
            g += m_rnd.letter('a', 'x');
        }
        return g;
    }

    // Prefix, a dash and a zero-padded number from 1 to 2999: "DLFF-0042".
    QString wwffReference() {
        return QString::fromLatin1(m_rnd.pick(kWWFFPrefixes)) + u'-' +
               QString::number(m_rnd.between(1, 2999)).rightJustified(4, u'0');
    }

    // Three digits: a bare four-digit summit number would read as a POTA park.
    QString sotaReference() {
        // Association, a dash and a three-digit number, such as "OE/TI-007".
        return QString::fromLatin1(m_rnd.pick(kSOTAAssociations)) + u'-' +
               QString::number(m_rnd.between(1, 999)).rightJustified(3, u'0');
    }

    // The time word for the QSO at m_minutes: full, or the shortest tail that differs from the
    // last written time (as an operator types it), or nothing on an untimed line.
    QString timeWord() {
        // Trace with last 1158 and now 1203: only the first digit matches, so keep = 1 and tail =
        // max(3, 1 or 2) = 3, giving "203". With the same minute, keep = 4 and the word is "03" or
        // "3".
        const QString now = hhmm(m_minutes);
        // The first QSO of a date never reaches either random branch, so it always gets the full
        // four digits.
        if (!m_firstOfDay && m_rnd.percent(15))
            return QString(); // untimed: inherits the last time
        QString word = now;
        if (!m_firstOfDay && m_rnd.percent(70)) {
            const QString last = hhmm(m_lastWritten);
            int keep = 0;
            // The bound of 4 stops the compare at the end of the HHMM strings.
            while (keep < 4 && now[keep] == last[keep])
                ++keep;
            const int tail = std::max(4 - keep, m_rnd.percent(50) ? 2 : 1);
            word = now.right(std::min(tail, 4));
        }
        // An untimed line returns before this point, so the next short form is measured against
        // the last time actually written, not the last QSO.
        m_lastWritten = m_minutes;
        m_firstOfDay = false;
        return word;
    }

    void qsoLine() {
        // Time moves on 0 to 3 minutes per QSO, but not on the first of a date. It is capped at
        // 23:59 so hhmm never passes the end of the day.
        if (!m_firstOfDay)
            m_minutes = std::min(m_minutes + m_rnd.between(0, 3), 23 * 60 + 59);
        QStringList words;
        const QString time = timeWord();
        if (!time.isEmpty())
            words << time;
        words << call();
        // Draws 0 to 6 (70%) give two reports, 7 (10%) gives one, and 8 or 9 (20%) give none.
        const int reports = m_rnd.below(10);
        if (reports < 7)
            words << report() << report();
        else if (reports < 8)
            words << report();
        if (m_rnd.percent(10))
            words << frequency();
        if (m_rnd.percent(15))
            words << u'@' + QString::fromUtf8(m_rnd.pick(kNames));
        if (m_rnd.percent(15))
            words << u'#' + grid();
        // A WWFF reference gets the keyword 4% of the time, or appears bare in about 2% of the
        // remaining lines.
        if (m_rnd.percent(4))
            words << QStringLiteral("WWFF ") + wwffReference();
        else if (m_rnd.percent(2))
            words << wwffReference();
        if (m_rnd.percent(2))
            words << QStringLiteral("SOTA ") + sotaReference();
        else if (m_rnd.percent(2))
            words << sotaReference();
        // The exchange after '.' is a state abbreviation or a number from 1 to 1500, chosen with
        // equal odds.
        if (m_rnd.percent(5))
            words << u'.' + (m_rnd.percent(50) ? QString::fromLatin1(m_rnd.pick(kStates))
                                               : QString::number(m_rnd.between(1, 1500)));
        if (m_rnd.percent(1))
            words << QStringLiteral(",") + QString::number(m_rnd.between(1, 99));
        if (m_rnd.percent(8))
            words << u'<' + QString::fromLatin1(m_rnd.pick(kComments)) + u'>';
        if (m_rnd.percent(3))
            words << u'[' + QString::fromLatin1(m_rnd.pick(kQSLMessages)) + u']';
        // The words are joined by single spaces in a fixed order: time, call, reports, then
        // extras.
        m_lines << words.join(u' ');
    }

    Random m_rnd;
    int m_qsoCount;
    QStringList m_lines;
    QDate m_date;
    int m_minutes = 0;     // time of day of the current QSO, in minutes
    int m_lastWritten = 0; // the last time written on a line, in minutes
    bool m_firstOfDay = true;
    int m_qsosLeftToday = 0;
    int m_qsosLeftInSection = 0;
    // Null until the first newSection call, which run() always makes before any QSO line.
    const BandPlan* m_bandPlan = nullptr;
    ReportKind m_reports = ReportKind::Telegraphy;
};

} // namespace

// A fresh Generator per call, so the same count and seed always give the same lines.
QStringList generateLog(int qsoCount, std::uint64_t seed) {
    return Generator(qsoCount, seed).run();
}

} // namespace bench
