#pragma once

#include <QString>

// One declared product of item I as the products window edits it.
struct ProductEntry {
    QString code;        // CODPROD: a list code, or "9…" for a product declared as new
    QString name;        // NPRODUTO
    QString activity;    // DESATIVIDADE (list products only; kept empty by the window)
    double contratante = 0.0;
    double subcontratada = 0.0;
};
