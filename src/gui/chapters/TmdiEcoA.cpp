/*
 * Builds chapter II A in its constructor as three groups. The first two hand sections A1 and A2 to
 * the base class, while the monthly group is laid out by hand from dictionary section A3. finish()
 * comes last, once the fields exist.
 */
#include "context/IContextoQari.h"
#include "TmdiEcoA.h"

#include "AccessibleName.h"

#include "dbaware/TDBEdit.h"
#include "questionnaire/QuestionnaireDictionary.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

TmdiEcoA::TmdiEcoA(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db00A"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("A - PESSOAL OCUPADO E SALÁRIOS, RETIRADAS E OUTRAS REMUNERAÇÕES NO ANO"),
                       Protection::LockAndMenu, services, parent)
{
    setObjectName(QStringLiteral("TmdiEcoA"));

    // The heading carries the survey year.
    m_pessoal = addGroup(QStringLiteral("Pessoal Ocupado em 31/12/Ano"), QStringLiteral("grpPessoal"));
    m_pessoal->setTitle(QStringLiteral("Pessoal ocupado em 31/12/") + IContextoQari::anoAtual());
    QGridLayout* staff = gridOf(m_pessoal);
    addSection(staff, QStringLiteral("A1"));

    QGroupBox* salaries = addSectionGroup(QStringLiteral("A2"), QStringLiteral("grpSalarios"));
    addSection(gridOf(salaries), QStringLiteral("A2"));

    QGroupBox* monthly = addGroup(QStringLiteral(" Número de pessoas ocupadas no último dia de cada mês "), QStringLiteral("grpMensal"));
    QGridLayout* months = gridOf(monthly);
    // Two columns of six months, January to June on the left.
    months->setColumnStretch(1, 0);
    // Columns 2 and 5 take the spare width, so each month's field stays next to its label.
    months->setColumnStretch(2, 1);
    months->setColumnStretch(5, 1);
    months->setColumnMinimumWidth(0, 140);
    months->setColumnMinimumWidth(3, 140);
    const QList<const QuestionnaireItem*> monthItems = QuestionnaireDictionary::current().section(QStringLiteral("A3"));
    for (int m = 0; m < monthItems.size(); ++m) {
        const QuestionnaireItem& item = *monthItems[m];
        TDBEdit* field = makeItemField(item);
        QLabel* label = makeLabel(item.number + QStringLiteral(" - ") + item.caption);
        // The row repeats every six items and the block moves three columns: item 7, counted from
        // 0, gets row 1 and column 3, with its field in column 4. The order of section A3
        // therefore decides where each month appears.
        const int row = m % 6;
        const int col = (m / 6) * 3;
        label->setBuddy(field);
        AccessibleName::set(field, item.number, item.caption);
        months->addWidget(label, row, col);
        months->addWidget(field, row, col + 1);
    }
    finish();
}
