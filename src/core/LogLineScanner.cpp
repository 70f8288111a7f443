#include "core/LogLineScanner.h"

#include "core/BandsModes.h"
#include "core/TextUtil.h"
#include "core/Validators.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

bool isDateKeywordAt(QStringView line, qsizetype p) {
    return text::matchesAt(line, p, "DATE "_L1) || text::matchesAt(line, p, "DATE="_L1) ||
           text::matchesAt(line, p, "DAY "_L1) || text::matchesAt(line, p, "DAY="_L1);
}

// What a word is made of, looked at once so that the recognisers that cannot accept it are
// not asked at all. Each test below only skips a recogniser that would say no.
struct WordShape {
    bool allDigits = false;
    bool startsWithDigit = false;
    bool hasPlus = false;
    bool hasDot = false;
    bool hasDash = false;
    bool hasSlash = false;

    explicit WordShape(QStringView w) {
        startsWithDigit = !w.isEmpty() && text::isDigit(w.front());
        allDigits = !w.isEmpty();
        for (QChar c : w) {
            allDigits = allDigits && text::isDigit(c);
            switch (c.unicode()) {
            case u'+':
                hasPlus = true;
                break;
            case u'.':
                hasDot = true;
                break;
            case u'-':
                hasDash = true;
                break;
            case u'/':
                hasSlash = true;
                break;
            default:
                break;
            }
        }
    }
    // A calendar date opens with its year's digits and has separators; plus signs move the
    // date on.
    bool mayBeDate() const { return (startsWithDigit && !allDigits) || hasPlus; }
    bool mayBeFrequency() const { return hasDot; }
    // Every band name starts with a digit; no mode does, and none holds these signs.
    bool mayBeBand() const { return startsWithDigit; }
    bool mayBeMode() const {
        return !startsWithDigit && !hasPlus && !hasDot && !hasDash && !hasSlash;
    }
    bool mayBeReference() const { return hasDash; }
    bool mayBeSummit() const { return hasDash && hasSlash; }
};

// Position just after the end of `word`, which starts at p, minus one: the word's last
// character (p - 1 for an empty word).
qsizetype lastOf(qsizetype p, QStringView word) {
    return p + word.size() - 1;
}

// "WWFF ", "POTA " and "SOTA " name the partner's reference in the word after them.
struct ReferenceKeyword {
    QLatin1StringView keyword;
    bool (*validate)(QStringView, QString*);
    void (QSOBuilder::*set)(const QString&);
};

const std::array<ReferenceKeyword, 3> ReferenceKeywords = {{
    {"WWFF "_L1, validate::validateWWFFReference, &QSOBuilder::setWWFFSigInfo},
    {"POTA "_L1, validate::validatePOTAReference, &QSOBuilder::setSigInfo},
    {"SOTA "_L1, validate::validateSOTAReference, &QSOBuilder::setSOTAHisSummit},
}};

const ReferenceKeyword* referenceKeywordAt(QStringView line, qsizetype p) {
    for (const ReferenceKeyword& k : ReferenceKeywords) {
        if (text::matchesAt(line, p, k.keyword))
            return &k;
    }
    return nullptr;
}

} // namespace

qsizetype readDateAfterKeyword(QStringView line, qsizetype p, text::NextOccurrence& nextEquals,
                               const ScanDates& dates, LogDateTime& date, DateWord& word) {
    // The keyword text runs to the first "=" on the rest of the line, else to the first space.
    // A keyword matched here is followed by a space or "=", so the space is found at once.
    qsizetype end = nextEquals.from(p);
    if (end < 0)
        end = text::indexOf(line, u' ', p);
    if (end < 0)
        end = line.size();
    word.keyword = line.sliced(p, end - p);
    word.type = text::equalsUpper(word.keyword, u"DAY") ? DateType::Day : DateType::Date;
    p = end + 1;
    while (p < line.size() && line[p] == u' ')
        ++p;
    word.value = text::wordAt(line, p);
    word.verdict = validate::readDate(word.type, word.value, date, dates.maxDate, dates.today);
    return lastOf(p, word.value);
}

