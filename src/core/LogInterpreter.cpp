/*
 * Drives one interpretation of the log text and keeps its results: the QSO list, the columns in
 * use, the errors, the running serial number and the own station values. interpret reads the
 * header through LogHeader; fillLog then resets the per-run state and sends each line either to
 * parseHeaderLine or through the LogLineScanner into the QSOBuilder, storing each complete QSO
 * with storeQSO. After the last line QSOTimeCheck checks the times, and the events report the
 * result. The scanner, the time check and LineCheck share ScanDates, and errors reach addError
 * through errorSink.
 */
#include "core/LogInterpreter.h"

#include "core/BandsModes.h"
#include "core/HeaderKeywords.h"
#include "core/LineCheck.h"
#include "core/QSOTimeCheck.h"
#include "core/TextUtil.h"
#include "core/Validators.h"

#include <QElapsedTimer>
#include <limits>

using namespace Qt::StringLiterals;

LogInterpreter::LogInterpreter() : clock([] { return QDateTime::currentDateTimeUtc(); }) {
    // The builder comes first: the LogHeader constructor resets through it, and the scanner is
    // handed a reference to it.
    m_qso = std::make_unique<QSOBuilder>(*this);
    m_header = std::make_unique<LogHeader>(*this);
    m_scanner = std::make_unique<LogLineScanner>(*m_qso, m_dates, errorSink());
    bands = bandNames();
    modes = modeNames();
}

LogInterpreter::~LogInterpreter() = default;

QDateTime LogInterpreter::utcNow() const {
    // toUTC makes a replaced clock that returns local time still yield UTC.
    return clock().toUTC();
}

LogDateTime LogInterpreter::maxDate() const {
    // The last second of today in UTC: the day count plus 86'399/86'400 of a day.
    return LogDateTime::fromQDate(utcNow().date()) + LogDateTime::fromTime(23, 59, 59);
}

void LogInterpreter::clearLog() {
    m_qsoDataList.clear();
    m_logColumns.clear();
    logHasErrors = false;
}

void LogInterpreter::interpret(const QStringList& lines) {
    m_header->validateHeader(lines);
    fillLog(lines);
}

void LogInterpreter::fillLog(const QStringList& lines) {
    QElapsedTimer timer;
    timer.start();

    // Refreshed before any line is read, so date checks run against the current day.
    m_dates.today = utcNow().date();
    m_dates.maxDate = maxDate();
    m_scanner->setInRemark(false);
    // The QSL message and nickname defaults come from the lines above each QSO; left over from
    // the previous run they would reach the first QSOs of this one.
    m_header->myQSLMessage.clear();
    m_header->myEQSLNickname.clear();
    m_qso->initialize();
    clearLog();
    m_errors.clear();
    serialNumber = 1;
    m_serialStopped = false;
    // Only contest logs with consecutive serials start the sent exchange at "001"; otherwise it
    // starts empty.
    if (loggingType == LoggingType::Contest && consecutiveSTX)
        m_qso->setSTX(QStringLiteral("001"));
    else
        m_qso->setSTX(QString());
    m_maxDateWarning = false;
    // A log without any date line still yields dated QSOs: 1 January of this year. A day word
    // or "+" before the first date line counts from that date too, not from the day count's
    // origin in 1899.
    const LogDateTime defaultDate =
        LogDateTime::fromDate(clock().toLocalTime().date().year(), 1, 1);
    m_qso->setQSODate(defaultDate);
    m_qso->TimeOn = LogDateTime();
    m_dates.lastDate = defaultDate;
    m_dates.lastTime = LogDateTime();

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // parseHeaderLine records m_isHeaderLine, which parseLogLine reads next, so both must run
        // in this order for the same line.
        if (parseHeaderLine(line)) {
            // A remark opened on a header line runs on as on any other line.
            m_scanner->setInRemark(m_headerOpensRemark);
            continue;
        }
        // When a line yields no QSO the builder is cleared, so nothing of it carries into the next
        // line.
        if (parseLogLine(line, std::int32_t(i)))
            storeQSO();
        else
            m_qso->clear();
    }

    // The time check runs only with at least one stored QSO; a failure sets logHasErrors besides
    // any errors it adds.
    if (!m_qsoDataList.isEmpty() && !checkQSOTimes())
        logHasErrors = true;
    // A remark left open at the end of the text says nothing about the single lines the editor
    // asks about between interpretations.
    m_scanner->setInRemark(false);

    // Events fire in this order; the tick count is the run's elapsed milliseconds.
    if (onQSOData)
        onQSOData(*this);
    if (onLogLoaded)
        onLogLoaded(*this);
    if (onTickCount)
        onTickCount(*this, std::uint32_t(timer.elapsed()));
}

