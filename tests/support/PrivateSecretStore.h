#pragma once

// A desktop secret store of the test program's own: a private D-Bus session bus in a temporary
// folder and, when started, GNOME Keyring's secret service on it, with a login keyring unlocked
// by a test password. The bus knows no services to start on demand, so nothing else appears on it.
//
// The session bus is chosen once per process (by Qt and by GLib), so make one of these before
// anything uses the secret store, and keep it until the process ends: its constructor points
// DBUS_SESSION_BUS_ADDRESS at the bus. A keyring this process has talked to cannot be replaced
// by a new one (libsecret keeps the old one's session): stop it only at the end of a test, and
// start it late where a store is to appear during a test. EachFunctionAlone.h gives every test
// function a process of its own.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <memory>
#include <optional>
#include <signal.h>

class PrivateSecretStore {
public:
    PrivateSecretStore() {
        // The store of every desktop is reached through the secret service, except KDE's: leave
        // no desktop session variable that would make the program look for KWallet instead.
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID"})
            qunsetenv(name);
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return;
        }
        for (const char* folder : {"home", "run", "data", "config"})
            QDir().mkpath(path(QString::fromLatin1(folder)));
        QFile::setPermissions(path(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        startBus();
    }
    ~PrivateSecretStore() {
        stopKeyring();
        // GLib ends a process whose session bus goes away, with SIGTERM; this one is ending.
        if (m_bus)
            ::signal(SIGTERM, SIG_IGN);
        stop(m_bus);
    }
    PrivateSecretStore(const PrivateSecretStore&) = delete;
    PrivateSecretStore& operator=(const PrivateSecretStore&) = delete;

    // The bus runs; otherwise errorString() says why.
    bool valid() const { return !m_address.isEmpty(); }
    QString errorString() const { return m_error; }
    QString address() const { return m_address; }

    // Starts GNOME Keyring on the bus and waits until its secret service answers there.
    bool startKeyring() {
        if (m_keyring)
            return true;
        const QString program =
            QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (program.isEmpty()) {
            m_error = QStringLiteral("gnome-keyring-daemon is not installed");
            return false;
        }
        m_keyring = std::make_unique<QProcess>();
        m_keyring->setProcessEnvironment(childEnvironment());
        m_keyring->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Given a password on standard input, it creates the login keyring or unlocks it.
        m_keyring->start(program, {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                                   QStringLiteral("--components=secrets")});
        if (!m_keyring->waitForStarted(10000)) {
            m_error =
                QStringLiteral("gnome-keyring-daemon did not start: ") + m_keyring->errorString();
            m_keyring.reset();
            return false;
        }
        m_keyring->write("test keyring password");
        m_keyring->closeWriteChannel();
        const QDeadlineTimer deadline(20000);
        while (!secretServiceOnBus()) {
            if (deadline.hasExpired() || m_keyring->state() != QProcess::Running) {
                m_error = QStringLiteral("the secret service did not appear on the bus");
                stopKeyring();
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(20);
        }
        return true;
    }

    // Ends the keyring at once, as a crash would; the bus stays. Its files stay too, so a keyring
    // started again (for programs yet to talk to it) holds what was stored.
    void stopKeyring() {
        if (!m_keyring)
            return;
        resumeKeyring();
        stop(m_keyring);
    }

    // Freezes the keyring: it keeps its name on the bus but answers nothing until resumed.
    void pauseKeyring() {
        if (m_keyring)
            ::kill(pid_t(m_keyring->processId()), SIGSTOP);
    }
    void resumeKeyring() {
        if (m_keyring)
            ::kill(pid_t(m_keyring->processId()), SIGCONT);
    }

    // The password stored under `key` for `service`, as another program on the desktop reads it
    // (libsecret's secret-tool, with the attributes QtKeychain gives its entries); none when the
    // store holds no such entry or cannot be reached.
    std::optional<QString> lookup(const QString& key,
                                  const QString& service = QStringLiteral("Zelmora")) const {
        QProcess tool;
        tool.setProcessEnvironment(childEnvironment());
        tool.start(QStringLiteral("secret-tool"),
                   {QStringLiteral("lookup"), QStringLiteral("user"), key, QStringLiteral("server"),
                    service, QStringLiteral("type"), QStringLiteral("plaintext")});
        if (!tool.waitForFinished(20000) || tool.exitStatus() != QProcess::NormalExit ||
            tool.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    // Stores a password as another program on the desktop would, with the attributes QtKeychain
    // gives its entries.
    bool store(const QString& key, const QString& password,
               const QString& service = QStringLiteral("Zelmora")) const {
        QProcess tool;
        tool.setProcessEnvironment(childEnvironment());
        tool.start(QStringLiteral("secret-tool"),
                   {QStringLiteral("store"), QStringLiteral("--label=") + service + u' ' + key,
                    QStringLiteral("user"), key, QStringLiteral("server"), service,
                    QStringLiteral("type"), QStringLiteral("plaintext")});
        tool.write(password.toUtf8());
        tool.closeWriteChannel();
        return tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit &&
               tool.exitCode() == 0;
    }

private:
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    QProcessEnvironment childEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        return environment;
    }

    void startBus() {
        const QString config = path(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            m_error = QStringLiteral("cannot write ") + config;
            return;
        }
        // A session bus on a socket in the temporary folder, without the services a desktop
        // would start on demand.
        file.write(
            QStringLiteral(
                "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                "1.0//EN\"\n \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                "<busconfig>\n"
                "  <type>session</type>\n"
                "  <listen>unix:path=%1</listen>\n"
                "  <auth>EXTERNAL</auth>\n"
                "  <policy context=\"default\">\n"
                "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                "    <allow eavesdrop=\"true\"/>\n"
                "    <allow own=\"*\"/>\n"
                "  </policy>\n"
                "</busconfig>\n")
                .arg(path(QStringLiteral("run/bus")))
                .toUtf8());
        file.close();
        m_bus = std::make_unique<QProcess>();
        m_bus->setProcessChannelMode(QProcess::SeparateChannels);
        m_bus->setStandardErrorFile(path(QStringLiteral("bus.log")));
        m_bus->start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                      QStringLiteral("--print-address=1")});
        if (!m_bus->waitForStarted(10000)) {
            m_error = QStringLiteral("dbus-daemon did not start: ") + m_bus->errorString();
            m_bus.reset();
            return;
        }
        const QDeadlineTimer deadline(20000);
        while (!m_bus->canReadLine() && !deadline.hasExpired() &&
               m_bus->state() == QProcess::Running)
            m_bus->waitForReadyRead(100);
        m_address = QString::fromUtf8(m_bus->readLine()).trimmed();
        if (m_address.isEmpty()) {
            m_error = QStringLiteral("dbus-daemon gave no address");
            stop(m_bus);
            return;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    }

    bool secretServiceOnBus() const {
        QProcess ask;
        ask.setProcessEnvironment(childEnvironment());
        ask.start(QStringLiteral("dbus-send"),
                  {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                   QStringLiteral("--dest=org.freedesktop.DBus"),
                   QStringLiteral("/org/freedesktop/DBus"),
                   QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                   QStringLiteral("string:org.freedesktop.secrets")});
        return ask.waitForFinished(10000) && ask.exitCode() == 0 &&
               ask.readAllStandardOutput().contains("boolean true");
    }

    static void stop(std::unique_ptr<QProcess>& process) {
        if (!process)
            return;
        process->kill();
        process->waitForFinished(10000);
        process.reset();
    }

    QTemporaryDir m_dir;
    QString m_address;
    QString m_error;
    std::unique_ptr<QProcess> m_bus;
    std::unique_ptr<QProcess> m_keyring;
};
