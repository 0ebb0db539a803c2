#include "context/IContextoQari.h"
#include "TmdiEcoA.h"

#include "AccessibleName.h"

#include "dbaware/TDBEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {
const char* const kMonths[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                               "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
}

TmdiEcoA::TmdiEcoA(QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db00A"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("A - PESSOAL OCUPADO E SALÁRIOS, RETIRADAS E OUTRAS REMUNERAÇÕES NO ANO"),
                       Protection::LockAndMenu, parent)
{
    setObjectName(QStringLiteral("TmdiEcoA"));
    Dataset* eco = economic();

    // The heading carries the survey year.
    m_pessoal = addGroup(QStringLiteral("Pessoal Ocupado em 31/12/Ano"), QStringLiteral("grpPessoal"));
    m_pessoal->setTitle(QStringLiteral("Pessoal ocupado em 31/12/") + IContextoQari::anoAtual());
    QGridLayout* staff = gridOf(m_pessoal);
    addSubHeading(staff, QStringLiteral("Pessoal assalariado:"));
    addItem(staff, QStringLiteral("01"), QStringLiteral("Ligado à construção"), eco, QStringLiteral("VA001"), Kind::Count);
    addItem(staff, QStringLiteral("02"), QStringLiteral("Não ligado à construção"), eco, QStringLiteral("VA002"), Kind::Count);
    addSubHeading(staff, QStringLiteral("Pessoal não assalariado:"));
    addItem(staff, QStringLiteral("03"), QStringLiteral("Proprietários, sócios, inclusive membros da família sem remuneração"), eco,
            QStringLiteral("VA003"), Kind::Count);
    addItem(staff, QStringLiteral("04"), QStringLiteral("Total"), eco, QStringLiteral("VA004"), Kind::Count, true);

    QGroupBox* salaries = addGroup(QStringLiteral("Salários, Retiradas e Outras Remunerações no Ano"), QStringLiteral("grpSalarios"));
    QGridLayout* pay = gridOf(salaries);
    addValuesCaption(pay);
    addItem(pay, QStringLiteral("05"), QStringLiteral("Ligado à construção"), eco, QStringLiteral("VA005"), Kind::Money);
    addItem(pay, QStringLiteral("06"), QStringLiteral("Não ligado à construção"), eco, QStringLiteral("VA006"), Kind::Money);
    addItem(pay, QStringLiteral("07"), QStringLiteral("Proprietários, sócios, inclusive membros da família sem remuneração"), eco,
            QStringLiteral("VA007"), Kind::Money);
    addItem(pay, QStringLiteral("08"), QStringLiteral("Total"), eco, QStringLiteral("VA008"), Kind::Money, true);
    addNote(pay, QStringLiteral("Inclusive 13º salário, férias, gratificações, participação nos lucros, etc. Não inclua indenizações "
                                "trabalhistas, rescisões contratuais e por dispensa incentivada."));

    QGroupBox* monthly = addGroup(QStringLiteral(" Número de pessoas ocupadas no último dia de cada mês "), QStringLiteral("grpMensal"));
    QGridLayout* months = gridOf(monthly);
    // Two columns of six months, January to June on the left.
    months->setColumnStretch(1, 0);
    months->setColumnStretch(2, 1);
    months->setColumnStretch(5, 1);
    months->setColumnMinimumWidth(0, 140);
    months->setColumnMinimumWidth(3, 140);
    for (int m = 0; m < 12; ++m) {
        const int item = 9 + m;
        const QString column = QStringLiteral("VA%1").arg(item, 3, 10, QLatin1Char('0'));
        TDBEdit* field = makeField(eco, column, Kind::Count, item == 20);
        QLabel* label = makeLabel(QStringLiteral("%1 - %2").arg(item, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(kMonths[m])));
        const int row = m % 6;
        const int col = (m / 6) * 3;
        label->setBuddy(field);
        AccessibleName::set(field, QStringLiteral("%1").arg(item, 2, 10, QLatin1Char('0')), QString::fromUtf8(kMonths[m]));
        months->addWidget(label, row, col);
        months->addWidget(field, row, col + 1);
    }
    finish();
}
