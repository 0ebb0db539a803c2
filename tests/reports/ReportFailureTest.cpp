/*
 * Checks what a report run leaves behind when something in it fails: the pages that still come
 * out, the text of the error box and the files on disk. The first two tests print several pages
 * with one of them failing, once through an exception thrown by a band and once through a missing
 * table, and then read the recorded box. The third hands finished pages to the PDF writer with
 * targets it must refuse, then with an existing file it must replace.
 */
#include "ReportTestSupport.h"

#include "reports/ChapterFlags.h"
#include "reports/PrintStatement.h"
#include "reports/QuestionnairePrint.h"
#include "reports/ReportComposite.h"
#include "reports/TrptQuest02.h"
#include "reports/TrptQuest07.h"

#include <QFile>
#include <stdexcept>

namespace {
// A page whose band fails while it is being printed.
class FailingReport : public Trpt00 {
public:
    FailingReport() : Trpt00(QStringLiteral("TrptFalha"))
    {
        ReportBand band(ReportBand::Kind::Static, 10.0);
        band.add(ReportItem::label(QRectF(0, 0, 100, 5), QStringLiteral("nunca impresso")));
        // The failure comes from the band's hook, so it arises while printing and not while the
        // page is being built. The exception's text is what the error box must end with.
        band.beforePrint = [](ReportBand&) -> bool { throw std::runtime_error("coluna inexistente"); };
        addBand(band);
    }
};

class ReportFailure : public ReportFixture {};
}

TEST_F(ReportFailure, FailingReportShowsItsBoxAndLeavesTheOtherPages)
{
    addCompany(root());
    PrintStatement::abre(*dm->qryEcoPrint, PrintStatement::economico(), root());
    PrintStatement::abre(*dm->qryRegPrint, PrintStatement::regional(), root());
    // The recorder has to be in place before documento prints: it swaps the error box handler in
    // its constructor and puts the previous one back when the test ends.
    ErrorBoxRecorder boxes;
    TrptQuest02 revenue;
    FailingReport failing;
    TrptQuest07 regional;
    ReportComposite composite;
    composite.adiciona(&revenue, dm->qryEcoPrint);
    composite.adiciona(&failing, dm->qryEcoPrint);
    composite.adiciona(&regional, dm->qryRegPrint);
    const ReportDocument document = composite.documento();
    // The failing page stood second of three, so finding the third one here proves that the run
    // went on after the error.
    EXPECT_EQ(document.reports(), (QStringList{QStringLiteral("TrptQuest02"), QStringLiteral("TrptQuest07")}));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.title, QStringLiteral("Não foi possível imprimir/visualizar."));
    EXPECT_EQ(boxes.texts.first(), QStringLiteral("Ocorreu um erro durante a impressão/visualização do questionário.\r"
                                                  "Verifique com o administrador.\r\rERRO: \rcoluna inexistente"));
    for (const ReportPage& page : document.pages)
        EXPECT_FALSE(page.texts().contains(QStringLiteral("nunca impresso")));
}

TEST_F(ReportFailure, DatabaseFailureWhilePrintingIsShownToo)
{
    addCompany(root());
    // The selected-activity look-up of the registration page fails.
    test.db().execute(QStringLiteral("drop table cnaesel"));
    ErrorBoxRecorder boxes;
    QuestionnairePrint job(*dm, root());
    const ReportDocument document = job.imprime(ChapterFlags::deCodigos({QStringLiteral("02"), QStringLiteral("IV")}));
    EXPECT_EQ(document.reports(), QStringList{QStringLiteral("TrptQuest07")});
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.first().startsWith(QStringLiteral("Ocorreu um erro durante a impressão/visualização do questionário.")));
    // The exact database message is left open; being longer than the text built around an empty
    // error shows that some cause was added.
    EXPECT_GT(boxes.texts.first().size(), ReportErrorBox::texto(QString()).size());
}

TEST_F(ReportFailure, PdfIsWrittenWholeOrNotAtAll)
{
    addCompany(root());
    PrintStatement::abre(*dm->qryEcoPrint, PrintStatement::economico(), root());
    TrptQuest02 revenue;
    ReportDocument document;
    ASSERT_TRUE(revenue.ImprimeDataSet(dm->qryEcoPrint, document));

    QString error;
    const QString missingFolder = out.filePath(QStringLiteral("nao/existe/q.pdf"));
    EXPECT_FALSE(PdfOutput::grava(document, missingFolder, QStringLiteral("t"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Não foi possível gravar o arquivo"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(missingFolder));
    EXPECT_FALSE(PdfOutput::grava(document, out.path(), QStringLiteral("t"), &error));   // a folder
    // A document without pages is refused as well and must not leave an empty file.
    EXPECT_FALSE(PdfOutput::grava(ReportDocument(), out.filePath(QStringLiteral("vazio.pdf")), QStringLiteral("t"), &error));
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("vazio.pdf"))));

    // A good file replaces an older one of the same name only when complete.
    const QString path = out.filePath(QStringLiteral("q.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // If this older content survived, the header read back below would not start with %PDF.
        old.write("antigo");
    }
    ASSERT_TRUE(PdfOutput::grava(document, path, QStringLiteral("t"), &error));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF"));
}
