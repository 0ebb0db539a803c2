// qari-cli validate: the check of one company or of all, leaving on each the error mark that closing it
// in the window leaves, so that a company checked clean here can be exported.

#include "CommandRegistry.h"
#include "CompanyJson.h"
#include "TerminalProgress.h"

#include "context/ScriptedInteraction.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"
#include "store/GroupedTransaction.h"
#include "store/TDmquestionario.h"
#include "validation/ErrorCaption.h"
#include "validation/ErrorMark.h"
#include "validation/HeadlessValidation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <exception>

namespace {
constexpr int kClean = 0;
constexpr int kErrorsFound = 1;
constexpr int kFailure = 2;

QString usage()
{
    return QStringLiteral("Uso: qari-cli validate [--json] (RAIZ | --all)\n");
}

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

int statusOf(const Checked& checked)
{
    if (!checked.result.completed || !checked.marked)
        return kFailure;
    return checked.result.isEmpty() ? kClean : kErrorsFound;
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
    int status = kClean;
    QJsonArray companies;
    TerminalProgress progress(ctx.err, static_cast<int>(roots.size()));
    ui.onMessage = [&ctx, &progress](const ScriptedInteraction::Message& message) {
        progress.clear();
        ctx.err << message.text << "\n";
    };
    const ErrorMark mark = ErrorMark::DaLinhaDeComando();   // the workstation is read once per run
    // Marks are committed in groups: a disk flush per company would cost more than its check.
    GroupedTransaction group(validation.db());
    int position = 0;
    for (const QString& root : roots) {
        progress.step(++position, root);
        group.begin();
        const Checked checked = check(validation, mark, root);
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
    bool json = false;
    bool all = false;
    QStringList roots;
    for (const QString& arg : ctx.args) {
        if (arg == QLatin1String("--json"))
            json = true;
        else if (arg == QLatin1String("--all"))
            all = true;
        else if (arg.startsWith(QLatin1String("--")))
            return ctx.err << usage(), kFailure;
        else
            roots.append(arg);
    }
    if (all == !roots.isEmpty() || roots.size() > 1) {
        ctx.err << usage();
        return kFailure;
    }
    ScriptedInteraction ui;
    ui.onMessage = [&ctx](const ScriptedInteraction::Message& message) { ctx.err << message.text << "\n"; };
    try {
        const auto db = Database::open(DatabaseLocation::resolve(ctx.dbDir));
        HeadlessValidation validation(*db, &ui);
        if (all) {
            roots = validation.Empresas();
        } else if (!validation.ExisteEmpresa(roots.first())) {
            ctx.err << "Empresa não cadastrada: " << roots.first() << "\n";
            return kFailure;
        }
        return run(ctx, ui, validation, roots, all, json);
    } catch (const DbError& error) {
        ctx.err << error.message() << "\n";
    } catch (const std::exception& error) {
        ctx.err << QString::fromUtf8(error.what()) << "\n";
    }
    return kFailure;
}

const bool registered = CommandRegistry::add(
    QStringLiteral("validate"),
    QStringLiteral("verifica as pendências de uma empresa (RAIZ) ou de todas (--all) e grava a marca de erro; --json; "
                   "saída 0 sem erros, 1 com erros"),
    runValidate);
}
