/*
 * Edits the caller's QPrinter through a form. The constructor reads the printer into the controls,
 * and "OK" writes them back through aplica(); cancelling leaves the printer as it was. The paper
 * list depends on the queue, so preenchePapeis() fills it once at the start and again whenever
 * another queue is picked. The printer is held by reference and has to outlive the dialog.
 */
#include "PrinterSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

PrinterSetupDialog::PrinterSetupDialog(QPrinter& printer, QWidget* parent) : QDialog(parent), m_printer(printer)
{
    setObjectName(QStringLiteral("PrinterSetupDialog"));
    setWindowTitle(QStringLiteral("Configurar Impressora"));

    cbImpressora = new QComboBox(this);
    cbImpressora->setObjectName(QStringLiteral("cbImpressora"));
    const QStringList queues = QPrinterInfo::availablePrinterNames();
    cbImpressora->addItems(queues);
    // A printer set to PDF output has no queue to show, so the name stays empty; like a queue that
    // is no longer installed, it falls back to the system's default queue below.
    QString current = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    if (!queues.contains(current))
        current = QPrinterInfo::defaultPrinterName();
    // indexOf gives -1 when there is no default queue either; the first entry is then taken.
    cbImpressora->setCurrentIndex(qMax(0, queues.indexOf(current)));

    cbPapel = new QComboBox(this);
    cbPapel->setObjectName(QStringLiteral("cbPapel"));

    auto* orientation = new QGroupBox(QStringLiteral("Orientação"), this);
    orientation->setObjectName(QStringLiteral("gbOrientacao"));
    rbRetrato = new QRadioButton(QStringLiteral("&Retrato"), orientation);
    rbRetrato->setObjectName(QStringLiteral("rbRetrato"));
    rbPaisagem = new QRadioButton(QStringLiteral("P&aisagem"), orientation);
    rbPaisagem->setObjectName(QStringLiteral("rbPaisagem"));
    auto* orientationLayout = new QHBoxLayout(orientation);
    orientationLayout->addWidget(rbRetrato);
    orientationLayout->addWidget(rbPaisagem);
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? rbPaisagem : rbRetrato)->setChecked(true);

    spCopias = new QSpinBox(this);
    spCopias->setObjectName(QStringLiteral("spCopias"));
    spCopias->setRange(1, 999);
    spCopias->setValue(qMax(1, printer.copyCount()));

    botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    // The printer is written before accept(), so a caller returning from exec() already finds the
    // new set-up in it.
    connect(botoes, &QDialogButtonBox::accepted, this, [this] {
        aplica();
        accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Impressora:"), cbImpressora);
    form->addRow(QStringLiteral("&Papel:"), cbPapel);
    form->addRow(orientation);
    form->addRow(QStringLiteral("&Cópias:"), spCopias);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(botoes);

    // This needs the queue already selected above, since the papers are read from it. It
    // preselects the queue's default paper, which the printer's current paper then replaces if the
    // queue offers it.
    preenchePapeis();
    const int paper = cbPapel->findData(static_cast<int>(printer.pageLayout().pageSize().id()));
    if (paper >= 0)
        cbPapel->setCurrentIndex(paper);
    // Another queue offers its own papers; the paper chosen stays when the queue has it.
    connect(cbImpressora, &QComboBox::currentIndexChanged, this, [this] {
        // Read before the refill, which clears the list and with it the current choice.
        const QVariant chosen = cbPapel->currentData();
        preenchePapeis();
        const int same = cbPapel->findData(chosen);
        if (same >= 0)
            cbPapel->setCurrentIndex(same);
    });
}

PrinterSetupDialog::~PrinterSetupDialog() = default;

void PrinterSetupDialog::preenchePapeis()
{
    cbPapel->clear();
    const QPrinterInfo queue = QPrinterInfo::printerInfo(cbImpressora->currentText());
    QList<QPageSize> sizes = queue.isNull() ? QList<QPageSize>{} : queue.supportedPageSizes();
    // Without a queue, or with one that reports no sizes, three common papers keep the list from
    // being empty, so aplica() has an id to read.
    if (sizes.isEmpty())
        sizes = {QPageSize(QPageSize::A4), QPageSize(QPageSize::Letter), QPageSize(QPageSize::Legal)};
    for (const QPageSize& size : sizes)
        cbPapel->addItem(size.name(), static_cast<int>(size.id()));
    // The default may be absent from the list: findData then gives -1 and the first paper is
    // selected.
    const int standard = cbPapel->findData(static_cast<int>(queue.isNull() ? QPageSize::A4 : queue.defaultPageSize().id()));
    cbPapel->setCurrentIndex(qMax(0, standard));
}

void PrinterSetupDialog::aplica()
{
    // With no queue installed the output format and printer name stay untouched, while paper,
    // orientation and copies are still written.
    if (!cbImpressora->currentText().isEmpty()) {
        m_printer.setOutputFormat(QPrinter::NativeFormat);
        m_printer.setPrinterName(cbImpressora->currentText());
    }
    const QPageSize paper(static_cast<QPageSize::PageSizeId>(cbPapel->currentData().toInt()));
    // The document draws its own margins, whatever the sheet.
    m_printer.setPageLayout(QPageLayout(paper, rbPaisagem->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    m_printer.setFullPage(true);
    m_printer.setCopyCount(spCopias->value());
}
