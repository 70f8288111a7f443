// The typed text survives a program that is killed: the real window in a child program is typed
// into, waits until its recovery copy is written and is killed with SIGKILL; the next start
// offers the copy and, answered Yes, the editor holds the typed text again.

#include "ScriptedPrompts.h"
#include "WindowUnderTest.h"
#include "app/RecoveryCopy.h"
#include "editor/LogEditor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {

const QString Typed = QStringLiteral("0815 DL1ABC 599 579");

QStringList recoveryFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("zelmora-recovery*")}, QDir::Files | QDir::Hidden,
                                  QDir::Name);
}

// The text of the recovery copy in `folder`; empty while there is none.
QString copiedText(const QString& folder) {
    for (const QString& name : recoveryFiles(folder)) {
        if (!name.endsWith(QStringLiteral(".txt")))
            continue;
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (const auto copy = RecoveryCopy::decode(file.readAll()))
            return copy->lines.join(u'\n');
    }
    return QString();
}

} // namespace

class RecoveryAfterKillTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typedTextComesBackAfterAKill() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString config = home.filePath(QStringLiteral(".config"));
        QVERIFY(QDir().mkpath(config));
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("tmp"))));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(ZELMORA_TYPING_WINDOW_CHILD), {config, Typed});
        QVERIFY(child.waitForStarted());
        while (!child.canReadLine())
            QVERIFY(child.waitForReadyRead(60000));
        QCOMPARE(child.readLine(), QByteArray("typed\n"));

        // The copy follows a few seconds after the typing.
        QTRY_VERIFY_WITH_TIMEOUT(copiedText(config).contains(Typed), 60000);
        QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QStringList left = recoveryFiles(config);
        QCOMPARE(left.size(), 2); // the copy, and the lock of its program that is gone
        QVERIFY(left.at(1).endsWith(QStringLiteral(".lock")));

        // The next start.
        auto fixture =
            std::make_unique<WindowUnderTest>(nullptr, MainWindow::Startup::Pending, config);
        WindowUnderTest& next = *fixture;
        next.prompts.confirmAnswers << true;
        next.window->show();
        QTRY_VERIFY(next.window->startupDone());
        // The question comes first, and the sample log of a first start is not offered (the
        // killed program never wrote its settings).
        QCOMPARE(next.prompts.shown.value(0),
                 QStringLiteral("confirm: Zelmora was not closed properly.\n\n"
                                "Restore the unsaved log text (never saved to a file)?\n"
                                "No discards it."));
        QVERIFY(!next.prompts.shown.contains(QStringLiteral("confirm: Load sample log file?")));
        QVERIFY(next.editor().lines().join(u'\n').contains(Typed));
        QVERIFY(next.editor().isModified());
        QVERIFY(next.document().fileName().isEmpty());
        QCOMPARE(copiedText(config), next.editor().lines().join(u'\n')); // kept until saved

        // A normal end, the text not saved: nothing of the copy stays.
        next.prompts.cancelAnswers << Prompts::Answer::No << Prompts::Answer::No;
        QVERIFY(next.window->close());
        fixture.reset();
        QCOMPARE(recoveryFiles(config), QStringList());
    }
};

QTEST_MAIN(RecoveryAfterKillTest)
#include "tst_recovery_after_kill.moc"
