/*
 * Builds chapter II C2 as one group holding section C2, with the base class doing the layout and
 * finish() ending the construction.
 */
#include "TmdiEcoC2.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoC2::TmdiEcoC2(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0C2"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("C- CUSTOS E DESPESAS NO ANO"), Protection::LockAndMenu, services, parent)
{
    setObjectName(QStringLiteral("TmdiEcoC2"));
    QGridLayout* grid = gridOf(addSectionGroup(QStringLiteral("C2"), QStringLiteral("grpC2")));
    addSection(grid, QStringLiteral("C2"));
    finish();
}
