/*
 * Reads the log examples out of the guide's Markdown and checks them against the program. It walks
 * the text line by line and keeps each fenced block whose info string starts with "log" as an
 * Example, together with its switches and the count and messages of the "Result:" line after it.
 * Anything that prevents checking becomes a Problem at a guide line. run feeds an example's lines
 * to a LogInterpreter set up from its switches and turns what is collected from it into the same
 * Diagnostic form. differences compares the stated outcome with that one, so the order of use is
 * readExamples, then run and differences for each example.
 */
#include "GuideExamples.h"

#include "cli/CliOptions.h"
#include "cli/Diagnostics.h"
#include "core/LogInterpreter.h"
#include "core/StationHeaderCheck.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace guide {

namespace {

// Any kind other than Error reads as "warning", the same words a result line uses.
QString kindWord(Diagnostic::Kind kind) {
    return kind == Diagnostic::Kind::Error ? u"error"_s : u"warning"_s;
}

// For example, where(40) gives "guide.md:40: ", the prefix of every text that differences returns.
QString where(int guideLine) {
    return u"guide.md:%1: "_s.arg(guideLine);
}

// The backticks of a fence line ("```log type=contest" gives "```"), or empty for any other line.
QString fenceOf(const QString& line) {
    // Up to three leading spaces, then a run of three or more backticks or tildes; the whole run
    // is captured, so "````log" gives "````".
    static const QRegularExpression fence(u"^ {0,3}(`{3,}|~{3,})"_s);
    const QRegularExpressionMatch m = fence.match(line);
    return m.hasMatch() ? m.captured(1) : QString();
}

// A closing line, once trimmed, must start with the opening run and consist of that one character
// only. An opener "````" is therefore closed by "````" or "`````" but not by "```" or "```` x".
bool closesFence(const QString& line, const QString& fence) {
    const QString t = line.trimmed();
    return t.startsWith(fence) && t.count(fence.front()) == t.size();
}

// Reads the switches of a "log" info string into the example; the problems it has.
QStringList readSwitches(const QStringList& words, Example& example) {
    QStringList problems;
    for (const QString& word : words) {
        if (word == "interpolate"_L1) {
            example.interpolate = true;
        } else if (word == "serials"_L1) {
            example.serials = true;
        } else if (word == "header"_L1) {
            example.headerCheck = true;
        } else if (word.startsWith("type="_L1)) {
            // sliced(5) drops the "type=" prefix and leaves the name alone.
            const std::optional<LoggingType> type = loggingTypeFromName(word.sliced(5));
            if (type)
                example.type = *type;
            else
                problems << u"unknown logging type \"%1\""_s.arg(word.sliced(5));
        } else {
            problems << u"unknown switch \"%1\" in the info string"_s.arg(word);
        }
    }
    return problems;
}

// Reads "Result: …" into the example; empty when it reads, else what is wrong with it.
QString readResult(const QString& line, Example& example) {
    // Group 1 is the count phrase, group 2 the digits of "<n> QSOs" only, and group 3 everything
    // after the phrase. "1 QSOs" and "0 QSOs" match the digit alternative, so they are rejected
    // after the match.
    static const QRegularExpression whole(u"^Result: (no QSOs|(\\d+) QSOs|1 QSO)(.*)$"_s);
    // \G anchors each match at the offset passed to match(). Each item ends either in "; " or in a
    // final "." at the end of the line. A message cannot hold a backtick but may hold "; ", as in
    // `a: b; c`.
    static const QRegularExpression item(
        u"\\G(error|warning) on line (\\d+): `([^`]+)`(; |\\.$)"_s);
    const QRegularExpressionMatch m = whole.match(line.trimmed());
    if (!m.hasMatch())
        return u"the result line does not start with \"Result: <n> QSOs\""_s;
    const QString count = m.captured(1);
    // For example, "Result: 12 QSOs, …" takes captured(2) = "12" and gives 12. The count is stored
    // even when a later check fails, but then readExamples drops the example.
    example.qsoCount = count == "no QSOs"_L1 ? 0 : count == "1 QSO"_L1 ? 1 : m.captured(2).toInt();
    // Only the exact phrases that countText writes are accepted.
    if (count == "1 QSOs"_L1 || count == "0 QSOs"_L1)
        return u"write \"1 QSO\" and \"no QSOs\""_s;
    const QString rest = m.captured(3);
    if (rest == ", no errors."_L1)
        return {};
    // After the count, rest is either exactly ", no errors." or begins with "; " followed by the
    // items.
    if (!rest.startsWith("; "_L1))
        return u"after the count comes \", no errors.\" or \"; \" and the messages"_s;
    const QString items = rest.sliced(2);
    qsizetype at = 0;
    // Each item match must start exactly where the previous one ended, so stray text between items
    // stops the loop with a problem.
    while (at < items.size()) {
        const QRegularExpressionMatch i = item.match(items, at);
        if (!i.hasMatch())
            return u"cannot read the message list from \"%1\": write each as "
                   "error on line N: `message` (or warning …), joined by \"; \", ending in \".\""_s
                       .arg(items.sliced(at));
        // Messages are kept in the order they are stated; differences sorts them before comparing.
        example.diagnostics.append(
            {i.captured(1) == "error"_L1 ? Diagnostic::Kind::Error : Diagnostic::Kind::Warning,
             i.captured(2).toInt(), i.captured(3)});
        at = i.capturedEnd();
    }
    return {};
}

// Orders by line, then by kind (Error before Warning in enum order), then by message, which gives
// both lists one common order.
bool lessByLine(const Diagnostic& a, const Diagnostic& b) {
    return std::tuple(a.line, int(a.kind), a.message) < std::tuple(b.line, int(b.kind), b.message);
}

// The inverse of the count phrases: 0 gives "no QSOs", 1 gives "1 QSO" and 2 gives "2 QSOs".
QString countText(int count) {
    return count == 0 ? u"no QSOs"_s : count == 1 ? u"1 QSO"_s : u"%1 QSOs"_s.arg(count);
}

} // namespace

