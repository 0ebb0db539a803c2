// qari-cli validate: the check of one company or of all, leaving on each the error mark that closing it
// in the window leaves, so that a company checked clean here can be exported.

#include "CliContext.h"
#include "CommandRegistry.h"
#include "CompanyJson.h"
#include "ExitStatus.h"
#include "TerminalProgress.h"

#include "context/ScriptedInteraction.h"
#include "context/SurveyEdition.h"
#include "status/CheckLog.h"
#include "store/GroupedTransaction.h"
#include "store/TDmquestionario.h"
#include "validation/ErrorCaption.h"
#include "validation/ErrorMark.h"
#include "validation/HeadlessValidation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {
struct Checked {
    ValidationResult result;
    bool marked = false;   // the error mark was written
};

// Checks the company and writes its mark, as closing it does: the mark and the acknowledgements the
// check prunes are written together or not at all.
Checked check(HeadlessValidation& validation, const ErrorMark& mark, const QString& root)
{
    Checked checked;
    checked.result = validation.ValidaEMarca(root, mark, checked.marked);
    return checked;
}

// A check that could not finish, or a mark that could not be written, leaves the company undone as
// much as the errors it found.
int statusOf(const Checked& checked)
{
    return checked.result.completed && checked.marked && checked.result.isEmpty() ? ExitStatus::Done : ExitStatus::LeftUndone;
}

QJsonObject companyJson(HeadlessValidation& validation, const Checked& checked)
{
    QJsonObject company = CompanyJson::identity(*validation.dm().QryCad);
    CompanyJson::addCheck(company, checked.result, true);
    return company;
}

int run(CliContext& ctx, ScriptedInteraction& ui, HeadlessValidation& validation, const QStringList& roots, bool all,
        bool json)
{
    int status = ExitStatus::Done;
    QJsonArray companies;
    TerminalProgress progress(ctx.err, static_cast<int>(roots.size()));
    ui.onMessage = [&ctx, &progress](const ScriptedInteraction::Message& message) {
        progress.clear();
        ctx.err << message.text << "\n";
    };
    const ErrorMark mark = ErrorMark::DaLinhaDeComando();   // the workstation is read once per run
    // Every check is recorded for the companies' overview, as the overview's own check records it.
    CheckLog log(validation.db());
    const QString year = SurveyEdition::year();
    // Marks are committed in groups: a disk flush per company would cost more than its check.
    GroupedTransaction group(validation.db());
    int position = 0;
    for (const QString& root : roots) {
        progress.step(++position, root);
        group.begin();
        const Checked checked = check(validation, mark, root);
        log.Registra(year, root, CheckLog::of(checked.result));
        group.unitDone();
        status = std::max(status, statusOf(checked));
        if (!checked.marked) {
            progress.clear();
            ctx.err << "Não foi possível gravar a marca de erro da empresa " << root << ".\n";
        }
        if (json) {
            companies.append(companyJson(validation, checked));
        } else if (!all) {
            const QStringList captions = checked.result.captions();
            ctx.out << (captions.isEmpty() ? NenhumErroEncontrado() : captions.join(QLatin1Char('\n'))) << "\n";
        } else if (checked.result.isEmpty()) {
            ctx.out << root << "\t" << NenhumErroEncontrado() << "\n";
        } else {
            const int count = checked.result.count();
            ctx.out << root << "\t" << count << (count == 1 ? " erro" : " erros") << "\n";
        }
    }
    group.commit();
    progress.clear();
    ui.onMessage = [&ctx](const ScriptedInteraction::Message& message) { ctx.err << message.text << "\n"; };
    if (json) {
        QJsonObject document = CompanyJson::document(QStringLiteral("qari-validate"));
        document.insert(QStringLiteral("companies"), companies);
        ctx.out << QJsonDocument(document).toJson(QJsonDocument::Indented);
    }
    return status;
}

int runValidate(CliContext& ctx)
{
    const bool json = ctx.args.has(QStringLiteral("--json"));
    const bool all = ctx.args.has(QStringLiteral("--all"));
    QStringList roots = ctx.args.positional();
    if (all == !roots.isEmpty())
        return ctx.usageError();
    ScriptedInteraction ui;
    ui.onMessage = [&ctx](const ScriptedInteraction::Message& message) { ctx.err << message.text << "\n"; };
    HeadlessValidation validation(ctx.db(), &ui);
    if (all) {
        roots = validation.Empresas();
    } else if (!validation.ExisteEmpresa(roots.first())) {
        ctx.err << "Empresa não cadastrada: " << roots.first() << "\n";
        return ExitStatus::LeftUndone;
    }
    return run(ctx, ui, validation, roots, all, json);
}

const bool registered = CommandRegistry::add({
    QStringLiteral("validate"),
    QStringLiteral("verifica as pendências de uma empresa (RAIZ) ou de todas (--all) e grava a marca de erro; --json; "
                   "saída 0 sem erros, 1 com erros"),
    [] { return QStringLiteral("Uso: qari-cli validate [--json] (RAIZ | --all)\n"); },
    {{QStringLiteral("--json"), {}}, {QStringLiteral("--all"), {}}},
    0, 1, CliCommand::Database,
    false,
    runValidate,
});
}
