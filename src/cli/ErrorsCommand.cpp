// qari-cli errors: the check of a company and its error report, to a PDF file or a print queue.

#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"
#include "PrintJob.h"

#include "context/ScriptedInteraction.h"
#include "reports/ImprimeRelatorio.h"
#include "reports/PrintStatement.h"
#include "reports/QuestionnairePrint.h"
#include "reports/ReportDocument.h"
#include "reports/TrptErros.h"
#include "store/Database.h"
#include "store/DbUtils.h"
#include "validation/HeadlessValidation.h"

namespace {
int runErrors(CliContext& ctx)
{
    const QString root = ctx.args.at(0);
    PrintJob job(ctx);
    // Both tests of the destination come before the database is used, so a wrong option or an
    // unknown print queue costs no check of the company.
    if (!job.readDestinations())
        return ExitStatus::UsageError;
    if (!job.queueExists())
        return ExitStatus::UsageError;

    ScriptedInteraction ui;
    ui.onMessage = [&ctx](const ScriptedInteraction::Message& message) { ctx.err << message.text << "\n"; };
    Database& db = ctx.db();
    DbUtils::ClearDatabaseDefault();
    HeadlessValidation validation(db, &ui);
    // An unknown root stops here, before a report could be built for a company that is not
    // registered.
    if (!validation.ExisteEmpresa(root)) {
        ctx.err << "Empresa não cadastrada: " << root << "\n";
        return ExitStatus::LeftUndone;
    }
    const ValidationResult result = validation.Valida(root);
    TrptErros report;
    // The report gets the captions of the check just run, and is laid out into the document before
    // the job sends it anywhere.
    report.setErros(result.captions());
    report.setEmpresa(QuestionnairePrint::descreveEmpresa(validation.dm(), root));
    ReportDocument document;
    if (!MontaRelatorio(report, PrintStatement::cadastro(), root, document))
        return ExitStatus::LeftUndone;   // the error box has told why
    // Singular for exactly one: 1 gives "1 erro", while 0 gives "0 erros" and 3 gives "3 erros".
    const QString count = QString::number(result.count()) + (result.count() == 1 ? QStringLiteral(" erro") : QStringLiteral(" erros"));
    const int status = job.deliver(document, QStringLiteral("Relatório de Erros"), QStringLiteral("\t") + count);
    // A failed delivery decides the status, whatever the check found.
    if (status != ExitStatus::Done)
        return status;
    // The number of errors does not count here: a completed check with 5 errors whose report was
    // delivered returns Done, and one that did not complete returns LeftUndone.
    return result.completed ? ExitStatus::Done : ExitStatus::LeftUndone;
}

const bool registered = CommandRegistry::add({
    QStringLiteral("errors"),
    QStringLiteral("verifica as pendências de uma empresa (RAIZ) e grava o relatório de erros em PDF (--pdf ARQUIVO) ou o imprime (--printer FILA)"),
    [] { return QStringLiteral("Uso: qari-cli errors RAIZ {--pdf ARQUIVO | --printer FILA [--copies N]}\n") + PrintJob::usageNote(); },
    PrintJob::options(),
    1, 1, CliCommand::Database | CliCommand::Drawing,
    true,
    runErrors,
});
}
