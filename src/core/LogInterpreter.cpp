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

LogInterpreter::LogInterpreter() : Clock([] { return QDateTime::currentDateTimeUtc(); }) {
    m_qso = std::make_unique<QSOBuilder>(*this);
    m_header = std::make_unique<LogHeader>(*this);
    m_scanner = std::make_unique<LogLineScanner>(*m_qso, m_dates,
                                                 [this](std::int32_t lineIndex, QString message) {
                                                     addError(lineIndex, std::move(message));
                                                 });
    Bands = bandNames();
    Modes = modeNames();
}

LogInterpreter::~LogInterpreter() = default;

QDateTime LogInterpreter::GetUTC() const {
    return Clock().toUTC();
}

LogDateTime LogInterpreter::MaxDate() const {
    return LogDateTime::fromQDate(GetUTC().date()) + LogDateTime::fromTime(23, 59, 59);
}

void LogInterpreter::ClearLog() {
    m_qsoDataList.Clear();
    m_logColumns.Clear();
    LogHasErrors = false;
}

void LogInterpreter::interpret(const QStringList& lines) {
    m_header->ValidateHeader(lines);
    FillLog(lines);
}

void LogInterpreter::FillLog(const QStringList& lines) {
    QElapsedTimer timer;
    timer.start();

    m_dates.today = GetUTC().date();
    m_dates.maxDate = MaxDate();
    m_scanner->setInRemark(false);
    // The QSL message and nickname defaults come from the lines above each QSO; left over from
    // the previous run they would reach the first QSOs of this one.
    m_header->MyQSLMessage.clear();
    m_header->MyeQSLNickname.clear();
    m_qso->Initialize();
    m_qsoDataList.Clear();
    m_logColumns.Clear();
    m_errors.clear();
    LogHasErrors = false;
    SerialNumber = 1;
    m_serialStopped = false;
    if (loggingType == LoggingType::Contest && ConsecutiveSTX)
        m_qso->SetSTX(QStringLiteral("001"));
    else
        m_qso->SetSTX(QString());
    m_maxDateWarning = false;
    // A log without any date line still yields dated QSOs: 1 January of this year. A day word
    // or "+" before the first date line counts from that date too, not from the day count's
    // origin in 1899.
    const LogDateTime defaultDate =
        LogDateTime::fromDate(Clock().toLocalTime().date().year(), 1, 1);
    m_qso->SetQSODate(defaultDate);
    m_qso->TimeOn = LogDateTime();
    m_dates.lastDate = defaultDate;
    m_dates.lastTime = LogDateTime();

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (ParseHeaderLine(line)) {
            // A remark opened on a header line runs on as on any other line.
            m_scanner->setInRemark(m_headerOpensRemark);
            continue;
        }
        if (parseLogLine(line, std::int32_t(i)))
            storeQSO();
        else
            m_qso->Clear();
    }

    if (!m_qsoDataList.isEmpty() && !checkQSOTimes())
        LogHasErrors = true;
    // A remark left open at the end of the text says nothing about the single lines the editor
    // asks about between interpretations.
    m_scanner->setInRemark(false);

    if (OnQSOData)
        OnQSOData(*this);
    if (OnLogLoaded)
        OnLogLoaded(*this);
    if (OnTickCount)
        OnTickCount(*this, std::uint32_t(timer.elapsed()));
}

bool LogInterpreter::checkQSOTimes() {
    QSOTimeCheck check(m_qsoDataList, [this](std::int32_t lineIndex, QString message) {
        addError(lineIndex, std::move(message));
    });
    const bool ok = check.run(InterpolateTimes);
    if (!ok && OnWarning)
        OnWarning(*this, QStringLiteral("Log check: each new QSO date requires a start time"),
                  check.firstBadLine());
    return ok;
}

void LogInterpreter::storeQSO() {
    if (!m_qso->Complete())
        return;
    const bool countSerials = loggingType == LoggingType::Contest && ConsecutiveSTX;
    if (countSerials && m_serialStopped && m_qso->STX().isEmpty()) {
        m_qso->InvalidSerial = true;
        addError(m_qso->MemoLineNo - 1,
                 u"no serial number for %1: the one before it cannot be counted on"_s.arg(
                     text::elided(m_qso->Call())));
    }
    m_qsoDataList.Add(m_qso->TakeQSODataRecord(QSOCount())); // also clears the QSO
    const QSORecord& q = m_qsoDataList[m_qsoDataList.Count() - 1];
    m_logColumns.HasComments |= !q.Comment.isEmpty();
    m_logColumns.HasFrequencies |= !q.Frequency.isEmpty();
    m_logColumns.HasGridSquares |= !q.Grid.isEmpty();
    m_logColumns.HasNames |= !q.Name.isEmpty();
    m_logColumns.HasOperators |= !q.StationOperator.isEmpty();
    m_logColumns.HasQSLMessage |= !q.QSLMessage.isEmpty();
    if (countSerials) {
        // The count never wraps: past the largest number the next QSO gets none, and says so.
        if (!m_serialStopped && SerialNumber < std::numeric_limits<std::int32_t>::max()) {
            ++SerialNumber;
            m_qso->SetSTX(
                QString::number(SerialNumber).rightJustified(SerialNumber < 1000 ? 3 : 4, u'0'));
        } else {
            m_serialStopped = true;
            m_qso->SetSTX(QString());
        }
    }
}

