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
    void fillLog(const QStringList& lines);
    void clearLog();
    // True for a header or comment line; applies the operator, QSL message and nickname lines.
    bool parseHeaderLine(const QString& line);
    bool checkLineForCall(const QString& line);
    void checkLineForCallAndDate(const QString& line, bool& callFound, bool& timeFound,
                                 bool updateLookupCall);
    QDateTime utcNow() const;

    // Owned objects and tables.
    QSOBuilder& qso() { return *m_qso; }
    const QSOBuilder& qso() const { return *m_qso; }
    QSOList& qsoList() { return m_qsoDataList; }
    const QSOList& qsoList() const { return m_qsoDataList; }
    LogColumns& logColumns() { return m_logColumns; }
    const LogColumns& logColumns() const { return m_logColumns; }
    LogHeader& logHeader() { return *m_header; }
    const LogHeader& logHeader() const { return *m_header; }
    QStringList bands;
    QStringList modes;

    // Settings and switches.
    bool consecutiveSTX = false;
    bool immediateLogUpdate = true;
    bool interpolateTimes = false;
    bool realtimeLogging = false;
    LoggingType loggingType = LoggingType::Regular;

    // State of the last interpretation.
    bool logHasErrors = false;
    // Every error of the last interpretation with its line, in the order they were met. Each
    // error sets logHasErrors; the flags of the stored QSOs tell which QSOs they touch.
    const QList<LogError>& errors() const { return m_errors; }
    bool logHasValidHeader = false;
    std::int32_t serialNumber = 0;
    LogDateTime lastLogDate() const { return m_dates.lastDate; }
    std::int32_t qsoCount() const { return std::int32_t(m_qsoDataList.count()); }
    LogDateTime maxDate() const;
    static LogDateTime minDate() { return LogDateTime::fromDate(1945, 1, 1); }
    bool maxDateWarning() const { return m_maxDateWarning; }
    void setMaxDateWarning(bool value);

    // Own station values, set from the header.
    // All of them at once, as the writers take them.
    StationInfo stationInfo() const;
    const QString& stationCallsign() const { return m_stationCallsign; }
    void setStationCallsign(const QString& value);
    const QString& myGridSquare() const { return m_myGridSquare; }
    void setMyGridSquare(const QString& value);
    const QString& potaMyPark() const { return m_potaMyPark; }
    void setPOTAMyPark(const QString& value);
    const QString& sotaMySummit() const { return m_sotaMySummit; }
    void setSOTAMySummit(const QString& value);
    QString wwffMySigInfo;
    const QString& qrzLookupCallsign() const { return m_qrzLookupCallsign; }
    void setQRZLookupCallsign(const QString& value);

    // Events; each fires only when assigned.
    NotifyEvent onLogLoaded;
    NotifyEvent onQRZLookupCallsign;
    NotifyEvent onQSOData;
    NotifyEvent onStationCallsign;
    TickCountEvent onTickCount;
    WarningMessageEvent onWarning;

    // The clock behind utcNow, MaxDate and the default date; replaceable so that tests can
    // fix "today".
    std::function<QDateTime()> clock;

private:
    friend class LogHeader;
    friend class QSOBuilder;

    bool parseLogLine(const QString& line, std::int32_t lineIndex);
    void storeQSO();
    bool checkQSOTimes();
    void addError(std::int32_t lineIndex, QString message);
    // addError() for the parts that report errors to the interpreter.
    LogErrorSink errorSink();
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
