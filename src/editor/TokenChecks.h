#pragma once

class LogHighlighter;
class LogInterpreter;

// Binds the highlighter's eight checking events to the interpreter's validators, as the main
// window's handlers. Every check works on copies (of the word and of the date in force), so
// colouring a line never changes the interpreter. The interpreter must outlive the highlighter
// or be unbound before it goes.
void bindCheckingEvents(LogHighlighter& highlighter, LogInterpreter& interpreter);

// The preview highlighter of the editor options: dates and WWFF references always count as
// valid, so that the sample text shows their valid colours; the other checks stay unbound.
void bindPreviewCheckingEvents(LogHighlighter& highlighter);
