/*
 * Holds what a command needs while it runs, opening the database only when first asked, so that a
 * command that ends on a usage error before then never touches it.
 */
#include "CliContext.h"

#include "CliCommand.h"
#include "ExitStatus.h"

#include "store/Database.h"
#include "store/DatabaseLocation.h"

CliContext::CliContext(const CliCommand& command, CliArguments args, const QString& dbDir, QTextStream& out, QTextStream& err)
    : command(command)
    , args(std::move(args))
    , dbDir(dbDir)
    , out(out)
    , err(err)
{
}

CliContext::~CliContext() = default;

Database& CliContext::db()
{
    // A command must declare its need of the database before it may ask for one.
    Q_ASSERT(command.needsDatabase());
    if (!m_db)
        m_db = Database::open(DatabaseLocation::resolve(dbDir));
    return *m_db;
}

int CliContext::usageError(const QString& detail)
{
    if (!detail.isEmpty())
        err << detail << "\n";
    err << command.usage();
    return ExitStatus::UsageError;
}
