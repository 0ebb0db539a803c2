/*
 * Shows the help text of one error code in a fixed-size dialog. The constructor looks up the text
 * and decides whether the details button appears; btFormClick then hands the same matcher to the
 * grid of matches.
 */
#include "TfrmDetErros.h"

#include "TfrmGridDetErros.h"
#include "validation/TCriticaQARIINF.h"
#include "validation/THelpCatch.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDetErros::TfrmDetErros(const QString& codigo, QWidget* parent, THelpCatch* matcher)
    : QDialog(parent)
    , m_codigo(codigo)
{
    setObjectName(QStringLiteral("frmDetErros"));
    setWindowTitle(QStringLiteral("Detalhes da Crítica: ") + codigo);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(true);
    btForm = new QPushButton(QStringLiteral("Detalhes >>"), this);
    btForm->setObjectName(QStringLiteral("btForm"));
    connect(btForm, &QPushButton::clicked, this, &TfrmDetErros::btFormClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btForm);
    layout->addLayout(buttons);
    setFixedSize(420, 220);
    move(450, 300);

    // The help text of the code, from a validator built for the look-up only.
    memo->setPlainText(TCustomCritica::Cria<TCriticaQARIINF>(0)->AjudaErro(codigo.toInt()));

    const int tag = codigo.toInt();
    // Hidden unless the code is 152 or 192 and its matcher reports at least one match. A count of
    // 0, a null matcher or another code such as 150 leaves it hidden.
    btForm->setVisible(false);
    if (codigo == QLatin1String("152") || codigo == QLatin1String("192")) {
        m_matcher = matcher;
        if (m_matcher) {
            // The tag is set before the count is read, as the grid does too.
            m_matcher->setTagCorrente(tag);
            btForm->setVisible(m_matcher->Quantidade() > 0);
        }
    }
}

void TfrmDetErros::btFormClick()
{
    // The grid lives on the stack and exec() blocks until it closes; it accepts a null matcher and
    // then stays empty.
    TfrmGridDetErros grid(m_codigo, m_matcher, this);
    grid.setWindowTitle(QStringLiteral("Informações detalhadas da Crítica: ") + m_codigo);
    grid.exec();
}
