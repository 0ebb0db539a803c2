#include "TmdiAtvG.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiAtvG::TmdiAtvG(QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db00G"), QStringLiteral("III - Informações da Atividade de Construção no País"),
                       QStringLiteral("G - MATERIAIS DE CONSTRUÇÃO CONSUMIDOS"), Protection::MenuOnly, parent)
{
    setObjectName(QStringLiteral("TmdiAtvG"));
    QGridLayout* grid = gridOf(addSectionGroup(QStringLiteral("G"), QStringLiteral("grpG")));
    addSection(grid, QStringLiteral("G"));
    finish();
}
