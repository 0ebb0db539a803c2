#include "TmdiEcoE2.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoE2::TmdiEcoE2(QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0E2"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("E- AQUISIÇÃO E BAIXAS DE ATIVOS TANGÍVEIS REALIZADAS NO ANO E TOTAL     DO ATIVO"),
                       Protection::LockAndMenu, parent)
{
    setObjectName(QStringLiteral("TmdiEcoE2"));
    Dataset* eco = economic();
    QGridLayout* grid = gridOf(addGroup(QString(), QStringLiteral("grpE2")));
    addValuesCaption(grid);
    addSubHeading(grid, QStringLiteral("Baixas:"));
    addItem(grid, QStringLiteral("84"), QStringLiteral("Terrenos"), eco, QStringLiteral("VE084"), Kind::Money);
    addItem(grid, QStringLiteral("84A"), QStringLiteral("Edificações"), eco, QStringLiteral("VE084A"), Kind::Money);
    addItem(grid, QStringLiteral("85"), QStringLiteral("Máquinas e equipamentos"), eco, QStringLiteral("VE085"), Kind::Money);
    addItem(grid, QStringLiteral("86"), QStringLiteral("Meios de transporte"), eco, QStringLiteral("VE086"), Kind::Money);
    addItem(grid, QStringLiteral("87"), QStringLiteral("Outras baixas (móveis, microcomputadores, etc. )"), eco, QStringLiteral("VE087"),
            Kind::Money);
    addItem(grid, QStringLiteral("88"), QStringLiteral("Total: (84 + 84A +85 + 86 + 87)"), eco, QStringLiteral("VE088"), Kind::Money, true);
    finish();
}
