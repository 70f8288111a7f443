/*
 * Implements the field validators by counting or parsing characters of a view by hand, and builds
 * a normalised text only once a word is accepted. Date and time words are read against a value in
 * force, passed by reference. Plus signs move the date forward, a day word keeps the year and
 * month, and a short time word keeps the leading digits of the previous time. Reports pass through
 * their mode's report group to a signal or decibel converter. These converters hand out permanent
 * texts from static tables built on first use. The read* wrappers rewrite a QString in place with
 * the form the log keeps.
 */
#include "core/Validators.h"

#include "core/BandsModes.h"
#include "core/TextUtil.h"

#include <QVarLengthArray>
#include <array>
#include <limits>

using namespace Qt::StringLiterals;

namespace validate {

namespace {

// Length of the run of digits at the end of s that does not include its first character.
qsizetype trailingDigitRun(QStringView s) {
    // The loop stops before index 0, so an all-digit text counts all but its first digit: "1234"
    // gives 3, while "K1234" gives 4.
    qsizetype n = 0;
    for (qsizetype i = s.size() - 1; i >= 1 && text::isDigit(s[i]); --i)
        ++n;
    return n;
}

// Reads a run of digits as a number; false when it is empty or too long for a 32-bit integer.
bool readNumber(QStringView digits, int& value) {
    if (digits.isEmpty())
        return false;
    qint64 v = 0;
    for (QChar c : digits) {
        // The value is checked after every digit in a 64-bit accumulator, so "2147483648" fails at
        // its last digit instead of wrapping around.
        v = v * 10 + (c.unicode() - u'0');
        if (v > std::numeric_limits<int>::max())
            return false;
    }
    value = int(v);
    return true;
}

bool trailingRunIsNonZero(QStringView s, qsizetype run) {
    // True when any of the last `run` characters is not '0'. With a run of 0 the loop is empty and
    // the answer is false.
    for (qsizetype i = s.size() - run; i < s.size(); ++i) {
        if (s[i] != u'0')
            return true;
    }
    return false;
}

} // namespace

bool isNumeric(QStringView s) {
    if (text::trimmed(s).isEmpty())
        return false;
    for (QChar c : s) {
        if (!text::isDigit(c))
            return false;
    }
    return true;
}

bool strictCallValid(QStringView call) {
    const qsizetype n = call.size();
    // The length must be 3 to 14, the first character must not be '0' or 'Q', and the last must
    // not be '/'. Characters that are neither digits, A–Z nor '/' are passed over without being
    // counted.
    if (n < 3 || n > 14 || call[0] == u'0' || call[0] == u'Q' || call[n - 1] == u'/')
        return false;
    int digits = 0;
    int lettersOrSlashes = 0;
    char16_t previous = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = call[i].unicode();
        if (c >= u'0' && c <= u'9') {
            ++digits;
        } else if ((c >= u'A' && c <= u'Z') || c == u'/') {
            // Two slashes in a row reject the call: "DL//1AB" fails, while "DL/1AB" passes this
            // step.
            if (c == u'/' && previous == u'/')
                return false;
            ++lettersOrSlashes;
        }
        previous = c;
    }
    // "K1A" is the smallest accepted shape: one digit, and a letter or slash count of two.
    return digits >= 1 && lettersOrSlashes >= 2;
}

CallsignResult validateCallsign(QStringView value) {
    CallsignResult r;
    const QStringView t = text::trimmed(value);
    // With fewer than three characters after trimming, both flags stay false and the call stays
    // empty.
    if (t.size() < 3)
        return r;
    const qsizetype space = text::indexOf(t, u' ');
    // Only the first word is judged: "dl1abc /p" is read as "dl1abc".
    const QStringView s = space >= 0 ? t.first(space) : t;
    // This word is taken as a call's shape although it has no digit. `valid` stays false for it.
    if (text::equalsUpper(s, u"RAEM")) {
        r.shape = true;
        r.call = QStringLiteral("RAEM");
        return r;
    }
    // Count on the fly, upper-casing each unit, so that rejected words cost no allocation.
    int digits = 0;
    int lettersOrSlashes = 0;
    int others = 0;
    for (QChar c : s) {
        const char16_t u = text::upperUnit(c.unicode());
        if (u >= u'0' && u <= u'9')
            ++digits;
        else if ((u >= u'A' && u <= u'Z') || u == u'/')
            ++lettersOrSlashes;
        else
            ++others;
    }
    // Any character other than a digit, a letter or '/' after upper-casing rejects the shape:
    // "DL1-AB" has one such character.
    if (value.size() >= 3 && digits >= 1 && lettersOrSlashes >= 2 && others == 0) {
        r.shape = true;
        r.call = text::upper(s);
        r.valid = strictCallValid(r.call);
    }
    return r;
}

