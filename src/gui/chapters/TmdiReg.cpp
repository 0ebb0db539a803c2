#include "context/IContextoQari.h"
#include "TmdiReg.h"

#include "AccessibleName.h"

#include "dbaware/TDBEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {
struct Region {
    const char* name;
    QList<const char*> units;
};

// The 27 units by region, always in this order: unit k holds items 211 + k, 238 + k, 265 + k and 292 + k.
const QList<Region>& regions()
{
    static const QList<Region> list = {
        {"Região Norte", {"Rondônia", "Acre", "Amazonas", "Roraima", "Pará", "Amapá", "Tocantins"}},
        {"Região Nordeste",
         {"Maranhão", "Piauí", "Ceará", "Rio Grande do Norte", "Paraíba", "Pernambuco", "Alagoas", "Sergipe", "Bahia"}},
        {"Região Sudeste", {"Minas Gerais", "Espírito Santo", "Rio de Janeiro", "São Paulo"}},
        {"Região Sul", {"Paraná", "Santa Catarina", "Rio Grande do Sul"}},
        {"Região Centro Oeste", {"Mato Grosso do Sul", "Mato Grosso", "Goiás", "Distrito Federal"}},
    };
    return list;
}

struct Block {
    int first;           // item of the first unit
    const char* total;   // calculated sum of the block
    const char* caption; // the comparison under the total
};

const Block kBlocks[4] = {
    {211, "VRSUM211237", "Soma igual ao item 04"},
    {238, "VRSUM238264", "Soma igual a 100% do item 08"},
    {265, "VRSUM265291", "Soma igual a 100% dos itens 52 e 52E"},
    {292, "VRSUM292318", "Soma igual a 100% dos itens 22A e 100"},
};

const QString kNoDecimals = QStringLiteral("(não incluir decimais)");
}

TmdiReg::TmdiReg(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("dbREG"), QStringLiteral("IV - Regionalização das Informações"),
                       QStringLiteral("IV - REGIONALIZAÇÃO DAS INFORMAÇÕES"), Protection::LockAndMenu, services, parent)
{
    setObjectName(QStringLiteral("TmdiReg"));
    Dataset* reg = regional();
    QGroupBox* group = addGroup(QString(), QStringLiteral("grpReg"));
    QGridLayout* grid = gridOf(group);
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(2);

    // Column headings; the first carries the survey year.
    const QString headings[4] = {
        QStringLiteral("Pessoal Ocupado em 31/12/") + IContextoQari::anoAtual(),
        QStringLiteral("Salários, Retiradas e Outras Remunerações"),
        QStringLiteral("Custos de incorporação e das obras e/ou serviços da construção"),
        QStringLiteral("Valor da incorporação, obras e/ou serviços da construção executados no ano"),
    };
    for (int b = 0; b < 4; ++b) {
        QLabel* heading = makeLabel(headings[b]);
        heading->setAlignment(Qt::AlignCenter);
        heading->setObjectName(QStringLiteral("lblColuna%1").arg(b + 1));
        heading->setMaximumWidth(150);
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        QLabel* unit = makeLabel(b == 0 ? QStringLiteral("nº de pessoas") : QStringLiteral("percentual"));
        unit->setAlignment(Qt::AlignCenter);
        if (b > 0) {
            heading->setToolTip(kNoDecimals);
            unit->setToolTip(kNoDecimals);
        }
        grid->addWidget(heading, 0, 1 + 2 * b, 1, 2);
        grid->addWidget(unit, 1, 1 + 2 * b, 1, 2);
    }

    // Unit names by region; unitRows[k] is the grid row of unit k.
    int row = 2;
    QList<int> unitRows;
    QStringList unitNames;
    for (const Region& region : regions()) {
        QLabel* name = makeLabel(QString::fromUtf8(region.name));
        QFont font = name->font();
        font.setBold(true);
        name->setFont(font);
        grid->addWidget(name, row++, 0, 1, 9);
        for (const char* unit : region.units) {
            grid->addWidget(makeLabel(QStringLiteral("    ") + QString::fromUtf8(unit)), row, 0);
            unitNames.append(QString::fromUtf8(unit));
            unitRows.append(row++);
        }
    }
    // Made column by column, so that Tab runs down one distribution before the next.
    for (int b = 0; b < 4; ++b) {
        for (int k = 0; k < unitRows.size(); ++k) {
            const int item = kBlocks[b].first + k;
            TDBEdit* field = makeField(reg, QStringLiteral("VR%1").arg(item), b == 0 ? Kind::Count : Kind::Percent);
            if (b > 0)
                field->setToolTip(kNoDecimals);
            AccessibleName::set(field, QString::number(item), unitNames.at(k) + QStringLiteral(", ") + headings[b]
                                                                  + (b == 0 ? QString() : QStringLiteral(" (percentual)")));
            grid->addWidget(makeNumber(QString::number(item)), unitRows.at(k), 1 + 2 * b);
            grid->addWidget(field, unitRows.at(k), 2 + 2 * b);
        }
    }

    // The four sums, computed by the data module, each with the comparison it must meet.
    for (int b = 0; b < 4; ++b) {
        const QString total = QString::fromLatin1(kBlocks[b].total);
        // Each sum takes five characters; it stands as wide as its column's fields.
        TDBEdit* field = makeField(reg, total, Kind::Count, true, QStringLiteral("dbREGVRSOMA") + total.mid(5));
        if (b > 0)
            field->setFixedWidth(48);
        AccessibleName::set(field, QString(), QStringLiteral("Total, ") + headings[b]);
        grid->addWidget(field, row, 2 + 2 * b);
        QLabel* caption = makeLabel(QString::fromUtf8(kBlocks[b].caption));
        caption->setObjectName(QStringLiteral("lblSoma%1").arg(b + 1));
        caption->setAlignment(Qt::AlignCenter);
        caption->setMaximumWidth(150);
        grid->addWidget(caption, row + 1, 1 + 2 * b, 1, 2);
    }

    // Kept in the window for the rules that compare the sums with the economic and activity totals.
    Dataset* eco = economic();
    Dataset* atv = activity();
    const std::pair<Dataset*, const char*> hidden[] = {{eco, "VA004"}, {eco, "VA008"}, {eco, "VC052"}, {atv, "VH100"}};
    for (const auto& [dataset, column] : hidden) {
        TDBEdit* field = makeField(dataset, QString::fromLatin1(column), Kind::Money, true);
        field->setAccessibleName(QString::fromLatin1(column));
        field->hide();
    }
    finish();
}
