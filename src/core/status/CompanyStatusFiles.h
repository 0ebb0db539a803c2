#pragma once

#include "CompanyStatus.h"

#include <QList>
#include <QString>

class ReportDocument;

// The companies' overview written out: a CSV file as the program's other files are (Windows-1252,
// ";" between fields, a header line), and the printed list, laid out by the report layer.
namespace CompanyStatusFiles {
// The CSV text of the rows, header first, lines ended by CR LF, encoded in Windows-1252.
QByteArray csv(const QList<CompanyStatus::Row>& rows);
// Writes the CSV file whole or not at all; false with the reason in `error`.
bool gravaCsv(const QList<CompanyStatus::Row>& rows, const QString& path, QString* error = nullptr);
// The printed list: title, one block of two lines per company, and the totals line.
ReportDocument documento(const QList<CompanyStatus::Row>& rows, const QDateTime& momento = QDateTime::currentDateTime());
// Writes the PDF file (through PdfOutput: a failure leaves no file).
bool gravaPdf(const QList<CompanyStatus::Row>& rows, const QString& path, QString* error = nullptr);
QString tituloRelatorio();   // "SITUAÇÃO DAS EMPRESAS"
}
