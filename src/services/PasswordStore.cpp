#include "services/PasswordStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>
#include <type_traits>

struct PasswordStore::Answer {
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString password;
};

PasswordStore::PasswordStore(const QString& service, std::chrono::milliseconds timeLimit)
    : m_service(service), m_timeLimit(timeLimit) {}

PasswordStore::~PasswordStore() = default;

// Starts the job and waits for it in a local event loop that takes no user input, so that a
// window cannot be worked on while the store is asked. A job that does not finish in time is let
// go: it deletes itself whenever the store answers, and the store counts as gone from then on
// (the store's jobs run one after the other, so every later one would wait behind it).
template <typename Job> PasswordStore::Answer PasswordStore::run(std::unique_ptr<Job> job) {
    if (!m_silent.isEmpty())
        return {QKeychain::OtherError, m_silent, {}};
    job->setAutoDelete(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(m_timeLimit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        job.release()->setAutoDelete(true);
        m_silent = QStringLiteral("The secret store did not answer.");
        return {QKeychain::OtherError, m_silent, {}};
    }
    Answer answer{job->error(), job->errorString(), {}};
    if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>)
        answer.password = job->textData();
    return answer;
}

namespace {

// A finished call's outcome: `done` is what stands under the key when the call went through.
PasswordStore::Result resultOf(QKeychain::Error error, const QString& errorString,
                               PasswordStore::Status done) {
    switch (error) {
    case QKeychain::NoError:
        return {done, {}, {}};
    case QKeychain::EntryNotFound:
        return {PasswordStore::Status::NoEntry, {}, {}};
    default:
        // No store on the session bus, a locked store whose unlocking was refused, a store that
        // failed: the password cannot be kept there now.
        return {PasswordStore::Status::NoStore,
                {},
                errorString.isEmpty() ? QStringLiteral("The secret store failed.") : errorString};
    }
}

} // namespace

PasswordStore::Result PasswordStore::read(const QString& key) {
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(m_service);
    job->setKey(key);
    const Answer answer = run(std::move(job));
    Result result = resultOf(answer.error, answer.errorString, Status::Stored);
    if (result.status == Status::Stored)
        result.password = answer.password;
    return result;
}

PasswordStore::Result PasswordStore::write(const QString& key, const QString& password) {
    auto job = std::make_unique<QKeychain::WritePasswordJob>(m_service);
    job->setKey(key);
    job->setTextData(password);
    const Answer answer = run(std::move(job));
    return resultOf(answer.error, answer.errorString, Status::Stored);
}

PasswordStore::Result PasswordStore::remove(const QString& key) {
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(m_service);
    job->setKey(key);
    const Answer answer = run(std::move(job));
    return resultOf(answer.error, answer.errorString, Status::NoEntry);
}
