// qari-cli status: one line per company with its CNPJ, name, error mark, pending errors and the last
// package the program wrote for it. The check that counts the errors changes nothing in the database.
// The companies and what is recorded of them come from CompanyStatus, as in the overview window.

#include "CliContext.h"
#include "CommandRegistry.h"
#include "CompanyJson.h"
#include "ExitStatus.h"
#include "TerminalProgress.h"

#include "context/ScriptedInteraction.h"
#include "context/SurveyEdition.h"
#include "status/CompanyStatus.h"
#include "status/CompanyStatusTable.h"
#include "store/Database.h"
#include "store/TDmquestionario.h"
#include "store/Transaction.h"
#include "text/TextRoutines.h"
#include "validation/HeadlessValidation.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Keeps an empty value visible as a column in the tab-separated line.
QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// The text output reads some of these keys back from the object, so renaming one here changes both
// forms of output.
QJsonObject identity(const CompanyStatus::Row& row)
{
    QJsonObject object;
    object.insert(QStringLiteral("company"), row.empresa);
    object.insert(QStringLiteral("cnpj"), row.cnpj);
    object.insert(QStringLiteral("name"), row.razao);
    object.insert(QStringLiteral("errorMark"), row.marcaErro);
    return object;
}

// Shared by the recorded check and the one made now, so both carry the same three keys.
QJsonObject byKind(int corrija, int confirme, int justifique)
{
    QJsonObject counts;
    counts.insert(QStringLiteral("corrija"), corrija);
    counts.insert(QStringLiteral("confirme"), confirme);
    counts.insert(QStringLiteral("justifique"), justifique);
    return counts;
}

// What is recorded of the company: chapters with answers, the last batch check, export and backup.
void addRecords(QJsonObject& company, const CompanyStatus::Row& row)
{
    company.insert(QStringLiteral("chapters"), row.capitulos);
    if (!row.verificada) {
        // A default QJsonValue is null, so the key stays present and a reader can tell "never
        // checked" from a check with zero errors.
        company.insert(QStringLiteral("lastCheck"), QJsonValue());
    } else {
        QJsonObject check = byKind(row.corrija, row.confirme, row.justifique);
        check.insert(QStringLiteral("completed"), row.verificacaoConcluida);
        check.insert(QStringLiteral("time"), row.verificadaEm);
        company.insert(QStringLiteral("lastCheck"), check);
    }
    // An empty path stands for no export, and the backup below follows the same pattern.
    if (row.pacote.isEmpty()) {
        company.insert(QStringLiteral("lastExport"), QJsonValue());
    } else {
        QJsonObject exported;
        exported.insert(QStringLiteral("package"), row.nomePacote());
        exported.insert(QStringLiteral("path"), QDir::toNativeSeparators(row.pacote));
        exported.insert(QStringLiteral("time"), row.exportadaEm);
        company.insert(QStringLiteral("lastExport"), exported);
    }
    if (row.copia.isEmpty()) {
        company.insert(QStringLiteral("lastBackup"), QJsonValue());
    } else {
        QJsonObject backup;
        backup.insert(QStringLiteral("archive"), row.nomeCopia());
        backup.insert(QStringLiteral("path"), QDir::toNativeSeparators(row.copia));
        backup.insert(QStringLiteral("time"), row.copiadaEm);
        company.insert(QStringLiteral("lastBackup"), backup);
    }
}

