#pragma once

#include <QString>

#include <exception>

// A failure of the backup archive component, with its English message.
class ArchiveError : public std::exception {
public:
    explicit ArchiveError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
