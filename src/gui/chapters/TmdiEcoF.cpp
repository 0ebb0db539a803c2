#include "context/IContextoQari.h"
#include "TmdiEcoF.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

TmdiEcoF::TmdiEcoF(QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db00F"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("F - TERCEIRIZAÇÃO DE MÃO DE OBRA - em 31/12/Ano"), Protection::LockAndMenu, parent)
{
    setObjectName(QStringLiteral("TmdiEcoF"));
    // The heading carries the survey year.
    titleLabel()->setText(QStringLiteral("F - TERCEIRIZAÇÃO DE MÃO DE OBRA - em 31/12/") + IContextoQari::anoAtual());
    Dataset* eco = economic();
    QGridLayout* grid = gridOf(addGroup(QString(), QStringLiteral("grpF")));
    addItem(grid, QStringLiteral("321"),
            QStringLiteral("Informe o número de pessoas terceirizadas, na atividade de construção, na empresa (coloque 0 (zero) caso não "
                           "haja informação)"),
            eco, QStringLiteral("VF321"), Kind::Count);
    addItem(grid, QStringLiteral("322"),
            QStringLiteral("Informe o número de pessoas terceirizadas, não ligadas a atividade de construção, na empresa (coloque 0 (zero) "
                           "caso não haja informação)"),
            eco, QStringLiteral("VF322"), Kind::Count);
    finish();
}
