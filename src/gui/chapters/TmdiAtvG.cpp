#include "TmdiAtvG.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiAtvG::TmdiAtvG(QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db00G"), QStringLiteral("III - Informações da Atividade de Construção no País"),
                       QStringLiteral("G - MATERIAIS DE CONSTRUÇÃO CONSUMIDOS"), Protection::MenuOnly, parent)
{
    setObjectName(QStringLiteral("TmdiAtvG"));
    Dataset* atv = activity();
    QGridLayout* grid = gridOf(addGroup(QString(), QStringLiteral("grpG")));
    addValuesCaption(grid);
    addItem(grid, QStringLiteral("92"), QStringLiteral("Asfalto"), atv, QStringLiteral("VG092"), Kind::Money);
    addItem(grid, QStringLiteral("93"), QStringLiteral("Cimento"), atv, QStringLiteral("VG093"), Kind::Money);
    addItem(grid, QStringLiteral("94"), QStringLiteral("Concreto Usinado (adquirido de terceiros)"), atv, QStringLiteral("VG094"), Kind::Money);
    addItem(grid, QStringLiteral("95"), QStringLiteral("Tijolos"), atv, QStringLiteral("VG095"), Kind::Money);
    addItem(grid, QStringLiteral("96"), QStringLiteral("Vergalhões"), atv, QStringLiteral("VG096"), Kind::Money);
    addItem(grid, QStringLiteral("97"), QStringLiteral("Total: (92 + 93 + 94 + 95 + 96)"), atv, QStringLiteral("VG097"), Kind::Money, true);
    finish();
}
