#pragma once

#include "core/BandsModes.h"
#include "core/LogDateTime.h"
#include "core/QSORecord.h"

#include <QString>
#include <cstdint>

class LogInterpreter;

// The QSO being assembled while the log text is read. The setters normalise and validate;
// values that carry over from one QSO to the next (date, time, band, mode, sent exchange,
// operator) survive Clear().
class QSOBuilder {
public:
    explicit QSOBuilder(LogInterpreter& owner);

    void Initialize();
    void Clear();
    QSORecord GetQSODataRecord(std::int32_t index) const;
    // The record of the QSO, then Clear(): the values that belong to this QSO alone move into
    // the record instead of being copied and dropped.
    QSORecord TakeQSODataRecord(std::int32_t index);

    // True when date, band, mode and call are given; then fills in the default reports.
    bool Complete();

    const QString& Call() const { return m_call; }
    void SetCall(const QString& value);
    const QString& Comment() const { return m_comment; }
    void SetComment(const QString& value);
    const QString& Band() const { return m_band; }
    void SetBand(const QString& value);
    std::uint8_t BandNumber = 0;
    QString eQSLNickname;
    const QString& Frequency() const { return m_frequency; }
    void SetFrequency(const QString& value);
    const QString& GridSquare() const { return m_gridSquare; }
    void SetGridSquare(const QString& value);
    std::int32_t MemoLineNo = 0;
    const QString& Mode() const { return m_mode; }
    void SetMode(const QString& value);
    // How reports are read in the mode in force (only meaningful while a mode is set).
    ReportGroup ModeReportGroup() const { return m_modeReportGroup; }
    const QString& Name() const { return m_name; }
    void SetName(const QString& value);
    const QString& QSLMessage() const { return m_qslMessage; }
    void SetQSLMessage(const QString& value);
    LogDateTime QSODate() const { return m_qsoDate; }
    void SetQSODate(LogDateTime value);
    const QString& QSODateError() const { return m_qsoDateError; }
    void SetQSODateError(const QString& value);
    LogDateTime QSODateTime() const { return m_qsoDate + TimeOn; }
    QString RSTRcvd;
    QString RSTSent;
    const QString& SigInfo() const { return m_sigInfo; }
    void SetSigInfo(const QString& value);
    const QString& SOTAHisSummit() const { return m_sotaHisSummit; }
    void SetSOTAHisSummit(const QString& value);
    const QString& SRX() const { return m_srx; }
    void SetSRX(const QString& value);
    const QString& STX() const { return m_stx; }
    // How a sent exchange was taken: as a serial number that the count goes on from, as one too
    // large to count on (kept as written), or as an exchange that is no serial number at all.
    enum class SerialKind { NotSerial, Counted, TooLarge };
    SerialKind SetSTX(const QString& value);
    QString StationOperator;
    LogDateTime TimeOn; // time of day only
    const QString& TimeOnError() const { return m_timeOnError; }
    void SetTimeOnError(const QString& value);
    bool TimeOnProvided = false;
    // The sent serial number of this QSO cannot be counted on (the record is marked invalid).
    bool InvalidSerial = false;
    const QString& WWFFSigInfo() const { return m_wwffSigInfo; }
    void SetWWFFSigInfo(const QString& value);
    bool ValidCall() const { return m_validCall; }
    bool ValidDate() const { return m_validDate; }
    bool ValidTime() const { return m_validTime; }

private:
    template <typename Q> static QSORecord recordOf(Q&& q, std::int32_t index);
    void SetDefaultReports();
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
