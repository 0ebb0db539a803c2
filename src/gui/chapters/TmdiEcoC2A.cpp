#include "TmdiEcoC2A.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoC2A::TmdiEcoC2A(QWidget* parent)
    : EcoChapterWindow(QStringLiteral("dbC2A"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("C- CUSTOS E DESPESAS NO ANO"), Protection::LockAndMenu, parent)
{
    setObjectName(QStringLiteral("TmdiEcoC2A"));
    Dataset* eco = economic();
    QGridLayout* grid =
        gridOf(addGroup(QStringLiteral(" C2A - Custos de Incorporação de Imóveis Construídos por Terceiros "), QStringLiteral("grpC2A")));
    addNote(grid, QStringLiteral("(Inclua somente os custos referentes as incorporações de imóveis construídos por outra(s) empresa(s).)"));
    addValuesCaption(grid);
    addItem(grid, QStringLiteral("52A"), QStringLiteral("Materiais de construção (incluir fretes)"), eco, QStringLiteral("VC052A"), Kind::Money);
    addItem(grid, QStringLiteral("52B"), QStringLiteral("Obras contratadas (inclusive legalizações dos projetos)"), eco,
            QStringLiteral("VC052B"), Kind::Money);
    addItem(grid, QStringLiteral("52C"),
            QStringLiteral("Serviços de engenharia e arquitetura (topografia, sondagem, controle tecnológico, etc.)"), eco,
            QStringLiteral("VC052C"), Kind::Money);
    addItem(grid, QStringLiteral("52D"),
            QStringLiteral("Custos dos terrenos (informar somente a parte proporcional às obras executadas por terceiros no ano)"), eco,
            QStringLiteral("VC052D"), Kind::Money);
    addItem(grid, QStringLiteral("52E"), QStringLiteral("Total: (52A + 52B + 52C + 52D)"), eco, QStringLiteral("VC052E"), Kind::Money, true);
    finish();
}
