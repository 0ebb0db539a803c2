#include "TmdiEcoD.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoD::TmdiEcoD(QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db00D"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("D - RESULTADO DO EXERCÍCIO ANTES DAS PARTICIPAÇÕES, DAS PROVISÕES PARA O IMPOSTO DE RENDA E "
                                      "CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO."),
                       Protection::LockAndMenu, parent)
{
    setObjectName(QStringLiteral("TmdiEcoD"));
    Dataset* eco = economic();
    QGridLayout* grid = gridOf(addGroup(QString(), QStringLiteral("grpD")));
    addValuesCaption(grid);
    addItem(grid, QStringLiteral("68"), QStringLiteral("Lucro (30 + 37) > (46 + 52 + 52E + 67)"), eco, QStringLiteral("VD068"), Kind::Money);
    addItem(grid, QStringLiteral("69"), QStringLiteral("Prejuízo (30 + 37) < (46 + 52 + 52E + 67)"), eco, QStringLiteral("VD069"),
            Kind::Money);
    finish();
}
