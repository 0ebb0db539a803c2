#pragma once

#include <QList>
#include <QString>

// One entry of the error catalogue: a code with its short title and its help text.
struct RErro {
    qint32 Codigo = 0;
    QString Titulo;
    QString Ajuda;
    bool Marcado = false;   // registered as false; nothing reads it
};

using TArrRecErro = QList<RErro>;
