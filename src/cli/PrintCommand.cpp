// qari-cli print: the printed questionnaire of a company, or blank, to a PDF file or a print queue.

#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"
#include "PrintJob.h"

#include "context/HeadlessContext.h"
#include "context/ScriptedInteraction.h"
#include "reports/ChapterFlags.h"
#include "reports/QuestionnairePrint.h"
#include "store/Database.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

namespace {
// Arguments are judged before ctx.db() is first called, so a usage mistake ends the command
// without the database. After that come the context, the data module, the company check, the
// drawing and the delivery.
int runPrint(CliContext& ctx)
{
    const QString root = ctx.args.at(0);
    const bool blank = ctx.args.has(QStringLiteral("--blank"));
    // Built before anything is drawn, since its constructor installs the error box handler that
    // imprime may need; the handler stays until this function returns.
    PrintJob job(ctx);
    // With --blank and 11222333 both sides are true, with neither both are false; only exactly one
    // of the two makes them differ.
    if (blank == !root.isEmpty()) {
        // Neither or both: the usage says which one to give.
        return ctx.usageError();
    }
    if (!job.readDestinations())
        return ExitStatus::UsageError;
    const bool chaptersGiven = ctx.args.has(QStringLiteral("--chapters"));
    // Empty parts are dropped, so "A,,B" counts as two codes, while "," yields none and is refused
    // below. Without the option the list is empty too, which is why chaptersGiven is kept apart.
    const QStringList codes = ctx.args.value(QStringLiteral("--chapters")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (chaptersGiven && codes.isEmpty())
        return ctx.usageError(QStringLiteral("Nenhum capítulo informado em --chapters."));
    QString unknown;
    const ChapterFlags flags = ChapterFlags::deCodigos(codes, &unknown);
    if (!unknown.isEmpty())
        return ctx.usageError(QStringLiteral("Capítulo desconhecido: ") + unknown);
    // Asked last among the argument checks and before any drawing, so a mistyped queue name costs
    // no report.
    if (!job.queueExists())
        return ExitStatus::UsageError;

    ScriptedInteraction ui;
    ui.onMessage = [&ctx](const ScriptedInteraction::Message& message) { ctx.err << message.text << "\n"; };
    Database& db = ctx.db();
    HeadlessContext context;
    context.publish();
    DbUtils::ClearDatabaseDefault();
    TDmquestionario dm(&db, &ui);
    // A blank form has no company to look up, so the query runs only when a root was given.
    if (!blank && !db.exists(QStringLiteral("select 1 from InfCad where EMPRESA = :pEmpresa"), {{QStringLiteral("pEmpresa"), root}})) {
        ctx.err << "Empresa não cadastrada: " << root << "\n";
        return ExitStatus::LeftUndone;
    }
    QuestionnairePrint print(dm, blank ? QString() : root);
    const ReportDocument document = print.imprime(flags);
    const int status = job.deliver(document, QStringLiteral("Questionário QARI"));
    if (status != ExitStatus::Done)
        return status;
    // The document can reach its destinations although the report raised an error box on the way.
    // The exit status then still tells a script that something went wrong.
    return job.reportFailed() ? ExitStatus::LeftUndone : ExitStatus::Done;
}

const bool registered = CommandRegistry::add({
    QStringLiteral("print"),
    QStringLiteral("grava o questionário de uma empresa (RAIZ) ou em branco (--blank) em PDF (--pdf ARQUIVO) ou o imprime (--printer FILA); --chapters LISTA"),
    [] {
        // Inside a lambda, the chapter list is fetched when the usage is asked for and not while
        // static objects are being initialised.
        return QStringLiteral("Uso: qari-cli print RAIZ {--pdf ARQUIVO | --printer FILA [--copies N]} [--chapters LISTA]\n"
                              "     qari-cli print --blank {--pdf ARQUIVO | --printer FILA [--copies N]} [--chapters LISTA]\n"
                              "LISTA: capítulos separados por vírgula, entre %1 (todos quando omitida)\n")
                   .arg(ChapterFlags::codigos().join(QLatin1Char(',')))
            + PrintJob::usageNote();
    },
    PrintJob::options() + QList<CliOption>{{QStringLiteral("--blank"), {}}, {QStringLiteral("--chapters"), QStringLiteral("LISTA")}},
    0, 1, CliCommand::Database | CliCommand::Drawing,
    true,
    runPrint,
});
}
