/*
 * Connects the shell's print commands to the questionnaire dialog and to the error report.
 * registerPrintWindows hands the shell a PrintWindowsPart, which forwards each command to the
 * PrintWindows functions together with the Interaction it was given. The error report takes its
 * captions from the validation list and goes to the shell's printer, or to a PDF file when no
 * printer is installed. The shell's printer object is shared, so settings changed for one job have
 * to be put back.
 */
#include "PrintWindows.h"

#include "GuiInteraction.h"
#include "PrinterCheck.h"
#include "QariMessageBox.h"
#include "ProgramState.h"
#include "ShellCommands.h"
#include "ShellFeatures.h"
#include "TFrmPrintCapQari.h"
#include "ChapterNavigator.h"
#include "validation/ValidationRunner.h"
#include "reports/ImprimeRelatorio.h"
#include "reports/PdfOutput.h"
#include "reports/PrintStatement.h"
#include "reports/QuestionnairePrint.h"
#include "reports/ReportDocument.h"
#include "reports/ReportErrorBox.h"
#include "reports/TrptErros.h"
#include "store/TDmquestionario.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTreeWidget>

namespace {
// Lets callers pass null for the ordinary message boxes and file choosers; another Interaction can
// take their place.
Interaction* orDefault(Interaction* ui)
{
    return ui ? ui : &GuiInteraction::shared();
}

// Pairs of carriage return and line feed are replaced before single carriage returns. The other
// way round, each pair would turn into two line breaks and leave blank lines in the message.
void showReportError(const QString& title, const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::Critical, title, shown, QMessageBox::Ok, QariMessageBox::owner());
    box.setObjectName(QStringLiteral("QariMessageBox"));
    box.exec();
}

// The error report of the open company, laid out with the list's captions.
std::unique_ptr<TrptErros> errorReport(TDmquestionario& dm, const QString& empresa, const QStringList& captions)
{
    auto report = std::make_unique<TrptErros>();
    report->setErros(captions);
    report->setEmpresa(QuestionnairePrint::descreveEmpresa(dm, empresa));
    return report;
}

// The list leaves the chapter outline usable again once its printing is over or given up.
void enableOutline(ShellCommands& shell)
{
    if (ChapterNavigator* navigator = shell.navigator())
        navigator->setOutlineEnabled(true);
}

// Uses ui without a null check, so callers must have passed it through orDefault. The report is
// laid out before the file name is asked for: if the layout fails, the user is not asked for
// nothing.
void saveErrorsAsPdf(TDmquestionario& dm, const QString& empresa, const QStringList& captions, Interaction* ui)
{
    std::unique_ptr<TrptErros> report = errorReport(dm, empresa, captions);
    ReportDocument document;
    if (!MontaRelatorio(*report, PrintStatement::cadastro(), empresa, document))
        return;
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = ui->chooseSaveFile(QStringLiteral("Salvar como PDF"), QDir(start).filePath(QStringLiteral("ErrosQARI_%1.pdf").arg(empresa)),
                                      QStringLiteral("Arquivos PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // Any ending other than pdf gets one added, so "erros.txt" becomes "erros.txt.pdf", while
    // "erros.PDF" stays as it is.
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    QString error;
    if (!PdfOutput::grava(document, path, QStringLiteral("Relatório de Erros"), &error))
        ui->MsgErro(error);
    else
        ui->MsgInformacao(QStringLiteral("Arquivo gravado: %1").arg(QDir::toNativeSeparators(path)));
}
}

namespace PrintWindows {
QString textoSemImpressora()
{
    return QStringLiteral("Não existe nenhuma impressora instalada no sistema.");
}

QString textoOfertaPdf()
{
    return QStringLiteral("Deseja gravar o documento em um arquivo PDF?");
}

// Takes the top-level entries in the order of the list. Without a validation window or its list
// the result is empty, and printErrors carries on with no captions.
QStringList legendasDaLista(ShellCommands& shell)
{
    QStringList captions;
    QTreeWidget* list = shell.validacao() ? shell.validacao()->lstListErros() : nullptr;
    if (!list)
        return captions;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        captions.append(list->topLevelItem(i)->text(0));
    return captions;
}

void imprimeQuestionario(ShellCommands& shell, int copias, const QString& empresa, Interaction* ui)
{
    TDmquestionario* dm = shell.dataModule();
    if (!dm)
        return;
    TFrmPrintCapQari dialog(shell.shellWidget(), copias, empresa, dm, ui);
    dialog.exec();
}

// Does nothing without a data module or a current company. The captions are read once, before any
// dialog opens, and serve both the PDF and the printed report.
void printErrors(ShellCommands& shell, Interaction* ui)
{
    ui = orDefault(ui);
    TDmquestionario* dm = shell.dataModule();
    const QString empresa = shell.state().EmpresaAtual();
    if (!dm || empresa.isEmpty())
        return;
    const QStringList captions = legendasDaLista(shell);
    if (!PrinterCheck::ExisteImpressora()) {
        ui->MsgErro(textoSemImpressora());
        // Without a printer the list can still be kept, as a PDF file.
        if (ui->MsgQuestao(textoOfertaPdf()))
            saveErrorsAsPdf(*dm, empresa, captions, ui);
        enableOutline(shell);
        return;
    }
    // The run's printer set-up, as "Configurar Impressora" left it.
    QPrinter& printer = shell.impressora();
    printer.setFullPage(true);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setDocName(QStringLiteral("Relatório de Erros"));
    // Qt's print dialog puts the queue's default paper back: the set-up's sheet is the one to print on.
    const QPageLayout sheet = printer.pageLayout();
    QPrintDialog dialog(&printer, shell.shellWidget());
    if (dialog.exec() != QDialog::Accepted) {
        enableOutline(shell);
        return;
    }
    printer.setPageLayout(sheet);
    // One print job per copy; the set-up keeps its own number of copies.
    const int copiesKept = printer.copyCount();
    const int copies = qMax(1, printer.copyCount());
    // ImprimeCopias repeats the job itself, so the printer must make one copy of each. With 3 left
    // here, 3 jobs of 3 copies would give 9.
    printer.setCopyCount(1);
    printer.setFullPage(true);
    // Both lambdas hold references to local variables and must not be kept beyond this call.
    ImprimeCopias(
        copies, [&] { return errorReport(*dm, empresa, captions); }, PrintStatement::cadastro(), empresa,
        [&printer](int) -> QPagedPaintDevice& { return printer; });
    printer.setCopyCount(copiesKept);
}
}

namespace {
class PrintWindowsPart : public ShellFeatures::Printing {
public:
    explicit PrintWindowsPart(Interaction* ui) : m_ui(ui) {}
    // Blank and filled printing differ only in the company passed on: none here, the current one
    // at the moment of the command in printFilled.
    void printBlank(ShellCommands& shell, int copies) override
    {
        PrintWindows::imprimeQuestionario(shell, copies, QString(), m_ui);
    }
    void printFilled(ShellCommands& shell, int copies) override
    {
        PrintWindows::imprimeQuestionario(shell, copies, shell.state().EmpresaAtual(), m_ui);
    }
    void printErrors(ShellCommands& shell) override { PrintWindows::printErrors(shell, m_ui); }

private:
    // Not owned, and may be null.
    Interaction* m_ui;
};
}

// The registered part keeps the bare ui pointer, so a non-null ui has to outlive it.
void registerPrintWindows(Interaction* ui)
{
    ReportErrorBox::setHandler(showReportError);
    ShellFeatures::registerPrinting(std::make_unique<PrintWindowsPart>(ui));
}
