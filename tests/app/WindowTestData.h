#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// A log and a file reader and writer shared by the tests of the window.

// A log without errors: the station's call, one day, two QSOs.
inline const char* const CleanLog = "MYCALL WB9ZZZ\n"
                                    "DATE 2026-12-01\n"
                                    "20m CW\n"
                                    "1200 N0CALL\n"
                                    "1201 DL1ABC\n";

// The bytes of a file; empty when it cannot be read.
inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `bytes` as the whole file; fails the running test when it cannot.
inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}
