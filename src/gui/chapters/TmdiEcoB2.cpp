#include "TmdiEcoB2.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoB2::TmdiEcoB2(QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0B2"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("B - DEMONSTRATIVO DA RECEITA NO ANO"), Protection::LockAndMenu, parent)
{
    setObjectName(QStringLiteral("TmdiEcoB2"));
    Dataset* eco = economic();
    QGridLayout* grid = gridOf(addGroup(QStringLiteral(" B2 - Demais Receitas "), QStringLiteral("grpB2")));
    addValuesCaption(grid);
    addItem(grid, QStringLiteral("31"),
            QStringLiteral("Receita de aluguéis e arrendamentos (imóveis, veículos, máquinas e equipamentos sem operador, etc)"), eco,
            QStringLiteral("VB031"), Kind::Money);
    addItem(grid, QStringLiteral("32"), QStringLiteral("Receitas financeiras (juros, descontos obtidos, etc.)"), eco, QStringLiteral("VB032"),
            Kind::Money);
    addItem(grid, QStringLiteral("33"), QStringLiteral("Variações monetárias ativas"), eco, QStringLiteral("VB033"), Kind::Money);
    addItem(grid, QStringLiteral("34"),
            QStringLiteral("Resultados positivos de participações societárias em sociedade em conta de participação"), eco,
            QStringLiteral("VB034"), Kind::Money);
    addItem(grid, QStringLiteral("35"),
            QStringLiteral("Demais receitas operacionais (franquias, recuperação de despesas operacionais etc)"), eco,
            QStringLiteral("VB035"), Kind::Money);
    addItem(grid, QStringLiteral("36"), QStringLiteral("Outras receitas (lucro na alienação do ativo imobilizado etc.)"), eco,
            QStringLiteral("VB036"), Kind::Money);
    addItem(grid, QStringLiteral("37"), QStringLiteral("Total: (31+32+33+34+35+36)"), eco, QStringLiteral("VB037"), Kind::Money, true);
    finish();
}
