/*
 * Turns a list of company rows into a CSV file or a printed report. Both take their cell texts
 * from CompanyStatusTable::text, so a change there shows in both outputs. The CSV is built whole
 * in memory and then saved in one go. The report is a sequence of bands (title, column headings,
 * one block per company, totals) that PageReport lays out into a document, which gravaPdf hands to
 * PdfOutput.
 */
#include "CompanyStatusFiles.h"

#include "CompanyStatusTable.h"
#include "reports/PageReport.h"
#include "reports/PdfOutput.h"
#include "reports/ReportDocument.h"
#include "text/Windows1252.h"

#include <QSaveFile>

namespace {
// Quotes a field only when it holds a separator, a quote or a line break, and doubles the quotes
// inside: A "B"; C becomes "A ""B""; C". Without this the field would split into two columns.
QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

ReportItem cell(qreal x, qreal y, qreal width, const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    return ReportItem::label(QRectF(x, y, width, 4.5), text, ReportFont::Small, align);
}

// Columns of the first line of a company's block: x and width in millimetres.
struct Place {
    int column;
    qreal x;
    qreal width;
    Qt::Alignment align;
};
// The places fill the 190 mm that the rules and the title span: the last one starts at 183 and is
// 7 wide. The counts end at 157 and the date starts at 159, a gap that keeps the right-aligned
// number off it. When one width changes, the x of the places after it must move too.
const QList<Place>& firstLine()
{
    static const QList<Place> places = {
        {CompanyStatusTable::Cnpj, 0, 34, Qt::AlignLeft | Qt::AlignVCenter},
        {CompanyStatusTable::Razao, 34, 70, Qt::AlignLeft | Qt::AlignVCenter},
        {CompanyStatusTable::Capitulos, 104, 14, Qt::AlignRight | Qt::AlignVCenter},
        {CompanyStatusTable::Corrija, 118, 12, Qt::AlignRight | Qt::AlignVCenter},
        {CompanyStatusTable::Confirme, 130, 13, Qt::AlignRight | Qt::AlignVCenter},
        {CompanyStatusTable::Justifique, 143, 14, Qt::AlignRight | Qt::AlignVCenter},
        {CompanyStatusTable::VerificadaEm, 159, 24, Qt::AlignLeft | Qt::AlignVCenter},
        {CompanyStatusTable::MarcaErro, 183, 7, Qt::AlignCenter},
    };
    return places;
}
// Paired with firstLine() by index, so both lists must keep the same order and length.
const QStringList& shortHeaders()
{
    static const QStringList headers = {QStringLiteral("CNPJ"),        QStringLiteral("Razão Social"), QStringLiteral("Capítulos"),
                                        QStringLiteral("Corrija"),     QStringLiteral("Confirme"),     QStringLiteral("Justifique"),
                                        QStringLiteral("Verificada em"), QStringLiteral("Marca")};
    return headers;
}
}

namespace CompanyStatusFiles {
QString tituloRelatorio()
{
    return QStringLiteral("SITUAÇÃO DAS EMPRESAS");
}

// Writes the columns in the order of the Column enum, up to ColumnCount. An empty list still gives
// the header line.
QByteArray csv(const QList<CompanyStatus::Row>& rows)
{
    QStringList lines;
    QStringList fields;
    for (int column = 0; column < CompanyStatusTable::ColumnCount; ++column)
        fields << csvField(CompanyStatusTable::header(column));
    lines << fields.join(QLatin1Char(';'));
    for (const CompanyStatus::Row& row : rows) {
        fields.clear();
        for (int column = 0; column < CompanyStatusTable::ColumnCount; ++column)
            fields << csvField(CompanyStatusTable::text(row, column));
        lines << fields.join(QLatin1Char(';'));
    }
    return Windows1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool gravaCsv(const QList<CompanyStatus::Row>& rows, const QString& path, QString* error)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place of the target only at commit. When
    // an earlier step fails, commit is not reached and a file already at the path stays as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(csv(rows)) >= 0 && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path);
    return false;
}

ReportDocument documento(const QList<CompanyStatus::Row>& rows, const QDateTime& momento)
{
    PageReport report(QStringLiteral("TrptSituacaoEmpresas"));
    ReportBand title(ReportBand::Kind::Static, 16.0, QStringLiteral("titulo"));
    title.add(ReportItem::label(QRectF(0, 1.0, 190, 7.5), tituloRelatorio(), ReportFont::Heading, Qt::AlignCenter));
    title.add(ReportItem::label(QRectF(0, 9.5, 190, 5.0), QStringLiteral("Emitido em ") + CompanyStatusTable::dataHora(momento),
                                ReportFont::Caption, Qt::AlignRight | Qt::AlignVCenter));
    report.addBand(title);

    ReportBand header(ReportBand::Kind::Static, 11.0, QStringLiteral("cabecalho"));
    header.keepWithNext = true;
    for (int i = 0; i < firstLine().size(); ++i) {
        const Place& place = firstLine().at(i);
        header.add(cell(place.x, 0.5, place.width, shortHeaders().at(i), place.align));
    }
    // The second line splits the width into two halves of 95 mm; these headings must keep the x
    // and width of the export and backup cells in each block below.
    header.add(cell(0, 5.0, 95, QStringLiteral("Gravada para envio em / arquivo")));
    header.add(cell(95, 5.0, 95, QStringLiteral("Cópia de segurança em / arquivo")));
    header.add(ReportItem::line(0, 10.3, 190, 10.3, 0.3));
    report.addBand(header);

    // Summed in the same loop that prints the blocks, so the closing line covers exactly the
    // companies listed.
    CompanyStatusTable::Totals totals;
    int index = 0;
    for (const CompanyStatus::Row& row : rows) {
        totals.add(row);
        ReportBand block(ReportBand::Kind::Static, 10.0, QStringLiteral("empresa%1").arg(++index));
        for (const Place& place : firstLine())
            block.add(cell(place.x, 0.3, place.width, CompanyStatusTable::text(row, place.column), place.align));
        // The time decides: without one the cell shows a dash, even if a file name is recorded.
        const auto joined = [](const QString& time, const QString& file) {
            return time.isEmpty() ? QStringLiteral("-") : time + QStringLiteral("  ") + file;
        };
        block.add(cell(0, 4.8, 95, joined(CompanyStatusTable::text(row, CompanyStatusTable::ExportadaEm),
                                          CompanyStatusTable::text(row, CompanyStatusTable::Pacote))));
        block.add(cell(95, 4.8, 95, joined(CompanyStatusTable::text(row, CompanyStatusTable::CopiadaEm),
                                           CompanyStatusTable::text(row, CompanyStatusTable::Copia))));
        block.add(ReportItem::line(0, 9.7, 190, 9.7, 0.1));
        report.addBand(block);
    }

    ReportBand summary(ReportBand::Kind::Static, 12.0, QStringLiteral("totais"));
    // The totals text can be longer than one line of the page, so the item is set to wrap and to
    // stretch.
    ReportItem line = ReportItem::label(QRectF(0, 2.0, 190, 9.0), totals.texto(), ReportFont::Caption, Qt::AlignLeft | Qt::AlignTop);
    line.name = QStringLiteral("lblTotais");
    line.wrap = true;
    line.stretch = true;
    summary.add(line);
    report.addBand(summary);

    ReportDocument document;
    report.layout(document);
    return document;
}

bool gravaPdf(const QList<CompanyStatus::Row>& rows, const QString& path, QString* error)
{
    // No time is passed, so the report carries the moment of this call as its issue time.
    return PdfOutput::grava(documento(rows), path, tituloRelatorio(), error);
}
}
