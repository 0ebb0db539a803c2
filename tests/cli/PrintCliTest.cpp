/*
 * Runs the print and errors commands of qari-cli and reads the resulting PDF files back as text,
 * page counts and sheet sizes. The fixture registers one company and fills in nothing more, which
 * is enough for a full questionnaire and for a report with errors in it. Its runs see no print
 * queue unless a test passes the private print server, so the printers of the machine cannot
 * change a result. The printer test follows documents through that server's queues and counts jobs
 * from where it started.
 */
#include "CliProcess.h"
#include "PdfProbe.h"
#include "PrivateCups.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// qari-cli print and errors on a database with one registered company, the PDF files read back.
class PrintCli : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_EQ(cli({QStringLiteral("init")}).status, 0);
        ASSERT_EQ(cli({QStringLiteral("register"), QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81")}).status, 0);
    }
    // A run that sees no print queue, or (`cups`) the queues of the private print server.
    CliRun cli(const QStringList& args, const PrivateCups* cups = nullptr)
    {
        // The environment is built anew for each run, so a run given the print server leaves
        // nothing behind for the next one.
        QProcessEnvironment environment = cliEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));   // the command line chooses for itself
        // CUPS_SERVER is set in both cases. Leaving it out would let the run find the queues
        // installed on the machine.
        environment.insert(QStringLiteral("CUPS_SERVER"), (cups ? cups->environment() : PrivateCups::hiddenEnvironment()).value(QStringLiteral("CUPS_SERVER")));
        return runCliOn(m_dir.filePath(QStringLiteral("db")), args, environment);
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
}

