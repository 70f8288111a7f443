#pragma once

#include "cli/Diagnostics.h"

#include <QByteArray>
#include <QList>

class LogInterpreter;

// The interpreted log as one JSON document (UTF-8): every record in list order, the
// interpreter's warnings, and the log-wide and own-station values.
QByteArray logToJson(const LogInterpreter& interpreter, const QList<InterpreterWarning>& warnings);