bool LogInterpreter::checkQSOTimes() {
    QSOTimeCheck check(m_qsoDataList, errorSink());
    const bool ok = check.run(interpolateTimes);
    if (!ok && onWarning)
        onWarning(*this, QStringLiteral("Log check: each new QSO date requires a start time"),
                  check.firstBadLine());
    return ok;
}

LogErrorSink LogInterpreter::errorSink() {
    return [this](std::int32_t lineIndex, QString message) {
        addError(lineIndex, std::move(message));
    };
}

void LogInterpreter::storeQSO() {
    if (!m_qso->complete())
        return;
    const bool countSerials = loggingType == LoggingType::Contest && consecutiveSTX;
    // Once the count has stopped, a contest QSO without its own sent exchange is marked and
    // reported; addError turns MemoLineNo - 1 back into the same line number.
    if (countSerials && m_serialStopped && m_qso->stx().isEmpty()) {
        m_qso->invalidSerial = true;
        addError(m_qso->MemoLineNo - 1,
                 u"no serial number for %1: the one before it cannot be counted on"_s.arg(
                     text::elided(m_qso->call())));
    }
    m_qsoDataList.add(m_qso->takeRecord(qsoCount())); // also clears the QSO
    // The record just added is the last; its filled fields switch columns on, and they stay on
    // until clearLog.
    const QSORecord& q = m_qsoDataList[m_qsoDataList.count() - 1];
    m_logColumns.HasComments |= !q.Comment.isEmpty();
    m_logColumns.HasFrequencies |= !q.Frequency.isEmpty();
    m_logColumns.HasGridSquares |= !q.Grid.isEmpty();
    m_logColumns.HasNames |= !q.Name.isEmpty();
    m_logColumns.HasOperators |= !q.StationOperator.isEmpty();
    m_logColumns.HasQSLMessage |= !q.QSLMessage.isEmpty();
    if (countSerials) {
        // The count never wraps: past the largest number the next QSO gets none, and says so.
        if (!m_serialStopped && serialNumber < std::numeric_limits<std::int32_t>::max()) {
            ++serialNumber;
            // Width 3 below 1000, else 4, and longer numbers are not cut: 7 gives "007", 1000
            // gives "1000", 12345 gives "12345".
            m_qso->setSTX(
                QString::number(serialNumber).rightJustified(serialNumber < 1000 ? 3 : 4, u'0'));
        } else {
            m_serialStopped = true;
            m_qso->setSTX(QString());
        }
    }
}

bool LogInterpreter::parseHeaderLine(const QString& line) {
    bool result = false;
    m_headerOpensRemark = false;
    // Inside a remark no line is a header line, whatever it holds.
    if (!m_scanner->inRemark()) {
        const QStringView t = text::trimmed(line);
        // A '#' comment line counts as a header line, so it is never scanned for a QSO.
        if (!t.isEmpty() && t.front() == u'#') {
            result = true;
        } else if (header::KeywordFinder::mayContainKeyword(t)) {
            const header::KeywordFinder finder(t);
            if (finder.containsAny()) {
                result = true;
                m_headerOpensRemark = finder.opensRemark();
                // The operator, QSL message and nickname may change in the middle of a log.
                const qsizetype op = finder.find(header::Operator);
                if (op >= 0) {
                    const QStringView rest =
                        text::trimmed(t.sliced(op + header::Keywords[header::Operator].size()));
                    // The whole text after the keyword is checked; fewer than three characters or
                    // no valid call clears the operator on the QSO being built.
                    const validate::CallsignResult r = rest.size() >= 3
                                                           ? validate::validateCallsign(rest)
                                                           : validate::CallsignResult();
                    if (r.shape && r.valid)
                        m_qso->StationOperator = r.call;
                    else
                        m_qso->StationOperator.clear();
                }
                const qsizetype msg = finder.find(header::QSLMsg);
                if (msg >= 0)
                    m_header->myQSLMessage =
                        text::trimmed(t.sliced(msg + header::Keywords[header::QSLMsg].size()))
                            .toString();
                const qsizetype nick = finder.find(header::Nickname);
                if (nick >= 0)
                    m_header->myEQSLNickname =
                        text::trimmed(t.sliced(nick + header::Keywords[header::Nickname].size()))
                            .toString();
            }
        }
    }
    m_isHeaderLine = result;
    return result;
}

