#pragma once

#include <QString>

#include <exception>

// The user stopped a package operation from a progress handler. Not a failure: callers clean up
// without showing an error.
class PackerCancelled : public std::exception {
public:
    static QString text() { return QStringLiteral("Operação cancelada pelo usuário"); }
    const char* what() const noexcept override { return "Operação cancelada pelo usuário"; }
};
