#pragma once

#include "ReportItem.h"

#include <QDateTime>
#include <QString>

class Dataset;

// How the printed form writes values into its boxes.
namespace ReportValues {
// A field as stored (whole numbers without separators); empty for null.
QString texto(const Dataset& data, const QString& field);
// The money rule: a stored "0" prints `zero` ("0.00" or "0,00"), null prints nothing, any other value
// whole units with "." between thousands ("1.234.567").
QString moeda(const Dataset& data, const QString& field, const QString& zero);
// Counts of outsourced staff: "#,##" with "0" for zero; nothing for null.
QString contagem(const Dataset& data, const QString& field);
// A number with thousands points and no decimals; nothing for null (product amounts).
QString numero(const QVariant& value);
// 14 CNPJ digits as "99999999/9999-99" (a linked CNPJ); empty stays empty.
QString cnpjLigacao(const QString& cnpj);
// "dd/mm/yyyy hh:mm:ss"
QString dataHora(const QDateTime& moment);

// Rules for ReportItem::value.
ValueRule regraMoeda(const QString& zero);
ValueRule regraContagem();
// A field printed only when it is not `omitted` ("00" for the structural changes).
ValueRule regraExceto(const QString& omitted);
// The field's text put in a pair of yes/no boxes: "[X]" when the stored text is `marked`.
ValueRule regraMarca(const QString& marked);
}
