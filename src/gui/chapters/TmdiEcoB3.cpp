/*
 * Builds chapter II B3 as a single group whose grid the base class fills with section B3; finish()
 * closes the construction once that is done.
 */
#include "TmdiEcoB3.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoB3::TmdiEcoB3(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0B3"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("B - DEMONSTRATIVO DA RECEITA NO ANO"), Protection::LockAndMenu, services, parent)
{
    setObjectName(QStringLiteral("TmdiEcoB3"));
    QGridLayout* grid = gridOf(addSectionGroup(QStringLiteral("B3"), QStringLiteral("grpB3")));
    addSection(grid, QStringLiteral("B3"));
    finish();
}
