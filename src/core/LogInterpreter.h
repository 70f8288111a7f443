#pragma once

#include "core/LogDateTime.h"
#include "core/LogError.h"
#include "core/LogHeader.h"
#include "core/LogLineScanner.h"
#include "core/LoggingType.h"
#include "core/QSOBuilder.h"
#include "core/QSORecord.h"
#include "core/StationInfo.h"
#include "core/TextUtil.h"
#include "core/Validators.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

// The log interpreter: turns the log text into the QSO list, holds the log-wide settings and
// the own station values, offers the field validators and two single-line services for the
// editor, and reports through its events. Everything runs synchronously on the caller's thread.
class LogInterpreter {
public:
    using NotifyEvent = std::function<void(LogInterpreter& sender)>;
    using TickCountEvent = std::function<void(LogInterpreter& sender, std::uint32_t tickCounts)>;
    using WarningMessageEvent = std::function<void(LogInterpreter& sender, const QString& message,
                                                   std::int32_t memoLineNo)>;

    LogInterpreter();
    ~LogInterpreter();
    LogInterpreter(const LogInterpreter&) = delete;
    LogInterpreter& operator=(const LogInterpreter&) = delete;

    // Reads the own station's header, then interprets the whole log text, one string per line:
    // what a full refresh does.
    void interpret(const QStringList& lines);
    // Interprets the log text with the header as last read (the refresh after a typed line).
    void FillLog(const QStringList& lines);
    void ClearLog();
    // True for a header or comment line; applies the operator, QSL message and nickname lines.
    bool ParseHeaderLine(const QString& line);
    bool CheckLineForCall(const QString& line);
    void CheckLineForCallAndDate(const QString& line, bool& callFound, bool& timeFound,
                                 bool setQRZLookupCallsign);
    QDateTime GetUTC() const;

    // Field validators (the in/out parameter receives the normalised value on success).
    bool ValidateCallsign(QString& value, bool& isValid) const;
    bool ValidateDate(DateType type, const QString& value, LogDateTime& date) const;
    bool ValidateFrequency(const QString& value) const;
    bool ValidateGrid(const QString& value) const;
    bool ValidatePOTAReference(QString& value) const;
    bool ValidateSOTAReference(QString& value) const;
    bool ValidateWWFFReference(QString& value) const;
    bool ValidateBand(QString& value) const;
    bool ValidateMode(QString& value) const;
    bool ValidateTime(const QString& value, LogDateTime& time) const;
    bool ValidateReport(const QString& mode, const QString& report, QString& result) const;

    // Owned objects and tables.
    QSOBuilder& qso() { return *m_qso; }
    const QSOBuilder& qso() const { return *m_qso; }
    QSOList& qsoList() { return m_qsoDataList; }
    const QSOList& qsoList() const { return m_qsoDataList; }
    LogColumns& logColumns() { return m_logColumns; }
    const LogColumns& logColumns() const { return m_logColumns; }
    LogHeader& logHeader() { return *m_header; }
    const LogHeader& logHeader() const { return *m_header; }
    QStringList Bands;
    QStringList Modes;

    // Settings and switches.
    bool ConsecutiveSTX = false;
    bool ImmediateLogUpdate = true;
    bool InterpolateTimes = false;
    bool RealtimeLogging = false;
    LoggingType loggingType = LoggingType::Regular;

    // State of the last interpretation.
    bool LogHasErrors = false;
    // Every error of the last interpretation with its line, in the order they were met. Each
    // error sets LogHasErrors; the flags of the stored QSOs tell which QSOs they touch.
    const QList<LogError>& Errors() const { return m_errors; }
    bool LogHasValidHeader = false;
    std::int32_t SerialNumber = 0;
    LogDateTime LastLogDate() const { return m_dates.lastDate; }
    std::int32_t QSOCount() const { return std::int32_t(m_qsoDataList.Count()); }
    LogDateTime MaxDate() const;
    static LogDateTime MinDate() { return LogDateTime::fromDate(1945, 1, 1); }
    bool MaxDateWarning() const { return m_maxDateWarning; }
    void SetMaxDateWarning(bool value);

    // Own station values, set from the header.
    // All of them at once, as the writers take them.
    StationInfo stationInfo() const;
    const QString& StationCallsign() const { return m_stationCallsign; }
    void SetStationCallsign(const QString& value);
    const QString& MyGridSquare() const { return m_myGridSquare; }
    void SetMyGridSquare(const QString& value);
    const QString& POTAMyPark() const { return m_potaMyPark; }
    void SetPOTAMyPark(const QString& value);
    const QString& SOTAMySummit() const { return m_sotaMySummit; }
    void SetSOTAMySummit(const QString& value);
    QString WWFFMySigInfo;
    const QString& QRZLookupCallsign() const { return m_qrzLookupCallsign; }
    void SetQRZLookupCallsign(const QString& value);

    // Events; each fires only when assigned.
    NotifyEvent OnLogLoaded;
    NotifyEvent OnQRZLookupCallsign;
    NotifyEvent OnQSOData;
    NotifyEvent OnStationCallsign;
    TickCountEvent OnTickCount;
    WarningMessageEvent OnWarning;

    // The clock behind GetUTC, MaxDate and the default date; replaceable so that tests can
    // fix "today".
    std::function<QDateTime()> Clock;

private:
    friend class LogHeader;
    friend class QSOBuilder;

    bool parseLogLine(const QString& line, std::int32_t lineIndex);
    void storeQSO();
    bool checkQSOTimes();
    void addError(std::int32_t lineIndex, QString message);
    void clearStationValues();

    std::unique_ptr<QSOBuilder> m_qso;
    std::unique_ptr<LogHeader> m_header;
    QSOList m_qsoDataList;
    LogColumns m_logColumns;
    QList<LogError> m_errors;
    ScanDates m_dates;
    std::unique_ptr<LogLineScanner> m_scanner;
    bool m_isHeaderLine = false;
    bool m_headerOpensRemark = false; // the last header line left a remark open
    // The running serial number cannot go on (it reached the largest number, or a serial too
    // large to count on was written) until a sent exchange restarts it.
    bool m_serialStopped = false;
    bool m_maxDateWarning = false;
    QString m_stationCallsign;
    QString m_myGridSquare;
    QString m_potaMyPark;
    QString m_sotaMySummit;
    QString m_qrzLookupCallsign;
};
