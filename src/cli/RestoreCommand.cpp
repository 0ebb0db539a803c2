// qari-cli restore: companies from a backup archive.

#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"

#include "backup/TRestore.h"
#include "context/ScriptedInteraction.h"
#include "context/SurveyEdition.h"

#include <QFileInfo>

namespace {
// The archive is chosen and unpacked before its companies are listed, and the list is settled
// before Restaura is called. Failing to read the archive gives CouldNotRun, while a missing
// company or a failed restore gives LeftUndone.
int runRestore(CliContext& ctx)
{
    const bool confirmed = ctx.args.has(QStringLiteral("--yes"));
    const QString root = ctx.args.value(QStringLiteral("--root"));

    ScriptedInteraction ui;
    // One answer serves for every question of the run: yes with --yes, otherwise no.
    ui.defaultAnswer = confirmed;
    // Errors go to the error stream and notices to the output. A question is shown only when it
    // was answered no, together with that answer and the way to change it; with --yes it passes
    // silently.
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
    TRestore restore(ctx.db(), ui, SurveyEdition::year());
    // An archive that cannot be read, or is not a backup, has been told of.
    if (!restore.SetArquivo(QFileInfo(ctx.args.at(0)).absoluteFilePath()) || !restore.Descompacta())
        return ExitStatus::CouldNotRun;
    QStringList roots = restore.companiesInBackup();
    // The root must be among those in the archive, and the list then shrinks to it alone. Without
    // --root the full list stands.
    if (!root.isEmpty()) {
        if (!roots.contains(root)) {
            ctx.err << "A empresa " << root << " não consta da cópia de segurança.\n";
            return ExitStatus::LeftUndone;
        }
        roots = {root};
    }
    return restore.Restaura(roots) ? ExitStatus::Done : ExitStatus::LeftUndone;
}

const bool registered = CommandRegistry::add({
    QStringLiteral("restore"),
    QStringLiteral("ARQUIVO [--root RAIZ] [--yes]: restaura empresas de uma cópia de segurança"),
    [] {
        return QStringLiteral("Uso: qari-cli restore ARQUIVO [--root RAIZ] [--yes]\n"
                              "  Sem --root restaura todas as empresas da cópia; --yes substitui as que já existem.\n");
    },
    {{QStringLiteral("--root"), QStringLiteral("RAIZ")}, {QStringLiteral("--yes"), {}}},
    1, 1, CliCommand::Database,
    false,
    runRestore,
});
}
