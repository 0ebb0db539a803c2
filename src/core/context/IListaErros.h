#pragma once

#include <QString>

// The error list as the rules and the check see it: entries added in order, each a caption and the
// image index of its kind; the program shows it in the main window, the command line prints it.
class IListaErros {
public:
    virtual ~IListaErros() = default;
    virtual void clear() = 0;
    virtual void add(const QString& caption, int imageIndex) = 0;
    virtual int count() const = 0;
};
