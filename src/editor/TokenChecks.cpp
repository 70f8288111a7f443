#include "editor/TokenChecks.h"

#include "core/LogInterpreter.h"
#include "editor/LogHighlighter.h"

using namespace Qt::StringLiterals;

namespace {

void checkCall(const LogInterpreter& z, const QString& value, bool& valid) {
    QString call = value;
    bool isValid = false;
    valid = z.ValidateCallsign(call, isValid) && isValid;
}

void checkDate(const LogInterpreter& z, const QString& value, bool& valid,
               const QString& dateType) {
    const DateType type = dateType.contains(u"DAY"_s) ? DateType::Day : DateType::Date;
    LogDateTime date = z.LastLogDate();
    valid = z.ValidateDate(type, value, date);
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
        valid = z.ValidateFrequency(value);
    };
    highlighter.onTokenGrid = [&z](QString& value, bool& valid) { valid = z.ValidateGrid(value); };
    highlighter.onTokenPOTA = [&z](QString& value, bool& valid) {
        QString reference = value;
        valid = z.ValidatePOTAReference(reference);
    };
    highlighter.onTokenSOTA = [&z](QString& value, bool& valid) {
        QString reference = value;
        valid = z.ValidateSOTAReference(reference);
    };
    highlighter.onTokenWWFF = [&z](QString& value, bool& valid) {
        QString reference = value;
        valid = z.ValidateWWFFReference(reference);
    };
}

void bindPreviewCheckingEvents(LogHighlighter& highlighter) {
    highlighter.onTokenDate = [](QString&, bool& valid, const QString&) { valid = true; };
    highlighter.onTokenWWFF = [](QString&, bool& valid) { valid = true; };
}
