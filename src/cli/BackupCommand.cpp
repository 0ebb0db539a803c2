// qari-cli backup: the backup of one company, or of every company one archive each (--all), into a folder.

#include "CommandRegistry.h"
#include "TerminalProgress.h"

#include "backup/TBackup.h"
#include "context/ScriptedInteraction.h"
#include "context/SurveyEdition.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"

#include <QDir>

namespace {
QString usage()
{
    return QStringLiteral("Uso: qari-cli backup (RAIZ | --all) --to PASTA [--yes]\n"
                          "  --yes substitui uma cópia de segurança da mesma empresa já existente na pasta.\n");
}

QStringList registeredCompanies(Database& db)
{
    QStringList roots;
    const ResultSet rows = db.select(QStringLiteral("Select distinct EMPRESA from InfCad order by EMPRESA"));
    for (int row = 0; row < rows.size(); ++row)
        roots.append(rows.value(row, QStringLiteral("EMPRESA")).toString());
    return roots;
}

int runBackup(CliContext& ctx)
{
    QStringList args = ctx.args;
    const bool replace = args.removeAll(QStringLiteral("--yes")) > 0;
    const bool all = args.removeAll(QStringLiteral("--all")) > 0;
    QString destination;
    const qsizetype to = args.indexOf(QStringLiteral("--to"));
    if (to >= 0 && to + 1 < args.size()) {
        destination = args.at(to + 1);
        args.remove(to, 2);
    }
    if (args.size() != (all ? 0 : 1) || destination.isEmpty() || (!all && args.first().startsWith(QLatin1String("--")))) {
        ctx.err << usage();
        return 2;
    }
    const QString folder = QDir(destination).absolutePath();
    if (!QDir().mkpath(folder)) {
        ctx.err << "Não foi possível criar a pasta " << QDir::toNativeSeparators(folder) << ".\n";
        return 1;
    }

    TerminalProgress* progress = nullptr;
    ScriptedInteraction ui;
    ui.defaultAnswer = replace;
    ui.onMessage = [&ctx, &progress, replace](const ScriptedInteraction::Message& message) {
        if (message.kind == QLatin1String("Informacao"))
            return;
        if (progress)
            progress->clear();
        if (message.kind == QLatin1String("Confirmacao") && !replace)
            ctx.err << message.text << " Repita o comando com --yes para substituí-la.\n";
        else if (message.kind != QLatin1String("Confirmacao"))
            ctx.err << message.text << "\n";
    };
    try {
        const auto db = Database::open(DatabaseLocation::resolve(ctx.dbDir));
        QStringList roots;
        if (all) {
            roots = registeredCompanies(*db);
            if (roots.isEmpty()) {
                ctx.err << "Nenhuma empresa cadastrada.\n";
                return 1;
            }
        } else {
            roots = args;
            if (!db->exists(QStringLiteral("Select EMPRESA from InfCad where EMPRESA = :pEmpresa"), {{QStringLiteral("pEmpresa"), roots.first()}})) {
                ctx.err << "Empresa " << roots.first() << " não cadastrada.\n";
                return 1;
            }
        }

        TerminalProgress bar(ctx.err, static_cast<int>(roots.size()));
        progress = &bar;
        int written = 0;
        int position = 0;
        for (const QString& root : roots) {
            bar.step(++position, root);
            TBackup backup(*db, ui, SurveyEdition::year());
            ui.paths = {folder};
            const bool ok = backup.Executa({root});
            bar.clear();
            if (ok)
                ++written;
            if (!all) {
                if (ok)
                    ctx.out << QDir::toNativeSeparators(backup.archivePath()) << "\n";
            } else {
                ctx.out << root << "\t" << (ok ? QStringLiteral("copiada\t") + QDir::toNativeSeparators(backup.archivePath()) : QStringLiteral("não copiada"))
                        << "\n";
                ctx.out.flush();
            }
        }
        bar.clear();
        progress = nullptr;
        if (all)
            ctx.err << written << " de " << roots.size() << " empresas copiadas.\n";
        return written == roots.size() ? 0 : 1;
    } catch (const DbError& error) {
        progress = nullptr;
        ctx.err << error.message() << "\n";
    }
    return 1;
}

const bool registered = CommandRegistry::add(
    QStringLiteral("backup"),
    QStringLiteral("(RAIZ | --all) --to PASTA [--yes]: grava a cópia de segurança da empresa, ou de cada empresa, na pasta"),
    runBackup);
}