LogDateTime lastDate() {
    return LogDateTime::fromDate(9999, 12, 31);
}

DateVerdict readDate(DateType type, QStringView value, LogDateTime& date, LogDateTime maxDate,
                     QDate todayUtc) {
    if (value.isEmpty())
        return DateVerdict::Invalid;

    // A plus-sign word moves the date forward one day per sign. A word mixing '+' with anything
    // else is Invalid.
    if (text::contains(value, u'+')) {
        for (QChar c : value) {
            if (c != u'+')
                return DateVerdict::Invalid;
        }
        // No limit of "today" here (the QSO's date is judged on its own), but the calendar ends.
        if (double(value.size()) > lastDate().days() - date.days())
            return DateVerdict::PastLastDay;
        date = date.addDays(int(value.size()));
        return DateVerdict::Valid;
    }

    int year = 0;
    int month = 0;
    int day = 0;
    // A day word keeps the year and month of the date in force. Non-digits in it are passed over,
    // so "5." names day 5, while "123" is Invalid.
    if (type == DateType::Day) {
        const QDate current = date.date();
        year = current.year();
        month = current.month();
        int digits = 0;
        for (QChar c : value) {
            if (text::isDigit(c)) {
                // Past two digits the word is rejected; counting on would only overflow.
                if (++digits <= 2)
                    day = day * 10 + (c.unicode() - u'0');
            }
        }
        if (digits < 1 || digits > 2)
            return DateVerdict::Invalid;
    } else {
        // Up to three digit groups; any other character closes the current group.
        qsizetype groupStart[3] = {0, 0, 0};
        qsizetype groupEnd[3] = {0, 0, 0};
        int group = 0;
        groupStart[0] = 0;
        qsizetype i = 0;
        for (; i < value.size(); ++i) {
            if (text::isDigit(value[i]))
                continue;
            // A non-digit closes the current group. The third closing stops the reading, so the
            // characters after it are not read. For "2024-05-07" the groups are [0,4), [5,7) and
            // [8,10), giving 2024, 5 and 7.
            groupEnd[group] = i;
            if (group == 2)
                break;
            ++group;
            groupStart[group] = i + 1;
        }
        // When the text ends inside a group, its end closes that group.
        if (i == value.size())
            groupEnd[group] = i;
        if (group < 2 && i == value.size()) {
            // Fewer than three groups were opened.
            return DateVerdict::Invalid;
        }
        int parts[3];
        for (int g = 0; g < 3; ++g) {
            // An empty group, a number too long for int, or a zero part makes the date Invalid:
            // "2024-00-07" and "2024--07" both fail.
            if (!readNumber(value.sliced(groupStart[g], groupEnd[g] - groupStart[g]), parts[g]) ||
                parts[g] == 0)
                return DateVerdict::Invalid;
        }
        year = parts[0];
        month = parts[1];
        day = parts[2];
    }

    // Years below 100 are windowed: 0–48 fall in the 2000s and 49–99 in the 1900s. "24.5.7" is
    // 2024-05-07 and "85.5.7" is 1985-05-07; larger years stand as written.
    if (year >= 0 && year <= 48)
        year += 2000;
    else if (year >= 49 && year <= 99)
        year += 1900;
    if (month > 12)
        return DateVerdict::Invalid;
    // Only a day word can get here with 0, because a zero part of a full date was rejected above.
    // "0" therefore names today's day in the year and month in force.
    if (day == 0)
        day = todayUtc.day();
    if (year < 1 || year > 9999 || month < 1)
        return DateVerdict::Invalid;
    // The month's length is checked before the QDate is built: "2023-02-29" is Invalid.
    if (day > QDate(year, month, 1).daysInMonth())
        return DateVerdict::Invalid;
    const QDate d(year, month, day);
    if (!d.isValid())
        return DateVerdict::Invalid;
    date = LogDateTime::fromQDate(d);
    // The date is stored before the comparison, which is why AfterToday also leaves the date read
    // in `date`.
    return date > maxDate ? DateVerdict::AfterToday : DateVerdict::Valid;
}

