/*
 * Lays out the error report from a list of captions and checks it in two forms: the document in
 * memory, with its named items and pages, and the text read back from the PDF. Most tests build
 * the document through print, while two send the report straight to a PDF device, once and in
 * several copies. Captions carry a leading space, so they are trimmed before being looked up in
 * the PDF text. Each test registers the company first, since the heading shows its data.
 */
#include "ReportTestSupport.h"

#include "reports/ImprimeRelatorio.h"
#include "reports/PrintStatement.h"
#include "reports/TextMeasure.h"
#include "reports/TrptErros.h"

#include <QFile>
#include <QPdfWriter>

namespace {
class ErrorReport : public ReportFixture {
protected:
    // The moment is fixed so that the heading is predictable: 7 March 2025, 9:05:01 has to print
    // as 07/03/2025 09:05:01. EXPECT is used rather than ASSERT because a fatal assertion cannot
    // return from a function that yields a value.
    ReportDocument print(const QStringList& captions)
    {
        TrptErros report;
        report.setErros(captions);
        report.setMomento(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 1)));
        ReportDocument document;
        EXPECT_TRUE(MontaRelatorio(report, PrintStatement::cadastro(), root(), document));
        return document;
    }
};
}

TEST_F(ErrorReport, HeadingCompanyMomentAndEveryCaptionInListOrder)
{
    addCompany(root());
    // The codes run 016, 003, 152 on purpose: sorting them would put 003 first and break the
    // position check below.
    const QStringList captions = {QStringLiteral(" 016: Capítulo A item 9 - Pessoal ocupado em janeiro fora do limite. Confirme ou Retifique."),
                                  QStringLiteral(" 003: Sede da Empresa - Número do Telefone em branco ou inválido."),
                                  QStringLiteral(" 152: Produto (4120.2010) com descrição incompatível.")};
    const ReportDocument document = print(captions);
    EXPECT_EQ(document.reports(), QStringList{QStringLiteral("TrptErros")});
    const QString text = pdfText(writePdf(document, QStringLiteral("erros.pdf")));
    for (const QString& expected : {QStringLiteral("RELATÓRIO DE ERROS"), QStringLiteral("CNPJ Raiz:"), QStringLiteral("11222333"),
                                    QStringLiteral("0001"), QStringLiteral("81"), QStringLiteral("Razão Social:"),
                                    QStringLiteral("CONSTRUTORA EXEMPLO LTDA"), QStringLiteral("07/03/2025 09:05:01"),
                                    QStringLiteral("Descrição dos Erros")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // The list's order, not sorted again.
    qsizetype last = -1;
    // indexOf gives -1 for a missing caption, and last starts at -1, so one comparison catches
    // both an absent caption and one out of order.
    for (const QString& caption : captions) {
        const qsizetype at = text.indexOf(caption.trimmed());
        EXPECT_GT(at, last) << caption.toStdString();
        last = at;
    }
    savePages(document, QStringLiteral("TrptErros"));
}

TEST_F(ErrorReport, LongListContinuesOnFurtherPagesAndEmptyListPrintsNoLine)
{
    addCompany(root());
    QStringList captions;
    // The number is padded to three digits for the code and plain in the sentence: 7 gives " 007:
    // Erro de teste número 7,".
    for (int i = 1; i <= 150; ++i)
        captions << QStringLiteral(" %1: Erro de teste número %2, com um texto longo o bastante para mostrar a quebra da linha do memorando na página.")
                        .arg(i, 3, 10, QLatin1Char('0'))
                        .arg(i);
    const ReportDocument document = print(captions);
    EXPECT_GT(document.pageCount(), 2);
    const QString text = pdfText(writePdf(document, QStringLiteral("erros-longo.pdf")));
    // The comma after the number is needed: "número 1" alone would also be found in "número 10"
    // and hide a missing first line.
    for (int i = 1; i <= 150; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Erro de teste número %1,").arg(i))) << i;
    EXPECT_EQ(pdfPages(out.filePath(QStringLiteral("erros-longo.pdf"))), document.pageCount());

    // An empty list still prints its page with the heading, but no caption item.
    const ReportDocument empty = print({});
    EXPECT_EQ(empty.pageCount(), 1);
    EXPECT_TRUE(empty.textsOf(QStringLiteral("QrrtErros")).isEmpty());
}

TEST_F(ErrorReport, PrintedOnItsOwnStraightToTheDevice)
{
    addCompany(root());
    // The inner block destroys the writer before pdfText opens the file, so the PDF is finished
    // and closed by then.
    const QString path = out.filePath(QStringLiteral("direto.pdf"));
    {
        QPdfWriter writer(path);
        auto report = std::make_unique<TrptErros>();
        report->setErros({QStringLiteral(" 003: Sede da Empresa - Número do Telefone em branco ou inválido.")});
        // Ownership of the report passes to the call, so report is null afterwards and must not be
        // used.
        EXPECT_TRUE(ImprimeRelatorio(std::move(report), PrintStatement::cadastro(), root(), writer));
    }
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("RELATÓRIO DE ERROS")));
    EXPECT_TRUE(text.contains(QStringLiteral("Número do Telefone em branco")));
}

// Three copies print the report three times, one whole job per copy; a copy that fails stops the rest.
TEST_F(ErrorReport, EveryCopyPrintsTheWholeReport)
{
    addCompany(root());
    const QString caption = QStringLiteral(" 003: Sede da Empresa - Número do Telefone em branco ou inválido.");
    // The writers are held by pointer so that the reference handed out by device stays valid when
    // the vector grows for the next copy.
    std::vector<std::unique_ptr<QPdfWriter>> writers;
    int made = 0;
    // Printing consumes the report, so every copy needs a new one; made counts how often one was
    // asked for.
    const auto make = [&] {
        ++made;
        auto report = std::make_unique<TrptErros>();
        report->setErros({caption});
        return std::unique_ptr<Trpt00>(std::move(report));
    };
    // Copies are numbered from zero, so copy 0 writes copia1.pdf. The explicit return type keeps
    // this a reference; plain deduction would try to copy the device.
    const auto device = [&](int copy) -> QPagedPaintDevice& {
        writers.push_back(std::make_unique<QPdfWriter>(out.filePath(QStringLiteral("copia%1.pdf").arg(copy + 1))));
        return *writers.back();
    };
    EXPECT_EQ(ImprimeCopias(3, make, PrintStatement::cadastro(), root(), device), 3);
    EXPECT_EQ(made, 3);
    // Destroys the writers so that the three files are closed before they are read.
    writers.clear();
    for (int copy = 1; copy <= 3; ++copy) {
        const QString text = pdfText(out.filePath(QStringLiteral("copia%1.pdf").arg(copy)));
        EXPECT_TRUE(text.contains(QStringLiteral("RELATÓRIO DE ERROS"))) << copy;
        EXPECT_TRUE(text.contains(caption.trimmed())) << copy;
    }
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("copia4.pdf"))));

    // The first copy that cannot be laid out ends the printing.
    made = 0;
    // A null report stands for a copy that cannot be laid out. The result counts printed copies,
    // hence 0, and made stays at 1 because no second report is requested.
    EXPECT_EQ(ImprimeCopias(3, [&] { ++made; return std::unique_ptr<Trpt00>(); }, PrintStatement::cadastro(), root(), device), 0);
    EXPECT_EQ(made, 1);
}

