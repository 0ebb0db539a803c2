/*
 * Prints the questionnaire for a filled company, for one without products and for no company at
 * all, and checks which reports come out, in what order and with which texts. Chapter codes become
 * flags, QuestionnairePrint turns the flags into a document, and the tests read its items by name
 * or go through the PDF text. Items bound to data carry the name of their column, which is how a
 * test finds a value, or shows that a blank form has none. Each test stores the data it needs
 * before printing.
 */
#include "ReportTestSupport.h"

#include "reports/ChapterFlags.h"
#include "reports/QuestionnairePrint.h"
#include "reports/TrptQuestJust.h"
#include "store/Database.h"

#include <QRegularExpression>
#include <QSet>

namespace {
// This is the printing order as well as the full set, and the tests compare it as a list, so
// moving an entry changes what they demand.
const QStringList kAllReports = {QStringLiteral("TrptQuest01"), QStringLiteral("TrptQuest02"),  QStringLiteral("TrptQuest03"),
                                 QStringLiteral("TrptQuest03A"), QStringLiteral("TrptQuest04"), QStringLiteral("TrptQuest05"),
                                 QStringLiteral("TrptQuest07"), QStringLiteral("TrptQuestObs"), QStringLiteral("TrptQuestJust")};

class QuestionnairePrintTest : public ReportFixture {
protected:
    // An empty list of codes selects every chapter, and an empty empresa prints the blank form.
    // The check on unknown keeps a mistyped code in a test from passing as a choice that prints
    // nothing.
    ReportDocument print(const QString& empresa, const QStringList& codes = {})
    {
        QString unknown;
        const ChapterFlags flags = ChapterFlags::deCodigos(codes, &unknown);
        EXPECT_TRUE(unknown.isEmpty());
        QuestionnairePrint job(*dm, empresa);
        return job.imprime(flags);
    }
    // When the count is not one, the placeholder makes the comparison fail and shows the count,
    // for instance "<0 texts>" for an item that was not printed.
    static QString only(const QStringList& texts) { return texts.size() == 1 ? texts.first() : QStringLiteral("<%1 texts>").arg(texts.size()); }

    // A company with answers in every part of the questionnaire.
    void fillCompany()
    {
        // The additions go in before addCompany, which stores the list; later changes to cad would
        // not reach the database.
        FieldValues cad = completeRegistration();
        cad.push_back({"RAIZALT", "44555666"});
        cad.push_back({"SUFXALT", "0002"});
        cad.push_back({"DVALT", "10"});
        cad.push_back({"CNPJLIG1", "11444777000161"});
        cad.push_back({"OUTFORMASLIG", "02"});
        cad.push_back({"RAMALRESP", "204"});
        cad.push_back({"OBSGERAL", "Empresa em expansão no interior do estado."});
        addCompany(root(), cad);
        // The zeros are as deliberate as the amounts: a stored zero has to print, while VF322 is
        // set to null and has to leave its box empty.
        setValues(QStringLiteral("InfEco"), root(),
                  {{QStringLiteral("VA001"), 12.0}, {QStringLiteral("VA005"), 1234567.0}, {QStringLiteral("VB022"), 0.0},
                   {QStringLiteral("VB038"), 3000.0}, {QStringLiteral("VC041"), 0.0}, {QStringLiteral("VC053"), 98765.0},
                   {QStringLiteral("VC065A1"), QStringLiteral("Energia")}, {QStringLiteral("VC065B1"), 4321.0},
                   {QStringLiteral("VD068"), 5000.0}, {QStringLiteral("VE070"), 0.0}, {QStringLiteral("VE089"), 7654321.0},
                   {QStringLiteral("VF321"), 0.0}, {QStringLiteral("VF322"), QVariant()}});
        setValues(QStringLiteral("InfAtv"), root(), {{QStringLiteral("VG092"), 0.0}, {QStringLiteral("VH098"), 250000.0}});
        setValues(QStringLiteral("InfReg"), root(), {{QStringLiteral("VR235"), 13.0}, {QStringLiteral("VR262"), 100.0}});
        // This insert gives no product name, unlike the one into InfProdNovo. The name expected on
        // paper for 4120.2010 therefore has to be looked up from the code.
        test.db().execute(QStringLiteral("insert into InfProdZena (ANOPESQ, EMPRESA, CODPROD, VCONTRATANTE, VSUBCONTRATADA, IND_IMPORTADO) "
                                         "values ('2024', :e, '4120.2010', 1500000, 0, 0)"),
                          {{QStringLiteral("e"), root()}});
        test.db().execute(QStringLiteral("insert into InfProdNovo (ANOPESQ, EMPRESA, CODPROD, NPRODUTO, VCONTRATANTE, VSUBCONTRATADA, IND_IMPORTADO) "
                                         "values ('2024', :e, '9999.0001', 'Reforma de fachadas históricas', 2500, 1200000, 0)"),
                          {{QStringLiteral("e"), root()}});
        test.db().execute(QStringLiteral("insert into InfJust (ANOPESQ, EMPRESA, CODERRO, JUSTERRO) values ('2024', :e, '016', :t)"),
                          {{QStringLiteral("e"), root()}, {QStringLiteral("t"), QStringLiteral("Contratações sazonais no início do ano.")}});
    }

