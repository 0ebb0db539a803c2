#include "TmdiEcoB1.h"

#include "context/IApoioValidacao.h"
#include "context/Interaction.h"
#include "dbaware/TDBEdit.h"
#include "dbaware/TDBRadioGroup.h"
#include "store/TDmquestionario.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>

TmdiEcoB1::TmdiEcoB1(QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0B1"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("B - DEMONSTRATIVO DA RECEITA NO ANO"), Protection::LockAndMenu, parent)
{
    setObjectName(QStringLiteral("TmdiEcoB1"));
    Dataset* eco = economic();
    QGroupBox* group = addGroup(QStringLiteral(" B1 - Receita Líquida "), QStringLiteral("grpB1"));
    QGridLayout* grid = gridOf(group);

    // The radio group carries neither the copy lock nor the empty menu.
    m_simples = new TDBRadioGroup(QStringLiteral("Esta empresa optou pelo Simples Nacional?"), eco, QStringLiteral("VB320"));
    m_simples->setObjectName(QStringLiteral("db0B1VB320"));
    m_simples->setItems({QStringLiteral("319 - Sim"), QStringLiteral("320 - Não")}, {QStringLiteral("1"), QStringLiteral("0")});
    m_simples->setColumns(2);
    grid->addWidget(m_simples, nextRow(grid), 0, 1, 3, Qt::AlignLeft);

    addValuesCaption(grid);
    addSubHeading(grid, QStringLiteral("Receita bruta:"));
    addItem(grid, QStringLiteral("22"), QStringLiteral("Obras e/ou serviços da construção"), eco, QStringLiteral("VB022"), Kind::Money);
    m_incorporacao = addItem(grid, QStringLiteral("22A"), QStringLiteral("Incorporação de imóveis construído(s) por outra(s) empresa(s)"),
                             eco, QStringLiteral("VB022A"), Kind::Money);
    addItem(grid, QStringLiteral("23"), QStringLiteral("Serviços técnicos de escritório, de campo e de laboratório"), eco,
            QStringLiteral("VB023"), Kind::Money);
    addItem(grid, QStringLiteral("24"), QStringLiteral("Venda de materiais de construção e de demolição"), eco, QStringLiteral("VB024"),
            Kind::Money);
    addItem(grid, QStringLiteral("25"), QStringLiteral("Revenda de imóveis"), eco, QStringLiteral("VB025"), Kind::Money);
    addItem(grid, QStringLiteral("26"), QStringLiteral("Locação de mão de obra"), eco, QStringLiteral("VB026"), Kind::Money);
    addItem(grid, QStringLiteral("27"), QStringLiteral("Outras atividades (comércio, indústria, etc.)"), eco, QStringLiteral("VB027"),
            Kind::Money);
    addSubHeading(grid, QStringLiteral("Deduções:"));
    addItem(grid, QStringLiteral("28"),
            QStringLiteral("(-) Vendas canceladas, abatimentos e descontos incondicionais (não incluir vendas canceladas de exercício "
                           "anteriores, informar no item 66)"),
            eco, QStringLiteral("VB028"), Kind::Money);
    addItem(grid, QStringLiteral("29"),
            QStringLiteral("(-) Impostos e contribuições incidentes sobre os serviços e vendas (Cofins, ICMS, ISS, IPI, Simples Nacional)"),
            eco, QStringLiteral("VB029"), Kind::Money);
    addItem(grid, QStringLiteral("29A"), QStringLiteral("(-) PIS/Pasep"), eco, QStringLiteral("VB029A"), Kind::Money);
    addItem(grid, QStringLiteral("30"), QStringLiteral("Total da receita líquida: (22+22A+23+24+25+26+27-28-29-29A)"), eco,
            QStringLiteral("VB030"), Kind::Money, true);
    finish();

    m_incorporacao->installEventFilter(this);
}

bool TmdiEcoB1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_incorporacao && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the field, not the window or a menu opening over it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // Shown once the focus has moved, so that the box does not interrupt the move itself.
            QPointer<TmdiEcoB1> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self)
                    self->db0B1VB022AExit();
            });
        }
    }
    return EcoChapterWindow::eventFilter(watched, event);
}

void TmdiEcoB1::db0B1VB022AExit()
{
    if (m_incorporacao->text().isEmpty())
        return;
    IApoioValidacao* support = IApoioValidacao::instance();
    if (!support || !support->MensagensAtivas())
        return;
    TDmquestionario* dm = TDmquestionario::instance();
    if (dm && dm->ui())
        dm->ui()->MsgAtencao(QStringLiteral("     Registre os custos correspondentes a essa atividade no capítulo C2A."));
}
