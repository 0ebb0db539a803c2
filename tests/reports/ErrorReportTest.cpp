#include "ReportTestSupport.h"

#include "reports/ImprimeRelatorio.h"
#include "reports/PrintStatement.h"
#include "reports/TrptErros.h"

#include <QPdfWriter>

namespace {
class ErrorReport : public ReportFixture {
protected:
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
    for (int i = 1; i <= 150; ++i)
        captions << QStringLiteral(" %1: Erro de teste número %2, com um texto longo o bastante para mostrar a quebra da linha do memorando na página.")
                        .arg(i, 3, 10, QLatin1Char('0'))
                        .arg(i);
    const ReportDocument document = print(captions);
    EXPECT_GT(document.pageCount(), 2);
    const QString text = pdfText(writePdf(document, QStringLiteral("erros-longo.pdf")));
    for (int i = 1; i <= 150; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Erro de teste número %1,").arg(i))) << i;
    EXPECT_EQ(pdfPages(out.filePath(QStringLiteral("erros-longo.pdf"))), document.pageCount());

    const ReportDocument empty = print({});
    EXPECT_EQ(empty.pageCount(), 1);
    EXPECT_TRUE(empty.textsOf(QStringLiteral("QrrtErros")).isEmpty());
}

TEST_F(ErrorReport, PrintedOnItsOwnStraightToTheDevice)
{
    addCompany(root());
    const QString path = out.filePath(QStringLiteral("direto.pdf"));
    {
        QPdfWriter writer(path);
        auto report = std::make_unique<TrptErros>();
        report->setErros({QStringLiteral(" 003: Sede da Empresa - Número do Telefone em branco ou inválido.")});
        EXPECT_TRUE(ImprimeRelatorio(std::move(report), PrintStatement::cadastro(), root(), writer));
    }
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("RELATÓRIO DE ERROS")));
    EXPECT_TRUE(text.contains(QStringLiteral("Número do Telefone em branco")));
}
