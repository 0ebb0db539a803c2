#pragma once

#include <QJsonObject>
#include <QString>

class Dataset;
class ValidationResult;

// The pieces of the command line's JSON documents (see docs/CLI.md), shared by validate and status.
namespace CompanyJson {
// The format name and version every document carries at its top.
QJsonObject document(const QString& format);
// "company", "cnpj", "name", "errorMark" from the open registration row.
QJsonObject identity(const Dataset& cad);
// "completed", "failure" (null when completed), "errorCount" and, with entries, "errors": one object per
// list entry in list order with "code", "kind", "caption", "chapter" and "fields".
void addCheck(QJsonObject& company, const ValidationResult& result, bool withEntries);
// The chapter code of a focus reference ("db0B1VB022" -> "0B1"), in capitals.
QString chapterOf(const QString& reference);
}
