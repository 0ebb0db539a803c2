#include "CommandRegistry.h"

#include "context/ScriptedInteraction.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"
#include "validation/ErrorCaption.h"
#include "validation/HeadlessValidation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <exception>

namespace {
constexpr int kClean = 0;
constexpr int kErrorsFound = 1;
constexpr int kFailure = 2;

QString usage()
{
    return QStringLiteral("Uso: qari-cli validate [--json] (RAIZ | --all)\n");
}

// One company: the list's captions in list order, or "Nenhum Erro Encontrado!".
int validateOne(HeadlessValidation& validation, const QString& root, bool json, CliContext& ctx)
{
    if (!validation.ExisteEmpresa(root)) {
        ctx.err << "Empresa não cadastrada: " << root << "\n";
        return kFailure;
    }
    const ValidationResult result = validation.Valida(root);
    if (json) {
        ctx.out << QJsonDocument(result.toJson()).toJson(QJsonDocument::Indented);
    } else if (result.isEmpty()) {
        ctx.out << NenhumErroEncontrado() << "\n";
    } else {
        for (const QString& caption : result.captions())
            ctx.out << caption << "\n";
    }
    if (!result.completed)
        return kFailure;
    return result.isEmpty() ? kClean : kErrorsFound;
}

// Every registered company: one summary line each (or one JSON object each).
int validateAll(HeadlessValidation& validation, bool json, CliContext& ctx)
{
    int status = kClean;
    QJsonArray companies;
    for (const QString& root : validation.Empresas()) {
        const ValidationResult result = validation.Valida(root);
        if (!result.completed)
            status = kFailure;
        else if (!result.isEmpty() && status == kClean)
            status = kErrorsFound;
        if (json) {
            QJsonObject company;
            company.insert(QStringLiteral("empresa"), root);
            company.insert(QStringLiteral("completed"), result.completed);
            company.insert(QStringLiteral("entries"), result.toJson());
            companies.append(company);
        } else if (result.isEmpty()) {
            ctx.out << root << "\t" << NenhumErroEncontrado() << "\n";
        } else {
            ctx.out << root << "\t" << result.count() << (result.count() == 1 ? " erro" : " erros") << "\n";
        }
    }
    if (json)
        ctx.out << QJsonDocument(companies).toJson(QJsonDocument::Indented);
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
        return all ? validateAll(validation, json, ctx) : validateOne(validation, roots.first(), json, ctx);
    } catch (const DbError& error) {
        ctx.err << error.message() << "\n";
    } catch (const std::exception& error) {
        ctx.err << QString::fromUtf8(error.what()) << "\n";
    }
    return kFailure;
}

const bool registered = CommandRegistry::add(
    QStringLiteral("validate"),
    QStringLiteral("verifica as pendências de uma empresa (RAIZ) ou de todas (--all); --json; saída 0 sem erros, 1 com erros"),
    runValidate);
}
