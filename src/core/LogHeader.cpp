/*
 * Reads the own station's header keywords from the log lines and keeps their values and validity,
 * handing accepted values on to the owning LogInterpreter. validateHeader resets everything, then
 * scans each line outside remarks, finds keywords in an uppercased copy and sends the first word
 * after each to applyKeyword, which routes it to a setter. Each setter stores either the
 * normalised value or the raw text with its valid flag cleared. logHasValidHeader is then set from
 * the call, summit and WWFF flags.
 */
#include "core/LogHeader.h"

#include "core/HeaderKeywords.h"
#include "core/LogInterpreter.h"
#include "core/TextUtil.h"
#include "core/Validators.h"

LogHeader::LogHeader(LogInterpreter& owner) : m_owner(owner) {
    // reset reaches into the owner's QSO builder, so the owner must have created it before this
    // object.
    reset();
}

void LogHeader::reset() {
    m_owner.logHasValidHeader = false;
    m_owner.clearStationValues();
    m_owner.qso().StationOperator.clear();
    m_myCallMissing = m_myOperatorMissing = m_myPOTAMissing = m_mySOTAMissing = m_myWWFFMissing =
        true;
    m_myCall.clear();
    myEQSLNickname.clear();
    m_myOperator.clear();
    myQSLMessage.clear();
    m_myPOTA.clear();
    m_mySOTA.clear();
    m_myWWFF.clear();
    m_lines.fill(0);
    m_myCallValid = false;
    // A call is required, so it starts invalid; operator and references start valid because
    // leaving them out is no error.
    m_myOperatorValid = m_myPOTAValid = m_mySOTAValid = m_myWWFFValid = true;
}

void LogHeader::validateHeader(const QStringList& lines) {
    reset();
    // Remarks hide what they hold, as for the interpreter and the highlighter: a keyword inside
    // braces, or on the lines of a remark that runs on ("{ old header" up to its "}"), is no
    // header value, while "MYCALL WB9ZZZ { home }" gives the call before the remark.
    bool inRemark = false;
    for (qsizetype lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const QString& line = lines[lineIndex];
        if (inRemark) {
            // A remark carried over from an earlier line is closed or continued here; the line
            // itself is not read.
            inRemark = header::remarkOpenAfter(line, true);
            continue;
        }
        const QStringView t = text::trimmed(line);
        if (t.isEmpty() || t.front() == u'#')
            continue;
        // Lines without any keyword are skipped, but a '{' on them may open a remark for the lines
        // below.
        if (!header::KeywordFinder::mayContainKeyword(t)) {
            if (text::contains(t, u'{'))
                inRemark = header::remarkOpenAfter(t, false);
            continue;
        }
        const QString u = text::upper(t);
        const header::KeywordFinder finder(u);
        inRemark = finder.opensRemark();
        qsizetype from = 0;
        for (int k = 0; k < header::KeywordCount; ++k) {
            const auto keyword = header::Keyword(k);
            // Keywords are tried in enumeration order and each search starts after the last hit,
            // so on one line a keyword is read only if it stands after the one found before it.
            const qsizetype at = finder.find(keyword, from);
            if (at < 0)
                continue;
            bool* missing = nullptr;
            switch (keyword) {
            case header::MyCall:
                missing = &m_myCallMissing;
                break;
            case header::MyWWFF:
                missing = &m_myWWFFMissing;
                break;
            case header::MySOTA:
                missing = &m_mySOTAMissing;
                break;
            case header::Operator:
                missing = &m_myOperatorMissing;
                break;
            case header::MyPOTA:
                missing = &m_myPOTAMissing;
                break;
            default:
                break;
            }
            // For these five keywords the first header line wins; grid, QSL message and nickname
            // take every line, so the last one's value and line are kept.
            if (missing) {
                if (!*missing)
                    break; // the first such line wins; the rest of this line is not read
                *missing = false;
            }
            from = at + header::Keywords[k].size();
            const QStringView rest = text::trimmed(QStringView(u).sliced(from));
            const qsizetype space = text::indexOf(rest, u' ');
            // The value is the first space-delimited word after the keyword, in upper case;
            // nothing after the keyword gives an empty value.
            applyKeyword(k, (space < 0 ? rest : rest.first(space)).toString());
            m_lines[k] = std::int32_t(lineIndex + 1);
        }
    }
    m_owner.logHasValidHeader = m_myCallValid && m_mySOTAValid && m_myWWFFValid;
}

void LogHeader::applyKeyword(int keyword, const QString& value) {
    switch (keyword) {
    case header::MyCall:
        setMyCall(value);
        break;
    case header::MyGrid:
        m_owner.setMyGridSquare(value);
        break;
    case header::MyWWFF:
        setMyWWFF(value);
        break;
    case header::MySOTA:
        setMySOTA(value);
        break;
    case header::Operator:
        setMyOperator(value);
        break;
    case header::MyPOTA:
        setMyPOTA(value);
        break;
    default:
        break; // the QSL message and nickname are read line by line during interpretation
    }
}

void LogHeader::setMyCall(const QString& value) {
    const validate::CallsignResult r = validate::validateCallsign(value);
    if (r.shape) {
        // A call-shaped but invalid value clears both the stored and the station call; a value of
        // another shape is kept as written and leaves the station call as reset left it.
        m_myCall = r.valid ? r.call : QString();
        m_myCallValid = r.valid;
        m_owner.setStationCallsign(m_myCall);
    } else {
        m_myCall = value;
        m_myCallValid = false;
    }
}

void LogHeader::setMyOperator(const QString& value) {
    const validate::CallsignResult r = validate::validateCallsign(value);
    if (r.shape) {
        m_myOperator = r.valid ? r.call : QString();
        m_myOperatorValid = r.valid;
    } else {
        m_myOperator.clear();
        // Text not shaped like a call is an error unless it is empty.
        m_myOperatorValid = value.isEmpty();
    }
    // The operator reaches the QSO being built even when cleared, so no earlier operator stays on
    // it.
    m_owner.qso().StationOperator = m_myOperator;
}

void LogHeader::setMyWWFF(const QString& value) {
    QString accepted;
    if (validate::validateWWFFReference(value, &accepted)) {
        m_myWWFF = accepted;
        m_myWWFFValid = true;
        m_owner.wwffMySigInfo = m_myWWFF;
    } else {
        m_myWWFF = value;
        m_myWWFFValid = false;
    }
}

void LogHeader::setMySOTA(const QString& value) {
    QString accepted;
    if (validate::validateSOTAReference(value, &accepted)) {
        m_mySOTA = accepted;
        m_mySOTAValid = true;
        m_owner.setSOTAMySummit(m_mySOTA);
        return;
    }
    m_mySOTA = value;
    if (value.isEmpty()) {
        // An empty summit is an error only for the logging types that need a summit.
        const LoggingType t = m_owner.loggingType;
        m_mySOTAValid =
            !(t == LoggingType::SOTA || t == LoggingType::WWFFSOTA || t == LoggingType::GMA);
    } else {
        m_mySOTAValid = false; // a summit written but not of the summit shape
    }
}

void LogHeader::setMyPOTA(const QString& value) {
    QString accepted;
    if (validate::validatePOTAReference(value, &accepted)) {
        m_myPOTA = accepted;
        m_myPOTAValid = true;
        m_owner.setPOTAMyPark(m_myPOTA);
    } else {
        m_myPOTA = value;
        m_myPOTAValid = false; // a park written but not of the park shape
    }
}
