#pragma once

#include <QString>

// Where the database folder is: an explicit choice (--db-dir), then QARI_DB_DIR, then "db" beside the
// executable when that folder exists (the portable layout), then the per-user data folder.
namespace DatabaseLocation {
QString resolve(const QString& explicitFolder = {});
}
