#include "TmdiEcoE1.h"

#include "AccessibleName.h"

#include "dbaware/TDBEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {
struct Cell {
    const char* number;  // empty: no item in this column
    const char* column;
};

struct AssetRow {
    const char* label;
    Cell cells[3];  // acquisitions, own production, improvements
};

const AssetRow kRows[] = {
    {"Terrenos", {{"70", "VE070"}, {"", ""}, {"79", "VE079"}}},
    {"Edificações", {{"70A", "VE070A"}, {"75", "VE075"}, {"79A", "VE079A"}}},
    {"Máquinas e equipamentos", {{"71", "VE071"}, {"76", "VE076"}, {"80", "VE080"}}},
    {"Meios de transporte", {{"72", "VE072"}, {"", ""}, {"81", "VE081"}}},
    {"Outras aquisições (móveis, microcomputadores, etc.)", {{"73", "VE073"}, {"77", "VE077"}, {"82", "VE082"}}},
    {"Total", {{"74", "VE074"}, {"78", "VE078"}, {"83", "VE083"}}},
};
}

TmdiEcoE1::TmdiEcoE1(QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0E1"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("E- AQUISIÇÕES E BAIXAS DO ATIVO IMOBILIZADO REALIZADAS NO ANO E ATIVO"), Protection::LockAndMenu,
                       parent)
{
    setObjectName(QStringLiteral("TmdiEcoE1"));
    Dataset* eco = economic();
    QGridLayout* grid = gridOf(addGroup(QString(), QStringLiteral("grpE1")));
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(0, 1);

    const QString headings[3] = {QStringLiteral("Aquisições  de Terceiros "),
                                 QStringLiteral("Produção própria realizada para o ativo imobilizado"), QStringLiteral("Melhorias")};
    for (int c = 0; c < 3; ++c) {
        QLabel* heading = makeLabel(headings[c]);
        heading->setAlignment(Qt::AlignCenter);
        heading->setMaximumWidth(170);
        grid->addWidget(heading, 0, 1 + 2 * c, 1, 2);
    }
    QLabel* values = makeLabel(QStringLiteral("Valores em Reais"));
    values->setAlignment(Qt::AlignCenter);
    grid->addWidget(values, 1, 1, 1, 6);

    int row = 2;
    for (const AssetRow& asset : kRows) {
        const bool total = QLatin1String(asset.label) == QLatin1String("Total");
        grid->addWidget(makeLabel(QString::fromUtf8(asset.label)), row, 0);
        // Fields are made row by row, so that Tab runs along each kind of asset.
        for (int c = 0; c < 3; ++c) {
            const Cell& cell = asset.cells[c];
            if (!*cell.number)
                continue;
            grid->addWidget(makeNumber(QString::fromLatin1(cell.number)), row, 1 + 2 * c);
            TDBEdit* field = makeField(eco, QString::fromLatin1(cell.column), Kind::Money, total);
            AccessibleName::set(field, QString::fromLatin1(cell.number),
                                QString::fromUtf8(asset.label) + QStringLiteral(", ") + headings[c].simplified());
            grid->addWidget(field, row, 2 + 2 * c);
        }
        ++row;
    }
    finish();
}
