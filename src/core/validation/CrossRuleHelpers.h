#pragma once

#include "ErrorCaption.h"

#include <QString>
#include <QStringList>

class Dataset;

// Small pieces shared by the cross-chapter and regional rule sets: reading item fields, the fields and
// focus references of the regional grid, and the texts that titles are filled with.
namespace CrossRuleHelpers {

// "R$ 1.234,50": whole reais with two decimals, thousands grouped.
QString Moeda(double valor);
// General decimal form: up to 15 significant digits, "," as decimal separator, no grouping.
QString NumeroGeral(double valor);

// The regional item of a number ("VR238") and the focus reference of its field ("dbREGVR238").
QString CampoRegional(int numero);
QString FocoRegional(int numero);

// Item numbers of state i (1 to 27, in the grid's order) in the four columns of the regional grid.
constexpr int PessoasDoEstado(int i) { return 210 + i; }
constexpr int SalariosDoEstado(int i) { return 237 + i; }
constexpr int CustosDoEstado(int i) { return 264 + i; }
constexpr int ObrasDoEstado(int i) { return 291 + i; }

// The sum of the column of regional items from `primeiro` to `primeiro` + 26, in grid order. The
// percentages are typed with at most two decimals, so the sum is kept to six: otherwise shares that add
// up to 100 could sum to 100.00000000000001 and read as "100% é diferente de 100%".
double SomaColunaRegional(const Dataset& reg, int primeiro);

// "No other form of link": OUTFORMASLIG blank or "00".
bool SemOutraLigacao(const QString& outformaslig);
}
