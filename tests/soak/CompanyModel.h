#pragma once

#include <QMap>
#include <QSet>
#include <QString>

// What one company must hold, as the soak's steps left it: whether it exists, the values typed into the
// fields of the tracked totals, its error mark, its acknowledgements and a digest of all its rows.
struct CompanyModel {
    bool exists = false;
    QMap<QString, double> values;   // "InfEco.VE075" -> value, for every part and total tracked
    QString mark;                   // MARCAERRO
    QSet<QString> acknowledged;     // InfJust codes
    int products = 0;               // rows of InfProdZena and InfProdNovo
    // Whether the company's values changed since its last acknowledgement: until then a check must keep
    // every acknowledgement, since each answers an error that still arises.
    bool changedSinceAcknowledged = false;
    QString registration;           // the registration row (InfCad), as last seen or foreseen
    QString digest;                 // every row of the other six tables, as last seen or foreseen
};

// A total the data module keeps from its parts, written down here from the questionnaire's printed
// captions rather than read from the program's dictionary.
struct TrackedTotal {
    QString table;
    QString total;
    QStringList parts;
};
