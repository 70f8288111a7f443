#pragma once

#include <QString>

// The own station as the log's header describes it: what the writers put into every record
// besides the QSO's own values. The interpreter produces it; writers are given it explicitly.
struct StationInfo {
    QString call;          // own call sign, upper case
    QString grid;          // own grid square
    QString operatorCall;  // the header's operator
    QString potaPark;      // own POTA park
    QString sotaSummit;    // own SOTA summit
    QString wwffReference; // own WWFF reference
    QString eqslNickname;  // eQSL QTH nickname
    QString qslMessage;    // the QSL message in force at the end of the log

    friend bool operator==(const StationInfo&, const StationInfo&) = default;
};
