/*
 * Fills one chapter window with the fields of section H, under LockAndMenu protection; the group
 * is made first because its grid receives the section, and finish() closes the construction.
 */
#include "TmdiAtvH.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiAtvH::TmdiAtvH(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db00H"), QStringLiteral("III - Informações da Atividade de Construção no País"),
                       QStringLiteral("H - VALOR DAS OBRAS E/OU SERVIÇOS DA CONSTRUÇÃO EXECUTADOS NO ANO, POR TIPO DE CLIENTE"),
                       Protection::LockAndMenu, services, parent)
{
    setObjectName(QStringLiteral("TmdiAtvH"));
    QGridLayout* grid = gridOf(addSectionGroup(QStringLiteral("H"), QStringLiteral("grpH")));
    addSection(grid, QStringLiteral("H"));
    finish();
}
