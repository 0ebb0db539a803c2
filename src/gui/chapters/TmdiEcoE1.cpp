/*
 * Builds chapter II E1 as a table with one row per caption and one pair of columns, number and
 * field, per heading. Section E1 is read twice: first for the headings, whose count sets the width
 * of the table, then for the items, which are placed by caption and cell.
 */
#include "TmdiEcoE1.h"

#include "AccessibleName.h"

#include "dbaware/TDBEdit.h"
#include "questionnaire/QuestionnaireDictionary.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

TmdiEcoE1::TmdiEcoE1(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0E1"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("E- AQUISIÇÕES E BAIXAS DO ATIVO IMOBILIZADO REALIZADAS NO ANO E ATIVO"), Protection::LockAndMenu,
                       services, parent)
{
    setObjectName(QStringLiteral("TmdiEcoE1"));
    QGridLayout* grid = gridOf(addSectionGroup(QStringLiteral("E1"), QStringLiteral("grpE1")));
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(0, 1);

    const QList<const QuestionnaireItem*> lines = QuestionnaireDictionary::current().section(QStringLiteral("E1"));
    QStringList headings;
    for (const QuestionnaireItem* line : lines) {
        if (line->kind != QuestionnaireItem::Kind::ColumnHeading)
            continue;
        QLabel* heading = makeLabel(line->caption);
        heading->setAlignment(Qt::AlignCenter);
        heading->setMaximumWidth(170);
        // Each heading spans a number column and a field column: the third, with two already
        // listed, starts at column 5.
        grid->addWidget(heading, 0, 1 + 2 * headings.size(), 1, 2);
        headings << line->caption;
    }
    QLabel* values = makeLabel(QStringLiteral("Valores em Reais"));
    values->setAlignment(Qt::AlignCenter);
    grid->addWidget(values, 1, 1, 1, 2 * headings.size());

    // Consecutive items of one caption make a row of the grid, each in its column; fields are made row by
    // row, so that Tab runs along each kind of asset.
    int row = 1;
    QString rowCaption;
    for (const QuestionnaireItem* item : lines) {
        if (!item->isItem() || item->cell < 1)
            continue;
        // Row 1 holds the line about values, so the first item always opens row 2, even if its
        // caption is empty. Items of one caption must be adjacent in the dictionary, or the
        // caption gets a second row.
        if (row == 1 || item->caption != rowCaption) {
            rowCaption = item->caption;
            grid->addWidget(makeLabel(rowCaption), ++row, 0);
        }
        // Cells count from 1: cell 2 puts its number in column 3 and its field in column 4, under
        // the second heading.
        const int c = item->cell - 1;
        grid->addWidget(makeNumber(item->number), row, 1 + 2 * c);
        TDBEdit* field = makeItemField(*item);
        AccessibleName::set(field, item->number, item->caption + QStringLiteral(", ") + headings.value(c).simplified());
        grid->addWidget(field, row, 2 + 2 * c);
    }
    finish();
}
