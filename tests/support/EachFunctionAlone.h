#pragma once

// A main for Qt Test programs whose test functions each need a process of their own. The secret
// store's tests are such: a process keeps the first session bus it meets, GLib ends a process
// whose session bus goes away, and libsecret keeps talking to a keyring that has restarted under
// it as if it were the old one. Run without arguments, the program runs itself once per test
// function, one after the other, and fails when one of them fails; run with arguments (a
// function's name, Qt Test's options), it is a plain Qt Test program.

#include <QCoreApplication>
#include <QMetaMethod>
#include <QProcess>
#include <QStringList>
#include <QTest>

namespace testing_support {

// The test functions of a test object, in the order Qt Test runs them.
inline QStringList testFunctions(const QMetaObject& meta) {
    static const QStringList notTests = {
        QStringLiteral("initTestCase"), QStringLiteral("initTestCase_data"),
        QStringLiteral("cleanupTestCase"), QStringLiteral("init"), QStringLiteral("cleanup")};
    QStringList names;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        const QString name = QString::fromLatin1(method.name());
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private &&
            method.parameterCount() == 0 && !notTests.contains(name) &&
            !name.endsWith(QStringLiteral("_data")))
            names << name;
    }
    return names;
}

inline int runEachFunctionAlone(QObject& test, int argc, char** argv) {
    if (argc > 1)
        return QTest::qExec(&test, argc, argv);
    int failed = 0;
    for (const QString& function : testFunctions(*test.metaObject())) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {function});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0)
            ++failed;
    }
    return failed;
}

} // namespace testing_support

#define ZELMORA_TEST_MAIN_EACH_FUNCTION_ALONE(Application, TestObject)                             \
    int main(int argc, char** argv) {                                                              \
        Application app(argc, argv);                                                               \
        TestObject test;                                                                           \
        return testing_support::runEachFunctionAlone(test, argc, argv);                            \
    }
