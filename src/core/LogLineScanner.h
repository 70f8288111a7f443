#pragma once

#include "core/LogDateTime.h"
#include "core/LogError.h"
#include "core/QSOBuilder.h"
#include "core/TextUtil.h"
#include "core/Validators.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <cstdint>

// The date and time in force while a log is read, and "today" as fixed at the start of a
// reading, so that a long log is read against one date and the clock is not asked for every
// word. The scan of a whole log and the single-line checks share them.
struct ScanDates {
    LogDateTime lastDate; // the date in force
    LogDateTime lastTime; // the time last read
    QDate today;
    LogDateTime maxDate; // the last moment of today
};

// A date keyword ("DATE", "DAY") with its value as read, and the verdict on the value.
struct DateWord {
    QStringView keyword;
    QStringView value;
    DateType type = DateType::Date;
    validate::DateVerdict verdict = validate::DateVerdict::Invalid;
};

// Reads the date after a date keyword at pos into `date` (which carries the date in force);
// returns the position of the value's last character and hands back the keyword, the value and
// the verdict. `nextEquals` finds the "=" that may end the keyword text.
qsizetype readDateAfterKeyword(QStringView line, qsizetype pos, text::NextOccurrence& nextEquals,
                               const ScanDates& dates, LogDateTime& date, DateWord& word);

// Reads the log lines of the notation, one after another, into the QSO being assembled. Remarks
// may run over several lines; the dates and times read stay in force for the lines after them.
// Errors go to `addError` with the index (from 0) of their line.
class LogLineScanner {
public:
    LogLineScanner(QSOBuilder& qso, ScanDates& dates, LogErrorSink addError);

    // Reads a line that is no header line into the QSO; true when the line holds a call.
    bool scan(const QString& line, std::int32_t lineIndex);

    // Whether a remark opened on an earlier line is still open.
    bool inRemark() const { return m_inRemark; }
    void setInRemark(bool value) { m_inRemark = value; }

private:
    // A date word the scan accepted or rejected, on the line with the given index.
    void acceptDate(LogDateTime date, QStringView written, std::int32_t lineIndex);
    void rejectDate(const DateWord& word, std::int32_t lineIndex);

    QSOBuilder& m_qso;
    ScanDates& m_dates;
    LogErrorSink m_addError;
    bool m_inRemark = false;
};
