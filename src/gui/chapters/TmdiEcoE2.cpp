/*
 * Builds chapter II E2 as one group filled from section E2 by the base class, and calls finish()
 * when the section is in place.
 */
#include "TmdiEcoE2.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoE2::TmdiEcoE2(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0E2"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("E- AQUISIÇÃO E BAIXAS DE ATIVOS TANGÍVEIS REALIZADAS NO ANO E TOTAL     DO ATIVO"),
                       Protection::LockAndMenu, services, parent)
{
    setObjectName(QStringLiteral("TmdiEcoE2"));
    QGridLayout* grid = gridOf(addSectionGroup(QStringLiteral("E2"), QStringLiteral("grpE2")));
    addSection(grid, QStringLiteral("E2"));
    finish();
}
