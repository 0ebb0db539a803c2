#include "TmdiAtvH.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiAtvH::TmdiAtvH(QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db00H"), QStringLiteral("III - Informações da Atividade de Construção no País"),
                       QStringLiteral("H - VALOR DAS OBRAS E/OU SERVIÇOS DA CONSTRUÇÃO EXECUTADOS NO ANO, POR TIPO DE CLIENTE"),
                       Protection::LockAndMenu, parent)
{
    setObjectName(QStringLiteral("TmdiAtvH"));
    Dataset* atv = activity();
    QGridLayout* grid = gridOf(addGroup(QString(), QStringLiteral("grpH")));
    addValuesCaption(grid);
    addItem(grid, QStringLiteral("98"), QStringLiteral("Entidades públicas"), atv, QStringLiteral("VH098"), Kind::Money);
    addItem(grid, QStringLiteral("99"), QStringLiteral("Entidades privadas e/ou pessoas físicas"), atv, QStringLiteral("VH099"), Kind::Money);
    addItem(grid, QStringLiteral("100"), QStringLiteral("Total: (98 + 99)"), atv, QStringLiteral("VH100"), Kind::Money, true);
    finish();
}
