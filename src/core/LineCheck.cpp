/*
 * Scans one log line for its first call sign and a time, for the editor between full
 * interpretations, and returns both flags with the normalised call. It walks the line word by
 * word, jumping over text in braces, angle or square brackets, anything from a '#', ',' or '.' up
 * to the next space, and band and mode words. Date keywords are read through readDateAfterKeyword,
 * and a valid date moves the shared ScanDates' lastDate, so the next check starts from it.
 */
#include "core/LineCheck.h"

#include "core/TextUtil.h"
#include "core/Validators.h"

using namespace Qt::StringLiterals;

LineCheck::Facts LineCheck::check(const QString& lineText) const {
    Facts facts;
    bool& callFound = facts.callFound;
    bool& timeFound = facts.timeFound;
    // Blank and '#' comment lines hold neither call nor time.
    const QStringView t = text::trimmed(lineText);
    if (t.isEmpty() || t.front() == u'#')
        return facts;

    const QStringView line(lineText);
    const qsizetype n = line.size();
    text::NextOccurrence nextEquals(line, u'=');
    // Index of the next c from `from`, or n when there is none, so an unclosed bracket or remark
    // ends the scan.
    auto skipTo = [&](qsizetype from, QChar c) {
        const qsizetype at = line.indexOf(c, from);
        return at < 0 ? n : at;
    };

    for (qsizetype a = 0; a < n; ++a) {
        const char16_t c = line[a].unicode();
        if (c == u'{') {
            a = skipTo(a + 1, u'}');
            continue;
        }
        // After a += 4 the loop's ++a steps past the space; the reference checks below keep the
        // following word from being taken as a call.
        if (text::matchesAt(line, a, "WWFF "_L1) || text::matchesAt(line, a, "SOTA "_L1)) {
            a += 4; // the value is then met as a plain word
            continue;
        }
        if (text::matchesAt(line, a, "DATE "_L1) || text::matchesAt(line, a, "DATE="_L1) ||
            text::matchesAt(line, a, "DAY "_L1) || text::matchesAt(line, a, "DAY="_L1)) {
            DateWord word;
            // The date in force is passed in and replaced only when the word read is Valid.
            LogDateTime date = m_dates.lastDate;
            a = readDateAfterKeyword(line, a, nextEquals, m_dates, date, word);
            if (word.verdict == validate::DateVerdict::Valid)
                m_dates.lastDate = date;
            continue;
        }
        if (c == u' ')
            continue;
        if (c == u'#' || c == u',' || c == u'.') {
            a = skipTo(a + 1, u' ');
            continue;
        }
        if (c == u'<') {
            a = skipTo(a + 1, u'>');
            continue;
        }
        if (c == u'[') {
            a = skipTo(a + 1, u']');
            continue;
        }

        const QStringView w = text::wordAt(line, a);
        a += w.size() - 1;
        if (validate::bandOfWord(w) >= 0 || validate::modeOfWord(w) >= 0)
            continue;
        // A time counts only once, and only before any call on the line.
        if (validate::isNumeric(w) && !timeFound && !callFound &&
            validate::validateTime(w, m_dates.lastTime)) {
            timeFound = true;
        } else if (!callFound && !validate::validateFrequency(w) &&
                   !validate::validateWWFFReference(w, nullptr) &&
                   !validate::validateSOTAReference(w, nullptr)) {
            validate::CallsignResult call = validate::validateCallsign(w);
            if (call.shape) {
                callFound = true;
                facts.call = std::move(call.call);
            }
        }
        // Both found: the rest of the line is not read.
        if (callFound && timeFound)
            return facts;
    }
    return facts;
}
