/*
 * Writes a laid-out document to a PDF through a QSaveFile, which collects the output in a
 * temporary file until commit. The checks on document and path come first, so a refused call never
 * opens a file.
 */
#include "PdfOutput.h"

#include "ReportDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

QString PdfOutput::mensagemFalha(const QString& path)
{
    return QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path));
}

bool PdfOutput::grava(const ReportDocument& document, const QString& path, const QString& title, QString* error)
{
    const auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (document.isEmpty())
        return fail(QStringLiteral("O documento não tem páginas para gravar."));
    if (path.trimmed().isEmpty() || QFileInfo(path).isDir())
        return fail(mensagemFalha(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(mensagemFalha(path) + QLatin1Char('\n') + file.errorString());
    // The inner block destroys the writer before the file it writes to is committed or cancelled.
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("QARI"));
        ReportDocument::prepare(writer);
        painted = document.print(writer);
    }
    if (!painted) {
        file.cancelWriting();
        return fail(mensagemFalha(path));
    }
    // Commit moves the finished file to its final name; write errors met earlier, such as a full
    // disk, also surface here.
    if (!file.commit())
        return fail(mensagemFalha(path) + QLatin1Char('\n') + file.errorString());
    return true;
}
