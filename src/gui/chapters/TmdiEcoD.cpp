/*
 * Builds chapter II D as a single group holding section D, under a long heading that is split over
 * two literals only in the source; finish() follows once the section has been added.
 */
#include "TmdiEcoD.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoD::TmdiEcoD(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db00D"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("D - RESULTADO DO EXERCÍCIO ANTES DAS PARTICIPAÇÕES, DAS PROVISÕES PARA O IMPOSTO DE RENDA E "
                                      "CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO."),
                       Protection::LockAndMenu, services, parent)
{
    setObjectName(QStringLiteral("TmdiEcoD"));
    QGridLayout* grid = gridOf(addSectionGroup(QStringLiteral("D"), QStringLiteral("grpD")));
    addSection(grid, QStringLiteral("D"));
    finish();
}
