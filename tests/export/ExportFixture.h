#pragma once

#include "Fixtures.h"
#include "QtPrinting.h"
#include "core/LogInterpreter.h"
#include "core/QSORecord.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace export_test {

inline QString qs(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A QSO with the values every record has; tests set the rest directly.
inline QSORecord makeQSO(const char* call, LogDateTime when, const char* band, const char* mode) {
    QSORecord q;
    q.Call = qs(call);
    q.DateTime = when;
    q.Band = qs(band);
    q.Mode = qs(mode);
    return q;
}

// 31 December 2017, 23:01 UTC.
inline LogDateTime newYearsEve(int hour = 23, int minute = 1) {
    return LogDateTime::fromDate(2017, 12, 31) + LogDateTime::fromTime(hour, minute);
}

// An interpreter with the fixed "today" and a scratch folder for the files the writers write.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    void add(const QSORecord& q) { z->qsoList().add(q); }
    QString path(const char* name) const { return dir.filePath(qs(name)); }

    static QByteArray readBytes(const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return f.readAll();
    }
    static void writeBytes(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    std::unique_ptr<LogInterpreter> z = testing_support::makeInterpreter();
    QTemporaryDir dir;
};

} // namespace export_test