LogLineScanner::LogLineScanner(QSOBuilder& qso, ScanDates& dates, LogErrorSink addError)
    : m_qso(qso), m_dates(dates), m_addError(std::move(addError)) {}

void LogLineScanner::acceptDate(LogDateTime date, QStringView written, std::int32_t lineIndex) {
    m_dates.lastDate = date;
    m_qso.setQSODate(date);
    // Plus signs know no "today"; the QSO on a date after it is marked, and the line told.
    if (date > m_dates.maxDate)
        m_addError(lineIndex, u"date \"%1\" moves to %2, after today"_s.arg(
                                  text::elided(written), date.toString(u"yyyy-MM-dd"_s)));
}

void LogLineScanner::rejectDate(const DateWord& word, std::int32_t lineIndex) {
    // The date in force stays; the QSOs read under this line are marked until a good date.
    m_qso.setQSODateError(word.value.toString());
    const QString what = word.type == DateType::Day ? u"day"_s : u"date"_s;
    const QString value = text::elided(word.value);
    QString message;
    if (word.value.isEmpty())
        message = u"\"%1\" without a %2"_s.arg(text::elided(text::trimmed(word.keyword)), what);
    else if (word.verdict == validate::DateVerdict::AfterToday)
        message = u"date \"%1\" is after today"_s.arg(value);
    else if (word.verdict == validate::DateVerdict::PastLastDay)
        message = u"date \"%1\" goes beyond 9999-12-31"_s.arg(value);
    else
        message = u"invalid %1 \"%2\""_s.arg(what, value);
    m_addError(lineIndex, message);
}

