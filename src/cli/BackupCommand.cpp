// qari-cli backup: the backup of one company, or of every company one archive each (--all), into a folder.

#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"
#include "TerminalProgress.h"

#include "backup/TBackup.h"
#include "context/ScriptedInteraction.h"
#include "context/SurveyEdition.h"
#include "status/BackupLog.h"
#include "store/Database.h"

#include <QDir>

namespace {
// InfCad can hold more than one row for the same EMPRESA, hence the distinct: each company gets
// one archive and counts once in the total.
QStringList registeredCompanies(Database& db)
{
    QStringList roots;
    const ResultSet rows = db.select(QStringLiteral("Select distinct EMPRESA from InfCad order by EMPRESA"));
    for (int row = 0; row < rows.size(); ++row)
        roots.append(rows.value(row, QStringLiteral("EMPRESA")).toString());
    return roots;
}

// Checks the arguments and the folder before opening the database, then runs the same loop for one
// company or for all of them. One company's failed backup does not stop the others; it only
// changes the exit status.
int runBackup(CliContext& ctx)
{
    const bool replace = ctx.args.has(QStringLiteral("--yes"));
    const bool all = ctx.args.has(QStringLiteral("--all"));
    const QString destination = ctx.args.value(QStringLiteral("--to"));
    // The declaration allows 0 or 1 positional arguments, but which of the two is right depends on
    // --all: none with it, exactly one without it. An empty folder, as in "--to=", is refused too.
    if (ctx.args.positional().size() != (all ? 0 : 1) || destination.isEmpty())
        return ctx.usageError();
    const QString folder = QDir(destination).absolutePath();
    if (!QDir().mkpath(folder)) {
        ctx.err << "Não foi possível criar a pasta " << QDir::toNativeSeparators(folder) << ".\n";
        return ExitStatus::CouldNotRun;
    }

    // The message handler below is set up before the bar exists, so it captures this pointer by
    // reference and finds it null until the loop is about to start.
    TerminalProgress* progress = nullptr;
    ScriptedInteraction ui;
    // Without --yes a question is answered with no, so an existing archive is kept.
    ui.defaultAnswer = replace;
    ui.onMessage = [&ctx, &progress, replace](const ScriptedInteraction::Message& message) {
        if (message.kind == QLatin1String("Informacao"))
            return;
        // Wipes the bar first, so that the message does not land on the same terminal line.
        if (progress)
            progress->clear();
        // A question already answered by --yes is not printed at all. Without --yes its text is
        // shown with the hint on how to replace the copy.
        if (message.kind == QLatin1String("Confirmacao") && !replace)
            ctx.err << message.text << " Repita o comando com --yes para substituí-la.\n";
        else if (message.kind != QLatin1String("Confirmacao"))
            ctx.err << message.text << "\n";
    };
    Database& db = ctx.db();
    QStringList roots;
    if (all) {
        roots = registeredCompanies(db);
        if (roots.isEmpty()) {
            ctx.err << "Nenhuma empresa cadastrada.\n";
            return ExitStatus::LeftUndone;
        }
    } else {
        roots = ctx.args.positional();
        if (!db.exists(QStringLiteral("Select EMPRESA from InfCad where EMPRESA = :pEmpresa"), {{QStringLiteral("pEmpresa"), roots.first()}})) {
            ctx.err << "Empresa " << roots.first() << " não cadastrada.\n";
            return ExitStatus::LeftUndone;
        }
    }

    // Every archive written is recorded for the companies' overview, as the overview's own backup records it.
    BackupLog log(db);
    const QString year = SurveyEdition::year();
    TerminalProgress bar(ctx.err, static_cast<int>(roots.size()));
    progress = &bar;
    int written = 0;
    int position = 0;
    for (const QString& root : roots) {
        bar.step(++position, root);
        // Each company gets a fresh TBackup, and the destination folder is handed to the scripted
        // interaction again before each run.
        TBackup backup(db, ui, year);
        ui.paths = {folder};
        const bool ok = backup.Executa({root});
        bar.clear();
        if (ok) {
            // Only a successful backup is logged, with the path the archive really got.
            log.Registra(year, root, backup.archivePath());
            ++written;
        }
        if (!all) {
            if (ok)
                ctx.out << QDir::toNativeSeparators(backup.archivePath()) << "\n";
        } else {
            // With --all every company gets a tab-separated line, copied or not, so that a script
            // can read the result; a single company prints just its path.
            ctx.out << root << "\t" << (ok ? QStringLiteral("copiada\t") + QDir::toNativeSeparators(backup.archivePath()) : QStringLiteral("não copiada"))
                    << "\n";
            // Shows each result as soon as it is known, since a run over all companies can take
            // long.
            ctx.out.flush();
        }
    }
    bar.clear();
    progress = nullptr;
    if (all)
        ctx.err << written << " de " << roots.size() << " empresas copiadas.\n";
    // With --all, 3 archives out of 4 companies end in LeftUndone; only a full count is Done.
    return written == roots.size() ? ExitStatus::Done : ExitStatus::LeftUndone;
}

const bool registered = CommandRegistry::add({
    QStringLiteral("backup"),
    QStringLiteral("(RAIZ | --all) --to PASTA [--yes]: grava a cópia de segurança da empresa, ou de cada empresa, na pasta"),
    [] {
        return QStringLiteral("Uso: qari-cli backup (RAIZ | --all) --to PASTA [--yes]\n"
                              "  --yes substitui uma cópia de segurança da mesma empresa já existente na pasta.\n");
    },
    {{QStringLiteral("--all"), {}}, {QStringLiteral("--to"), QStringLiteral("PASTA")}, {QStringLiteral("--yes"), {}}},
    0, 1, CliCommand::Database,
    false,
    runBackup,
});
}
