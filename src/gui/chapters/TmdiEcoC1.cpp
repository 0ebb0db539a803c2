#include "TmdiEcoC1.h"

#include "dbaware/TDBEdit.h"

#include <QGridLayout>
#include <QGroupBox>

TmdiEcoC1::TmdiEcoC1(QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0C1"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("C- CUSTOS E DESPESAS NO ANO"), Protection::LockAndMenu, parent)
{
    setObjectName(QStringLiteral("TmdiEcoC1"));
    Dataset* eco = economic();
    QGridLayout* grid = gridOf(addGroup(QStringLiteral(" C1 - Gastos de Pessoal "), QStringLiteral("grpC1")));
    addValuesCaption(grid);
    addItem(grid, QStringLiteral("40"),
            QStringLiteral("Salários, retiradas e outras remunerações (inclusive 13º salário, férias, gratificações, horas extras, "
                           "participações nos lucros, etc.) - valor igual ao Capítulo A, item 8"),
            eco, QStringLiteral("VC040"), Kind::Money, true);
    // The fields of items 41, 42, 44, 45 and 46 have always been spelled "dB0C1…"; the error list finds
    // them without regard to case.
    addItem(grid, QStringLiteral("41"), QStringLiteral("Contribuições para previdência social (parte do empregador)"), eco,
            QStringLiteral("VC041"), Kind::Money)
        ->setObjectName(QStringLiteral("dB0C1VC041"));
    addItem(grid, QStringLiteral("42"), QStringLiteral("FGTS"), eco, QStringLiteral("VC042"), Kind::Money)
        ->setObjectName(QStringLiteral("dB0C1VC042"));
    addItem(grid, QStringLiteral("43"), QStringLiteral("Contribuições para previdência privada (parte do empregador)"), eco,
            QStringLiteral("VC043"), Kind::Money);
    addItem(grid, QStringLiteral("44"), QStringLiteral("Indenizações trabalhistas e por dispensa incentivada"), eco,
            QStringLiteral("VC044"), Kind::Money)
        ->setObjectName(QStringLiteral("dB0C1VC044"));
    addItem(grid, QStringLiteral("45"),
            QStringLiteral("Benefícios concedidos aos empregados (transporte, alimentação, auxílio-educação, auxílio-doença, plano de "
                           "saúde, seguro de vida em grupo, etc.)"),
            eco, QStringLiteral("VC045"), Kind::Money)
        ->setObjectName(QStringLiteral("dB0C1VC045"));
    addItem(grid, QStringLiteral("46"), QStringLiteral("Total: (40 + 41 + 42 + 43 + 44 + 45)"), eco, QStringLiteral("VC046"), Kind::Money, true)
        ->setObjectName(QStringLiteral("dB0C1VC046"));
    finish();
}