// Lists the companies once, then checks them one at a time. Each gets a JSON object whichever
// output was asked for; text lines are made from that object and written at once, while --json
// gathers the objects into one document at the end.
int runStatus(CliContext& ctx)
{
    const bool json = ctx.args.has(QStringLiteral("--json"));
    // Lets the message callback reach the progress bar, which is created later and ends sooner
    // than the callback. It is null whenever no bar exists.
    TerminalProgress* progress = nullptr;
    ScriptedInteraction ui;
    ui.onMessage = [&ctx, &progress](const ScriptedInteraction::Message& message) {
        if (progress)
            progress->clear();
        ctx.err << message.text << "\n";
    };
    {
        Database& db = ctx.db();
        HeadlessValidation validation(db, &ui);
        const QList<CompanyStatus::Row> rows = CompanyStatus::Lista(db, SurveyEdition::year());
        QJsonArray companies;
        int status = ExitStatus::Done;
        {
            // The bar has its own block so that its line is wiped before the JSON document is
            // written.
            TerminalProgress bar(ctx.err, static_cast<int>(rows.size()));
            progress = &bar;
            int position = 0;
            for (const CompanyStatus::Row& row : rows) {
                const QString& root = row.empresa;
                bar.step(++position, root);
                QJsonObject company = identity(row);
                {
                    // The check prunes acknowledgements that no longer apply; a report must not.
                    Transaction nothingWritten(db);
                    // No commit follows before the block ends, which keeps the pruning out of the
                    // database. Moving the check out of this block would let a report alter the
                    // data.
                    const ValidationResult result = validation.Valida(root);
                    CompanyJson::addCheck(company, result, false);
                    // The kind serves as the index, so its values must run from 0 to 2 in the
                    // order corrija, confirme, justifique. Entries of kinds 0, 0 and 2 give 2, 0
                    // and 1.
                    int counts[3] = {0, 0, 0};
                    for (const ValidationEntry& entry : result.entries)
                        ++counts[static_cast<int>(entry.kind)];
                    company.insert(QStringLiteral("errorsByKind"), byKind(counts[0], counts[1], counts[2]));
                    // Pending errors leave the status at Done, as reporting them is the command's
                    // job. An unfinished check lowers it for the whole run, yet the remaining
                    // companies are still listed.
                    if (!result.completed)
                        status = ExitStatus::LeftUndone;
                }
                // The row was read before the loop, so lastCheck shows what had been recorded
                // earlier, while errorsByKind comes from the check just made. The two may differ.
                addRecords(company, row);
                const CompanyStatus::Row& last = row;
                if (json) {
                    companies.append(company);
                    continue;
                }
                // The output and the error stream may share one terminal, so the progress line is
                // wiped before the result is written.
                bar.clear();
                const QString cnpj = company.value(QStringLiteral("cnpj")).toString();
                // Only a value of 14 characters is formatted as a CNPJ; another length is shown as
                // it is. An unfinished check shows "?" because its count would pass for a final
                // one.
                QStringList fields{cnpj.size() == 14 ? TextRoutines::FormataCnpj(cnpj) : cnpj,
                                   company.value(QStringLiteral("name")).toString(),
                                   orDash(company.value(QStringLiteral("errorMark")).toString()),
                                   company.value(QStringLiteral("completed")).toBool()
                                       ? QString::number(company.value(QStringLiteral("errorCount")).toInt())
                                       : QStringLiteral("?")};
                // Two dashes stand for package and time, so the line has six columns with or
                // without an export.
                if (last.pacote.isEmpty())
                    fields << QStringLiteral("-") << QStringLiteral("-");
                else
                    fields << last.nomePacote() << CompanyStatusTable::dataHora(last.exportadaEm);
                ctx.out << fields.join(QLatin1Char('\t')) << "\n";
                // Sends the line out before the next step redraws the progress, and lets a program
                // reading a pipe follow the run.
                ctx.out.flush();
            }
            // Cleared while the bar still exists, so the callback is never left with a pointer to
            // a destroyed one.
            progress = nullptr;
        }
        if (json) {
            QJsonObject document = CompanyJson::document(QStringLiteral("qari-status"));
            document.insert(QStringLiteral("companies"), companies);
            ctx.out << QJsonDocument(document).toJson(QJsonDocument::Indented);
        }
        return status;
    }
}

const bool registered = CommandRegistry::add({
    QStringLiteral("status"),
    QStringLiteral("[--json]: uma linha por empresa: CNPJ, razão social, marca de erro, pendências, último pacote gravado"),
    [] { return QStringLiteral("Uso: qari-cli status [--json]\n"); },
    {{QStringLiteral("--json"), {}}},
    0, 0, CliCommand::Database,
    false,
    runStatus,
});
}
