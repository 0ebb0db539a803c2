/*
 * Builds the bar with the error code and four buttons, and works out which of them may be used.
 * The constructor connects no signals: the buttons are public members, so their owner attaches the
 * actions. enablingFor() only computes from its arguments, and apply() puts its result on the
 * buttons, so the rule can be used without a bar.
 */
#include "ErrorBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ErrorBar::ErrorBar(const QString& codigoErro, QWidget* parent) : QFrame(parent), m_codigoErro(codigoErro)
{
    setObjectName(QStringLiteral("BarraErro"));
    setFixedHeight(30);
    setFrameShape(QFrame::StyledPanel);

    lblCritica = new QLabel(QStringLiteral("Crítica:") + codigoErro, this);
    lblCritica->setObjectName(QStringLiteral("lblCritica"));
    lblCritica->setFrameShape(QFrame::Panel);
    lblCritica->setFrameShadow(QFrame::Sunken);
    lblCritica->setAlignment(Qt::AlignCenter);
    lblCritica->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblCritica->setMinimumWidth(75);

    auto makeButton = [this](const QString& name, const QString& text, const QString& hint, bool red) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setToolTip(hint);
        button->setStatusTip(hint);
        // Without a focus policy a click on the button leaves the keyboard focus in the field the
        // user is working on.
        button->setFocusPolicy(Qt::NoFocus);
        if (red)
            button->setStyleSheet(QStringLiteral("QPushButton { color: red; font-weight: bold; text-decoration: underline; }"
                                                 "QPushButton:disabled { color: gray; }"));
        return button;
    };
    spAnt = makeButton(QStringLiteral("spAnt"), QStringLiteral("<<< Anterior"),
                       QStringLiteral("Campo anterior referente ao erro selecionado"), false);
    spProx = makeButton(QStringLiteral("spProx"), QStringLiteral("Próximo >>>"),
                        QStringLiteral("Próximo campo referente ao erro selecionado"), false);
    spJust = makeButton(QStringLiteral("spJust"), QStringLiteral("Justifique"), QString(), true);
    spConf = makeButton(QStringLiteral("spConf"), QStringLiteral("Confirma?"), QString(), true);

    // Left to right, each button as wide as its text needs.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    layout->addWidget(lblCritica);
    for (QPushButton* button : {spAnt, spProx, spJust, spConf})
        layout->addWidget(button);
    layout->addStretch(1);
}

// Positions count from 1, and 0 or less is treated as the first. With three fields, position 1
// allows only next, position 2 both, and position 3 only previous. Justify and confirm depend on
// the error type alone.
ErrorBar::Enabling ErrorBar::enablingFor(int tipoErro, int posicaoErro, int qtdCamposErro)
{
    Enabling e;
    e.justifique = tipoErro == 18;
    e.confirma = tipoErro == 21;
    if (posicaoErro <= 1) {
        e.anterior = false;
        e.proximo = true;
    } else if (posicaoErro < qtdCamposErro) {
        e.anterior = true;
        e.proximo = true;
    } else {
        e.anterior = true;
        e.proximo = false;
    }
    // This comes last because it overrides the branches above: for a single field at position 1
    // they have just allowed next, though there is no other field to go to.
    if (qtdCamposErro <= 1) {
        e.anterior = false;
        e.proximo = false;
    }
    return e;
}

void ErrorBar::apply(const Enabling& enabling)
{
    spAnt->setEnabled(enabling.anterior);
    spProx->setEnabled(enabling.proximo);
    spJust->setEnabled(enabling.justifique);
    spConf->setEnabled(enabling.confirma);
}
