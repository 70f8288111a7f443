#pragma once

#include <QString>
#include <chrono>
#include <memory>

// Passwords kept in the desktop's secret store (the Secret Service of GNOME Keyring or KWallet on
// Linux, the Keychain on macOS, the Credential Manager on Windows), each under a key below one
// service name. Every call waits for the store's answer, at most the time limit; a store that
// does not answer in time counts as no store, now and for the rest of this object's life.
class PasswordStore {
public:
    // What stands under a key once a call is done.
    enum class Status {
        Stored,  // the password is there (read: given back; write: kept)
        NoEntry, // the store runs and holds no password under the key (remove: gone)
        NoStore, // no secret store runs, or it refused the call or did not answer
    };
    struct Result {
        Status status = Status::NoStore;
        QString password; // a read's password, when Stored
        QString error;    // why, when NoStore: the store's own words
    };

    static constexpr std::chrono::milliseconds DefaultTimeLimit = std::chrono::seconds(20);

    explicit PasswordStore(const QString& service = QStringLiteral("Zelmora"),
                           std::chrono::milliseconds timeLimit = DefaultTimeLimit);
    ~PasswordStore();
    PasswordStore(const PasswordStore&) = delete;
    PasswordStore& operator=(const PasswordStore&) = delete;

    Result read(const QString& key);
    Result write(const QString& key, const QString& password);
    Result remove(const QString& key);

    QString service() const { return m_service; }

private:
    struct Answer;
    template <typename Job> Answer run(std::unique_ptr<Job> job);

    QString m_service;
    std::chrono::milliseconds m_timeLimit;
    QString m_silent; // why the store counts as gone: it did not answer once
};
