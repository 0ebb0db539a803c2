/*
 * Builds a fixed-size dialog with the program's name and version, the institute and three memory
 * figures. The constructor creates and lays out the labels but leaves the memory values empty.
 * showEvent fills them through FormShow just before the dialog appears, so reopening it reads
 * fresh numbers. A click on the web address arrives through eventFilter, and lblenderecoClick
 * hands the label's own text to the desktop to open.
 */
#include "TFrmsobresistema.h"

#include "AppArt.h"
#include "InstituteInfo.h"
#include "MemoryStatus.h"
#include "context/SurveyEdition.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The locale is fixed here, so 16777216 comes out as 16.777.216 whatever the workstation's
// regional settings are.
QString formatWhole(qint64 value)
{
    // Thousands separated by points, as the program formats every number.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value);
}
}

TFrmsobresistema::TFrmsobresistema(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frmsobresistema"));
    setWindowTitle(QStringLiteral("Sobre o Sistema ..."));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* icon = new QLabel(this);
    icon->setPixmap(AppArt::commandIcon(QStringLiteral("empresa")).pixmap(32, 32));
    lblSysName = new QLabel(QStringLiteral("%1 - %2").arg(InstituteInfo::surveyFullName(), SurveyEdition::acronym()), this);
    lblSysName->setObjectName(QStringLiteral("lblSysName"));
    QFont bold = lblSysName->font();
    bold.setBold(true);
    lblSysName->setFont(bold);
    lblVer = new QLabel(QStringLiteral("Ver %1 - %2").arg(SurveyEdition::version(), SurveyEdition::versionDate()), this);
    lblVer->setObjectName(QStringLiteral("lblVer"));

    auto* memory = new QGridLayout;
    // Puts the caption in column 0 and an empty, right-aligned value in column 1, and returns the
    // value label so that FormShow can set its text later.
    auto addFigure = [&](int row, const QString& caption, const QString& name) {
        memory->addWidget(new QLabel(caption, this), row, 0);
        auto* value = new QLabel(this);
        value->setObjectName(name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        memory->addWidget(value, row, 1);
        return value;
    };
    lblfisicaMemo = addFigure(0, QStringLiteral("Memória Física"), QStringLiteral("lblfisicaMemo"));
    lblpaginadisp = addFigure(1, QStringLiteral("Swap Disponível"), QStringLiteral("lblpaginadisp"));
    lblVirtualmemo = addFigure(2, QStringLiteral("Memória Disponível"), QStringLiteral("lblVirtualmemo"));

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    lblBillBrun = new QLabel(InstituteInfo::fullName(), this);
    lblBillBrun->setObjectName(QStringLiteral("lblBillBrun"));
    lblendereco = new QLabel(InstituteInfo::webAddress(), this);
    lblendereco->setObjectName(QStringLiteral("lblendereco"));
    lblendereco->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblendereco->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the dialog watches the label's events itself.
    lblendereco->installEventFilter(this);

    BBok = new QPushButton(QStringLiteral("OK"), this);
    BBok->setObjectName(QStringLiteral("BBok"));
    BBok->setDefault(true);
    connect(BBok, &QPushButton::clicked, this, &QDialog::accept);

    auto* head = new QHBoxLayout;
    head->addWidget(icon, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->addWidget(lblSysName);
    names->addWidget(lblVer);
    head->addLayout(names, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addSpacing(8);
    layout->addLayout(memory);
    layout->addWidget(line);
    layout->addWidget(lblBillBrun);
    layout->addWidget(lblendereco);
    layout->addWidget(BBok, 0, Qt::AlignCenter);
    // Ties the dialog to its size hint: the user cannot resize it, and it grows by itself when
    // FormShow puts longer figures into the empty labels.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFrmsobresistema::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

// One reading serves the three labels, so the figures belong to the same moment. In "%1 %" arg
// replaces just the numbered marker and the last sign stays as text: 45 is shown as "45 %".
void TFrmsobresistema::FormShow()
{
    const MemoryStatus status = MemoryStatus::read();
    lblfisicaMemo->setText(QStringLiteral("%1 KB").arg(formatWhole(status.totalPhysicalKb)));
    lblpaginadisp->setText(QStringLiteral("%1 %").arg(formatWhole(status.swapAvailablePercent())));
    lblVirtualmemo->setText(QStringLiteral("%1 %").arg(formatWhole(status.virtualAvailablePercent())));
}

bool TFrmsobresistema::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the release here; the label's other events go on to the base class.
    if (watched == lblendereco && event->type() == QEvent::MouseButtonRelease) {
        lblenderecoClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmsobresistema::lblenderecoClick()
{
    QDesktopServices::openUrl(QUrl(lblendereco->text()));
}
