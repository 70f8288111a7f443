/*
 * Builds the QSO that the log interpreter fills line by line. Each setter normalises its value,
 * and a bad call or date also sets the owner's logHasErrors. complete() decides whether the
 * gathered values make a QSO and then fills in missing reports. takeRecord() moves the values of
 * this QSO alone into a QSORecord and clears them, while band, mode, date, time, sent exchange and
 * operator stay for the next QSO. Contest serials write the running number and a stop flag back
 * into the owner.
 */
#include "core/QSOBuilder.h"

#include "core/BandsModes.h"
#include "core/LogInterpreter.h"
#include "core/TextUtil.h"
#include "core/Validators.h"

using namespace Qt::StringLiterals;

// initialize() ends in clear(), so a fresh builder already holds the header's eQSL nickname and
// QSL message when the owner has a header.
QSOBuilder::QSOBuilder(LogInterpreter& owner) : m_owner(owner) {
    initialize();
}

// Unlike clear(), this also resets the carry-over values: band, frequency, mode, sent exchange,
// operator, date and time.
void QSOBuilder::initialize() {
    m_band.clear();
    m_frequency.clear();
    m_mode.clear();
    m_modeReportGroup = ReportGroup::Other;
    m_stx.clear();
    StationOperator.clear();
    eQSLNickname.clear();
    BandNumber = 0;
    m_qsoDate = LogDateTime();
    TimeOn = LogDateTime();
    clear();
}

void QSOBuilder::clear() {
    m_call.clear();
    m_comment.clear();
    m_gridSquare.clear();
    m_name.clear();
    m_qsoDateError.clear();
    RSTRcvd.clear();
    RSTSent.clear();
    m_sigInfo.clear();
    m_sotaHisSummit.clear();
    m_srx.clear();
    m_timeOnError.clear();
    m_wwffSigInfo.clear();
    m_complete = false;
    MemoLineNo = 0;
    timeOnProvided = false;
    invalidSerial = false;
    m_validCall = true;
    m_validTime = true;
    // Without a header, the nickname and QSL message keep what they held before.
    if (m_owner.m_header) {
        eQSLNickname = m_owner.m_header->myEQSLNickname;
        setQSLMessage(m_owner.m_header->myQSLMessage);
    }
}

// The record of a QSO. The values that belong to this QSO alone follow `q`: they are moved when
// q is an rvalue (the QSO is cleared right after), else copied; the values that carry over to
// the next QSO are always copied.
template <typename Q> QSORecord QSOBuilder::recordOf(Q&& q, std::int32_t index) {
    // A braced initialiser evaluates in order, and each forward moves only the one member it
    // names, so the members read later for copying are untouched.
    return QSORecord{
        .Index = index,
        .MemoLineNo = q.MemoLineNo,
        .DateTime = q.qsoDateTime(),
        .Call = std::forward<Q>(q).m_call,
        .Band = q.m_band,
        .BandNumber = q.BandNumber,
        .Frequency = q.m_frequency,
        .Mode = q.m_mode,
        .RSTSent = std::forward<Q>(q).RSTSent,
        .STX = q.m_stx,
        .RSTRcvd = std::forward<Q>(q).RSTRcvd,
        .SRX = std::forward<Q>(q).m_srx,
        .Name = std::forward<Q>(q).m_name,
        .Grid = std::forward<Q>(q).m_gridSquare,
        .Comment = std::forward<Q>(q).m_comment,
        .QSLMessage = q.m_qslMessage,
        .SigInfo = std::forward<Q>(q).m_sigInfo,
        .WWFFSigInfo = std::forward<Q>(q).m_wwffSigInfo,
        .SOTAHisSummit = std::forward<Q>(q).m_sotaHisSummit,
        .StationOperator = q.StationOperator,
        .TimeProvided = q.timeOnProvided,
        .InvalidCall = !q.m_validCall,
        .InvalidDate = !q.m_validDate,
        .InvalidTime = !q.m_validTime,
        .InvalidQSO = q.invalidSerial,
    };
}

QSORecord QSOBuilder::record(std::int32_t index) const {
    return recordOf(*this, index);
}

QSORecord QSOBuilder::takeRecord(std::int32_t index) {
    QSORecord r = recordOf(std::move(*this), index);
    // The moved-from strings are valid but unspecified, so clear() must follow to empty them
    // before the next QSO.
    clear();
    return r;
}

bool QSOBuilder::complete() {
    // days() > 0 means a date has been set. For example, a call with no mode line yet gives false
    // and leaves the reports alone.
    m_complete =
        m_qsoDate.days() > 0 && !m_band.isEmpty() && !m_mode.isEmpty() && !m_call.isEmpty();
    if (m_complete)
        setDefaultReports();
    return m_complete;
}

void QSOBuilder::setDefaultReports() {
    // A report group without a default leaves both reports empty, and a report already given is
    // never overwritten.
    const QString report = defaultReport(m_modeReportGroup);
    if (report.isEmpty())
        return;
    if (RSTSent.isEmpty())
        RSTSent = report;
    if (RSTRcvd.isEmpty())
        RSTRcvd = report;
}

void QSOBuilder::setCall(const QString& value) {
    // A repeat of the same call skips validation, and the earlier verdict stays in m_validCall.
    if (value == m_call)
        return;
    m_call = value;
    // "RAEM" is taken without the strict check, and m_validCall keeps its value.
    if (value == "RAEM"_L1)
        return;
    m_validCall = validate::strictCallValid(value);
    if (!m_validCall)
        m_owner.logHasErrors = true;
}

