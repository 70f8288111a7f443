#pragma once

#include <QString>
#include <stdexcept>

// A file could not be read or written. The message names the file and the system's reason and
// is meant for the user as it stands.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
