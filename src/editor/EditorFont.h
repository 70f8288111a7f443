#pragma once

#include "widgets/FixedPitchFont.h"

#include <QFont>

// The log editor's font until the operator chooses another.
inline QFont defaultEditorFont() {
    return fixedPitchFont(QStringLiteral("Courier New"), 10);
}
