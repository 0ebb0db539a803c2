// qari-cli backup: the backup of one company into an archive in a folder.

#include "CommandRegistry.h"

#include "backup/TBackup.h"
#include "context/ScriptedInteraction.h"
#include "context/SurveyEdition.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"

#include <QDir>

namespace {
int runBackup(CliContext& ctx)
{
    QStringList args = ctx.args;
    const bool replace = args.removeAll(QStringLiteral("--yes")) > 0;
    QString destination;
    const qsizetype to = args.indexOf(QStringLiteral("--to"));
    if (to >= 0 && to + 1 < args.size()) {
        destination = args.at(to + 1);
        args.remove(to, 2);
    }
    if (args.size() != 1 || destination.isEmpty() || args.first().startsWith(QLatin1String("--"))) {
        ctx.err << "Uso: qari-cli backup RAIZ --to PASTA [--yes]\n"
                << "  --yes substitui uma cópia de segurança da mesma empresa já existente na pasta.\n";
        return 2;
    }
    const QString root = args.first();

    ScriptedInteraction ui;
    ui.defaultAnswer = replace;
    ui.paths = {QDir(destination).absolutePath()};
    ui.onMessage = [&ctx, replace](const ScriptedInteraction::Message& message) {
        if (message.kind == QLatin1String("Confirmacao") && !replace)
            ctx.err << message.text << " Repita o comando com --yes para substituí-la.\n";
        else if (message.kind != QLatin1String("Confirmacao") && message.kind != QLatin1String("Informacao"))
            ctx.err << message.text << "\n";
    };
    try {
        const auto db = Database::open(DatabaseLocation::resolve(ctx.dbDir));
        if (!db->exists(QStringLiteral("Select EMPRESA from InfCad where EMPRESA = :pEmpresa"), {{QStringLiteral("pEmpresa"), root}})) {
            ctx.err << "Empresa " << root << " não cadastrada.\n";
            return 1;
        }
        TBackup backup(*db, ui, SurveyEdition::year());
        if (!backup.Executa({root}))
            return 1;
        ctx.out << QDir::toNativeSeparators(backup.archivePath()) << "\n";
        return 0;
    } catch (const DbError& error) {
        ctx.err << error.message() << "\n";
    }
    return 1;
}

const bool registered = CommandRegistry::add(
    QStringLiteral("backup"), QStringLiteral("RAIZ --to PASTA [--yes]: grava a cópia de segurança da empresa na pasta"),
    runBackup);
}
