#pragma once

#include "ErrorKind.h"

#include <QString>
#include <QStringList>

// One reported error as the list, the command line and the printed report show it.
struct ValidationEntry {
    int codigo = 0;
    ErrorKind kind = ErrorKind::Corrija;
    QString texto;          // the entry text, suffix of the kind included
    QString caption;        // " %.3d: %s."
    QStringList campos;     // focus references, at least one
    int indice = 0;         // running number of the report within its run

    int imageIndex() const { return imageIndexOf(kind); }
    QString codigoTexto() const;   // the three digits
};
