#pragma once

#include <QString>

#include <stdexcept>

// Raised by a key filter that refuses a key: the message is shown to the user, the key is dropped
// and the field keeps its content and the focus.
class KeyRuleError : public std::runtime_error {
public:
    explicit KeyRuleError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
