#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Where the user is in the fields of the error selected in the error list: filled by the list,
// consumed by the chapter navigator. Positions are 1-based, as the list counts them.
struct ErrorNavigationState {
    QStringList CamposErro;          // control names of the error's fields (up to 20)
    QList<int> FormulariosErro;      // for each, the outline item of its chapter
    int QtdCamposErro = 0;
    int PosicaoErro = 0;
    QString CampoFoco;               // control to focus next
    QString CodigoErro;              // three digits
    QString TextoErro;
    int TipoErro = 0;                // image of the error's kind: 18 justify, 21 confirm, other: correct
    int IndiceOutline = 0;
    bool NavegandoErro = false;
    bool PercorrendoCampos = false;

    QString campo(int position) const { return position >= 1 && position <= CamposErro.size() ? CamposErro.at(position - 1) : QString(); }
    int formulario(int position) const
    {
        return position >= 1 && position <= FormulariosErro.size() ? FormulariosErro.at(position - 1) : 0;
    }
    void clear() { *this = ErrorNavigationState(); }
};
