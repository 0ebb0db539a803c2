/*
 * Prints the whole questionnaire for a company filled with the longest texts and largest numbers,
 * then measures every item against its box and the page. The data goes into the test database
 * through the fixture, QuestionnairePrint turns it into a document, and TextMeasure works out the
 * room each text needs. Counts at the end make sure that nothing was dropped to make things fit.
 */
#include "ReportTestSupport.h"

#include "reports/ChapterFlags.h"
#include "reports/QuestionnairePrint.h"
#include "reports/ReportGeometry.h"
#include "reports/TextMeasure.h"

namespace {
// A company whose every text is as long as its column allows, in wide capitals.
class Layout : public ReportFixture {
protected:
    // addCompany has to come first, because the setValues calls fill in the rows of a company that
    // is already there.
    void fillToTheBrim()
    {
        FieldValues cad = completeRegistration();
        addCompany(root(), cad);
        QList<std::pair<QString, QVariant>> texts;
        // EMPRESA and ANOPESQ keep their values because they identify the row. CNPJLIG2 is left
        // out of the wide letters too and gets fourteen digits below.
        for (const ColumnInfo& column : test.db().columns(QStringLiteral("InfCad"))) {
            const QString name = column.name.toUpper();
            if (column.size > 0 && name != QLatin1String("EMPRESA") && name != QLatin1String("ANOPESQ") && name != QLatin1String("CNPJLIG2"))
                texts.append({name, QString(column.size, QLatin1Char('W'))});
        }
        texts.append({QStringLiteral("OBSGERAL"), QStringLiteral("Observação longa com palavras. ").repeated(16).left(500)});
        texts.append({QStringLiteral("CNPJLIG2"), QStringLiteral("99888777000166")});
        setValues(QStringLiteral("InfCad"), root(), texts);
        QList<std::pair<QString, QVariant>> numbers;
        for (const char* table : {"InfEco", "InfAtv", "InfReg"}) {
            numbers.clear();
            // VC065A1 also begins with V and gets a number here; the later setValues replaces it
            // with sixty wide letters, so that call has to stay after this loop.
            for (const QString& column : test.db().columnNames(QString::fromLatin1(table))) {
                if (column.startsWith(QLatin1Char('V')) && column != QLatin1String("VB320"))
                    numbers.append({column, 999999999999.0});
            }
            setValues(QString::fromLatin1(table), root(), numbers);
        }
        setValues(QStringLiteral("InfEco"), root(), {{QStringLiteral("VC065A1"), QString(60, QLatin1Char('W'))}});
        // Forty products, 9999.0000 to 9999.0039, each with a description of several lines, are
        // enough to push the list past one page.
        for (int i = 0; i < 40; ++i)
            test.db().execute(QStringLiteral("insert into InfProdNovo (ANOPESQ, EMPRESA, CODPROD, NPRODUTO, VCONTRATANTE, VSUBCONTRATADA, IND_IMPORTADO) "
                                             "values ('2024', :e, :c, :n, 999999999999, 999999999999, 0)"),
                              {{QStringLiteral("e"), root()}, {QStringLiteral("c"), QStringLiteral("9999.%1").arg(i, 4, 10, QLatin1Char('0'))},
                               {QStringLiteral("n"), QStringLiteral("Descrição extensa de obra ").repeated(19).left(500)}});
        // The codes run from 001 to 030. The repeated sentence comes to 210 characters and is cut
        // to 200.
        for (int code = 1; code <= 30; ++code)
            test.db().execute(QStringLiteral("insert into InfJust (ANOPESQ, EMPRESA, CODERRO, JUSTERRO) values ('2024', :e, :c, :t)"),
                              {{QStringLiteral("e"), root()}, {QStringLiteral("c"), QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'))},
                               {QStringLiteral("t"), QStringLiteral("Justificativa longa. ").repeated(10).left(200)}});
    }
};
}

// Whatever the data, every text stays inside its box and every box inside the page's body.
TEST_F(Layout, NothingIsCutOffOrRunsOutOfThePage)
{
    fillToTheBrim();
    QuestionnairePrint job(*dm, root());
    const ReportDocument document = job.imprime(ChapterFlags::todos());
    ASSERT_EQ(document.reports().size(), 9);
    using namespace ReportGeometry;
    // Lengths are in millimetres; the margin keeps rounding in the measurements from failing a
    // text that fits exactly.
    constexpr qreal tolerance = 0.05;
    int texts = 0;
    for (int p = 0; p < document.pageCount(); ++p) {
        for (const ReportPrimitive& item : document.pages[p].items) {
            const QString where = QStringLiteral("page %1 %2 '%3'").arg(p + 1).arg(item.name, item.text.left(30));
            EXPECT_GE(item.rect.left(), kMargin - tolerance) << where.toStdString();
            EXPECT_LE(item.rect.right(), kPageWidth - kMargin + tolerance) << where.toStdString();
            EXPECT_GE(item.rect.top(), kBodyTop - tolerance) << where.toStdString();
            EXPECT_LE(item.rect.bottom(), kBodyBottom + tolerance) << where.toStdString();
            // Lines and other shapes only have to stay within the page body; the checks below
            // measure text.
            if (item.kind != ReportPrimitive::Kind::Text)
                continue;
            ++texts;
            // A wrapped text may use as many lines as its box is tall, so its height is compared;
            // a single line can only overflow sideways, so its width is.
            if (item.wrap)
                EXPECT_LE(TextMeasure::wrappedHeightMm(item.font, item.text, item.rect.width()), item.rect.height() + tolerance)
                    << where.toStdString();
            else
                EXPECT_LE(TextMeasure::widthMm(item.font, item.text), item.rect.width() + tolerance) << where.toStdString();
        }
    }
    // Guards the loop above, which would also pass on a document with hardly any text.
    EXPECT_GT(texts, 500);
    EXPECT_EQ(document.textsOf(QStringLiteral("CODPROD")).size(), 40);
    EXPECT_EQ(document.textsOf(QStringLiteral("JUSTERRO")).size(), 30);
    // A long product list repeats its column headings on the pages it continues on.
    const QList<int> productPages = document.pagesOf(QStringLiteral("TrptQuest05"));
    // Needs at least two pages, since with one the repeated heading would not be tested at all.
    ASSERT_GE(productPages.size(), 2);
    for (int p : productPages)
        EXPECT_TRUE(document.pages[p].texts().contains(QStringLiteral("Como subcontratada"))) << p;
}
