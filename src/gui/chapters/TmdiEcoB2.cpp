/*
 * Builds chapter II B2 as a single group filled from dictionary section B2 through the base class,
 * with finish() called after the section is in place.
 */
#include "TmdiEcoB2.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoB2::TmdiEcoB2(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0B2"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("B - DEMONSTRATIVO DA RECEITA NO ANO"), Protection::LockAndMenu, services, parent)
{
    setObjectName(QStringLiteral("TmdiEcoB2"));
    QGridLayout* grid = gridOf(addSectionGroup(QStringLiteral("B2"), QStringLiteral("grpB2")));
    addSection(grid, QStringLiteral("B2"));
    finish();
}
