/*
 * Builds chapter II F as one group holding section F. The title passed to the base class ends in a
 * plain "Ano", so the constructor replaces it with one ending in the current survey year.
 */
#include "context/IContextoQari.h"
#include "TmdiEcoF.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

TmdiEcoF::TmdiEcoF(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db00F"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("F - TERCEIRIZAÇÃO DE MÃO DE OBRA - em 31/12/Ano"), Protection::LockAndMenu, services, parent)
{
    setObjectName(QStringLiteral("TmdiEcoF"));
    // The heading carries the survey year.
    titleLabel()->setText(QStringLiteral("F - TERCEIRIZAÇÃO DE MÃO DE OBRA - em 31/12/") + IContextoQari::anoAtual());
    QGridLayout* grid = gridOf(addSectionGroup(QStringLiteral("F"), QStringLiteral("grpF")));
    addSection(grid, QStringLiteral("F"));
    finish();
}
