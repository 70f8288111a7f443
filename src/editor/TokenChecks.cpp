#include "editor/TokenChecks.h"

#include "core/LogInterpreter.h"
#include "editor/LogHighlighter.h"

using namespace Qt::StringLiterals;

namespace {

void checkCall(const LogInterpreter& z, const QString& value, bool& valid) {
    QString call = value;
    bool isValid = false;
    valid = z.validateCallsign(call, isValid) && isValid;
}

void checkDate(const LogInterpreter& z, const QString& value, bool& valid,
               const QString& dateType) {
    const DateType type = dateType.contains(u"DAY"_s) ? DateType::Day : DateType::Date;
    LogDateTime date = z.lastLogDate();
    valid = z.validateDate(type, value, date);
}

} // namespace

void bindCheckingEvents(LogHighlighter& highlighter, LogInterpreter& interpreter) {
    const LogInterpreter& z = interpreter;
    // The two call checks ignore whether the token must be valid.
    highlighter.onTokenCall = [&z](QString& value, bool& valid, bool) {
        checkCall(z, value, valid);
    };
    highlighter.onTokenMyCall = [&z](QString& value, bool& valid, bool) {
        checkCall(z, value, valid);
    };
    highlighter.onTokenDate = [&z](QString& value, bool& valid, const QString& dateType) {
        checkDate(z, value, valid, dateType);
    };
    highlighter.onTokenFreq = [&z](QString& value, bool& valid) {
        valid = z.validateFrequency(value);
    };
    highlighter.onTokenGrid = [&z](QString& value, bool& valid) { valid = z.validateGrid(value); };
    highlighter.onTokenPOTA = [&z](QString& value, bool& valid) {
        QString reference = value;
        valid = z.validatePOTAReference(reference);
    };
    highlighter.onTokenSOTA = [&z](QString& value, bool& valid) {
        QString reference = value;
        valid = z.validateSOTAReference(reference);
    };
    highlighter.onTokenWWFF = [&z](QString& value, bool& valid) {
        QString reference = value;
        valid = z.validateWWFFReference(reference);
    };
}

void bindPreviewCheckingEvents(LogHighlighter& highlighter) {
    highlighter.onTokenDate = [](QString&, bool& valid, const QString&) { valid = true; };
    highlighter.onTokenWWFF = [](QString&, bool& valid) { valid = true; };
}
