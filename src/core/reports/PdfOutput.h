#pragma once

#include <QString>

class ReportDocument;

// Writes a document to a PDF file. The file appears only when complete: a failure leaves no file, and
// an existing file of that name is replaced only by a finished one.
namespace PdfOutput {
// False (with the message in `error`) when the file cannot be written or the document has no pages.
bool grava(const ReportDocument& document, const QString& path, const QString& title, QString* error = nullptr);
QString mensagemFalha(const QString& path);   // "Não foi possível gravar o arquivo …"
}
