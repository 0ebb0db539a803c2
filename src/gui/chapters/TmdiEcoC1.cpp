/*
 * Builds chapter II C1 from one group and section C1, leaving the fields to the base class helpers
 * and calling finish() after they have run.
 */
#include "TmdiEcoC1.h"

#include "dbaware/TDBEdit.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoC1::TmdiEcoC1(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0C1"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("C- CUSTOS E DESPESAS NO ANO"), Protection::LockAndMenu, services, parent)
{
    setObjectName(QStringLiteral("TmdiEcoC1"));
    QGridLayout* grid = gridOf(addSectionGroup(QStringLiteral("C1"), QStringLiteral("grpC1")));
    addSection(grid, QStringLiteral("C1"));
    finish();
}
