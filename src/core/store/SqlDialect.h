#pragma once

#include <QString>
#include <QStringList>

// Turns a statement of the program's engine dialect into SQLite's: parameter names in lower case (the
// engine matched them without regard to case) and REPLACE(x WITH y IN z) as replace(z, x, y).
// String literals and quoted names are left alone.
namespace SqlDialect {
QString translate(const QString& sql);
// Bare identifiers of the statement (outside literals), in order of appearance, lower case.
QStringList identifiers(const QString& sql);
}