bool LogInterpreter::ParseHeaderLine(const QString& line) {
    bool result = false;
    m_headerOpensRemark = false;
    if (!m_scanner->inRemark()) {
        const QStringView t = text::trimmed(line);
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
                    const validate::CallsignResult r = rest.size() >= 3
                                                           ? validate::ValidateCallsign(rest)
                                                           : validate::CallsignResult();
                    if (r.shape && r.valid)
                        m_qso->StationOperator = r.call;
                    else
                        m_qso->StationOperator.clear();
                }
                const qsizetype msg = finder.find(header::QSLMsg);
                if (msg >= 0)
                    m_header->MyQSLMessage =
                        text::trimmed(t.sliced(msg + header::Keywords[header::QSLMsg].size()))
                            .toString();
                const qsizetype nick = finder.find(header::Nickname);
                if (nick >= 0)
                    m_header->MyeQSLNickname =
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
    s.operatorCall = m_header->MyOperator();
    s.potaPark = m_potaMyPark;
    s.sotaSummit = m_sotaMySummit;
    s.wwffReference = WWFFMySigInfo;
    s.eqslNickname = m_header->MyeQSLNickname;
    s.qslMessage = m_header->MyQSLMessage;
    return s;
}

bool LogInterpreter::parseLogLine(const QString& line, std::int32_t lineIndex) {
    if (m_isHeaderLine || text::trimmed(line).isEmpty())
        return false;
    return m_scanner->scan(line, lineIndex);
}

void LogInterpreter::addError(std::int32_t lineIndex, QString message) {
    LogHasErrors = true;
    // The same wrong word written again and again on one line is told once.
    LogError error{lineIndex + 1, std::move(message)};
    if (m_errors.isEmpty() || m_errors.last() != error)
        m_errors.append(std::move(error));
}

void LogInterpreter::CheckLineForCallAndDate(const QString& line, bool& callFound, bool& timeFound,
                                             bool setQRZLookupCallsign) {
    m_dates.today = GetUTC().date();
    m_dates.maxDate = MaxDate();
    const LineCheck::Facts facts = LineCheck(m_dates).check(line);
    callFound = facts.callFound;
    timeFound = facts.timeFound;
    if (callFound && setQRZLookupCallsign)
        SetQRZLookupCallsign(facts.call);
}

bool LogInterpreter::CheckLineForCall(const QString& line) {
    bool callFound = false;
    bool timeFound = false;
    CheckLineForCallAndDate(line, callFound, timeFound, true);
    if (!callFound)
        SetQRZLookupCallsign(QString());
    return callFound;
}

void LogInterpreter::clearStationValues() {
    m_stationCallsign.clear();
    m_potaMyPark.clear();
    m_sotaMySummit.clear();
    WWFFMySigInfo.clear();
    SetMyGridSquare(QString());
}

void LogInterpreter::SetMaxDateWarning(bool value) {
    if (value == m_maxDateWarning)
        return;
    m_maxDateWarning = value;
    if (value && OnWarning)
        OnWarning(*this, QStringLiteral("Log date may not be greater than today!"), 0);
}

void LogInterpreter::SetStationCallsign(const QString& value) {
    if (value == m_stationCallsign)
        return;
    m_stationCallsign = text::upper(value);
    if (OnStationCallsign)
        OnStationCallsign(*this);
}

void LogInterpreter::SetMyGridSquare(const QString& value) {
    m_myGridSquare = validate::normalisedGridSquare(value);
}

void LogInterpreter::SetPOTAMyPark(const QString& value) {
    QString accepted;
    if (validate::ValidatePOTAReference(value, &accepted))
        m_potaMyPark = accepted;
}

void LogInterpreter::SetSOTAMySummit(const QString& value) {
    QString accepted;
    if (validate::ValidateSOTAReference(value, &accepted))
        m_sotaMySummit = accepted;
}

void LogInterpreter::SetQRZLookupCallsign(const QString& value) {
    if (value == m_qrzLookupCallsign)
        return;
    m_qrzLookupCallsign = value;
    if (OnQRZLookupCallsign)
        OnQRZLookupCallsign(*this);
}

// --- validators -------------------------------------------------------------------------

bool LogInterpreter::ValidateCallsign(QString& value, bool& isValid) const {
    validate::CallsignResult r = validate::ValidateCallsign(value);
    isValid = r.valid;
    if (r.shape)
        value = std::move(r.call);
    return r.shape;
}

bool LogInterpreter::ValidateDate(DateType type, const QString& value, LogDateTime& date) const {
    return validate::ValidateDate(type, value, date, MaxDate(), GetUTC().date());
}

bool LogInterpreter::ValidateFrequency(const QString& value) const {
    return validate::ValidateFrequency(value);
}

bool LogInterpreter::ValidateGrid(const QString& value) const {
    return validate::ValidateGrid(value);
}

bool LogInterpreter::ValidatePOTAReference(QString& value) const {
    return validate::ValidatePOTAReference(value, &value);
}

bool LogInterpreter::ValidateSOTAReference(QString& value) const {
    return validate::ValidateSOTAReference(value, &value);
}

bool LogInterpreter::ValidateWWFFReference(QString& value) const {
    return validate::ValidateWWFFReference(value, &value);
}

bool LogInterpreter::ValidateBand(QString& value) const {
    const int row = validate::bandOfWord(value);
    if (row < 0)
        return false;
    value = bandName(row);
    return true;
}

bool LogInterpreter::ValidateMode(QString& value) const {
    const int row = validate::modeOfWord(value);
    if (row < 0)
        return false;
    value = modeName(row);
    return true;
}

bool LogInterpreter::ValidateTime(const QString& value, LogDateTime& time) const {
    return validate::ValidateTime(value, time);
}

bool LogInterpreter::ValidateReport(const QString& mode, const QString& report,
                                    QString& result) const {
    return validate::ValidateReport(mode, report, result);
}
