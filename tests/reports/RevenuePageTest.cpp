/*
 * Prints the revenue page for known values and checks the result at two levels: the texts recorded
 * per field in the ReportDocument, and the text poppler reads back from the PDF written from it. A
 * test stores its values first and then calls print, which opens the economic query for one
 * company and runs TrptQuest02 on it. The cases cover a filled page, the pair of Simples Nacional
 * boxes and a blank questionnaire.
 */
#include "ReportTestSupport.h"

#include "reports/PrintStatement.h"
#include "reports/TrptQuest02.h"

namespace {
class RevenuePage : public ReportFixture {
protected:
    // The query is opened anew on each call, so values must be stored before it, and one test can
    // print several companies in turn.
    ReportDocument print(const QString& empresa)
    {
        PrintStatement::abre(*dm->qryEcoPrint, PrintStatement::economico(), empresa);
        TrptQuest02 report;
        report.setEmpresa(empresa);
        ReportDocument document;
        EXPECT_TRUE(report.ImprimeDataSet(dm->qryEcoPrint, document));
        return document;
    }
    // A field printed not at all or more than once gives a text such as <0 texts> or <2 texts>.
    // The comparison then fails with the count in its message, and first() is never called on an
    // empty list.
    static QString only(const QStringList& texts) { return texts.size() == 1 ? texts.first() : QStringLiteral("<%1 texts>").arg(texts.size()); }
};
}

TEST_F(RevenuePage, FilledCompanyPrintsItsValuesByTheMoneyRule)
{
    addCompany(root());
    setValues(QStringLiteral("InfEco"), root(),
              {{QStringLiteral("VA001"), 12.0},
               {QStringLiteral("VA005"), 1234567.0},
               {QStringLiteral("VB022"), 0.0},
               {QStringLiteral("VB023"), QVariant()},
               {QStringLiteral("VB029A"), 250.0},
               {QStringLiteral("VB320"), QStringLiteral("1")}});
    const ReportDocument document = print(root());
    ASSERT_GE(document.pageCount(), 1);
    EXPECT_EQ(document.reports(), QStringList{QStringLiteral("TrptQuest02")});
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VA001"))), QStringLiteral("12"));
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VA005"))), QStringLiteral("1.234.567"));
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VB022"))), QStringLiteral("0.00"));
    // Null leaves no text at all, while the stored zero above prints as 0.00.
    EXPECT_TRUE(document.textsOf(QStringLiteral("VB023")).isEmpty());
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VB029A"))), QStringLiteral("250"));

    // Read back from the PDF as the respondent gets it.
    const QString pdf = writePdf(document, QStringLiteral("receita.pdf"));
    const QString text = pdfText(pdf);
    for (const QString& expected : {QStringLiteral("1.234.567"), QStringLiteral("0.00"), QStringLiteral("EM 31/12/2024"),
                                    QStringLiteral("QARI - 2024"), QStringLiteral("II - INFORMAÇÕES ECONÔMICAS DA EMPRESA"),
                                    QStringLiteral("B1 - Receita Líquida"), QStringLiteral("Esta empresa optou pelo Simples Nacional?"),
                                    QStringLiteral("[X]"), QStringLiteral("Página 1 de %1").arg(document.pageCount())})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The question has a box for yes and one for no, and a single mark may stand between them.
    EXPECT_EQ(text.count(QStringLiteral("[X]")), 1);
    EXPECT_EQ(pdfPages(pdf), document.pageCount());
    savePages(document, QStringLiteral("TrptQuest02-preenchido"));
}

TEST_F(RevenuePage, SimplesNacionalMarksOneOfTwoBoxes)
{
    // A stored 2 marks neither box, just as null does.
    const struct {
        QVariant stored;
        const char* yes;
        const char* no;
    } cases[] = {{QStringLiteral("1"), "[X]", ""}, {QStringLiteral("0"), "", "[X]"}, {QStringLiteral("2"), "", ""}, {QVariant(), "", ""}};
    int n = 0;
    for (const auto& c : cases) {
        // The cases use companies 11222330 to 11222333, so none of them shares a row with another.
        const QString empresa = QStringLiteral("1122233%1").arg(n++);
        addCompany(empresa);
        setValues(QStringLiteral("InfEco"), empresa, {{QStringLiteral("VB320"), c.stored}});
        const ReportDocument document = print(empresa);
        EXPECT_EQ(document.textsOf(QStringLiteral("VB320Sim")).join(QString()), QString::fromLatin1(c.yes)) << c.stored.toString().toStdString();
        EXPECT_EQ(document.textsOf(QStringLiteral("VB320Nao")).join(QString()), QString::fromLatin1(c.no)) << c.stored.toString().toStdString();
    }
}

TEST_F(RevenuePage, BlankQuestionnairePrintsEveryBoxEmpty)
{
    addCompany(root());
    setValues(QStringLiteral("InfEco"), root(), {{QStringLiteral("VA005"), 1234567.0}});
    // The database holds a company with 1234567 in VA005, but the page is printed for no company.
    // That amount must not turn up, while the captions still do.
    const ReportDocument document = print(QString());
    ASSERT_GE(document.pageCount(), 1);
    for (const char* field : {"VA001", "VA005", "VA020", "VB022", "VB030", "VB037", "VB320Sim"})
        EXPECT_TRUE(document.textsOf(QString::fromLatin1(field)).isEmpty()) << field;
    const QString text = pdfText(writePdf(document, QStringLiteral("branco.pdf")));
    EXPECT_FALSE(text.contains(QStringLiteral("1.234.567")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total da receita líquida")));
    savePages(document, QStringLiteral("TrptQuest02-branco"));
}
