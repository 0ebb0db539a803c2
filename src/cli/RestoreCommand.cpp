// qari-cli restore: brings companies back from a backup archive.

#include "CommandRegistry.h"

#include "backup/TRestore.h"
#include "context/ScriptedInteraction.h"
#include "context/SurveyEdition.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"

#include <QFileInfo>

namespace {
int runRestore(CliContext& ctx)
{
    QStringList args = ctx.args;
    const bool confirmed = args.removeAll(QStringLiteral("--yes")) > 0;
    QString root;
    const qsizetype at = args.indexOf(QStringLiteral("--root"));
    if (at >= 0 && at + 1 < args.size()) {
        root = args.at(at + 1);
        args.remove(at, 2);
    }
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--"))) {
        ctx.err << "Uso: qari-cli restore ARQUIVO [--root RAIZ] [--yes]\n"
                << "  Sem --root restaura todas as empresas da cópia; --yes substitui as que já existem.\n";
        return 2;
    }

    ScriptedInteraction ui;
    ui.defaultAnswer = confirmed;
    ui.onMessage = [&ctx, confirmed](const ScriptedInteraction::Message& message) {
        QString text = message.text;
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (message.kind == QLatin1String("Erro"))
            ctx.err << text << "\n";
        else if (message.kind == QLatin1String("Confirmacao") && !confirmed)
            ctx.err << text << " Não (repita o comando com --yes para substituir).\n";
        else if (message.kind != QLatin1String("Confirmacao"))
            ctx.out << text << "\n";
    };
    try {
        const auto db = Database::open(DatabaseLocation::resolve(ctx.dbDir));
        TRestore restore(*db, ui, SurveyEdition::year());
        if (!restore.SetArquivo(QFileInfo(args.first()).absoluteFilePath()) || !restore.Descompacta())
            return 1;
        QStringList roots = restore.companiesInBackup();
        if (!root.isEmpty()) {
            if (!roots.contains(root)) {
                ctx.err << "A empresa " << root << " não consta da cópia de segurança.\n";
                return 1;
            }
            roots = {root};
        }
        return restore.Restaura(roots) ? 0 : 1;
    } catch (const DbError& error) {
        ctx.err << error.message() << "\n";
    }
    return 1;
}

const bool registered = CommandRegistry::add(
    QStringLiteral("restore"),
    QStringLiteral("ARQUIVO [--root RAIZ] [--yes]: restaura empresas de uma cópia de segurança"), runRestore);
}
