/*
 * Builds a note window that holds two panels, one per chapter, and shows one of them at a time.
 * The constructor creates the widgets with empty labels; FormShow writes the sentences and picks
 * the panel from the stored type when the window is shown, so the type has to be set before that.
 * Ctrl+C and Ctrl+V are caught in two places, the window's own key handler and the filter
 * installed on its children, and both empty the clipboard and drop the key.
 */
#include "TmdiMsg.h"

#include "AppArt.h"
#include "HelpDocuments.h"
#include "context/IContextoQari.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Ctrl+C or Ctrl+V: the clipboard is emptied instead.
bool isCopyOrPaste(const QKeyEvent* key)
{
    // The modifier is tested as a bit, so Ctrl+Shift+C counts just as Ctrl+C does.
    return (key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_C || key->key() == Qt::Key_V);
}
}

TmdiMsg::TmdiMsg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("mdiMsg"));
    setWindowTitle(QStringLiteral("Atenção"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Closing deletes the window, and OK closes it, so a pointer kept past that moment is no
    // longer valid. hide() leaves the object alive. It also means the window must be created with
    // new.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(520);

    panMsg = new QWidget(this);
    panMsg->setObjectName(QStringLiteral("panMsg"));
    // Without this a plain child widget does not paint its palette's Window colour, and the white
    // set below would not show.
    panMsg->setAutoFillBackground(true);
    QPalette white = panMsg->palette();
    white.setColor(QPalette::Window, Qt::white);
    panMsg->setPalette(white);

    // The layout made here must stay a QVBoxLayout: addLabel and makeButtons cast panel->layout()
    // to that type without a check.
    auto makePanel = [&](const QString& name) {
        auto* panel = new QWidget(panMsg);
        panel->setObjectName(name);
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(14, 12, 14, 10);
        return panel;
    };
    // help and ok are references to the class's fields, so the call fills them in. The document
    // name is captured by value because the click comes long after the constructor's strings are
    // gone.
    auto makeButtons = [&](QWidget* panel, const QString& helpName, const QString& okName, QToolButton*& help, QPushButton*& ok,
                           const QString& document) {
        help = new QToolButton(panel);
        help->setObjectName(helpName);
        help->setIcon(AppArt::commandIcon(QStringLiteral("ajuda")));
        help->setToolTip(QStringLiteral("Conteúdo Geral"));
        help->setStatusTip(QStringLiteral("Conteúdo Geral"));
        connect(help, &QToolButton::clicked, this, [document] { HelpDocuments::open(document); });
        ok = new QPushButton(QStringLiteral("OK"), panel);
        ok->setObjectName(okName);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::close);
        auto* row = new QHBoxLayout;
        row->addWidget(help);
        row->addStretch(1);
        row->addWidget(ok);
        static_cast<QVBoxLayout*>(panel->layout())->addLayout(row);
    };

    // The order of the calls is the order on screen: every addLabel goes below the previous one,
    // and makeButtons comes last so that its row closes the panel.
    Panel_CapH = makePanel(QStringLiteral("Panel_CapH"));
    Label_CapH01 = addLabel(Panel_CapH, QStringLiteral("Label_CapH01"));
    Label_CapH02 = addLabel(Panel_CapH, QStringLiteral("Label_CapH02"));
    Label_CapH03 = addLabel(Panel_CapH, QStringLiteral("Label_CapH03"));
    makeButtons(Panel_CapH, QStringLiteral("BotaoHelpCapH"), QStringLiteral("BtnSairH"), BotaoHelpCapH, BtnSairH,
                QStringLiteral("capitulo_H.pdf"));

    Panel_CapI = makePanel(QStringLiteral("Panel_CapI"));
    Label_CapI01 = addLabel(Panel_CapI, QStringLiteral("Label_CapI01"));
    Label_CapI02 = addLabel(Panel_CapI, QStringLiteral("Label_CapI02"));
    Label_CapI03 = addLabel(Panel_CapI, QStringLiteral("Label_CapI03"));
    Label_CapI04 = addLabel(Panel_CapI, QStringLiteral("Label_CapI04"));
    makeButtons(Panel_CapI, QStringLiteral("SpeedButton1"), QStringLiteral("Button2"), SpeedButton1, Button2,
                QStringLiteral("capitulo_I.pdf"));

    // Both panels share one layout. A hidden widget takes no room in it, so the visible panel
    // starts at the top whichever it is.
    auto* inner = new QVBoxLayout(panMsg);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(Panel_CapH);
    inner->addWidget(Panel_CapI);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panMsg);

    // The shortcut keys reach the focused child first: watch them all.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Expects a panel that came from makePanel. Word wrap is needed because the window's width is
