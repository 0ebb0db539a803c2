/*
 * Feeds the import input that is malformed, damaged, missing or cut short by the user, and checks
 * that each run ends with a definite outcome and log. The first two tests drive CsvFieldReader
 * alone over a buffer in memory, line by line and field by field. The others go through the
 * fixture: a file is written, the import runs, and the test then looks at the result, the lines in
 * log and the rows in the database, which persist between imports of one test.
 */
#include "ImportFixture.h"

#include "import/CsvFieldReader.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {
const QString kRoot = QStringLiteral("11222333");

class ImportReadingTest : public ImportFixture {};

// Asks each line for perLine fields however many it holds, so fields past its end come out empty:
// "d;e" read with 3 gives "d|e|". The marker for an empty line keeps it apart from a line of empty
// fields, which would also join to "||".
QStringList fieldsOf(const QByteArray& bytes, int perLine)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvFieldReader reader(buffer);
    QStringList lines;
    while (reader.nextLine()) {
        QStringList fields;
        for (int i = 0; i < perLine; ++i)
            fields << reader.nextField().text;
        lines << (reader.lineIsEmpty() ? QStringLiteral("<vazia>") : fields.join(QLatin1Char('|')));
    }
    return lines;
}
}

TEST_F(ImportReadingTest, FieldsEndAtSemicolonsAndControlCharacters)
{
    // CR LF counts as one line break, while a lone LF or a lone CR ends a line too. The second LF
    // after "e" therefore gives an empty line, and the CR after "f" starts the line "g;;h".
    EXPECT_EQ(fieldsOf("a;b;c\r\nd;e\n\nf\rg;;h", 3),
              (QStringList{QStringLiteral("a|b|c"), QStringLiteral("d|e|"), QStringLiteral("<vazia>"), QStringLiteral("f||"),
                           QStringLiteral("g||h")}));
    // A tab or a NUL byte ends a field as a semicolon does; nothing is quoted.
    EXPECT_EQ(fieldsOf(QByteArray("a\tb", 3) + QByteArray(1, '\0') + "\"c;d\"", 5),
              (QStringList{QStringLiteral("a|b|\"c|d\"|")}));
    // Windows-1252, or UTF-8 after a byte order mark.
    EXPECT_EQ(fieldsOf("S\xC3O PAULO;D\xB4OESTE\x80", 2), (QStringList{QStringLiteral("SÃO PAULO|D´OESTE€")}));
    // The mark is consumed rather than delivered as text, and it changes the decoding: C3 83
    // together is one Ã here, whereas in the line without a mark the byte C3 alone was Ã.
    EXPECT_EQ(fieldsOf("\xEF\xBB\xBFS\xC3\x83O PAULO;x", 2), (QStringList{QStringLiteral("SÃO PAULO|x")}));
}

TEST_F(ImportReadingTest, AnOverlongFieldIsCutAndTheLineGoesOn)
{
    // Three times the limit, so that a large remainder is left over after the cut. It must be
    // dropped up to the next semicolon, or the following field would hold more x's instead of
    // "fim".
    const QByteArray huge(CsvFieldReader::kMaxFieldLength * 3, 'x');
    QBuffer buffer;
    buffer.setData("0;" + huge + ";fim\nproxima");
    buffer.open(QIODevice::ReadOnly);
    CsvFieldReader reader(buffer);
    ASSERT_TRUE(reader.nextLine());
    EXPECT_EQ(reader.nextField().text, QStringLiteral("0"));
    const CsvFieldReader::Field cut = reader.nextField();
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(cut.text.size(), CsvFieldReader::kMaxFieldLength);
    EXPECT_EQ(reader.nextField().text, QStringLiteral("fim"));
    ASSERT_TRUE(reader.nextLine());
    EXPECT_EQ(reader.nextField().text, QStringLiteral("proxima"));
    EXPECT_FALSE(reader.nextLine());
}

