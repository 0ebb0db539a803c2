/*
 * Supplies the constants of one survey edition as functions, with the short and the previous year
 * derived from the four-digit year text.
 */
#pragma once

#include <QString>

// The fixed values of this edition of the program.
namespace SurveyEdition {
inline QString acronym() { return QStringLiteral("QARI"); }
inline QString year() { return QStringLiteral("2024"); }
// "2024" gives "24".
inline QString shortYear() { return year().mid(2, 2); }
inline QString previousYear() { return QString::number(year().toInt() - 1); }
inline QString version() { return QStringLiteral("1.01"); }
inline QString versionDate() { return QStringLiteral("30/04/2025"); }
inline QString instanceName() { return QStringLiteral("QariInf24"); }
}