QString Diagnostic::text() const {
    return u"%1 on line %2: `%3`"_s.arg(kindWord(kind)).arg(line).arg(message);
}

// Two modes drive the loop. While openFence is set, a line either closes the block or, in a log
// block, joins the example. After a log block, awaitingResult holds the example until the next
// non-blank line decides its fate. Splitting on '\n' turns a trailing newline into a final empty
// line, so the last line number counts it.
Examples readExamples(const QString& markdown) {
    Examples result;
    const QStringList lines = markdown.split(u'\n');
    QString openFence;       // the fence of the code block we are in
    bool inLogBlock = false; // that block is a log example
    std::optional<Example> current;
    std::optional<Example> awaitingResult; // a finished example before its result line

    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Removing a trailing '\r' makes CRLF text read the same as LF text.
        const QString line = lines[i].endsWith(u'\r') ? lines[i].chopped(1) : lines[i];
        const int number = int(i) + 1;
        if (!openFence.isEmpty()) {
            if (closesFence(line, openFence)) {
                openFence.clear();
                if (inLogBlock)
                    awaitingResult = std::move(*current);
                current.reset();
                inLogBlock = false;
            } else if (inLogBlock) {
                current->lines << line;
            }
            continue;
        }
        // Blank lines between a block and its result are skipped, and only the first non-blank
        // line is examined.
        if (awaitingResult && !line.trimmed().isEmpty()) {
            if (line.trimmed().startsWith("Result:"_L1)) {
                // If the result line cannot be read, the problem is reported at the result line's
                // own number and the example is dropped.
                const QString problem = readResult(line, *awaitingResult);
                if (problem.isEmpty())
                    result.examples << *awaitingResult;
                else
                    result.problems << Problem{number, problem};
            } else {
                // The problem is reported at the opening fence's line, and the offending line is
                // consumed.
                result.problems << Problem{awaitingResult->guideLine,
                                           u"the log example has no \"Result:\" line after it"_s};
            }
            awaitingResult.reset();
            continue;
        }
        if (const QString fence = fenceOf(line); !fence.isEmpty()) {
            openFence = fence;
            // For example, "```log type=contest" gives ["log", "type=contest"] once the fence run
            // is cut off.
            const QStringList info =
                line.trimmed().sliced(fence.size()).split(u' ', Qt::SkipEmptyParts);
            // Only an exact first word "log" starts an example. Other blocks are skipped line by
            // line, so "Result:" inside them is ignored.
            inLogBlock = !info.isEmpty() && info.front() == "log"_L1;
            if (inLogBlock) {
                current = Example{};
                current->guideLine = number;
                // Switch problems are reported at the fence line, but the example is still kept
                // and checked.
                for (const QString& problem : readSwitches(info.mid(1), *current))
                    result.problems << Problem{number, problem};
            }
            continue;
        }
        // This is a result line with no example pending, such as a second "Result:" after one
        // block.
        if (line.trimmed().startsWith("Result:"_L1))
            result.problems << Problem{number, u"a \"Result:\" line without a log example"_s};
    }
    // The last line's number is used, because no closing line exists.
    if (!openFence.isEmpty())
        result.problems << Problem{int(lines.size()), u"a code block is not closed"_s};
    // A log block that ends the text never meets a non-blank line after it.
    if (awaitingResult)
        result.problems << Problem{awaitingResult->guideLine,
                                   u"the log example has no \"Result:\" line after it"_s};
    return result;
}