bool validateDate(DateType type, QStringView value, LogDateTime& date, LogDateTime maxDate,
                  QDate todayUtc) {
    return readDate(type, value, date, maxDate, todayUtc) == DateVerdict::Valid;
}

bool looksLikeDate(QStringView value) {
    if (value.isEmpty())
        return false;
    bool plusOnly = true;
    for (QChar c : value)
        plusOnly = plusOnly && c == u'+';
    if (plusOnly)
        return true;
    // Year, month and day: digit runs of at least one, at most (no limit, 2, 2) digits.
    constexpr qsizetype MaxDigits[3] = {std::numeric_limits<qsizetype>::max(), 2, 2};
    qsizetype pos = 0;
    for (int group = 0; group < 3; ++group) {
        if (group > 0) {
            if (pos >= value.size())
                return false;
            const char16_t separator = value[pos].unicode();
            if (separator != u'-' && separator != u'.' && separator != u'/')
                return false;
            ++pos;
        }
        const qsizetype start = pos;
        while (pos < value.size() && text::isDigit(value[pos]))
            ++pos;
        // "2024-5-7" looks like a date. "2024-123-7" fails, because its second group has three
        // digits.
        if (pos == start || pos - start > MaxDigits[group])
            return false;
    }
    // Characters after the day group mean the word is no date: "2024-5-7x" is rejected.
    return pos == value.size();
}

bool validateTime(QStringView value, LogDateTime& time) {
    // At most four digits are allowed. An empty word rewrites the previous time unchanged.
    if (value.size() > 4)
        return false;
    for (QChar c : value) {
        if (!text::isDigit(c))
            return false;
    }
    // The digits the word lacks come from the previous time. With 14:37 in force, "5" makes
    // "1435", which is 14:35, and "205" makes "1205", which is 12:05. "0930" replaces all four
    // digits.
    char16_t hhmm[4];
    const int previousMinutes = time.minuteOfDay();
    const int prevHour = previousMinutes / 60;
    const int prevMinute = previousMinutes % 60;
    hhmm[0] = char16_t(u'0' + prevHour / 10);
    hhmm[1] = char16_t(u'0' + prevHour % 10);
    hhmm[2] = char16_t(u'0' + prevMinute / 10);
    hhmm[3] = char16_t(u'0' + prevMinute % 10);
    const qsizetype keep = 4 - value.size();
    for (qsizetype i = 0; i < value.size(); ++i)
        hhmm[keep + i] = value[i].unicode();
    const int hour = (hhmm[0] - u'0') * 10 + (hhmm[1] - u'0');
    const int minute = (hhmm[2] - u'0') * 10 + (hhmm[3] - u'0');
    // "2460" is rejected here, and so is "75" typed after 14:37, which makes "1475".
    if (hour > 23 || minute > 59)
        return false;
    time = LogDateTime::fromTime(hour, minute);
    return true;
}

float frequencyValue(QStringView value) {
    // The usual "14.025": digits, a point, digits. Read by hand, the value is the exact quotient
    // of two integers, which is what a full conversion gives too; anything else takes that way.
    qint64 mantissa = 0;
    qint64 scale = 1;
    int digits = 0;
    bool point = false;
    bool plain = !value.isEmpty();
    for (QChar c : value) {
        if (text::isDigit(c) && digits < 15) {
            mantissa = mantissa * 10 + (c.unicode() - u'0');
            ++digits;
            // Only digits after the point scale the value: "14.025" gives mantissa 14025 and scale
            // 1000, which is 14.025.
            if (point)
                scale *= 10;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            plain = false;
            break;
        }
    }
    if (plain && digits > 0)
        return float(double(mantissa) / double(scale));
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok ? float(v) : 0.0f;
}

bool validateFrequency(QStringView value) {
    int digits = 0;
    int points = 0;
    for (QChar c : value) {
        if (text::isDigit(c))
            ++digits;
        else if (c == u'.')
            ++points;
    }
    // Exactly one point and at least two digits are required: "14.025" passes this step, while
    // "14" and "1.4.2" fail it.
    if (digits < 2 || points != 1)
        return false;
    // The read value must then fall in a band of the table.
    return bandIndexOfFrequency(frequencyValue(value)) >= 0;
}

