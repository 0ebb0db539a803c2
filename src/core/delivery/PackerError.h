#pragma once

#include <QString>

#include <exception>

// A failure of the package component. The message begins with its bracketed code ("[E001] ...")
// and is shown to the user as it stands.
class PackerError : public std::exception {
public:
    explicit PackerError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