StationInfo LogInterpreter::stationInfo() const {
    StationInfo s;
    s.call = m_stationCallsign;
    s.grid = m_myGridSquare;
    s.operatorCall = m_header->myOperator();
    s.potaPark = m_potaMyPark;
    s.sotaSummit = m_sotaMySummit;
    s.wwffReference = wwffMySigInfo;
    s.eqslNickname = m_header->myEQSLNickname;
    s.qslMessage = m_header->myQSLMessage;
    return s;
}

bool LogInterpreter::parseLogLine(const QString& line, std::int32_t lineIndex) {
    if (m_isHeaderLine || text::trimmed(line).isEmpty())
        return false;
    return m_scanner->scan(line, lineIndex);
}

void LogInterpreter::addError(std::int32_t lineIndex, QString message) {
    logHasErrors = true;
    // The same wrong word written again and again on one line is told once.
    LogError error{lineIndex + 1, std::move(message)};
    if (m_errors.isEmpty() || m_errors.last() != error)
        m_errors.append(std::move(error));
}

void LogInterpreter::checkLineForCallAndDate(const QString& line, bool& callFound, bool& timeFound,
                                             bool updateLookupCall) {
    // Refreshed here because the editor may ask long after the last fillLog; any valid date on the
    // checked line also moves the shared lastDate.
    m_dates.today = utcNow().date();
    m_dates.maxDate = maxDate();
    const LineCheck::Facts facts = LineCheck(m_dates).check(line);
    callFound = facts.callFound;
    timeFound = facts.timeFound;
    if (callFound && updateLookupCall)
        setQRZLookupCallsign(facts.call);
}

bool LogInterpreter::checkLineForCall(const QString& line) {
    bool callFound = false;
    bool timeFound = false;
    checkLineForCallAndDate(line, callFound, timeFound, true);
    // No call clears the lookup call, which fires onQRZLookupCallsign only if it held one.
    if (!callFound)
        setQRZLookupCallsign(QString());
    return callFound;
}

void LogInterpreter::clearStationValues() {
    m_stationCallsign.clear();
    m_potaMyPark.clear();
    m_sotaMySummit.clear();
    wwffMySigInfo.clear();
    setMyGridSquare(QString());
}

void LogInterpreter::setMaxDateWarning(bool value) {
    if (value == m_maxDateWarning)
        return;
    m_maxDateWarning = value;
    if (value && onWarning)
        onWarning(*this, QStringLiteral("Log date may not be greater than today!"), 0);
}

void LogInterpreter::setStationCallsign(const QString& value) {
    if (value == m_stationCallsign)
        return;
    m_stationCallsign = text::upper(value);
    if (onStationCallsign)
        onStationCallsign(*this);
}

void LogInterpreter::setMyGridSquare(const QString& value) {
    m_myGridSquare = validate::normalisedGridSquare(value);
}

void LogInterpreter::setPOTAMyPark(const QString& value) {
    QString accepted;
    // A park that is not accepted leaves the previous one in place; the summit setter below does
    // the same.
    if (validate::validatePOTAReference(value, &accepted))
        m_potaMyPark = accepted;
}

void LogInterpreter::setSOTAMySummit(const QString& value) {
    QString accepted;
    if (validate::validateSOTAReference(value, &accepted))
        m_sotaMySummit = accepted;
}

void LogInterpreter::setQRZLookupCallsign(const QString& value) {
    if (value == m_qrzLookupCallsign)
        return;
    m_qrzLookupCallsign = value;
    if (onQRZLookupCallsign)
        onQRZLookupCallsign(*this);
}
