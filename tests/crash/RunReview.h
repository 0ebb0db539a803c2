#pragma once

#include "CrashOperation.h"
#include "DatabaseState.h"

#include <QString>
#include <QStringList>

class CrashWorld;

// The checks made on the folders of a run once its process has ended, however it ended.
namespace RunReview {
// A fresh run folder: a copy of the seed database and an empty destination (or one that holds `product`,
// an earlier complete product, so that replacing it is tested too).
RunFolders prepare(const CrashWorld& world, const QString& folder, const QString& product = {});

// What is wrong with the destination: a file that is not the operation's complete product, or a product
// that does not verify. `required`: the product must be there.
QStringList destinationProblems(const CrashWorld& world, const CrashOperation& operation, const RunFolders& run,
                                bool required);

// Files an operation left in the database folder (any the seed has not) or in the work folder beside it.
QStringList leftovers(const CrashWorld& world, const RunFolders& run);

// Differences between the companies of two states, as "root: before/after" lines.
QStringList companyDifferences(const DatabaseState& expected, const DatabaseState& found);

// Companies whose rows are neither as they were before nor as a finished run leaves them.
QStringList halfDone(const DatabaseState& before, const DatabaseState& after, const DatabaseState& found);

// For an operation that commits record by record (CrashOperation::wholeRecords): companies with a table
// whose rows are neither as before nor as after. Together with the state's own check that a company has
// its four registration rows or none, this allows a company that has its questionnaire and not yet its
// product lines, and nothing that is half a record.
QStringList halfRecords(const DatabaseState& before, const DatabaseState& after, const DatabaseState& found);

// The check an operation's kind of commits calls for: halfRecords or halfDone.
QStringList halfWritten(const CrashOperation& operation, const DatabaseState& before, const DatabaseState& after,
                        const DatabaseState& found);
}
