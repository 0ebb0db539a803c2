#include "TmdiEcoB3.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoB3::TmdiEcoB3(QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0B3"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("B - DEMONSTRATIVO DA RECEITA NO ANO"), Protection::LockAndMenu, parent)
{
    setObjectName(QStringLiteral("TmdiEcoB3"));
    Dataset* eco = economic();
    QGridLayout* grid = gridOf(addGroup(QStringLiteral(" B3 - Receitas da Construção no Exterior"), QStringLiteral("grpB3")));
    addNote(grid, QStringLiteral("Caso a empresa execute incorporação, obras e/ou serviços da construção no exterior, informe as receitas dos:"));
    addValuesCaption(grid);
    addSubHeading(grid, QStringLiteral("Receitas da construção no exterior:"));
    addItem(grid, QStringLiteral("38"), QStringLiteral("Países do MERCOSUL"), eco, QStringLiteral("VB038"), Kind::Money);
    addItem(grid, QStringLiteral("39"), QStringLiteral("Outros Países"), eco, QStringLiteral("VB039"), Kind::Money);
    finish();
}
