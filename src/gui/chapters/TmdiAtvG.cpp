/*
 * Fills one chapter window with the fields of section G inside a single group box; finish() comes
 * last, after the section has been added to the grid.
 */
#include "TmdiAtvG.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiAtvG::TmdiAtvG(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db00G"), QStringLiteral("III - Informações da Atividade de Construção no País"),
                       QStringLiteral("G - MATERIAIS DE CONSTRUÇÃO CONSUMIDOS"), Protection::MenuOnly, services, parent)
{
    setObjectName(QStringLiteral("TmdiAtvG"));
    QGridLayout* grid = gridOf(addSectionGroup(QStringLiteral("G"), QStringLiteral("grpG")));
    addSection(grid, QStringLiteral("G"));
    finish();
}
