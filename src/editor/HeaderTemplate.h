#pragma once

#include "core/LoggingType.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

class LogHeader;

// The header lines the editor writes for the operator: the template of a new log, the lines a
// log lacks for its logging type, and the status-bar hint for a header line. No widgets here, so
// that all of it can be checked without an editor.
namespace headertemplate {

// The words that set the date in force to a day: "date 2026-12-12".
QString dateWords(QDate date);

// The text of a new log for the logging type: the header block with one line per own-station
// value the type needs, then the log block with today's UTC date. Every keyword line keeps the
// blank after it so that the operator can type the value at once; the last line is empty.
QStringList newLogLines(LoggingType type, QDate utcToday);

// Which own-station lines a header lacks (as LogHeader reports after validateHeader).
struct MissingLines {
    bool myCall = false;
    bool myOperator = false;
    bool myWWFF = false;
    bool mySOTA = false;
    bool myPOTA = false;

    static MissingLines of(const LogHeader& header);
};

// What the header completion inserts: optionally "mycall " as the first line, then a block of
// keyword lines at `blockIndex` of the text as it is after the "mycall " line went in.
struct HeaderCompletion {
    bool addMyCall = false;
    QStringList block; // in their final order, top to bottom
    qsizetype blockIndex = 1;

    bool isEmpty() const { return !addMyCall && block.isEmpty(); }
};

// Decides the completion of a log's header. The block goes below the first line, in the order
// operator, mywwff, mypota, mysota, each only when missing and (for the references) needed by
// the logging type. When the first line opens a remark that runs over several lines, the block
// goes below the line that closes it (or above the remark when it never closes), so that the
// new lines are read as header lines and not swallowed by the remark.
HeaderCompletion planHeaderCompletion(LoggingType type, const MissingLines& missing,
                                      const QStringList& lines);

// The lines with the completion applied.
QStringList applyHeaderCompletion(QStringList lines, const HeaderCompletion& completion);

// The status-bar text for the own-station keyword a line names (" Your station call sign is
// required" for a MYCALL line, …); empty for a line that names none, is blank or is a section
// line starting with "#".
QString headerLineHint(QStringView line);

} // namespace headertemplate
