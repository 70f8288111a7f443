// Reading one log line of the notation into the QSO being assembled.

#include "BandsModes.h"
#include "TextUtil.h"
#include "Validators.h"
#include "ZELInterfaceII.h"

#include <array>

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
    void (TQSO::*set)(const QString&);
};

const std::array<ReferenceKeyword, 3> ReferenceKeywords = {{
    {"WWFF "_L1, validate::ValidateWWFFReference, &TQSO::SetWWFFSigInfo},
    {"POTA "_L1, validate::ValidatePOTAReference, &TQSO::SetSigInfo},
    {"SOTA "_L1, validate::ValidateSOTAReference, &TQSO::SetSOTAHisSummit},
}};

const ReferenceKeyword* referenceKeywordAt(QStringView line, qsizetype p) {
    for (const ReferenceKeyword& k : ReferenceKeywords) {
        if (text::matchesAt(line, p, k.keyword))
            return &k;
    }
    return nullptr;
}

} // namespace

qsizetype TZELInterfaceII::readDateAfterKeyword(QStringView line, qsizetype p, QStringView& value,
                                                bool& accepted) {
    // The keyword text runs to the first "=" on the rest of the line, else to the first space.
    qsizetype end = text::indexOf(line, u'=', p);
    if (end < 0)
        end = text::indexOf(line, u' ', p);
    if (end < 0)
        end = line.size();
    const QStringView keyword = line.sliced(p, end - p);
    const TDateType type =
        text::equalsUpper(keyword, u"DAY") ? TDateType::dtDay : TDateType::dtDate;
    p = end + 1;
    while (p < line.size() && line[p] == u' ')
        ++p;
    value = text::wordAt(line, p);
    accepted = validate::ValidateDate(type, value, m_lastLogDate, m_scanMaxDate, m_scanToday);
    return lastOf(p, value);
}

bool TZELInterfaceII::ParseLogLine(const QString& lineText, std::int32_t lineIndex) {
    if (m_isHeaderLine || text::trimmed(lineText).isEmpty())
        return false;

    const QStringView line(lineText);
    const qsizetype n = line.size();
    TQSO& qso = *m_qso;
    bool timeFound = false;
    bool callFound = false;
    bool sentFound = false;
    bool rcvdFound = false;
    QString normalised;

    qsizetype p = -1;
    do {
        ++p;
        // Remarks: a "{" with its "}" on this line is skipped whole; one without opens a remark
        // that a later "}" closes. Several remarks may follow one another directly.
        while (p < n) {
            const QChar c = line[p];
            if (c == u'{') {
                const qsizetype close = text::indexOf(line, u'}', p + 1);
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
            QStringView value;
            bool accepted = false;
            p = readDateAfterKeyword(line, p, value, accepted);
            if (accepted) {
                qso.SetQSODate(m_lastLogDate);
            } else {
                qso.SetQSODateError(value.toString());
                LogHasErrors = true;
            }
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
                qso.SetComment(value);
            else
                qso.SetQSLMessage(value);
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
            if (c == u'@')
                qso.SetName(w.toString());
            else if (c == u'#')
                qso.SetGridSquare(w.toString());
            else if (c == u',')
                qso.SetSTX(text::upper(w));
            else
                qso.SetSRX(text::upper(w));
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
        if (shape.mayBeDate() && validate::ValidateDate(TDateType::dtDate, w, m_lastLogDate,
                                                        m_scanMaxDate, m_scanToday)) {
            qso.SetQSODate(m_lastLogDate);
            continue;
        }
        if (const int band = shape.mayBeBand() ? validate::bandOfWord(w) : -1; band >= 0) {
            qso.SetBand(bandName(band));
            continue;
        }
        if (const int mode = shape.mayBeMode() ? validate::modeOfWord(w) : -1; mode >= 0) {
            qso.SetMode(modeName(mode));
            continue;
        }
        if (shape.allDigits && !timeFound && !callFound) {
            if (validate::ValidateTime(w, m_lastLogTime)) {
                qso.TimeOn = m_lastLogTime;
                timeFound = true;
            } else {
                qso.SetTimeOnError(w.toString());
                LogHasErrors = true;
            }
            continue;
        }
        if (shape.mayBeFrequency() && validate::ValidateFrequency(w)) {
            qso.SetFrequency(w.toString());
            continue;
        }
        if (shape.mayBeReference() && validate::ValidateWWFFReference(w, &normalised)) {
            qso.SetWWFFSigInfo(normalised);
            continue;
        }
        if (shape.mayBeReference() && validate::ValidatePOTAReference(w, &normalised)) {
            qso.SetSigInfo(normalised);
            continue;
        }
        if (shape.mayBeSummit() && validate::ValidateSOTAReference(w, &normalised)) {
            qso.SetSOTAHisSummit(normalised);
            continue;
        }
        if (!callFound) {
            validate::CallsignResult call = validate::ValidateCallsign(w);
            if (call.shape) {
                qso.SetCall(call.call);
                qso.MemoLineNo = lineIndex + 1;
                if (timeFound)
                    qso.TimeOnProvided = true;
                callFound = true;
                continue;
            }
        }
        QString report;
        if (qso.Mode().isEmpty())
            continue; // no mode, no reports
        if (!sentFound) {
            if (validate::ValidateReport(qso.ModeReportGroup(), w, report)) {
                qso.RSTSent = std::move(report);
                sentFound = true;
            }
        } else if (!rcvdFound) {
            if (validate::ValidateReport(qso.ModeReportGroup(), w, report)) {
                qso.RSTRcvd = std::move(report);
                rcvdFound = true;
            }
        }
    } while (p < n - 1);

    return callFound;
}
