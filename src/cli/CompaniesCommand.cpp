/*
 * Declares the companies command, which sends the rows of one query straight to the output and
 * succeeds even when there are none.
 */
#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"

#include "store/Database.h"

namespace {
// One line per registered company: root, suffix, check digits, name and error mark, separated by tabs.
int runCompanies(CliContext& ctx)
{
    // Unlike the list used for backups this is not distinct: a root with rows for two survey years
    // gives two lines, the lower ANOPESQ first.
    const ResultSet companies = ctx.db().select(
        QStringLiteral("Select EMPRESA, SUFXCNPJ, DVCNPJ, RAZAO, MARCAERRO from InfCad order by EMPRESA, ANOPESQ"));
    for (int row = 0; row < companies.size(); ++row) {
        QStringList fields;
        // An empty column still keeps its place, so each line has five fields and four tabs.
        for (const char* column : {"EMPRESA", "SUFXCNPJ", "DVCNPJ", "RAZAO", "MARCAERRO"})
            fields.append(companies.value(row, QLatin1String(column)).toString().trimmed());
        ctx.out << fields.join(QLatin1Char('\t')) << "\n";
    }
    return ExitStatus::Done;
}

const bool registered = CommandRegistry::add({
    QStringLiteral("companies"),
    QStringLiteral("lista as empresas: raiz, sufixo, dv, razão social, marca de erro"),
    [] { return QStringLiteral("Uso: qari-cli companies\n"); },
    {},
    0, 0, CliCommand::Database,
    false,
    runCompanies,
});
}