    // The names of every column of the questionnaire tables: what a bound box is named after.
    QSet<QString> questionnaireColumns()
    {
        QSet<QString> names;
        for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg", "InfJust", "InfProdNovo"}) {
            for (const QString& column : test.db().columnNames(QString::fromLatin1(table)))
                names.insert(column.toUpper());
        }
        return names;
    }
};
}

TEST_F(QuestionnairePrintTest, AllChaptersGiveTheNineReportsInOrder)
{
    fillCompany();
    const ReportDocument document = print(root());
    EXPECT_EQ(document.reports(), kAllReports);
    const QString pdf = writePdf(document, QStringLiteral("completo.pdf"));
    EXPECT_EQ(pdfPages(pdf), document.pageCount());
    const QString text = pdfText(pdf);
    // Every page carries the survey, the company and its number.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Form feeds separate the pages in the extracted text, and the empty piece after the last one
    // is skipped. The count is asserted because the loop pairs each piece with its page number.
    ASSERT_EQ(pages.size(), document.pageCount());
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("QARI - 2024"))) << i;
        EXPECT_TRUE(pages[i].contains(QStringLiteral("11.222.333/0001-81 - CONSTRUTORA EXEMPLO LTDA"))) << i;
        // Page numbers in the text start at 1 while the list starts at 0.
        EXPECT_TRUE(pages[i].contains(ReportDocument::textoPagina(i + 1, document.pageCount()))) << i;
    }
    savePages(document, QStringLiteral("questionario-preenchido"));
}