// Files no one should send: each is read to its end, nothing breaks, and the log closes with a summary.
TEST_F(ImportReadingTest, DamagedFilesEndWithAClearLog)
{
    QByteArray garbage(200000, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(20240);
    for (char& byte : garbage)
        byte = static_cast<char>(random.bounded(256));
    QByteArray longLine = CsvLine::questionnaire().text().toLatin1();
    longLine += QByteArray(6 * 1024 * 1024, ';') + QByteArray(3 * 1024 * 1024, '7');
    struct Case {
        const char* what;
        QByteArray bytes;
        int read;   // questionnaire records counted
        int imported;
    };
    // A line of semicolons or NUL bytes holds empty fields and counts as a record read, though
    // none is imported; line breaks alone make no record. The count for garbage depends on its
    // random bytes, so -1 leaves it unchecked.
    const std::vector<Case> cases = {
        {"empty file", QByteArray(), 0, 0},
        {"only semicolons", QByteArray(5000, ';'), 1, 0},
        {"only line breaks", QByteArray(5000, '\n') + QByteArray(100, '\r'), 0, 0},
        {"NUL bytes", QByteArray(5000, '\0'), 1, 0},
        {"binary garbage", garbage, -1, 0},
        {"one very long line", longLine, 1, 1},
        {"ten thousand fields", (CsvLine::questionnaire(QStringLiteral("22334455")).text() + QString(10000, QLatin1Char(';'))).toLatin1(), 1, 1},
    };
    // The cases share one database, so the two that import a company need different roots: a
    // repeated root would be refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QuestionnaireImport::Result result = import(writeBytes(c.bytes));
        EXPECT_EQ(result.outcome, QuestionnaireImport::Outcome::Finished);
        if (c.read >= 0)
            EXPECT_EQ(result.questionnairesRead, c.read);
        EXPECT_EQ(result.questionnairesImported, c.imported);
        EXPECT_EQ(lastLine(), indented(result.summary));
    }
    // The long line's 265 positions were read; what followed them was passed over.
    EXPECT_EQ(rows(QStringLiteral("InfCad"), kRoot), 1);
}

TEST_F(ImportReadingTest, BlankLinesAreNoRecords)
{
    const QuestionnaireImport::Result result =
        import(writeBytes("\xEF\xBB\xBF\r\n\r\n" + CsvLine::questionnaire().text().toUtf8() + "\r\n\r\n\n"));
    EXPECT_TRUE(result.complete());
    EXPECT_EQ(result.questionnairesRead, 1);
    EXPECT_EQ(cad(kRoot, QStringLiteral("MUNICIP")), QVariant(QStringLiteral("São Paulo")));
}

TEST_F(ImportReadingTest, AFileThatCannotBeOpenedIsReported)
{
    QTemporaryDir folder;
    // The folder itself is tried as a path too, since it exists but is no ordinary file.
    QStringList paths{folder.filePath(QStringLiteral("nao-existe.csv")), folder.path()};
    // A device would never end: only ordinary files are read.
    if (QFileInfo::exists(QStringLiteral("/dev/zero")))
        paths << QStringLiteral("/dev/zero");
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QuestionnaireImport::Result result = import(path);
        EXPECT_EQ(result.outcome, QuestionnaireImport::Outcome::Unreadable);
        ASSERT_FALSE(log.isEmpty());
        EXPECT_TRUE(log.first().startsWith(QStringLiteral("   Não foi possível abrir o arquivo ") + QDir::toNativeSeparators(path)))
            << log.first().toStdString();
        EXPECT_EQ(lastLine(), indented(QStringLiteral("Nenhum questionário foi importado. Verifique se o arquivo está no leiaute correto.")));
    }
}

TEST_F(ImportReadingTest, AnIncompleteLayoutImportsNothing)
{
    db().execute(QStringLiteral("delete from T_DEF_INF where POSICAO = 120"));
    const QuestionnaireImport::Result result = importLines({CsvLine::questionnaire().text()});
    EXPECT_EQ(result.outcome, QuestionnaireImport::Outcome::NoLayout);
    EXPECT_EQ(log.first(), QStringLiteral("   O leiaute de importação (T_DEF_INF) do banco de dados não define a posição 120. "
                                          "Repare ou reinstale o banco de dados."));
    EXPECT_EQ(rows(QStringLiteral("InfCad")), 0);
}

TEST_F(ImportReadingTest, CancellingKeepsWhatWasWritten)
{
    QStringList lines;
    for (int i = 0; i < 6; ++i)
        lines << CsvLine::questionnaire(QStringLiteral("7000000%1").arg(i)).text();
    // The callback sees a record after it was written and stops the import by returning false.
    // After the first record 1 < 2 lets it go on; after the second 2 < 2 fails, so the counts seen
    // are 1 and 2 and the other four lines write nothing.
    QList<int> seen;
    const QuestionnaireImport::Result result = import(writeLines(lines), [&seen](const QuestionnaireImport::Progress& progress) {
        seen << progress.questionnairesImported;
        EXPECT_GT(progress.bytesRead, 0);
        EXPECT_LE(progress.bytesRead, progress.fileSize);
        return progress.questionnairesRead < 2;
    });
    EXPECT_EQ(result.outcome, QuestionnaireImport::Outcome::Cancelled);
    EXPECT_EQ(seen, (QList<int>{1, 2}));
    EXPECT_EQ(rows(QStringLiteral("InfCad")), 2);
    EXPECT_EQ(rows(QStringLiteral("InfReg")), 2);
    EXPECT_EQ(lastLine(), indented(QStringLiteral("Importação cancelada pelo usuário. Os questionários gravados antes do cancelamento "
                                                  "foram mantidos: 2 de 2 lidos.")));
}