namespace {

bool isGridField(QChar c, char16_t last) {
    // The range runs from 'A' through `last`, both included. The callers upper-case the character
    // first.
    return c.unicode() >= u'A' && c.unicode() <= last;
}

} // namespace

bool validateGrid(QStringView value) {
    const QStringView t = text::trimmed(value);
    // Only trimmed words of 4 or 6 characters are accepted, such as "JN58" or "jn58td". The field
    // letters run A–R and the subsquare letters A–X, in either case.
    if (t.size() != 4 && t.size() != 6)
        return false;
    auto up = [&](qsizetype i) { return QChar(text::upperUnit(t[i].unicode())); };
    if (!isGridField(up(0), u'R') || !isGridField(up(1), u'R') || !text::isDigit(t[2]) ||
        !text::isDigit(t[3]))
        return false;
    return t.size() == 4 || (isGridField(up(4), u'X') && isGridField(up(5), u'X'));
}

QString normalisedGridSquare(QStringView value) {
    // Unlike validateGrid, this does not trim: " JN58" has length 5 and gives an empty text.
    if (value.size() != 4 && value.size() != 6)
        return QString();
    QString g = value.toString();
    g[0] = QChar(text::upperUnit(g[0].unicode()));
    g[1] = QChar(text::upperUnit(g[1].unicode()));
    if (g.size() == 6) {
        // The subsquare is lower-cased before the check: "jn58TD" becomes "JN58td".
        g[4] = QChar(text::lowerUnit(g[4].unicode()));
        g[5] = QChar(text::lowerUnit(g[5].unicode()));
    }
    if (!isGridField(g[0], u'R') || !isGridField(g[1], u'R') || !text::isDigit(g[2]) ||
        !text::isDigit(g[3]))
        return QString();
    if (g.size() == 6) {
        auto subsquare = [](QChar c) { return c.unicode() >= u'a' && c.unicode() <= u'x'; };
        if (!subsquare(g[4]) || !subsquare(g[5]))
            return QString();
    }
    return g;
}

bool validateWWFFReference(QStringView value, QString* normalised) {
    const QStringView t = text::trimmed(value);
    if (t.isEmpty()) {
        if (normalised)
            *normalised = value.toString();
        return true;
    }
    // This rejects most words before the upper-cased copy is made.
    if (text::indexOfUpper(t, "FF-"_L1) < 0)
        return false;
    const QString u = text::upper(t);
    // This is the first dash in the text, which may come before the "FF-".
    const qsizetype dash = text::indexOf(u, u'-');
    int letters = 0;
    int aToF = 0;
    for (qsizetype i = 0; i < dash; ++i) {
        if (text::isUpperLetter(u[i])) {
            ++letters;
            if (u[i].unicode() <= u'F')
                ++aToF;
        }
    }
    int digitsAfter = 0;
    for (qsizetype i = dash + 1; i < u.size(); ++i) {
        if (text::isDigit(u[i]))
            ++digitsAfter;
    }
    // "DLFF-0069" passes: four letters before the dash, of which D, F and F lie within A–F, and
    // four digits after it.
    if (letters < 3 || aToF < 2 || digitsAfter < 4)
        return false;
    const qsizetype run = trailingDigitRun(u);
    // The text must end in exactly four digits, not all zero: "DLFF-0000" and "DLFF-00069" fail.
    if (run != 4 || !trailingRunIsNonZero(u, run))
        return false;
    if (normalised)
        *normalised = u;
    return true;
}

bool validatePOTAReference(QStringView value, QString* normalised) {
    const QStringView t = text::trimmed(value);
    if (t.isEmpty()) {
        if (normalised)
            *normalised = value.toString();
        return true;
    }
    const qsizetype dash = text::indexOf(t, u'-');
    if (dash < 1) // no dash, or nothing before it to hold a letter
        return false;
    const QString u = text::upper(t);
    int letters = 0;
    for (qsizetype i = 0; i < dash; ++i) {
        if (text::isUpperLetter(u[i]))
            ++letters;
    }
    int digitsAfter = 0;
    for (qsizetype i = dash + 1; i < u.size(); ++i) {
        if (text::isDigit(u[i]))
            ++digitsAfter;
    }
    // "K-1234" passes with one letter and four digits. Five digits are allowed too.
    if (letters < 1 || digitsAfter < 4 || digitsAfter > 5)
        return false;
    const qsizetype run = trailingDigitRun(u);
    // The trailing run must hold 4 or 5 digits, not all zero.
    if (run < 4 || run > 5 || !trailingRunIsNonZero(u, run))
        return false;
    if (normalised)
        *normalised = u;
    return true;
}

