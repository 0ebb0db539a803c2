/*
 * Builds chapter II C2A as one group holding section C2A; the reminder shown by chapter B1 sends
 * the user to this chapter.
 */
#include "TmdiEcoC2A.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoC2A::TmdiEcoC2A(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("dbC2A"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("C- CUSTOS E DESPESAS NO ANO"), Protection::LockAndMenu, services, parent)
{
    setObjectName(QStringLiteral("TmdiEcoC2A"));
    QGridLayout* grid = gridOf(addSectionGroup(QStringLiteral("C2A"), QStringLiteral("grpC2A")));
    addSection(grid, QStringLiteral("C2A"));
    finish();
}
