// qari-cli status: one line per company with its CNPJ, name, error mark, pending errors and the last
// package the program wrote for it. The check that counts the errors changes nothing in the database.

#include "CommandRegistry.h"
#include "CompanyJson.h"
#include "TerminalProgress.h"

#include "context/ScriptedInteraction.h"
#include "context/SurveyEdition.h"
#include "delivery/ExportLog.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"
#include "store/Transaction.h"
#include "text/TextRoutines.h"
#include "validation/HeadlessValidation.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <exception>

namespace {
QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

int runStatus(CliContext& ctx)
{
    bool json = false;
    for (const QString& arg : ctx.args) {
        if (arg == QLatin1String("--json")) {
            json = true;
        } else {
            ctx.err << "Uso: qari-cli status [--json]\n";
            return 2;
        }
    }
    TerminalProgress* progress = nullptr;
    ScriptedInteraction ui;
    ui.onMessage = [&ctx, &progress](const ScriptedInteraction::Message& message) {
        if (progress)
            progress->clear();
        ctx.err << message.text << "\n";
    };
    try {
        const auto db = Database::open(DatabaseLocation::resolve(ctx.dbDir));
        HeadlessValidation validation(*db, &ui);
        ExportLog log(*db);
        const QStringList roots = validation.Empresas();
        QJsonArray companies;
        int status = 0;
        {
            TerminalProgress bar(ctx.err, static_cast<int>(roots.size()));
            progress = &bar;
            int position = 0;
            for (const QString& root : roots) {
                bar.step(++position, root);
                QJsonObject company;
                {
                    // The check prunes acknowledgements that no longer apply; a report must not.
                    Transaction nothingWritten(*db);
                    const ValidationResult result = validation.Valida(root);
                    company = CompanyJson::identity(*validation.dm().QryCad);
                    CompanyJson::addCheck(company, result, false);
                    if (!result.completed)
                        status = 2;
                }
                const ExportLog::Entry last = log.Ultima(SurveyEdition::year(), root);
                if (last.isNull()) {
                    company.insert(QStringLiteral("lastExport"), QJsonValue());
                } else {
                    QJsonObject exported;
                    exported.insert(QStringLiteral("package"), last.nome());
                    exported.insert(QStringLiteral("path"), QDir::toNativeSeparators(last.pacote));
                    exported.insert(QStringLiteral("time"), last.gravadoEm.toString(Qt::ISODate));
                    company.insert(QStringLiteral("lastExport"), exported);
                }
                if (json) {
                    companies.append(company);
                    continue;
                }
                bar.clear();
                const QString cnpj = company.value(QStringLiteral("cnpj")).toString();
                QStringList fields{cnpj.size() == 14 ? TextRoutines::FormataCnpj(cnpj) : cnpj,
                                   company.value(QStringLiteral("name")).toString(),
                                   orDash(company.value(QStringLiteral("errorMark")).toString()),
                                   company.value(QStringLiteral("completed")).toBool()
                                       ? QString::number(company.value(QStringLiteral("errorCount")).toInt())
                                       : QStringLiteral("?")};
                if (last.isNull())
                    fields << QStringLiteral("-") << QStringLiteral("-");
                else
                    fields << last.nome() << last.gravadoEm.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
                ctx.out << fields.join(QLatin1Char('\t')) << "\n";
                ctx.out.flush();
            }
            progress = nullptr;
        }
        if (json) {
            QJsonObject document = CompanyJson::document(QStringLiteral("qari-status"));
            document.insert(QStringLiteral("companies"), companies);
            ctx.out << QJsonDocument(document).toJson(QJsonDocument::Indented);
        }
        return status;
    } catch (const DbError& error) {
        progress = nullptr;
        ctx.err << error.message() << "\n";
    } catch (const std::exception& error) {
        progress = nullptr;
        ctx.err << QString::fromUtf8(error.what()) << "\n";
    }
    return 2;
}

const bool registered = CommandRegistry::add(
    QStringLiteral("status"),
    QStringLiteral("[--json]: uma linha por empresa: CNPJ, razão social, marca de erro, pendências, último pacote gravado"),
    runStatus);
}
