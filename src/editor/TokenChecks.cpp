/*
 * Fills the highlighter's checking callbacks with lambdas that each hand the token's text to a
 * validate:: function and write the verdict into `valid`. The preview binding does not validate:
 * it sets `valid` to true for dates and WWFF references.
 */
#include "editor/TokenChecks.h"

#include "core/LogInterpreter.h"
#include "core/Validators.h"
#include "editor/LogHighlighter.h"

using namespace Qt::StringLiterals;

namespace {

// Works on a copy, so whatever readCallsign does to its argument never reaches the token. The call
// counts as valid only when readCallsign returns true and also reports isValid.
void checkCall(const QString& value, bool& valid) {
    QString call = value;
    bool isValid = false;
    valid = validate::readCallsign(call, isValid) && isValid;
}

void checkDate(const LogInterpreter& z, const QString& value, bool& valid,
               const QString& dateType) {
    // Any date type text containing "DAY" is checked as a Day; every other type text is checked as
    // a Date.
    const DateType type = dateType.contains(u"DAY"_s) ? DateType::Day : DateType::Date;
    // A local copy of the last log date, so validateDate gets a date of its own and never the
    // interpreter's.
    LogDateTime date = z.lastLogDate();
    valid = validate::validateDate(type, value, date, z.maxDate(), z.utcNow().date());
}

} // namespace

void bindCheckingEvents(LogHighlighter& highlighter, LogInterpreter& interpreter) {
    // The lambdas reach the interpreter only through this const reference, so they can call only
    // its const members.
    const LogInterpreter& z = interpreter;
    // The two call checks ignore whether the token must be valid.
    highlighter.onTokenCall = [](QString& value, bool& valid, bool) { checkCall(value, valid); };
    highlighter.onTokenMyCall = [](QString& value, bool& valid, bool) { checkCall(value, valid); };
    highlighter.onTokenDate = [&z](QString& value, bool& valid, const QString& dateType) {
        checkDate(z, value, valid, dateType);
    };
    highlighter.onTokenFreq = [](QString& value, bool& valid) {
        valid = validate::validateFrequency(value);
    };
    highlighter.onTokenGrid = [](QString& value, bool& valid) {
        valid = validate::validateGrid(value);
    };
    highlighter.onTokenPOTA = [](QString& value, bool& valid) {
        // The copy serves as both the input and the output argument, so any form the validator
        // writes back is dropped and the token stays as typed.
        QString reference = value;
        valid = validate::validatePOTAReference(reference, &reference);
    };
    highlighter.onTokenSOTA = [](QString& value, bool& valid) {
        QString reference = value;
        valid = validate::validateSOTAReference(reference, &reference);
    };
    highlighter.onTokenWWFF = [](QString& value, bool& valid) {
        QString reference = value;
        valid = validate::validateWWFFReference(reference, &reference);
    };
}

void bindPreviewCheckingEvents(LogHighlighter& highlighter) {
    highlighter.onTokenDate = [](QString&, bool& valid, const QString&) { valid = true; };
    highlighter.onTokenWWFF = [](QString&, bool& valid) { valid = true; };
}