void QSOBuilder::setComment(const QString& value) {
    if (value == m_comment)
        return;
    m_comment = value;
    // Semicolons become commas, so "tnx; 73" is stored as "tnx, 73".
    m_comment.replace(u';', u',');
}

void QSOBuilder::setQSLMessage(const QString& value) {
    if (value == m_qslMessage)
        return;
    m_qslMessage = value;
    m_qslMessage.replace(u';', u',');
}

void QSOBuilder::setBand(const QString& value) {
    if (value == m_band)
        return;
    m_band = value;
    // A band not in the table gives BandNumber 0. The old frequency is dropped because it belonged
    // to the previous band.
    const int row = bandIndexOf(value);
    BandNumber = std::uint8_t(row < 0 ? 0 : row);
    m_frequency.clear();
}

void QSOBuilder::setFrequency(const QString& value) {
    if (value.isEmpty()) {
        m_frequency.clear();
        return;
    }
    if (value == m_frequency)
        return;
    // The frequency is kept with three decimals, so a value of 7.1 MHz is stored as "7.100".
    const float mhz = validate::frequencyValue(value);
    m_frequency = QString::number(double(mhz), 'f', 3);
    // A frequency outside every band is kept, and the band is left as it is.
    const int row = bandIndexOfFrequency(mhz);
    if (row < 0)
        return;
    const QString& rowBand = bandName(row);
    // With no band yet, the frequency chooses the band. A frequency that conflicts with the band
    // in force is dropped and the band wins.
    if (m_band.isEmpty()) {
        m_band = rowBand;
        BandNumber = std::uint8_t(row);
    } else if (m_band != rowBand) {
        m_frequency.clear();
    }
}

void QSOBuilder::setGridSquare(const QString& value) {
    // An empty or unrecognised grid leaves the previous one, which clear() empties for each QSO.
    if (value.isEmpty())
        return;
    QString grid = validate::normalisedGridSquare(value);
    if (!grid.isEmpty())
        m_gridSquare = std::move(grid);
}

void QSOBuilder::setMode(const QString& value) {
    if (value == m_mode)
        return;
    m_mode = value;
    m_modeReportGroup = reportGroupOf(m_mode);
}

void QSOBuilder::setName(const QString& value) {
    if (value != m_name)
        m_name = value;
}

void QSOBuilder::setQSODate(LogDateTime value) {
    // Judged again even when the date does not change: a good date line after a wrong one
    // makes the QSOs below it right again.
    m_validDate = !(value > m_owner.maxDate());
    m_qsoDate = value;
    // logHasErrors is only ever set here, never cleared.
    if (!m_validDate)
        m_owner.logHasErrors = true;
}

void QSOBuilder::setQSODateError(const QString& value) {
    m_qsoDateError = value;
    // An empty error does not restore validity. Only the next setQSODate() judges the date again.
    if (!value.isEmpty())
        m_validDate = false;
}

void QSOBuilder::setTimeOnError(const QString& value) {
    m_timeOnError = value;
    // m_validTime becomes true again only in clear().
    if (!value.isEmpty())
        m_validTime = false;
}

void QSOBuilder::setSigInfo(const QString& value) {
    m_sigInfo = text::upper(value);
}

void QSOBuilder::setWWFFSigInfo(const QString& value) {
    m_wwffSigInfo = text::upper(value);
}

void QSOBuilder::setSOTAHisSummit(const QString& value) {
    QString accepted;
    // An invalid reference leaves the summit as it was.
    if (validate::validateSOTAReference(value, &accepted))
        m_sotaHisSummit = std::move(accepted);
}

QSOBuilder::SerialKind QSOBuilder::formatSerial(const QString& value, QString& formatted,
                                                int& number) const {
    // Only contest logs that count sent serials treat an all-digit exchange as a serial. Digits
    // too many for an int fail toInt and give TooLarge.
    if (m_owner.loggingType != LoggingType::Contest || !m_owner.consecutiveSTX ||
        !validate::isNumeric(value))
        return SerialKind::NotSerial;
    bool ok = false;
    number = value.toInt(&ok);
    if (!ok)
        return SerialKind::TooLarge;
    // This pads to three digits below 1000 and otherwise to four: 7 becomes "007", 999 stays
    // "999", 1234 stays "1234", and 12345 is left unpadded.
    formatted = QString::number(number).rightJustified(number < 1000 ? 3 : 4, u'0');
    return SerialKind::Counted;
}

QSOBuilder::SerialKind QSOBuilder::setSTX(const QString& value) {
    QString formatted;
    int number = 0;
    const SerialKind kind = formatSerial(value, formatted, number);
    switch (kind) {
    case SerialKind::Counted:
        // The owner goes on counting from this number, and a stop set by an earlier oversized
        // serial is lifted.
        m_owner.serialNumber = number;
        m_owner.m_serialStopped = false;
        m_stx = formatted;
        break;
    case SerialKind::TooLarge:
        m_owner.m_serialStopped = true;
        m_stx = value;
        break;
    case SerialKind::NotSerial:
        m_stx = value;
        break;
    }
    return kind;
}

void QSOBuilder::setSRX(const QString& value) {
    QString formatted;
    int number = 0;
    // The received serial is formatted like the sent one but never touches the owner's count.
    m_srx = formatSerial(value, formatted, number) == SerialKind::Counted ? formatted : value;
}