bool LogLineScanner::scan(const QString& lineText, std::int32_t lineIndex) {
    const QStringView line(lineText);
    const qsizetype n = line.size();
    QSOBuilder& qso = m_qso;
    bool timeFound = false;
    bool callFound = false;
    bool sentFound = false;
    bool rcvdFound = false;
    QString normalised;

    // Where the next "}" and "=" stand, remembered across the line: a line of many "{" or date
    // keywords is still read once.
    text::NextOccurrence nextClose(line, u'}');
    text::NextOccurrence nextEquals(line, u'=');

    qsizetype p = -1;
    do {
        ++p;
        // Remarks: a "{" with its "}" on this line is skipped whole; one without opens a remark
        // that a later "}" closes. Several remarks may follow one another directly.
        while (p < n) {
            const QChar c = line[p];
            if (c == u'{') {
                const qsizetype close = nextClose.from(p + 1);
                if (close >= 0) {
                    p = close + 1;
                    continue;
                }
                m_inRemark = true;
            } else if (c == u'}') {
                m_inRemark = false;
                ++p;
                continue;
            }
            break;
        }
        if (p >= n)
            break;
        if (m_inRemark)
            continue;

        // Every keyword below starts with D, W, P or S.
        const char16_t first = text::upperUnit(line[p].unicode());
        const bool mayBeKeyword = first == u'D' || first == u'W' || first == u'P' || first == u'S';
        if (mayBeKeyword && isDateKeywordAt(line, p)) {
            DateWord word;
            LogDateTime date = m_dates.lastDate;
            p = readDateAfterKeyword(line, p, nextEquals, m_dates, date, word);
            if (word.verdict == validate::DateVerdict::Valid)
                acceptDate(date, word.value, lineIndex);
            else
                rejectDate(word, lineIndex);
            continue;
        }
        if (mayBeKeyword) {
            if (const ReferenceKeyword* k = referenceKeywordAt(line, p)) {
                // The keyword's value is the next word (empty when another space follows);
                // an accepted empty WWFF or POTA reference clears the QSO's.
                p += k->keyword.size();
                const QStringView w = text::wordAt(line, p);
                if (k->validate(w, &normalised))
                    (qso.*k->set)(normalised);
                p = lastOf(p, w);
                continue;
            }
        }

        const char16_t c = line[p].unicode();
        switch (c) {
        case u' ':
            continue;
        case u'<':
        case u'[': {
            const qsizetype close = text::indexOf(line, c == u'<' ? u'>' : u']', p + 1);
            const qsizetype end = close >= 0 ? close : n;
            const QString value = text::trimmed(line.sliced(p + 1, end - p - 1)).toString();
            if (c == u'<')
                qso.setComment(value);
            else
                qso.setQSLMessage(value);
            p = close >= 0 ? close : n - 1;
            continue;
        }
        case u'@':
        case u'#':
        case u',':
        case u'.': {
            if (p == n - 1)
                continue;
            ++p;
            if (line[p] == u' ' && p != n - 1)
                ++p;
            const QStringView w = text::wordAt(line, p);
            if (c == u'@') {
                qso.setName(w.toString());
            } else if (c == u'#') {
                qso.setGridSquare(w.toString());
            } else if (c == u',') {
                if (qso.setSTX(text::upper(w)) == QSOBuilder::SerialKind::TooLarge) {
                    qso.invalidSerial = true;
                    m_addError(lineIndex,
                               u"serial number %1 is too large to count on"_s.arg(text::elided(w)));
                }
            } else {
                qso.setSRX(text::upper(w));
            }
            p = lastOf(p, w);
            continue;
        }
        default:
            break;
        }

        // A plain word, offered to the recognisers in this order.
        const QStringView w = text::wordAt(line, p);
        p = lastOf(p, w);
        const WordShape shape(w);
        if (shape.mayBeDate()) {
            DateWord word{{}, w, DateType::Date, validate::DateVerdict::Invalid};
            LogDateTime date = m_dates.lastDate;
            word.verdict =
                validate::readDate(DateType::Date, w, date, m_dates.maxDate, m_dates.today);
            if (word.verdict == validate::DateVerdict::Valid) {
                acceptDate(date, w, lineIndex);
                continue;
            }
            // A word written as a date but rejected is a date error, not a word to pass over.
            if (validate::looksLikeDate(w)) {
                rejectDate(word, lineIndex);
                continue;
            }
        }
        if (const int band = shape.mayBeBand() ? validate::bandOfWord(w) : -1; band >= 0) {
            qso.setBand(bandName(band));
            continue;
        }
        if (const int mode = shape.mayBeMode() ? validate::modeOfWord(w) : -1; mode >= 0) {
            qso.setMode(modeName(mode));
            continue;
        }
        if (shape.allDigits && !timeFound && !callFound) {
            if (validate::validateTime(w, m_dates.lastTime)) {
                qso.TimeOn = m_dates.lastTime;
                timeFound = true;
            } else {
                qso.setTimeOnError(w.toString());
                m_addError(lineIndex, u"invalid time \"%1\""_s.arg(text::elided(w)));
            }
            continue;
        }
        if (shape.mayBeFrequency() && validate::validateFrequency(w)) {
            qso.setFrequency(w.toString());
            continue;
        }
        if (shape.mayBeReference() && validate::validateWWFFReference(w, &normalised)) {
            qso.setWWFFSigInfo(normalised);
            continue;
        }
        if (shape.mayBeReference() && validate::validatePOTAReference(w, &normalised)) {
            qso.setSigInfo(normalised);
            continue;
        }
        if (shape.mayBeSummit() && validate::validateSOTAReference(w, &normalised)) {
            qso.setSOTAHisSummit(normalised);
            continue;
        }
        if (!callFound) {
            validate::CallsignResult call = validate::validateCallsign(w);
            if (call.shape) {
                if (!call.valid && call.call != "RAEM"_L1)
                    m_addError(lineIndex, u"invalid call sign %1"_s.arg(text::elided(call.call)));
                qso.setCall(call.call);
                qso.MemoLineNo = lineIndex + 1;
                if (timeFound)
                    qso.timeOnProvided = true;
                callFound = true;
                continue;
            }
        }
        QString report;
        if (qso.mode().isEmpty())
            continue; // no mode, no reports
        if (!sentFound) {
            if (validate::validateReport(qso.modeReportGroup(), w, report)) {
                qso.RSTSent = std::move(report);
                sentFound = true;
            }
        } else if (!rcvdFound) {
            if (validate::validateReport(qso.modeReportGroup(), w, report)) {
                qso.RSTRcvd = std::move(report);
                rcvdFound = true;
            }
        }
    } while (p < n - 1);

    return callFound;
}
