#pragma once

#include "FuzzSupport.h"
#include "core/LogInterpreter.h"
#include "editor/LogHighlighter.h"
#include "editor/TokenChecks.h"

#include <QStringList>

namespace fuzzing {

// The highlighter as the editor sets it up: the interpreter's bands and modes as keywords and
// its validators behind the checking events, with a fixed "today".
struct EditorHighlighter {
    LogInterpreter interpreter;
    LogHighlighter highlighter;

    EditorHighlighter() {
        interpreter.clock = fixedNow;
        highlighter.setBands(interpreter.bands);
        highlighter.setModes(interpreter.modes);
        bindCheckingEvents(highlighter, interpreter);
    }
};

// The text of the fuzz input as editor lines: UTF-8 (invalid bytes become U+FFFD), split at every
// CR and LF, as the editor splits its text; no line holds a line break.
inline QStringList editorLines(const std::string& bytes, qsizetype maxLines = 400) {
    QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (lines.size() > maxLines)
        lines.resize(maxLines);
    return lines;
}

} // namespace fuzzing
