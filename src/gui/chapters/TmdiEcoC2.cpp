#include "TmdiEcoC2.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoC2::TmdiEcoC2(QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0C2"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("C- CUSTOS E DESPESAS NO ANO"), Protection::LockAndMenu, parent)
{
    setObjectName(QStringLiteral("TmdiEcoC2"));
    Dataset* eco = economic();
    QGridLayout* grid = gridOf(addGroup(QStringLiteral(" C2 - Custos das Obras e/ou Serviços da Construção "), QStringLiteral("grpC2")));
    addNote(grid, QStringLiteral(" (Não inclua custos de incorporações de imóveis construidos por outra(s) empresa(s).)"));
    addValuesCaption(grid);
    addItem(grid, QStringLiteral("47"), QStringLiteral("Consumo de combustíveis e lubrificantes"), eco, QStringLiteral("VC047"), Kind::Money);
    addItem(grid, QStringLiteral("48"), QStringLiteral("Consumo de materiais de construção (incluir fretes referentes às compras)"), eco,
            QStringLiteral("VC048"), Kind::Money);
    addItem(grid, QStringLiteral("49"), QStringLiteral("Obras e/ou serviços contratados a terceiros"), eco, QStringLiteral("VC049"),
            Kind::Money);
    addItem(grid, QStringLiteral("50"),
            QStringLiteral("Serviços de manutenção e reparação de máquinas e equipamentos ligados à atividade, prestados por terceiros "
                           "(incluir peças e acessórios)"),
            eco, QStringLiteral("VC050"), Kind::Money);
    addItem(grid, QStringLiteral("51"), QStringLiteral("Terrenos (informar somente a parte proporcional as obras executadas no ano)"), eco,
            QStringLiteral("VC051"), Kind::Money);
    addItem(grid, QStringLiteral("52"), QStringLiteral("Total: (47 + 48 + 49 + 50 + 51)"), eco, QStringLiteral("VC052"), Kind::Money, true);
    finish();
}
