// qari-cli export: writes the delivery package of one company, or of every company without pending
// errors (--all), into a folder, as the export window does; each package written is recorded for status.

#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"
#include "TerminalProgress.h"

#include "context/ScriptedInteraction.h"
#include "context/SurveyEdition.h"
#include "delivery/ExportLog.h"
#include "delivery/QuestionnaireExport.h"
#include "validation/HeadlessValidation.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString pendingText(int count)
{
    return count == 1 ? QStringLiteral("1 pendência") : QStringLiteral("%1 pendências").arg(count);
}

class Exporter {
public:
    Exporter(CliContext& ctx, const QString& folder, bool overwrite)
        : m_ctx(ctx)
        , m_folder(folder)
    {
        // Messages go to the error stream; the only answers a batch gives are the folder and, when
        // asked for, permission to replace an existing package.
        m_ui.onMessage = [this](const ScriptedInteraction::Message& message) {
            if (m_progress)
                m_progress->clear();
            m_ctx.err << QString(message.text).replace(QLatin1Char('\r'), QLatin1Char('\n')) << "\n";
        };
        m_ui.defaultAnswer = overwrite;
    }

    int run(const QString& root, bool all)
    {
        HeadlessValidation validation(m_ctx.db(), &m_ui);
        ExportLog log(m_ctx.db());
        if (!all) {
            if (!validation.ExisteEmpresa(root)) {
                m_ctx.err << "Empresa não cadastrada: " << root << "\n";
                return ExitStatus::LeftUndone;
            }
            const QString package = exportOne(validation, log, root, nullptr);
            if (package.isEmpty())
                return ExitStatus::LeftUndone;
            m_ctx.out << QDir::toNativeSeparators(package) << "\n";
            return ExitStatus::Done;
        }

        const QStringList roots = validation.Empresas();
        if (roots.isEmpty()) {
            m_ctx.err << "Não existe nenhum CNPJ para ser transmitido!\n";
            return ExitStatus::LeftUndone;
        }
        TerminalProgress progress(m_ctx.err, static_cast<int>(roots.size()));
        m_progress = &progress;
        int written = 0;
        int position = 0;
        for (const QString& company : roots) {
            progress.step(++position, company);
            // The check first: a company with pending errors is listed with their number and not tried.
            const ValidationResult result = validation.Valida(company);
            QString line;
            if (!result.completed || !result.isEmpty()) {
                line = QStringLiteral("não gravado\t") + pendingText(result.count());
            } else {
                const QString package = exportOne(validation, log, company, &result);
                if (package.isEmpty()) {
                    line = QStringLiteral("não gravado\t") + pendingText(0);
                } else {
                    line = QStringLiteral("gravado\t") + QDir::toNativeSeparators(package);
                    ++written;
                }
            }
            progress.clear();
            m_ctx.out << company << "\t" << line << "\n";
            m_ctx.out.flush();
        }
        progress.clear();
        m_progress = nullptr;
        m_ctx.err << written << " de " << roots.size() << " empresas gravadas.\n";
        return written == roots.size() ? ExitStatus::Done : ExitStatus::LeftUndone;
    }

private:
    // The package's path, or empty when the export refused or failed (already told). `checked` is the
    // clean check just run on the company, if any: the export then does not run it again.
    QString exportOne(HeadlessValidation& validation, ExportLog& log, const QString& root, const ValidationResult* checked)
    {
        QuestionnaireExport exportacao(validation.dm(), &m_ui);
        // A batch writes where it was told, whatever the medium.
        exportacao.setRemovableTest([](const QString&) { return false; });
        if (checked && checked->completed && checked->isEmpty())
            exportacao.setCheck([] { return false; });
        m_ui.paths = {m_folder};
        const QuestionnaireExport::Result result = exportacao.Grava(root);
        if (!result.gravado)
            return {};
        log.Registra(SurveyEdition::year(), root, result.pacote);
        return result.pacote;
    }

    CliContext& m_ctx;
    QString m_folder;
    ScriptedInteraction m_ui;
    TerminalProgress* m_progress = nullptr;
};

int runExport(CliContext& ctx)
{
    const QString root = ctx.args.at(0);
    const QString out = ctx.args.value(QStringLiteral("--out"));
    const bool all = ctx.args.has(QStringLiteral("--all"));
    if (all == !root.isEmpty() || out.isEmpty())
        return ctx.usageError();
    const QString folder = QFileInfo(out).absoluteFilePath();
    if (!QDir().mkpath(folder)) {
        ctx.err << "Não foi possível criar a pasta " << QDir::toNativeSeparators(folder) << ".\n";
        return ExitStatus::CouldNotRun;
    }
    Exporter exporter(ctx, folder, ctx.args.has(QStringLiteral("--overwrite")));
    return exporter.run(root, all);
}

const bool registered = CommandRegistry::add({
    QStringLiteral("export"),
    QStringLiteral("grava o pacote de entrega de uma empresa sem pendências, ou de todas (RAIZ | --all) --out PASTA [--overwrite]"),
    [] { return QStringLiteral("Uso: qari-cli export (RAIZ | --all) --out PASTA [--overwrite]\n"); },
    {{QStringLiteral("--all"), {}}, {QStringLiteral("--out"), QStringLiteral("PASTA")}, {QStringLiteral("--overwrite"), {}}},
    0, 1, CliCommand::Database,
    false,
    runExport,
});
}
