/*
 * Shows a laid-out document in Qt's preview widget and sends it to a printer or a PDF file. The
 * widget works on the dialog's own m_printer and asks paintPages() for the pages, whereas
 * imprime() prints on the printer given by impressora(), normally the shell's shared one. Preview,
 * print and PDF all draw from the same m_document. When no printer exists, imprime() can hand over
 * to salvaPdf(), and both report their outcome through ui().
 */
#include "ReportPreview.h"

#include "GuiInteraction.h"
#include "PrintWindows.h"
#include "PrinterCheck.h"
#include "ShellCommands.h"
#include "reports/PdfOutput.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The printer draws on the whole sheet: the document keeps its own margins.
void prepareSheet(QPrinter& printer)
{
    printer.setFullPage(true);
    ReportDocument::prepare(printer);
}
}

ReportPreview::ReportPreview(const ReportDocument& document, QWidget* parent, Interaction* ui)
    : QDialog(parent), m_document(document), m_printer(QPrinter::HighResolution), m_ui(ui), m_titulo(QStringLiteral("Questionário QARI"))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Visualização de Impressão"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 960);
    // The sheet is set up before the preview widget receives this printer, so that the first pages
    // are already laid out on the full sheet.
    prepareSheet(m_printer);

    // The default chooser, which a caller may replace. The page-range option has to be switched on
    // for the user to enter the from and to pages that imprime() reads back.
    escolheImpressora = [](QPrinter& printer, QWidget* owner) {
        QPrintDialog dialog(&printer, owner);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        return dialog.exec() == QDialog::Accepted;
    };

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tbPreview"));
    // Builds one toolbar command. The object name identifies the action, and the tooltip carries
    // the shortcut when there is one, as in "Primeira (Ctrl+Home)".
    const auto add = [&](const QString& name, const QString& text, const QKeySequence& key, auto slot) {
        QAction* action = toolbar->addAction(text);
        action->setObjectName(name);
        if (!key.isEmpty())
            action->setShortcut(key);
        action->setToolTip(key.isEmpty() ? text : text + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actImprimir = add(QStringLiteral("actImprimir"), QStringLiteral("&Imprimir..."), QKeySequence::Print, [this] { imprime(); });
    actSalvarPdf = add(QStringLiteral("actSalvarPdf"), QStringLiteral("&Salvar PDF..."), QKeySequence::Save, [this] { salvaPdf(); });
    toolbar->addSeparator();
    // The page and zoom commands read m_preview only when triggered, which is why they can be
    // connected before the widget is created further down. Its pages count from 1.
    actPrimeira = add(QStringLiteral("actPrimeira"), QStringLiteral("Primeira"), QKeySequence(Qt::CTRL | Qt::Key_Home),
                      [this] { m_preview->setCurrentPage(1); });
    actAnterior = add(QStringLiteral("actAnterior"), QStringLiteral("Anterior"), QKeySequence(Qt::Key_PageUp),
                      [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    m_pageLabel = new QLabel(toolbar);
    m_pageLabel->setObjectName(QStringLiteral("lblPagina"));
    m_pageLabel->setMinimumWidth(110);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    toolbar->addWidget(m_pageLabel);
    actProxima = add(QStringLiteral("actProxima"), QStringLiteral("Próxima"), QKeySequence(Qt::Key_PageDown),
                     [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    actUltima = add(QStringLiteral("actUltima"), QStringLiteral("Última"), QKeySequence(Qt::CTRL | Qt::Key_End),
                    [this] { m_preview->setCurrentPage(m_preview->pageCount()); });
    toolbar->addSeparator();
    actAjustarLargura = add(QStringLiteral("actAjustarLargura"), QStringLiteral("Ajustar à largura"), QKeySequence(),
                            [this] { m_preview->fitToWidth(); });
    actPaginaInteira = add(QStringLiteral("actPaginaInteira"), QStringLiteral("Página inteira"), QKeySequence(),
                           [this] { m_preview->fitInView(); });
    actAumentar = add(QStringLiteral("actAumentar"), QStringLiteral("Aumentar"), QKeySequence::ZoomIn, [this] { m_preview->zoomIn(); });
    actReduzir = add(QStringLiteral("actReduzir"), QStringLiteral("Reduzir"), QKeySequence::ZoomOut, [this] { m_preview->zoomOut(); });
    toolbar->addSeparator();
    actFechar = add(QStringLiteral("actFechar"), QStringLiteral("&Fechar"), QKeySequence(), [this] { reject(); });

    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("pvwPaginas"));
    // The widget emits paintRequested when it needs the pages drawn, and previewChanged when its
    // state changes, which keeps the page label in step with scrolling and the page commands.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPages);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updatePageLabel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(m_preview, 1);
    m_preview->fitToWidth();
    updatePageLabel();
}

ReportPreview::~ReportPreview() = default;

Interaction* ReportPreview::ui() const
{
    return m_ui ? m_ui : &GuiInteraction::shared();
}

int ReportPreview::currentPage() const
{
    return m_preview->currentPage();
}

void ReportPreview::paintPages(QPrinter* printer)
{
    // One painter serves the whole run. A new page is started only between pages, so three pages
    // make two newPage() calls and no blank sheet follows the last one.
    QPainter painter(printer);
    for (int i = 0; i < m_document.pageCount(); ++i) {
        if (i > 0)
            printer->newPage();
        m_document.paintPage(painter, i);
    }
}

void ReportPreview::updatePageLabel()
{
    // The floor of 1 keeps the label from showing page 0.
    m_pageLabel->setText(ReportDocument::textoPagina(qMax(1, m_preview->currentPage()), m_document.pageCount()));
}

QPrinter& ReportPreview::impressora()
{
    ShellCommands* shell = ShellCommands::instance();
    return shell ? shell->impressora() : m_printer;
}

bool ReportPreview::imprime()
{
    // Checked first, so that no print dialog opens without a printer. If the PDF offer is taken
    // up, the result is that of salvaPdf(): true then means a file was written, not that anything
    // was printed.
    if (!PrinterCheck::ExisteImpressora()) {
        ui()->MsgErro(PrintWindows::textoSemImpressora());
        // Without a printer the previewed document can still be kept, as a PDF file.
        if (ui()->MsgQuestao(PrintWindows::textoOfertaPdf()))
            return salvaPdf();
        return false;
    }
    // The set-up of the run (queue, paper, orientation); the copies of this print are chosen here, the
    // copies of the command having been the previews.
    QPrinter& printer = impressora();
    // The printer may be the shell's shared one, so its copy count is kept and put back at the
    // end. A set-up of 3 copies opens the print dialog at 1 and is 3 again afterwards, whether the
    // print succeeded, failed or was cancelled.
    const int copiesKept = printer.copyCount();
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFullPage(true);
    printer.setDocName(m_titulo);
    // Qt's print dialog puts the queue's default paper back: the set-up's sheet is the one to print on.
    const QPageLayout sheet = printer.pageLayout();
    bool printed = false;
    // A cancelled dialog, or an empty chooser, returns false without a message; only a print that
    // was started and failed is reported.
    if (escolheImpressora && escolheImpressora(printer, this)) {
        printer.setPageLayout(sheet);
        printer.setFullPage(true);
        // A range of pages 2 to 4 is passed on as 2 and 4; otherwise the call gets 1 and 0, with 0
        // standing for no chosen last page.
        const bool range = printer.printRange() == QPrinter::PageRange;
        printed = m_document.print(printer, range ? printer.fromPage() : 1, range ? printer.toPage() : 0);
        if (!printed)
            ui()->MsgErro(QStringLiteral("Não foi possível imprimir o documento."));
    }
    printer.setCopyCount(copiesKept);
    // The range is reset as well, so that the pages chosen for this print do not carry over to the
    // next one on the same printer.
    printer.setPrintRange(QPrinter::AllPages);
    return printed;
}

bool ReportPreview::salvaPdf()
{
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = ui()->chooseSaveFile(QStringLiteral("Salvar como PDF"), start, QStringLiteral("Arquivos PDF (*.pdf)"));
    // An empty path means the file choice was cancelled, which ends the command without a message.
    if (path.isEmpty())
        return false;
    // The extension is added unless it is already there in any case: "lista" becomes "lista.pdf",
    // "lista.PDF" stays, and "lista.txt" becomes "lista.txt.pdf".
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    QString error;
    if (!PdfOutput::grava(m_document, path, m_titulo, &error)) {
        ui()->MsgErro(error);
        return false;
    }
    ui()->MsgInformacao(QStringLiteral("Arquivo gravado: %1").arg(QDir::toNativeSeparators(path)));
    return true;
}
