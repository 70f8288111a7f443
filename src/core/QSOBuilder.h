#pragma once

#include "core/BandsModes.h"
#include "core/LogDateTime.h"
#include "core/QSORecord.h"

#include <QString>
#include <cstdint>

class LogInterpreter;

// The QSO being assembled while the log text is read. The setters normalise and validate;
// values that carry over from one QSO to the next (date, time, band, mode, sent exchange,
// operator) survive clear().
class QSOBuilder {
public:
    explicit QSOBuilder(LogInterpreter& owner);

    void initialize();
    void clear();
    QSORecord record(std::int32_t index) const;
    // The record of the QSO, then clear(): the values that belong to this QSO alone move into
    // the record instead of being copied and dropped.
    QSORecord takeRecord(std::int32_t index);

    // True when date, band, mode and call are given; then fills in the default reports.
    bool complete();

    const QString& call() const { return m_call; }
    void setCall(const QString& value);
    const QString& comment() const { return m_comment; }
    void setComment(const QString& value);
    const QString& band() const { return m_band; }
    void setBand(const QString& value);
    std::uint8_t BandNumber = 0;
    QString eQSLNickname;
    const QString& frequency() const { return m_frequency; }
    void setFrequency(const QString& value);
    const QString& gridSquare() const { return m_gridSquare; }
    void setGridSquare(const QString& value);
    std::int32_t MemoLineNo = 0;
    const QString& mode() const { return m_mode; }
    void setMode(const QString& value);
    // How reports are read in the mode in force (only meaningful while a mode is set).
    ReportGroup modeReportGroup() const { return m_modeReportGroup; }
    const QString& name() const { return m_name; }
    void setName(const QString& value);
    const QString& qslMessage() const { return m_qslMessage; }
    void setQSLMessage(const QString& value);
    LogDateTime qsoDate() const { return m_qsoDate; }
    void setQSODate(LogDateTime value);
    const QString& qsoDateError() const { return m_qsoDateError; }
    void setQSODateError(const QString& value);
    LogDateTime qsoDateTime() const { return m_qsoDate + TimeOn; }
    QString RSTRcvd;
    QString RSTSent;
    const QString& sigInfo() const { return m_sigInfo; }
    void setSigInfo(const QString& value);
    const QString& sotaHisSummit() const { return m_sotaHisSummit; }
    void setSOTAHisSummit(const QString& value);
    const QString& srx() const { return m_srx; }
    void setSRX(const QString& value);
    const QString& stx() const { return m_stx; }
    // How a sent exchange was taken: as a serial number that the count goes on from, as one too
    // large to count on (kept as written), or as an exchange that is no serial number at all.
    enum class SerialKind { NotSerial, Counted, TooLarge };
    SerialKind setSTX(const QString& value);
    QString StationOperator;
    LogDateTime TimeOn; // time of day only
    const QString& timeOnError() const { return m_timeOnError; }
    void setTimeOnError(const QString& value);
    bool timeOnProvided = false;
    // The sent serial number of this QSO cannot be counted on (the record is marked invalid).
    bool invalidSerial = false;
    const QString& wwffSigInfo() const { return m_wwffSigInfo; }
    void setWWFFSigInfo(const QString& value);
    bool validCall() const { return m_validCall; }
    bool validDate() const { return m_validDate; }
    bool validTime() const { return m_validTime; }

private:
    template <typename Q> static QSORecord recordOf(Q&& q, std::int32_t index);
    void setDefaultReports();
    // Contest serial formatting of an all-digit exchange.
    SerialKind formatSerial(const QString& value, QString& formatted, int& number) const;

    LogInterpreter& m_owner;
    QString m_call;
    QString m_comment;
    bool m_complete = false;
    QString m_band;
    QString m_frequency;
    QString m_gridSquare;
    QString m_mode;
    ReportGroup m_modeReportGroup = ReportGroup::Other;
    QString m_name;
    QString m_qslMessage;
    LogDateTime m_qsoDate;
    QString m_qsoDateError;
    QString m_sigInfo;
    QString m_sotaHisSummit;
    QString m_srx;
    QString m_stx;
    QString m_timeOnError;
    QString m_wwffSigInfo;
    bool m_validCall = true;
    bool m_validDate = true;
    bool m_validTime = true;
};
