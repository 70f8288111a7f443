#pragma once

#include "core/TextUtil.h"

#include <QValidator>

// Turns whatever is typed or pasted into a line edit into upper case, character for character
// (call signs and user names of the online services).
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override {
        input = text::upper(input);
        return Acceptable;
    }
};
