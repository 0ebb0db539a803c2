#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// An error chosen in the error list, as the main window's error-navigation state and the chapter
// navigator need it.
struct ErrorSelection {
    QString codigo;            // three digits (characters 2-4 of the caption)
    QString texto;             // the caption
    int tipoErro = 0;          // image of its kind: 19, 21 or 18
    int indice = -1;           // running number of the report
    QStringList campos;        // focus references whose chapter the navigator has, in order
    QList<int> formularios;    // for each, the outline item of its chapter
    QString codigoProduto;     // code "152": the product code between the parentheses of the text
};

Q_DECLARE_METATYPE(ErrorSelection)