// fixed and the sentences are far longer than one line.
QLabel* TmdiMsg::addLabel(QWidget* panel, const QString& name)
{
    auto* label = new QLabel(panel);
    label->setObjectName(name);
    label->setWordWrap(true);
    static_cast<QVBoxLayout*>(panel->layout())->addWidget(label);
    return label;
}

// The content is prepared before the base handler runs. Doing it here instead of in the
// constructor lets setTipo be called at any time before showing, and takes the year as it stands
// at that moment.
void TmdiMsg::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TmdiMsg::FormShow()
{
    const QString year = IContextoQari::anoAtual();
    Label_CapH01->setText(QStringLiteral("Registre o valor da obra e\\ou serviço ligado à construção executado em ") + year
                          + QStringLiteral(" por tipo de cliente."));
    Label_CapH02->setText(QStringLiteral("Entende-se por valor da obra e\\ou serviço, os custos e despesas incorridos no ano de ")
                          + year + QStringLiteral(" acrescidos do lucro estimado."));
    Label_CapH03->setText(QStringLiteral("Ou seja, é o valor do projeto da obra e\\ou serviço proporcionalmente executado no ano de ")
                          + year + QStringLiteral("."));
    Label_CapI01->setText(QStringLiteral("Discrimine todos os tipos de obra e\\ou serviços voltados à construção solicitados pelo "
                                         "contratante, conforme o PRODUTO FINAL (CONTRATO), independentemente da etapa que foi "
                                         "executada no ano de ") + year + QStringLiteral("."));
    Label_CapI02->setText(QStringLiteral("Contratante única ou principal é a empresa proprietária da obra e\\ou serviço, ou ainda "
                                         "contratada por pessoa física ou jurídica que não exerça atividade de construção."));
    Label_CapI03->setText(QStringLiteral("Subcontratada é a empresa contratada por outra empresa da construção para realizar "
                                         "produtos da construção."));
    Label_CapI04->setText(QStringLiteral("Ainda ficou com dúvidas."));

    const bool chapterH = m_tipo.compare(QLatin1String("I"), Qt::CaseInsensitive) != 0;
    Panel_CapH->setVisible(chapterH);
    Panel_CapI->setVisible(!chapterH);
    const int height = chapterH ? 200 : 260;
    (chapterH ? Panel_CapH : Panel_CapI)->setFixedHeight(height);
    // The window gets the same height as the panel, which fits exactly because both outer layouts
    // have zero margins.
    setFixedHeight(height);
    (chapterH ? BtnSairH : Button2)->setFocus();
}

// Handles the keys that reach the window itself; the children's keys pass through eventFilter
// first. Other keys must go on to QDialog, which gives Escape and Enter their meaning.
void TmdiMsg::keyPressEvent(QKeyEvent* event)
{
    if (isCopyOrPaste(event)) {
        QApplication::clipboard()->clear();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The filter sees every kind of event of the children, so the type has to be tested before the
// cast to QKeyEvent. Returning true ends the key there: neither the child nor keyPressEvent gets
// it.
bool TmdiMsg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isCopyOrPaste(static_cast<QKeyEvent*>(event))) {
        QApplication::clipboard()->clear();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