bool validateSOTAReference(QStringView value, QString* normalised) {
    const QStringView t = text::trimmed(value);
    // Unlike the WWFF and POTA validators, an empty reference is rejected here.
    if (t.isEmpty() || !text::contains(t, u'/') || !text::contains(t, u'-'))
        return false;
    const QString u = text::upper(t);
    int slashesSeen = 0;
    int dashesSeen = 0;
    int association = 0, slash = 0, dash = 0, region = 0, number = 0;
    for (QChar c : u) {
        const bool digit = text::isDigit(c);
        const bool letter = text::isUpperLetter(c);
        // Each character is classed by where it stands relative to the separators. The association
        // comes before any slash or dash, the region letters between the slash and the dash, and
        // the number digits after the dash. "G/LD-001" gives G, LD and 001.
        if ((digit || letter) && slashesSeen == 0 && dashesSeen == 0)
            ++association;
        else if (c == u'/' && dashesSeen == 0)
            ++slash;
        else if (c == u'-' && slashesSeen == 1)
            ++dash;
        else if (letter && slashesSeen == 1 && dashesSeen == 0)
            ++region;
        else if (digit && slashesSeen == 1 && dashesSeen == 1)
            ++number;
        // The separator counters are raised only after the character is classed, so the separator
        // itself is classed by what came before it.
        if (c == u'/')
            ++slashesSeen;
        else if (c == u'-')
            ++dashesSeen;
    }
    // Exactly two region letters and a number of 3 or 4 digits are required.
    if (association < 1 || association > 3 || slash != 1 || dash != 1 || region != 2 ||
        number < 3 || number > 4)
        return false;
    const qsizetype run = trailingDigitRun(u);
    if (run < 3 || run > 4 || !trailingRunIsNonZero(u, run))
        return false;
    if (normalised)
        *normalised = u;
    return true;
}

int bandOfWord(QStringView value) {
    // Every band name ends in "m"; this rejects most words before any comparison.
    if (value.isEmpty() || value.size() > 6 || text::lowerUnit(value.back().unicode()) != u'm')
        return -1;
    for (int i = 0; i < BandCount; ++i) {
        const QLatin1StringView name = BandTable[i].name;
        if (name.size() != value.size())
            continue;
        bool equal = true;
        for (qsizetype k = 0; k < value.size() && equal; ++k)
            equal = text::lowerUnit(value[k].unicode()) == char16_t(name[k].unicode());
        if (equal)
            return i;
    }
    return -1;
}

int modeOfWord(QStringView value) {
    if (value.isEmpty() || value.size() > 12)
        return -1;
    // The modes grouped by their first letter, so that a word meets only a few of them.
    static const std::array<QVarLengthArray<int, 8>, 26> byFirstLetter = [] {
        std::array<QVarLengthArray<int, 8>, 26> table;
        for (int i = 0; i < ModeCount; ++i)
            table[ModeList[i].front().toLatin1() - 'A'].append(i);
        return table;
    }();
    const char16_t first = text::upperUnit(value.front().unicode());
    if (first < u'A' || first > u'Z')
        return -1;
    for (int i : byFirstLetter[first - u'A']) {
        const QLatin1StringView name = ModeList[i];
        // Because the lengths must be equal, matchesAt compares whole words, the word upper-cased
        // against the list's name.
        if (name.size() == value.size() && text::matchesAt(value, 0, name))
            return i;
    }
    return -1;
}

