#include "PrintWindows.h"

#include "GuiInteraction.h"
#include "PrinterCheck.h"
#include "QariMessageBox.h"
#include "ShellHooks.h"
#include "TFrmPrintCapQari.h"
#include "TFrmQariInf.h"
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
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTreeWidget>

namespace {
Interaction* orDefault(Interaction* ui)
{
    return ui ? ui : &GuiInteraction::shared();
}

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
QString textoOfertaPdf()
{
    return QStringLiteral("Deseja gravar o documento em um arquivo PDF?");
}

QStringList legendasDaLista()
{
    QStringList captions;
    TFrmQariInf* main = TFrmQariInf::instance();
    if (!main || !main->lstListErros)
        return captions;
    for (int i = 0; i < main->lstListErros->topLevelItemCount(); ++i)
        captions.append(main->lstListErros->topLevelItem(i)->text(0));
    return captions;
}

void imprimeQuestionario(int copias, const QString& empresa, Interaction* ui)
{
    TFrmQariInf* main = TFrmQariInf::instance();
    TDmquestionario* dm = main ? main->dataModule() : TDmquestionario::instance();
    if (!dm)
        return;
    TFrmPrintCapQari dialog(main, copias, empresa, dm, ui);
    dialog.exec();
}

void imprimeErros(Interaction* ui)
{
    ui = orDefault(ui);
    TFrmQariInf* main = TFrmQariInf::instance();
    TDmquestionario* dm = main ? main->dataModule() : TDmquestionario::instance();
    const QString empresa = main ? main->EmpresaAtual() : QString();
    if (!dm || empresa.isEmpty())
        return;
    const QStringList captions = legendasDaLista();
    if (!PrinterCheck::ExisteImpressora()) {
        ui->MsgErro(QStringLiteral("Não existe nenhuma impressora instalada no sistema."));
        // Without a printer the list can still be kept, as a PDF file.
        if (ui->MsgQuestao(textoOfertaPdf()))
            saveErrorsAsPdf(*dm, empresa, captions, ui);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, main);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // One print job per copy.
    const int copies = qMax(1, printer.copyCount());
    printer.setCopyCount(1);
    printer.setFullPage(true);
    for (int copy = 0; copy < copies; ++copy) {
        if (!ImprimeRelatorio(errorReport(*dm, empresa, captions), PrintStatement::cadastro(), empresa, printer))
            break;
    }
}
}

void registerPrintWindows(Interaction* ui)
{
    ReportErrorBox::setHandler(showReportError);
    ShellHooks::printBlank() = [ui](int copies) { PrintWindows::imprimeQuestionario(copies, QString(), ui); };
    ShellHooks::printFilled() = [ui](int copies) {
        TFrmQariInf* main = TFrmQariInf::instance();
        PrintWindows::imprimeQuestionario(copies, main ? main->EmpresaAtual() : QString(), ui);
    };
    ShellHooks::printErrors() = [ui] { PrintWindows::imprimeErros(ui); };
}