TEST_F(PrintCli, PrintsACompanyAndABlankQuestionnaire)
{
    // Without --chapters the whole questionnaire is printed, so headings from its beginning to its
    // end are looked for.
    const CliRun all = cli({QStringLiteral("print"), QStringLiteral("11222333"), QStringLiteral("--pdf"), path(QStringLiteral("todos.pdf"))});
    ASSERT_EQ(all.status, 0) << all.err.toStdString();
    EXPECT_EQ(all.out.trimmed(), path(QStringLiteral("todos.pdf")));
    const QString text = pdfText(path(QStringLiteral("todos.pdf")));
    for (const QString& expected : {QStringLiteral("02 - IDENTIFICAÇÃO DA EMPRESA"), QStringLiteral("B1 - Receita Líquida"),
                                    QStringLiteral("I - TIPOS DE OBRAS"), QStringLiteral("IV - REGIONALIZAÇÃO DAS INFORMAÇÕES DO ANO DE 2024"),
                                    QStringLiteral("JUSTIFICATIVAS"), QStringLiteral("11222333")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();

    // The chapter is given in lower case on purpose, as it must be accepted like B. It brings both
    // the B1 and the C1 headings.
    const CliRun blank = cli({QStringLiteral("print"), QStringLiteral("--blank"), QStringLiteral("--pdf"), path(QStringLiteral("b.pdf")),
                              QStringLiteral("--chapters"), QStringLiteral("b")});
    ASSERT_EQ(blank.status, 0) << blank.err.toStdString();
    const QString revenue = pdfText(path(QStringLiteral("b.pdf")));
    EXPECT_TRUE(revenue.contains(QStringLiteral("B1 - Receita Líquida")));
    EXPECT_TRUE(revenue.contains(QStringLiteral("C1 - Gastos de Pessoal")));
    EXPECT_FALSE(revenue.contains(QStringLiteral("INFORMAÇÕES CADASTRAIS")));
    // The company is registered in this database, so its absence shows that --blank does not pick
    // it up.
    EXPECT_FALSE(revenue.contains(QStringLiteral("11222333")));
}

TEST_F(PrintCli, BadInputIsRefusedWithAClearMessage)
{
    // Shared by nearly every case below, so a single check after the loop covers them all.
    const QString file = path(QStringLiteral("x.pdf"));
    // Status 1 is for a company that is not registered, 3 for a file that cannot be written, and 2
    // for a wrong command line. One unknown chapter refuses the whole list, as in B,Z9, and a lone
    // comma counts as no chapter. The cases with printer X and a bad number of copies expect the
    // message about the copies, so that number must be checked before the queue is looked up.
    const struct {
        QStringList args;
        int status;
        const char* message;
    } cases[] = {
        {{QStringLiteral("print"), QStringLiteral("99999999"), QStringLiteral("--pdf"), file}, 1, "Empresa não cadastrada: 99999999"},
        {{QStringLiteral("print"), QStringLiteral("11222333"), QStringLiteral("--pdf"), path(QStringLiteral("nao/existe/x.pdf"))}, 3,
         "Não foi possível gravar o arquivo"},
        {{QStringLiteral("print"), QStringLiteral("11222333"), QStringLiteral("--pdf"), file, QStringLiteral("--chapters"), QStringLiteral("B,Z9")},
         2, "Capítulo desconhecido: Z9"},
        {{QStringLiteral("print"), QStringLiteral("11222333"), QStringLiteral("--pdf"), file, QStringLiteral("--chapters"), QStringLiteral(",")},
         2, "Nenhum capítulo"},
        {{QStringLiteral("print"), QStringLiteral("--pdf"), file}, 2, "Uso: qari-cli print"},
        {{QStringLiteral("print"), QStringLiteral("11222333"), QStringLiteral("--blank"), QStringLiteral("--pdf"), file}, 2, "Uso: qari-cli print"},
        {{QStringLiteral("print"), QStringLiteral("11222333")}, 2, "Uso: qari-cli print"},
        {{QStringLiteral("errors"), QStringLiteral("99999999"), QStringLiteral("--pdf"), file}, 1, "Empresa não cadastrada: 99999999"},
        {{QStringLiteral("errors"), QStringLiteral("11222333")}, 2, "Uso: qari-cli errors"},
        {{QStringLiteral("print"), QStringLiteral("11222333"), QStringLiteral("--printer"), QStringLiteral("QARI-PDF")}, 2,
         "Impressora desconhecida: QARI-PDF. Não existe nenhuma impressora instalada no sistema."},
        {{QStringLiteral("errors"), QStringLiteral("11222333"), QStringLiteral("--pdf"), file, QStringLiteral("--printer"), QStringLiteral("X")}, 2,
         "Impressora desconhecida: X."},
        {{QStringLiteral("print"), QStringLiteral("11222333"), QStringLiteral("--pdf"), file, QStringLiteral("--copies"), QStringLiteral("2")}, 2,
         "Uso: qari-cli print"},
        {{QStringLiteral("print"), QStringLiteral("11222333"), QStringLiteral("--printer"), QStringLiteral("X"), QStringLiteral("--copies"), QStringLiteral("0")},
         2, "Número de cópias inválido: 0"},
        {{QStringLiteral("errors"), QStringLiteral("11222333"), QStringLiteral("--printer"), QStringLiteral("X"), QStringLiteral("--copies"), QStringLiteral("dois")},
         2, "Número de cópias inválido: dois"},
    };
    for (const auto& c : cases) {
        // No print server is passed, so every queue name is unknown here, and the first printer
        // case can expect the message that none is installed.
        const CliRun run = cli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(QLatin1Char(' ')).toStdString() << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << c.args.join(QLatin1Char(' ')).toStdString() << "\n" << run.err.toStdString();
    }
    // One case names a good PDF path together with an unknown printer: the printer must be refused
    // before the PDF is written.
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(PrintCli, ErrorsRunsTheCheckAndWritesTheReport)
{
    const CliRun run = cli({QStringLiteral("errors"), QStringLiteral("11222333"), QStringLiteral("--pdf"), path(QStringLiteral("erros.pdf"))});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(path(QStringLiteral("erros.pdf")) + QLatin1Char('\t')));
    // validate prints one caption per line for the same company, which gives the expected content
    // and count of the report without fixing either in the test.
    const CliRun validate = cli({QStringLiteral("validate"), QStringLiteral("11222333")});
    const QStringList captions = validate.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(captions.isEmpty());
    const QString text = pdfText(path(QStringLiteral("erros.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("RELATÓRIO DE ERROS")));
    EXPECT_TRUE(text.contains(QStringLiteral("Descrição dos Erros")));
    // The singular stem matches both forms: 1 erro and 12 erros.
    EXPECT_TRUE(run.out.contains(QStringLiteral("%1 erro").arg(captions.size()))) << run.out.toStdString();
    // The first captions, in the list's order.
    qsizetype last = -1;
    // mid takes what there is when the list has fewer than five captions.
    for (const QString& caption : captions.mid(0, 5)) {
        // Each search starts one past the start of the previous match, so a later caption must lie
        // further on in the text. A caption that is not found gives -1, which is never greater
        // than last, since that starts at -1. Only the first 30 characters are compared, so a line
        // break later in a long caption does no harm.
        const qsizetype at = text.indexOf(caption.trimmed().left(30), last + 1);
        EXPECT_GT(at, last) << caption.toStdString();
        last = at;
    }

    const CliRun help = cli({QStringLiteral("--help")});
    EXPECT_TRUE(help.out.contains(QStringLiteral("  print")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("  errors")));
}

// The private print server's queues: the documents arrive there as PDF jobs, with their copies.
TEST_F(PrintCli, PrinterSendsTheDocumentsToAQueue)
{
    // The server is shared, so jobs may already be there. Every count below is relative to the
    // number taken before printing.
    PrivateCups& cups = PrivateCups::shared();
    ASSERT_TRUE(cups.isRunning()) << cups.error().toStdString();
    const int before = cups.completedJobs().size();

    const QString pdf = path(QStringLiteral("tambem.pdf"));
    // --pdf and --printer together deliver the document to both, and the output names the file
    // first and then the queue.
    const CliRun print = cli({QStringLiteral("print"), QStringLiteral("11222333"), QStringLiteral("--printer"), PrivateCups::queue(),
                              QStringLiteral("--copies"), QStringLiteral("2"), QStringLiteral("--pdf"), pdf},
                             &cups);
    ASSERT_EQ(print.status, 0) << print.err.toStdString();
    EXPECT_EQ(print.lines(), (QStringList{pdf, PrivateCups::queue()}));
    // The command can end before the server has finished the job, so the test waits for the count
    // instead of reading it at once.
    QList<PrivateCups::Job> jobs = cups.waitForJobs(before + 1);
    ASSERT_EQ(jobs.size(), before + 1) << cups.errorLog().toStdString();
    const int pages = pdfPages(pdf);
    // Makes sure a whole questionnaire was printed, so that the doubled counts below mean
    // something.
    ASSERT_GE(pages, 9);
    EXPECT_EQ(jobs.last().queue, PrivateCups::queue());
    EXPECT_EQ(jobs.last().title, QStringLiteral("Questionário QARI"));
    // Both copies are in the one job: a document of 9 pages arrives as 18, in the job's record and
    // in the file the queue wrote.
    EXPECT_EQ(jobs.last().pages, 2 * pages);
    const QString job = cups.outputFile();
    EXPECT_EQ(pdfPages(job), 2 * pages);
    // A4 in points.
    EXPECT_EQ(pdfSheet(job), QStringLiteral("595 x 842"));
    const QString text = pdfText(job);
    EXPECT_TRUE(text.contains(QStringLiteral("02 - IDENTIFICAÇÃO DA EMPRESA")));
    EXPECT_TRUE(text.contains(QStringLiteral("11222333")));

    // The report goes to the other queue, which shows that --printer really chooses where a
    // document is sent.
    const CliRun errors = cli({QStringLiteral("errors"), QStringLiteral("11222333"), QStringLiteral("--printer"), PrivateCups::otherQueue()}, &cups);
    ASSERT_EQ(errors.status, 0) << errors.err.toStdString();
    // The line has the same form as with --pdf: the destination, a tab, then the rest.
    EXPECT_TRUE(errors.out.startsWith(PrivateCups::otherQueue() + QLatin1Char('\t'))) << errors.out.toStdString();
    jobs = cups.waitForJobs(before + 2);
    ASSERT_EQ(jobs.size(), before + 2) << cups.errorLog().toStdString();
    EXPECT_EQ(jobs.last().queue, PrivateCups::otherQueue());
    EXPECT_EQ(jobs.last().title, QStringLiteral("Relatório de Erros"));
    const QString report = cups.outputFile(PrivateCups::otherQueue());
    EXPECT_EQ(pdfSheet(report), QStringLiteral("595 x 842"));
    EXPECT_TRUE(pdfText(report).contains(QStringLiteral("RELATÓRIO DE ERROS")));

    // An unknown queue names those that exist, and nothing is printed.
    const CliRun unknown = cli({QStringLiteral("print"), QStringLiteral("--blank"), QStringLiteral("--printer"), QStringLiteral("Sala 2")}, &cups);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("Impressora desconhecida: Sala 2. Impressoras instaladas: ")));
    EXPECT_TRUE(unknown.err.contains(PrivateCups::queue()) && unknown.err.contains(PrivateCups::otherQueue())) << unknown.err.toStdString();
    // Still the two jobs sent above.
    EXPECT_EQ(cups.completedJobs().size(), before + 2);
}
