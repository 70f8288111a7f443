// Single-line services for the editor: does a line hold a call, and a time?

#include "core/LogInterpreter.h"
#include "core/TextUtil.h"
#include "core/Validators.h"

using namespace Qt::StringLiterals;

void LogInterpreter::CheckLineForCallAndDate(const QString& lineText, bool& callFound,
                                             bool& timeFound, bool setQRZLookupCallsign) {
    callFound = false;
    timeFound = false;
    const QStringView t = text::trimmed(lineText);
    if (t.isEmpty() || t.front() == u'#')
        return;

    m_scanToday = GetUTC().date();
    m_scanMaxDate = MaxDate();
    const QStringView line(lineText);
    const qsizetype n = line.size();
    text::NextOccurrence nextEquals(line, u'=');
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
        if (text::matchesAt(line, a, "WWFF "_L1) || text::matchesAt(line, a, "SOTA "_L1)) {
            a += 4; // the value is then met as a plain word
            continue;
        }
        if (text::matchesAt(line, a, "DATE "_L1) || text::matchesAt(line, a, "DATE="_L1) ||
            text::matchesAt(line, a, "DAY "_L1) || text::matchesAt(line, a, "DAY="_L1)) {
            DateWord word;
            LogDateTime date = m_lastLogDate;
            a = readDateAfterKeyword(line, a, nextEquals, date, word);
            if (word.verdict == validate::DateVerdict::Valid)
                m_lastLogDate = date;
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
        if (validate::IsNumeric(w) && !timeFound && !callFound &&
            validate::ValidateTime(w, m_lastLogTime)) {
            timeFound = true;
        } else if (!callFound && !validate::ValidateFrequency(w) &&
                   !validate::ValidateWWFFReference(w, nullptr) &&
                   !validate::ValidateSOTAReference(w, nullptr)) {
            validate::CallsignResult call = validate::ValidateCallsign(w);
            if (call.shape) {
                callFound = true;
                if (setQRZLookupCallsign)
                    SetQRZLookupCallsign(call.call);
            }
        }
        if (callFound && timeFound)
            return;
    }
}

bool LogInterpreter::CheckLineForCall(const QString& line) {
    bool callFound = false;
    bool timeFound = false;
    CheckLineForCallAndDate(line, callFound, timeFound, true);
    if (!callFound)
        SetQRZLookupCallsign(QString());
    return callFound;
}
