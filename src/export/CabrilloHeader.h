#pragma once

#include <QString>
#include <QStringList>

// Values of the Cabrillo header lines. Whoever keeps them between exports (the window's
// settings, the command line's options) hands them to the Cabrillo writer.
struct CabrilloHeader {
    QString Contest;
    QString Callsign; // also the sent call of every QSO line
    QString CategoryOperator;
    QString CategoryTransmitter;
    QString CategoryAssisted;
    QString CategoryBand;
    QString CategoryPower;
    QString CategoryMode;
    QString CategoryStation;
    QString CategoryOverlay;
    QString CategoryTime;
    QString Club;
    QString Name;
    QStringList Address; // one ADDRESS line per entry
    QString Filepath;    // a folder remembered between sessions; written to no line
};