namespace {

// Phone and telegraphy reports: the digits typed replace the default's from the left (a single
// digit replaces the second character), and a first digit above 5 becomes 5.
QString signalReport(QStringView r, bool telegraphy) {
    // The defaults are "59" for phone and "599" for telegraphy.
    char16_t res[3] = {u'5', u'9', u'9'};
    const qsizetype length = telegraphy ? 3 : 2;
    if (isNumeric(r)) {
        if (r.size() == 1) {
            // A single digit replaces the second character: phone "4" gives "54" and telegraphy
            // "7" gives "579".
            res[1] = r[0].unicode();
        } else {
            // Telegraphy takes three digits when three are given, so "57" gives "579". Phone takes
            // the first two: "579" gives "57".
            const qsizetype take = telegraphy && r.size() >= 3 ? 3 : 2;
            for (qsizetype i = 0; i < take; ++i)
                res[i] = r[i].unicode();
        }
        // "79" becomes "59".
        if (res[0] > u'5')
            res[0] = u'5';
    }
    // Reports are nearly always digits; those come from a table of permanent texts, so that a
    // log of many thousand QSOs neither allocates nor counts references for its reports.
    static const std::array<QString, 1100> digitReports = [] {
        std::array<QString, 1100> table;
        for (int i = 0; i < 100; ++i)
            table[i] = text::permanentText(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
        for (int i = 0; i < 1000; ++i)
            table[100 + i] =
                text::permanentText(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
        return table;
    }();
    // Only digits reach this point: the default's, or those of a numeric report.
    int value = 0;
    for (qsizetype i = 0; i < length; ++i)
        value = value * 10 + (res[i] - u'0');
    // Two-digit values sit at their own index and three-digit values at 100 plus the value: "599"
    // is slot 699.
    return digitReports[length == 2 ? value : 100 + value];
}

// Decibel reports: a sign ("-" unless "+" is written) and at least two digits; 0 is "+00" and
// a word that is no number stands for 10.
QString decibelReport(QStringView r) {
    // More than three characters give an empty text.
    if (r.size() > 3)
        return QString();
    bool positive = r.startsWith(u'+');
    QStringView rest = r;
    if (rest.startsWith(u'+') || rest.startsWith(u'-'))
        rest = rest.sliced(1);
    bool ok = false;
    // After one sign is dropped, "-7" leaves "7", so n is 7.
    int n = rest.toInt(&ok);
    if (!ok)
        n = 10;
    // Zero always takes the plus sign: "-0" gives "+00".
    if (n == 0)
        positive = true;
    // The reports of one or two digits come from a table of permanent texts.
    static const std::array<QString, 200> table = [] {
        std::array<QString, 200> t;
        for (int i = 0; i < 100; ++i) {
            const QString digits = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            t[i] = text::permanentText(u'+' + digits);
            t[100 + i] = text::permanentText(u'-' + digits);
        }
        return t;
    }();
    if (n >= 0 && n < 100)
        return table[positive ? n : 100 + n];
    // Values outside 0–99 are built on each call instead of coming from the table.
    QString digits = QString::number(n < 0 ? -n : n).rightJustified(2, u'0');
    if (n < 0)
        digits.prepend(u'-');
    return QChar(positive ? u'+' : u'-') + digits;
}

} // namespace

bool validateReport(QStringView mode, QStringView report, QString& result) {
    // An empty mode returns false before the group is looked up.
    return !mode.isEmpty() && validateReport(reportGroupOf(mode), report, result);
}

bool validateReport(ReportGroup group, QStringView report, QString& result) {
    const QStringView t = text::trimmed(report);
    if (t.isEmpty())
        return false;
    // "T", "M" and "O" are kept as they are in every mode.
    if (t.size() == 1) {
        const char16_t u = text::upperUnit(t[0].unicode());
        if (u == u'T' || u == u'M' || u == u'O') {
            result = QString(QChar(u));
            return true;
        }
    }
    switch (group) {
    case ReportGroup::Phone:
        result = signalReport(t, false);
        break;
    case ReportGroup::Telegraphy:
        result = signalReport(t, true);
        break;
    case ReportGroup::Decibel:
        // Decibel words are upper-cased before conversion.
        result = decibelReport(text::upper(t));
        break;
    case ReportGroup::Other:
        result = text::upper(t);
        break;
    }
    // Every non-empty trimmed report is accepted in some form, so the only false result is an
    // empty report.
    return true;
}

bool readCallsign(QString& value, bool& isValid) {
    // `value` is replaced only when the word has a call's shape; otherwise it is left as written.
    CallsignResult r = validateCallsign(value);
    isValid = r.valid;
    if (r.shape)
        value = std::move(r.call);
    return r.shape;
}

bool readBand(QString& value) {
    const int row = bandOfWord(value);
    if (row < 0)
        return false;
    // The word is replaced by the table's spelling for that row.
    value = bandName(row);
    return true;
}

bool readMode(QString& value) {
    const int row = modeOfWord(value);
    if (row < 0)
        return false;
    value = modeName(row);
    return true;
}

} // namespace validate
