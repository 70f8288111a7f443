#pragma once

#include "core/BandsModes.h"
#include "core/LogDateTime.h"
#include "core/LoggingType.h"

#include <QDate>
#include <QString>
#include <QStringView>

// The field validators of the log notation. Each decides whether a word has the shape of its
// field and, where the field has a stored form, hands that form back. They never fail loudly:
// the answer is the boolean result. Inputs are views so that the log scan can test words
// without copying them; a normalised form is only built when the word is accepted.
namespace validate {

// Trimmed text not empty and every character of the untrimmed text a digit.
bool isNumeric(QStringView s);

// The strict call-sign rule shared by the QSO's call and the header's own call.
bool strictCallValid(QStringView call);

struct CallsignResult {
    bool shape = false; // the word has the shape of a call sign
    bool valid = false; // it also passes the strict rule
    QString call;       // trimmed, upper-cased, cut at the first space (set when shape is true)
};
CallsignResult validateCallsign(QStringView value);
// The word as a call sign, in place: true when it has a call's shape; `value` then becomes the
// call as the log keeps it and `isValid` tells whether it passes the strict rule.
bool readCallsign(QString& value, bool& isValid);

// What reading a date word found.
enum class DateVerdict {
    Valid,
    Invalid,    // not a date: wrong shape, no such month or day
    AfterToday, // a calendar date later than today
    PastLastDay // plus signs that would move the date beyond 9999-12-31
};

// Reads a date word against the date in force. On Valid, `date` receives the new date; on
// AfterToday it receives the date read (as the validator below hands it back); otherwise it is
// unchanged. `maxDate` is the end of today (UTC) and `todayUtc` supplies the day of a day word
// "0".
DateVerdict readDate(DateType type, QStringView value, LogDateTime& date, LogDateTime maxDate,
                     QDate todayUtc);

// readDate as a yes or no: ADate carries the date in force and receives the new one.
bool validateDate(DateType type, QStringView value, LogDateTime& date, LogDateTime maxDate,
                  QDate todayUtc);

// Whether a word that is no valid date still looks like one, so that rejecting it is worth a
// message: plus signs only, or three digit groups (the month and day of one or two digits)
// joined by "-", "." or "/". "5-7" or a call sign such as 3D2AB does not look like a date.
bool looksLikeDate(QStringView value);

// The last day a date may name: 9999-12-31.
LogDateTime lastDate();

// ATime carries the previous time of day and receives the new one.
bool validateTime(QStringView value, LogDateTime& time);

bool validateFrequency(QStringView value);
// Text to frequency as the log model reads it: "." decimal point, 0 when it does not convert,
// rounded to a 32-bit float.
float frequencyValue(QStringView value);

bool validateGrid(QStringView value);

// The grid as the QSO and the header store it (first two upper case, last two of six lower
// case), or an empty text when it does not match the grid pattern.
QString normalisedGridSquare(QStringView value);

// Reference validators: on success `normalised` receives the trimmed, upper-cased form (for an
// accepted empty WWFF or POTA reference it receives the value unchanged).
bool validateWWFFReference(QStringView value, QString* normalised);
bool validatePOTAReference(QStringView value, QString* normalised);
bool validateSOTAReference(QStringView value, QString* normalised);

// Row of the band table / mode list the word names (ignoring case), or -1.
int bandOfWord(QStringView value);
int modeOfWord(QStringView value);
// The word as a band or mode, in place: true when it names one; `value` then becomes the name as
// the table writes it.
bool readBand(QString& value);
bool readMode(QString& value);

// Converts a report word for a mode; false when the report or the mode is empty.
bool validateReport(QStringView mode, QStringView report, QString& result);
// The same for the report group of a mode that is set.
bool validateReport(ReportGroup group, QStringView report, QString& result);

} // namespace validate