// Every printed line of the list holds text: a caption close to the width of the page (as a long error
// title is) takes exactly the lines it is drawn on, with no empty line after it.
TEST_F(ErrorReport, NoCaptionLeavesAnEmptyLineBehind)
{
    addCompany(root());
    QStringList captions;
    QString words;
    // Each caption is one word longer than the last, up to 160 words, with every third word short.
    // The lengths thus pass through many widths near the edge of the page, where a line count is
    // most easily off by one.
    for (int i = 1; i <= 160; ++i) {
        words += (i % 3 ? QStringLiteral(" obra") : QStringLiteral(" x"));
        captions << QStringLiteral(" %1: Total da regionalização%2.").arg(i, 3, 10, QLatin1Char('0')).arg(words);
    }
    const ReportDocument document = print(captions);
    QString printed;
    for (const ReportPage& page : document.pages) {
        for (const ReportPrimitive& item : page.items) {
            if (item.name != QLatin1String("QrrtErros"))
                continue;
            const QStringList drawn = item.wrap ? TextMeasure::wrappedLines(item.font, item.text, item.rect.width())
                                                : QStringList{item.text};
            const qreal lineHeight = TextMeasure::lineHeightMm(item.font);
            // The box height has to match the lines drawn: a box two line heights tall must hold
            // text that wraps into exactly two. Rounding absorbs the fraction left by the
            // division.
            EXPECT_EQ(qRound(item.rect.height() / lineHeight), drawn.size()) << item.text.toStdString();
            // value(0) gives an empty text when nothing was drawn, where indexing would fail.
            EXPECT_LE(TextMeasure::widthMm(item.font, drawn.value(0)), item.rect.width()) << item.text.toStdString();
            printed += QLatin1Char(' ') + item.text;
        }
    }
    // Every caption whole, in order.
    EXPECT_EQ(printed.simplified(), captions.join(QLatin1Char(' ')).simplified());
}
