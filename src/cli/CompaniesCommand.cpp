#include "CommandRegistry.h"

#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"

namespace {
// One line per registered company: root, suffix, check digits, name and error mark, separated by tabs.
int runCompanies(CliContext& ctx)
{
    try {
        const auto db = Database::open(DatabaseLocation::resolve(ctx.dbDir));
        const ResultSet companies = db->select(
            QStringLiteral("Select EMPRESA, SUFXCNPJ, DVCNPJ, RAZAO, MARCAERRO from InfCad order by EMPRESA, ANOPESQ"));
        for (int row = 0; row < companies.size(); ++row) {
            QStringList fields;
            for (const char* column : {"EMPRESA", "SUFXCNPJ", "DVCNPJ", "RAZAO", "MARCAERRO"})
                fields.append(companies.value(row, QLatin1String(column)).toString().trimmed());
            ctx.out << fields.join(QLatin1Char('\t')) << "\n";
        }
    } catch (const DbError& error) {
        ctx.err << error.message() << "\n";
        return 1;
    }
    return 0;
}

const bool registered = CommandRegistry::add(QStringLiteral("companies"),
                                             QStringLiteral("lista as empresas: raiz, sufixo, dv, razão social, marca de erro"),
                                             runCompanies);
}
