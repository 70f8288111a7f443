#pragma once

#include "Diagnostics.h"

#include <QByteArray>
#include <QList>

class TZELInterfaceII;

// The interpreted log as one JSON document (UTF-8): every record in list order, the
// interpreter's warnings, and the log-wide and own-station values.
QByteArray logToJson(const TZELInterfaceII& interpreter, const QList<InterpreterWarning>& warnings);