// The interpreter is set up from the example's switches. Warnings arrive through the callback, and
// station-header findings are collected only with "header". All of them pass through
// collectDiagnostics, the same path as the command line.
Outcome run(const Example& example) {
    LogInterpreter z;
    z.loggingType = example.type;
    z.interpolateTimes = example.interpolate;
    z.consecutiveSTX = example.serials;
    QList<InterpreterWarning> warnings;
    // The lambda holds warnings by reference and is called only during interpret, while warnings
    // is still alive.
    z.onWarning = [&warnings](LogInterpreter&, const QString& message, std::int32_t line) {
        warnings.append({message, line});
    };
    // qsoCount and the header findings are both read from z after interpret has run.
    z.interpret(example.lines);
    const QList<StationHeaderFinding> findings =
        example.headerCheck ? stationHeaderFindings(z) : QList<StationHeaderFinding>();

    // As zelmora-cli reports them. Its notes on the log as a whole (line 0, such as "No valid
    // QSOs!") are what the stated QSO count already says.
    Outcome outcome;
    outcome.qsoCount = z.qsoCount();
    // ::Diagnostic is the global type from cli/Diagnostics.h, not guide::Diagnostic.
    for (const ::Diagnostic& d : collectDiagnostics(z, warnings, findings)) {
        if (d.line > 0)
            outcome.diagnostics.append({d.severity == ::Diagnostic::Severity::Error
                                            ? Diagnostic::Kind::Error
                                            : Diagnostic::Kind::Warning,
                                        d.line, d.message});
    }
    return outcome;
}

// Presence is compared with contains(), so a diagnostic stated twice but given once causes no
// difference.
QStringList differences(const Example& example, const Outcome& outcome) {
    QStringList found;
    const QString at = where(example.guideLine);
    if (outcome.qsoCount != example.qsoCount)
        found << at + u"the example states %1, the program reads %2"_s.arg(
                          countText(example.qsoCount), countText(outcome.qsoCount));
    QList<Diagnostic> stated = example.diagnostics;
    QList<Diagnostic> actual = outcome.diagnostics;
    // Sorting both lists makes the reported texts follow the lines, whatever order the result line
    // used.
    std::sort(stated.begin(), stated.end(), lessByLine);
    std::sort(actual.begin(), actual.end(), lessByLine);
    for (const Diagnostic& d : std::as_const(stated)) {
        if (!actual.contains(d))
            found << at + u"stated but not given by the program: "_s + d.text();
    }
    for (const Diagnostic& d : std::as_const(actual)) {
        if (!stated.contains(d))
            found << at + u"given by the program but not stated: "_s + d.text();
    }
    return found;
}

} // namespace guide