TEST_F(QuestionnairePrintTest, ChapterChoicesGiveTheirReports)
{
    fillCompany();
    // A chapter may spread over two reports: B gives TrptQuest02 and TrptQuest03, though B2 alone
    // needs only the first. Codes and report names do not line up, as code 03A prints TrptQuest01
    // and TrptQuest03A comes from D. Where several codes are given, the reports follow the
    // printing order and not the order of the codes.
    const struct {
        QStringList codes;
        QStringList reports;
    } cases[] = {
        {{QStringLiteral("B")}, {QStringLiteral("TrptQuest02"), QStringLiteral("TrptQuest03")}},
        {{QStringLiteral("02")}, {QStringLiteral("TrptQuest01")}},
        {{QStringLiteral("A")}, {QStringLiteral("TrptQuest02")}},
        {{QStringLiteral("C2A")}, {QStringLiteral("TrptQuest03")}},
        {{QStringLiteral("D")}, {QStringLiteral("TrptQuest03A")}},
        {{QStringLiteral("E3")}, {QStringLiteral("TrptQuest04")}},
        {{QStringLiteral("H")}, {QStringLiteral("TrptQuest05")}},
        {{QStringLiteral("IV")}, {QStringLiteral("TrptQuest07")}},
        {{QStringLiteral("Id")}, {QStringLiteral("TrptQuestObs")}},
        {{QStringLiteral("just"), QStringLiteral("03A")}, {QStringLiteral("TrptQuest01"), QStringLiteral("TrptQuestJust")}},
        {{QStringLiteral("Obs"), QStringLiteral("G"), QStringLiteral("B2")},
         {QStringLiteral("TrptQuest02"), QStringLiteral("TrptQuest05"), QStringLiteral("TrptQuestObs")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(print(root(), c.codes).reports(), c.reports) << c.codes.join(QLatin1Char(',')).toStdString();
}

TEST_F(QuestionnairePrintTest, FilledCompanyFollowsThePrintingRules)
{
    fillCompany();
    const ReportDocument document = print(root());
    // Registration: previous CNPJ in one box, its partners blank; linked CNPJ punctuated; MUDEST "00"
    // left empty, OUTFORMASLIG printed; CNAE with its digit; the selected activity.
    EXPECT_EQ(only(document.textsOf(QStringLiteral("RAIZALT"))), QStringLiteral("44555666/0002-10"));
    // The two partner boxes hold a single space, so an item still exists for each. A check for no
    // text would fail here, unlike for MUDEST below.
    EXPECT_EQ(only(document.textsOf(QStringLiteral("SUFXALT"))), QStringLiteral(" "));
    EXPECT_EQ(only(document.textsOf(QStringLiteral("DVALT"))), QStringLiteral(" "));
    // The fourteen stored digits are split 8, 4 and 2, without dots in the root; the page heading
    // writes its CNPJ with dots, as 11.222.333/0001-81.
    EXPECT_EQ(only(document.textsOf(QStringLiteral("CNPJLIG1"))), QStringLiteral("11444777/0001-61"));
    EXPECT_TRUE(document.textsOf(QStringLiteral("CNPJLIG2")).isEmpty());
    EXPECT_TRUE(document.textsOf(QStringLiteral("MUDEST")).isEmpty());
    EXPECT_EQ(only(document.textsOf(QStringLiteral("OUTFORMASLIG"))), QStringLiteral("02"));
    EXPECT_EQ(only(document.textsOf(QStringLiteral("CNAE"))), QStringLiteral("41204"));
    EXPECT_EQ(only(document.textsOf(QStringLiteral("CNAESEL"))), QStringLiteral("4120-4 Construção de edifícios"));
    EXPECT_EQ(only(document.textsOf(QStringLiteral("SITCAD"))), QStringLiteral("01"));
    // Zero texts: "0.00" up to the results, "0,00" on the asset and activity pages.
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VB022"))), QStringLiteral("0.00"));
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VC041"))), QStringLiteral("0.00"));
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VE070"))), QStringLiteral("0,00"));
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VG092"))), QStringLiteral("0,00"));
    // Amounts other than zero have dots between thousands and no decimals, so 7654321 prints as
    // 7.654.321.
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VE089"))), QStringLiteral("7.654.321"));
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VH098"))), QStringLiteral("250.000"));
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VC065A1"))), QStringLiteral("Energia"));
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VC065B1"))), QStringLiteral("4.321"));
    // Zero has a third form here, a plain "0". The null in VF322 gives no item at all, and neither
    // does VB023, which fillCompany leaves unset.
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VF321"))), QStringLiteral("0"));
    EXPECT_TRUE(document.textsOf(QStringLiteral("VF322")).isEmpty());
    EXPECT_TRUE(document.textsOf(QStringLiteral("VB023")).isEmpty());
    // Regional values as stored, with their sums.
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VR235"))), QStringLiteral("13"));
    // The sum takes in VR235 and gives 13; the 100 stored in VR262 stays out of it.
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VRSUM211237"))), QStringLiteral("13"));
    EXPECT_EQ(only(document.textsOf(QStringLiteral("VR262"))), QStringLiteral("100"));
    // The informant.
    EXPECT_EQ(only(document.textsOf(QStringLiteral("TELRESP"))), QStringLiteral("(11) 32223333"));
    EXPECT_EQ(only(document.textsOf(QStringLiteral("RAMALRESP"))), QStringLiteral("204"));
    // Products: a line each, by code, and their totals.
    EXPECT_EQ(document.textsOf(QStringLiteral("CODPROD")), (QStringList{QStringLiteral("4120.2010"), QStringLiteral("9999.0001")}));
    EXPECT_EQ(document.textsOf(QStringLiteral("NPRODUTO")),
              (QStringList{QStringLiteral("Construção de edifícios residenciais"), QStringLiteral("Reforma de fachadas históricas")}));
    // Totals run over both tables: 1,500,000 + 2,500 as contractor and 0 + 1,200,000 as
    // subcontractor.
    EXPECT_EQ(only(document.textsOf(QStringLiteral("totalContratante"))), QStringLiteral("1.502.500"));
    EXPECT_EQ(only(document.textsOf(QStringLiteral("totalSubcontratada"))), QStringLiteral("1.200.000"));
    EXPECT_TRUE(document.textsOf(QStringLiteral("lblSemProdutos")).isEmpty());
    // Justifications with the description of their error.
    TrptQuestJust just;
    // The expected description is taken from the report class, so a change in its wording does not
    // break the test. It must not be empty, or a lost description could go unnoticed.
    const QString description = just.descricaoErro(QStringLiteral("016"));
    EXPECT_FALSE(description.isEmpty());
    EXPECT_EQ(only(document.textsOf(QStringLiteral("descricaoErro"))), description);
    EXPECT_EQ(only(document.textsOf(QStringLiteral("JUSTERRO"))), QStringLiteral("Contratações sazonais no início do ano."));

    // The headings completed with the survey year, as the PDF reads (the regional column's heading wraps
    // in its narrow box).
    EXPECT_EQ(only(document.textsOf(QStringLiteral("lblColuna1"))), QStringLiteral("PESSOAL OCUPADO EM 31/12/ 2024"));
    const QString text = pdfText(writePdf(document, QStringLiteral("regras.pdf")));
    // These texts are looked for in the PDF to show that the year and the amounts also reach the
    // printed page, not just the document's items.
    for (const QString& heading :
         {QStringLiteral("01 - SITUAÇÃO CADASTRAL EM 31/12/2024"), QStringLiteral("EM 31/12/2024"),
          QStringLiteral("F - TERCEIRIZAÇÃO DE MÃO DE OBRA - em 31/12/2024"),
          QStringLiteral("IV - REGIONALIZAÇÃO DAS INFORMAÇÕES DO ANO DE 2024"),
          QStringLiteral("1.234.567"), QStringLiteral("1.502.500"), QStringLiteral("4120-4 Construção de edifícios")})
        EXPECT_TRUE(text.contains(heading)) << heading.toStdString();
}

TEST_F(QuestionnairePrintTest, CompanyWithoutProductsPrintsTheEmptyBandAndNoTotals)
{
    // Only the registration is added, so both product tables have no row for this company.
    addCompany(root());
    const ReportDocument document = print(root(), {QStringLiteral("I")});
    EXPECT_EQ(document.reports(), QStringList{QStringLiteral("TrptQuest05")});
    EXPECT_TRUE(document.textsOf(QStringLiteral("CODPROD")).isEmpty());
    EXPECT_TRUE(document.textsOf(QStringLiteral("totalContratante")).isEmpty());
    // The band with the notice takes the place of the list, and the totals are left out altogether
    // instead of printing zeros.
    EXPECT_FALSE(document.textsOf(QStringLiteral("lblSemProdutos")).isEmpty());
    const QString text = pdfText(writePdf(document, QStringLiteral("sem-produtos.pdf")));
    EXPECT_FALSE(text.contains(QStringLiteral("Total (Valores em Reais)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nenhum tipo de obra")));
}

TEST_F(QuestionnairePrintTest, BlankQuestionnairePrintsEveryPageWithEmptyBoxes)
{
    // The company is stored although it is not printed: if the blank form read any row, its values
    // would turn up in the checks below.
    fillCompany();
    const ReportDocument document = print(QString());
    EXPECT_EQ(document.reports(), kAllReports);
    const QSet<QString> columns = questionnaireColumns();
    for (const ReportPage& page : document.pages) {
        for (const ReportPrimitive& item : page.items) {
            if (item.kind != ReportPrimitive::Kind::Text)
                continue;
            // An item named after a column, or a regional sum, would mean that a data box was
            // printed. Labels have names of their own and pass.
            EXPECT_FALSE(columns.contains(item.name.toUpper()) || item.name.startsWith(QLatin1String("VRSUM")))
                << page.report.toStdString() << " " << item.name.toStdString() << " = " << item.text.toStdString();
            // A ticked option would be an answer too, so no mark may appear on the blank form.
            EXPECT_FALSE(item.text.contains(QStringLiteral("[X]")));
        }
        EXPECT_TRUE(page.empresa.isEmpty());
    }
    EXPECT_TRUE(document.textsOf(QStringLiteral("totalContratante")).isEmpty());
    // A blank form is not the same as a company without products: the notice that there are none
    // is an answer, so it is left out here as well.
    EXPECT_TRUE(document.textsOf(QStringLiteral("lblSemProdutos")).isEmpty());
    EXPECT_TRUE(document.textsOf(QStringLiteral("CNAESEL")).isEmpty());
    // The document checks go by item name; searching the PDF also catches company data printed
    // under some other name.
    const QString text = pdfText(writePdf(document, QStringLiteral("branco.pdf")));
    EXPECT_FALSE(text.contains(QStringLiteral("CONSTRUTORA EXEMPLO")));
    EXPECT_FALSE(text.contains(QStringLiteral("1.234.567")));
    savePages(document, QStringLiteral("questionario-branco"));
}

TEST_F(QuestionnairePrintTest, UnknownChapterCodeIsRefused)
{
    QString unknown;
    // One unknown code cancels the whole choice: B is valid, yet the result is empty, and the
    // offending code comes back through the second argument.
    EXPECT_TRUE(ChapterFlags::deCodigos({QStringLiteral("B"), QStringLiteral("Z9")}, &unknown).isEmpty());
    EXPECT_EQ(unknown, QStringLiteral("Z9"));
    // Adding or removing a chapter code means changing this number too.
    EXPECT_EQ(ChapterFlags::codigos().size(), 27);
    // No codes at all means everything, so the flags are set; an empty result is kept for a
    // refused list.
    EXPECT_TRUE(ChapterFlags::deCodigos({}).test(0));
}
