// qari-cli import-previous: last year's registrations from a backup archive of the previous edition.

#include "CommandRegistry.h"

#include "backup/PreviousYearImport.h"
#include "context/ScriptedInteraction.h"
#include "context/SurveyEdition.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"

#include <QRegularExpression>

namespace {
void usage(QTextStream& err)
{
    err << "Uso: qari-cli import-previous ARQUIVO [--root RAIZ ...] [--yes|--no]\n"
        << "  Importa os dados cadastrais de " << SurveyEdition::previousYear()
        << " de uma cópia de segurança (" << PreviousYearImport::archivePattern(SurveyEdition::year()) << ").\n"
        << "  Sem --root importa todas as empresas da cópia. Uma empresa já cadastrada só é substituída\n"
        << "  com --yes; com --no ou sem nenhum dos dois ela fica como está.\n";
}

int runImportPrevious(CliContext& ctx)
{
    QStringList args = ctx.args;
    const bool yes = args.removeAll(QStringLiteral("--yes")) > 0;
    const bool no = args.removeAll(QStringLiteral("--no")) > 0;
    QStringList roots;
    static const QRegularExpression rootPattern(QStringLiteral("^\\d{8}$"));
    for (qsizetype at = args.indexOf(QStringLiteral("--root")); at >= 0; at = args.indexOf(QStringLiteral("--root"))) {
        if (at + 1 >= args.size()) {
            usage(ctx.err);
            return 2;
        }
        const QString root = args.at(at + 1);
        if (!rootPattern.match(root).hasMatch()) {
            ctx.err << "Raiz inválida: \"" << root << "\" (informe os 8 dígitos da raiz do CNPJ).\n";
            return 2;
        }
        if (!roots.contains(root))
            roots << root;
        args.remove(at, 2);
    }
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")) || (yes && no)) {
        usage(ctx.err);
        return 2;
    }

    ScriptedInteraction ui;
    ui.defaultAnswer = yes;
    ui.onMessage = [&ctx, yes, no](const ScriptedInteraction::Message& message) {
        QString text = message.text;
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (message.kind == QLatin1String("Erro"))
            ctx.err << text << "\n";
        else if (message.kind == QLatin1String("Confirmacao"))
            ctx.err << text << (yes ? " Sim.\n" : no ? " Não.\n" : " Não (repita o comando com --yes para substituir).\n");
        else
            ctx.out << text << "\n";
    };
    try {
        const auto db = Database::open(DatabaseLocation::resolve(ctx.dbDir));
        PreviousYearImport job(*db, ui, SurveyEdition::year());
        if (!job.ConfereArquivo(args.first()) || !job.Descompacta())
            return 1;
        const QStringList inBackup = job.companiesInBackup();
        for (const QString& root : roots) {
            if (!inBackup.contains(root)) {
                ctx.err << root << ": " << PreviousYearImport::notInBackupText() << "\n";
                return 1;
            }
        }
        job.ImportaAnoAnterior(roots.isEmpty() ? inBackup : roots);
        for (const QString& root : job.importedRoots())
            ctx.out << "Importada: " << root << "\n";
        for (const QString& root : job.keptRoots())
            ctx.out << "Mantida sem alteração: " << root << "\n";
        return job.Imported() ? 0 : 1;
    } catch (const DbError& error) {
        ctx.err << error.message() << "\n";
    }
    return 1;
}

const bool registered = CommandRegistry::add(
    QStringLiteral("import-previous"),
    // The help's name column is narrower than this command's name: the blank keeps them apart.
    QStringLiteral(" ARQUIVO [--root RAIZ ...] [--yes|--no]: importa os dados cadastrais do ano anterior de uma cópia de segurança"),
    runImportPrevious);
}
