/*
 * Couples an "all chapters" box with the single chapter boxes that a derived dialog puts into
 * GroupBox1. Both click handlers rely on PercorreControles(), one to clear the chapter boxes and
 * the other to find out whether one is still ticked. Derived dialogs hook their boxes in with
 * registraCapitulo() and override Aceita() to decide what "OK" does.
 */
#include "TFrmPrintCapPai.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmPrintCapPai::TFrmPrintCapPai(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPrintCapPai"));
    setWindowTitle(QStringLiteral("Impressão"));

    cboxTodos = new QCheckBox(QStringLiteral("Imprimir todos os capítulos"), this);
    cboxTodos->setObjectName(QStringLiteral("cboxTodos"));
    cboxTodos->setChecked(true);

    GroupBox1 = new QGroupBox(QStringLiteral("Selecione os Capítulos que deverão ser impressos:"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_corpo = new QVBoxLayout(GroupBox1);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancelar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cboxTodos);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttons);

    // The clicked signal comes from the user and not from setChecked(), so the two handlers can
    // change each other's boxes without setting each other off.
    connect(cboxTodos, &QCheckBox::clicked, this, &TFrmPrintCapPai::cboxTodosClick);
    connect(Button1, &QPushButton::clicked, this, &TFrmPrintCapPai::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFrmPrintCapPai::Button2Click);
}

TFrmPrintCapPai::~TFrmPrintCapPai() = default;

bool TFrmPrintCapPai::PercorreControles(QWidget* control, Modo modo)
{
    for (QObject* child : control->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A hidden control is passed over with all it contains: its boxes are neither cleared nor
        // counted as ticked.
        if (!widget || widget->isHidden())
            continue;
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            if (modo == Modo::Limpa)
                box->setChecked(false);
            else if (box->isChecked())
                return true;
            continue;
        }
        // A container with children is entered, a group of radio buttons is not.
        if (widget->findChild<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
            continue;
        if (!widget->children().isEmpty() && PercorreControles(widget, modo))
            return true;
    }
    // Clearing always ends here, since only a test can return true, and that result stops the walk
    // at every level.
    return false;
}

void TFrmPrintCapPai::registraCapitulo(QCheckBox* box)
{
    connect(box, &QCheckBox::clicked, this, &TFrmPrintCapPai::capituloClick);
}

void TFrmPrintCapPai::cboxTodosClick()
{
    // Every chapter is printed: the single choices are cleared.
    if (cboxTodos->isChecked())
        PercorreControles(GroupBox1, Modo::Limpa);
}

void TFrmPrintCapPai::capituloClick()
{
    // The box already has its new state when clicked arrives, so unticking the last chapter finds
    // none ticked and turns "all" back on.
    cboxTodos->setChecked(!PercorreControles(GroupBox1, Modo::Testa));
}

void TFrmPrintCapPai::Button1Click()
{
    // The call is virtual, so a derived dialog may keep the window open by not accepting.
    Aceita();
}

void TFrmPrintCapPai::Button2Click()
{
    reject();
}

void TFrmPrintCapPai::Aceita()
{
    accept();
}
