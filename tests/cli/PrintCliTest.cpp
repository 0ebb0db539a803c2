#include "CliProcess.h"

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
    CliRun cli(const QStringList& args)
    {
        QProcessEnvironment environment = cliEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));   // the command line chooses for itself
        return runCliOn(m_dir.filePath(QStringLiteral("db")), args, environment);
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    static QString pdfText(const QString& file)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

private:
    QTemporaryDir m_dir;
};
}

TEST_F(PrintCli, PrintsACompanyAndABlankQuestionnaire)
{
    const CliRun all = cli({QStringLiteral("print"), QStringLiteral("11222333"), QStringLiteral("--pdf"), path(QStringLiteral("todos.pdf"))});
    ASSERT_EQ(all.status, 0) << all.err.toStdString();
    EXPECT_EQ(all.out.trimmed(), path(QStringLiteral("todos.pdf")));
    const QString text = pdfText(path(QStringLiteral("todos.pdf")));
    for (const QString& expected : {QStringLiteral("02 - IDENTIFICAÇÃO DA EMPRESA"), QStringLiteral("B1 - Receita Líquida"),
                                    QStringLiteral("I - TIPOS DE OBRAS"), QStringLiteral("IV - REGIONALIZAÇÃO DAS INFORMAÇÕES DO ANO DE 2024"),
                                    QStringLiteral("JUSTIFICATIVAS"), QStringLiteral("11222333")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();

    const CliRun blank = cli({QStringLiteral("print"), QStringLiteral("--blank"), QStringLiteral("--pdf"), path(QStringLiteral("b.pdf")),
                              QStringLiteral("--chapters"), QStringLiteral("b")});
    ASSERT_EQ(blank.status, 0) << blank.err.toStdString();
    const QString revenue = pdfText(path(QStringLiteral("b.pdf")));
    EXPECT_TRUE(revenue.contains(QStringLiteral("B1 - Receita Líquida")));
    EXPECT_TRUE(revenue.contains(QStringLiteral("C1 - Gastos de Pessoal")));
    EXPECT_FALSE(revenue.contains(QStringLiteral("INFORMAÇÕES CADASTRAIS")));
    EXPECT_FALSE(revenue.contains(QStringLiteral("11222333")));
}

TEST_F(PrintCli, BadInputIsRefusedWithAClearMessage)
{
    const QString file = path(QStringLiteral("x.pdf"));
    const struct {
        QStringList args;
        int status;
        const char* message;
    } cases[] = {
        {{QStringLiteral("print"), QStringLiteral("99999999"), QStringLiteral("--pdf"), file}, 1, "Empresa não cadastrada: 99999999"},
        {{QStringLiteral("print"), QStringLiteral("11222333"), QStringLiteral("--pdf"), path(QStringLiteral("nao/existe/x.pdf"))}, 1,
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
    };
    for (const auto& c : cases) {
        const CliRun run = cli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(QLatin1Char(' ')).toStdString() << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << c.args.join(QLatin1Char(' ')).toStdString() << "\n" << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(PrintCli, ErrorsRunsTheCheckAndWritesTheReport)
{
    const CliRun run = cli({QStringLiteral("errors"), QStringLiteral("11222333"), QStringLiteral("--pdf"), path(QStringLiteral("erros.pdf"))});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(path(QStringLiteral("erros.pdf")) + QLatin1Char('\t')));
    const CliRun validate = cli({QStringLiteral("validate"), QStringLiteral("11222333")});
    const QStringList captions = validate.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(captions.isEmpty());
    const QString text = pdfText(path(QStringLiteral("erros.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("RELATÓRIO DE ERROS")));
    EXPECT_TRUE(text.contains(QStringLiteral("Descrição dos Erros")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("%1 erro").arg(captions.size()))) << run.out.toStdString();
    // The first captions, in the list's order.
    qsizetype last = -1;
    for (const QString& caption : captions.mid(0, 5)) {
        const qsizetype at = text.indexOf(caption.trimmed().left(30), last + 1);
        EXPECT_GT(at, last) << caption.toStdString();
        last = at;
    }

    const CliRun help = cli({QStringLiteral("--help")});
    EXPECT_TRUE(help.out.contains(QStringLiteral("  print")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("  errors")));
}
