/*
 * Builds chapter II C3 from three dictionary sections stacked in one grid: C3A, the description
 * lines of C3D, then C3B. Only C3D is laid out here, because it pairs two fields on a row.
 */
#include "TmdiEcoC3.h"

#include "AccessibleName.h"

#include "dbaware/TDBEdit.h"
#include "questionnaire/QuestionnaireDictionary.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoC3::TmdiEcoC3(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0C3"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("C- CUSTOS E DESPESAS NO ANO"), Protection::LockAndMenu, services, parent)
{
    setObjectName(QStringLiteral("TmdiEcoC3"));
    QGridLayout* grid = gridOf(addSectionGroup(QStringLiteral("C3A"), QStringLiteral("grpC3")));
    addSection(grid, QStringLiteral("C3A"));

    // The lines that describe item 65: each a description (no digits) and its value, side by side.
    TDBEdit* description = nullptr;
    for (const QuestionnaireItem* line : QuestionnaireDictionary::current().section(QStringLiteral("C3D"))) {
        if (line->kind == QuestionnaireItem::Kind::Note) {
            addNote(grid, line->caption);
            continue;
        }
        TDBEdit* field = makeItemField(*line);
        AccessibleName::set(field, line->number, line->caption);
        // A description waits here, without a row, until the next value places both, so in C3D
        // each description must come directly before its value. A value with no description leaves
        // column 1 empty.
        if (line->kind == QuestionnaireItem::Kind::Description) {
            description = field;
            continue;
        }
        const int row = nextRow(grid);
        if (description)
            grid->addWidget(description, row, 1);
        grid->addWidget(field, row, 2, Qt::AlignRight);
        description = nullptr;
    }

    addSection(grid, QStringLiteral("C3B"));
    finish();
}
