#include "TmdiEcoC3.h"

#include "AccessibleName.h"

#include "dbaware/TDBEdit.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoC3::TmdiEcoC3(QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0C3"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("C- CUSTOS E DESPESAS NO ANO"), Protection::LockAndMenu, parent)
{
    setObjectName(QStringLiteral("TmdiEcoC3"));
    Dataset* eco = economic();
    QGridLayout* grid = gridOf(addGroup(QStringLiteral(" C3 - Demais Custos e Despesas "), QStringLiteral("grpC3")));
    addValuesCaption(grid);
    const auto item = [&](const char* number, const QString& label, const char* column) {
        addItem(grid, QString::fromLatin1(number), label, eco, QString::fromLatin1(column), Kind::Money);
    };
    item("53", QStringLiteral("Aluguéis de imóveis (incluir cotas de condomínio)"), "VC053");
    item("54", QStringLiteral("Aluguéis de máquinas, equipamentos e veículos."), "VC054");
    item("55",
         QStringLiteral("Depreciação, amortização e exaustão (valores relativos ao ano - não inclua depreciação e amortização acumulada. "
                        "Não incluir parcelas de amortização de arrendamento mercantil operacional (leasing operacional))"),
         "VC055");
    item("55A", QStringLiteral("Depreciação e amortização de ativos decorrentes de arrendamento operacional"), "VC055A");
    item("56", QStringLiteral("Despesas com propaganda pagas ou creditadas a terceiros"), "VC056");
    item("57", QStringLiteral("Fretes e carretos pagos ou creditados a terceiros"), "VC057");
    item("58",
         QStringLiteral("Impostos e Taxas (IPTU, IPVA, ITR, ITBI, IOF etc. - Não inclua os impostos e contribuições do Capítulo B1, itens "
                        "29 e 29A)"),
         "VC058");
    item("59", QStringLiteral("Prêmios de seguros (imóveis, veículos, etc. )"), "VC059");
    item("60", QStringLiteral("Royalties e assistência técnica"), "VC060");
    item("61", QStringLiteral("Variações monetárias passivas"), "VC061");
    item("62", QStringLiteral("Despesas financeiras (incluir factoring)"), "VC062");
    item("62A", QStringLiteral("Custos da aquisição de imóveis para revenda"), "VC062A");
    item("63", QStringLiteral("Resultados negativos de participações societárias e em sociedade em conta de participação"), "VC063");
    item("63A", QStringLiteral("Comissões pagas a terceiros (corretor de imóveis, imobiliárias, etc.)"), "VC063A");
    item("64",
         QStringLiteral("Serviços prestados por terceiros (informática, auditoria, advocacia, consultoria, limpeza, manutenção de "
                        "imóveis e equipamentos não ligados à atividade, etc.)"),
         "VC064");
    item("65",
         QStringLiteral("Demais custos e despesas operacionais (correios, telefone, material de expediente, água e esgoto, energia "
                        "elétrica, etc.). Não inclua gastos de pessoal, provisões e recolhimento para IRPJ"),
         "VC065");

    // The three lines that describe item 65: a description (no digits) and its value.
    addNote(grid, QStringLiteral("Descreva os principais custos e despesas e seus respectivos valores que compõem o item 65, quando este "
                                 "for superior a 30% do item 67."));
    for (int line = 1; line <= 3; ++line) {
        const int row = nextRow(grid);
        TDBEdit* description = makeField(eco, QStringLiteral("VC065A%1").arg(line), Kind::Description);
        TDBEdit* value = makeField(eco, QStringLiteral("VC065B%1").arg(line), Kind::Money);
        AccessibleName::set(description, QStringLiteral("65"), QStringLiteral("Descrição %1 dos custos e despesas do item 65").arg(line));
        AccessibleName::set(value, QStringLiteral("65"), QStringLiteral("Valor da descrição %1 do item 65").arg(line));
        grid->addWidget(description, row, 1);
        grid->addWidget(value, row, 2, Qt::AlignRight);
    }

    item("66",
         QStringLiteral("Outras despesas - Inclua despesas com impairment, despesas com vendas canceladas de exercícios anteriores etc"),
         "VC066");
    addItem(grid, QStringLiteral("67"), QStringLiteral("Total: (soma dos itens 53 a 66)"), eco, QStringLiteral("VC067"), Kind::Money, true);
    finish();
}
