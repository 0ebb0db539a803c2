// qari-cli import-previous: last year's registrations from a backup archive of the previous edition.

#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"

#include "backup/PreviousYearImport.h"
#include "context/ScriptedInteraction.h"
#include "context/SurveyEdition.h"

#include <QRegularExpression>

namespace {
// Checks the options, then the archive, then the requested roots against it, and calls the import
// itself only when all of these passed.
int runImportPrevious(CliContext& ctx)
{
    const bool yes = ctx.args.has(QStringLiteral("--yes"));
    const bool no = ctx.args.has(QStringLiteral("--no"));
    QStringList roots;
    // Exactly eight digits: "12345678" passes, "1234567" and "12.345.678" are refused. The pattern
    // is static so that it is compiled once.
    static const QRegularExpression rootPattern(QStringLiteral("^\\d{8}$"));
    for (const QString& root : ctx.args.values(QStringLiteral("--root"))) {
        if (!rootPattern.match(root).hasMatch()) {
            ctx.err << "Raiz inválida: \"" << root << "\" (informe os 8 dígitos da raiz do CNPJ).\n";
            return ExitStatus::UsageError;
        }
        // A repeated --root is dropped, keeping the order of first mention, so the list passed on
        // has no duplicates.
        if (!roots.contains(root))
            roots << root;
    }
    if (yes && no)
        return ctx.usageError();

    ScriptedInteraction ui;
    // Answers are yes with --yes and no otherwise, so --no and neither option act alike; they
    // differ only in the text printed after the question.
    ui.defaultAnswer = yes;
    ui.onMessage = [&ctx, yes, no](const ScriptedInteraction::Message& message) {
        QString text = message.text;
        // Carriage returns in the message would send a terminal's cursor back over the line, so
        // they become line breaks.
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (message.kind == QLatin1String("Erro"))
            ctx.err << text << "\n";
        else if (message.kind == QLatin1String("Confirmacao"))
            ctx.err << text << (yes ? " Sim.\n" : no ? " Não.\n" : " Não (repita o comando com --yes para substituir).\n");
        else
            ctx.out << text << "\n";
    };
    PreviousYearImport job(ctx.db(), ui, SurveyEdition::year());
    // An archive that cannot be read, or is not last year's backup, has been told of.
    if (!job.ConfereArquivo(ctx.args.at(0)) || !job.Descompacta())
        return ExitStatus::CouldNotRun;
    // Read after the archive has been unpacked; it serves both as the list to check against and as
    // the default selection.
    const QStringList inBackup = job.companiesInBackup();
    // The whole selection is checked before the import starts: with two roots of which the second
    // is absent, the first is not imported either.
    for (const QString& root : roots) {
        if (!inBackup.contains(root)) {
            ctx.err << root << ": " << PreviousYearImport::notInBackupText() << "\n";
            return ExitStatus::LeftUndone;
        }
    }
    // An empty selection means the whole backup, which is why the roots were not filled in
    // earlier.
    job.ImportaAnoAnterior(roots.isEmpty() ? inBackup : roots);
    for (const QString& root : job.importedRoots())
        ctx.out << "Importada: " << root << "\n";
    for (const QString& root : job.keptRoots())
        ctx.out << "Mantida sem alteração: " << root << "\n";
    // The status comes from the job's own verdict, not from the two lists printed above.
    return job.Imported() ? ExitStatus::Done : ExitStatus::LeftUndone;
}

const bool registered = CommandRegistry::add({
    QStringLiteral("import-previous"),
    // The help's name column is narrower than this command's name: the blank keeps them apart.
    QStringLiteral(" ARQUIVO [--root RAIZ ...] [--yes|--no]: importa os dados cadastrais do ano anterior de uma cópia de segurança"),
    [] {
        return QStringLiteral("Uso: qari-cli import-previous ARQUIVO [--root RAIZ ...] [--yes|--no]\n"
                              "  Importa os dados cadastrais de %1 de uma cópia de segurança (%2).\n"
                              "  Sem --root importa todas as empresas da cópia. Uma empresa já cadastrada só é substituída\n"
                              "  com --yes; com --no ou sem nenhum dos dois ela fica como está.\n")
            .arg(SurveyEdition::previousYear(), PreviousYearImport::archivePattern(SurveyEdition::year()));
    },
    {{QStringLiteral("--root"), QStringLiteral("RAIZ")}, {QStringLiteral("--yes"), {}}, {QStringLiteral("--no"), {}}},
    1, 1, CliCommand::Database,
    false,
    runImportPrevious,
});
}
