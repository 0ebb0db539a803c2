/*
 * Brings companies from last year's backup into a database of 2024 and checks column by column
 * what is carried over, emptied or set anew. The archives are real ones, written by
 * lastyear::writeArchive from a separate database. PreviousYearImport then works in a fixed order:
 * ConfereArquivo checks the file, Descompacta unpacks it into working tables, and
 * ImportaAnoAnterior transfers the chosen roots. Most tests go through the fixture's import
 * helper, which makes these calls and keeps the outcome in finished and imported. Others hold the
 * job themselves, to step in between the calls or to run the whole command with Executa.
 */
#include "FileBytes.h"
#include "LastYearArchive.h"

#include "backup/BackupFiles.h"
#include "backup/PreviousYearImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {
// With suffix 0001 and digits 81, which both the archives and registerHere use, the first root
// reads 11.222.333/0001-81 in messages.
const QString kAlfa = QStringLiteral("11222333");
const QString kBeta = QStringLiteral("44555666");

// Columns as the import treats them (restated here, so that a slip in either list shows).
const QStringList kCopiedAsTheyWere{"SUFXCNPJ", "DVCNPJ", "RAZAO", "RAZAOALT", "RAIZALT", "SUFXALT", "DVALT", "LOGRAD",
                                    "NUMLOG", "COMPLEM", "CEP", "DDD", "TELEFONE", "FAX", "CNAE", "DVCNAE", "EMAIL"};
// Carried over for a company that is new here. When an existing company is replaced, these columns
// end up empty instead.
const QStringList kCollectionUnitCopied{"UCALT", "DVUCALT", "NOMLOGUC", "NUMLOGUC", "COMPLUC", "CEPUC", "DDDUC", "TELUC", "FAXUC"};
// Normalised after the copy: names and codes of the addresses.
const QStringList kAddressColumns{"SIGLAUF", "CODUFEMP", "MUNICIP", "CODMUNEMP", "DESC_LOG", "NDISTREMP", "CODDISTREMP",
                                  "BAIRRO", "CODBAIRROEMP", "UF", "SGLUFUC", "CODUFUC", "NMUNUC", "CODMUNUC",
                                  "DESC_LOG_UC", "NDISTRUC", "CODDISTRUC", "BAIRROUC", "CODBAIRROUC"};
// Columns whose value comes from the import and not from the archive. A column of InfCad that is
// in none of these four lists must arrive null, so a new column has to be placed here if the
// import fills it.
const QStringList kSetByTheImport{"ANOPESQ", "EMPRESA", "REC_CDROM", "REC_DISQUETE", "REC_INTERNET", "REC_EMAIL",
                                  "MARCAERRO", "IND_IMPORTADO"};

// Holds the current year's database and a folder for the archives. The finished and imported flags
// describe the latest call of import that reached the transfer.
class PreviousYearImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        current = std::make_unique<TestDatabase>();
    }

    Database& db() { return current->db(); }

    // The file name is made from the year and the last root, so a second archive with the same
    // pair replaces the first. The check is an EXPECT because a gtest ASSERT cannot be used in a
    // function that returns a value.
    QString archiveOf(const QList<lastyear::Company>& companies, const QString& year = QStringLiteral("2023"))
    {
        const QString path = lastyear::writeArchive(folder.path(), companies, year);
        EXPECT_FALSE(path.isEmpty());
        return path;
    }

    // Checks the file, unpacks it and transfers `roots`; false when it stopped before the transfer.
    bool import(const QString& archive, const QStringList& roots, ScriptedInteraction& ui)
    {
        PreviousYearImport job(db(), ui, QStringLiteral("2024"));
        // The order matters: the file is unpacked only after it has passed the check. A false here
        // leaves finished and imported as they were.
        if (!job.ConfereArquivo(archive) || !job.Descompacta())
            return false;
        // The result is not passed on, since true from this helper only means that the transfer
        // was reached. Success is read from the two flags below, copied because the job ends with
        // this function.
        job.ImportaAnoAnterior(roots);
        finished = job.Finished();
        imported = job.Imported();
        return true;
    }

    ResultSet rows(const QString& table, const QString& root)
    {
        return db().select(QStringLiteral("select * from %1 where EMPRESA = :e").arg(table), {{QStringLiteral("e"), root}});
    }
    QVariant cad(const QString& root, const QString& column) { return rows(QStringLiteral("InfCad"), root).value(0, column); }

    // Every row of every questionnaire table, to show that nothing changed.
    QString snapshot()
    {
        // Values are joined with a bar and rows with a line break, in rowid order, so two
        // snapshots are equal when no row was added, removed, changed or moved.
        QString all;
        for (const QString& table : BackupFiles::tables()) {
            const ResultSet result = db().select(QStringLiteral("select * from %1 order by rowid").arg(table));
            for (const QVariantList& row : result.rows) {
                for (const QVariant& value : row)
                    all += value.toString() + QLatin1Char('|');
                all += QLatin1Char('\n');
            }
        }
        return all;
    }

    QStringList workingFiles()
    {
        // Looks in the database folder, where unpacked working files would be left behind.
        return QDir(current->folder()).entryList({QStringLiteral("BkpRst*"), QStringLiteral("bkprst*")}, QDir::Files);
    }

    static QStringList texts(const ScriptedInteraction& ui, const QString& kind)
    {
        QStringList result;
        for (const auto& message : ui.messages) {
            if (message.kind == kind)
                result << message.text;
        }
        return result;
    }

    // A company registered in this year's database with answers, a justification and a product.
    void registerHere(const QString& root)
    {
        // The values written here differ from those in the archives, so a later check can tell
        // where a value came from: VA001 is 40 here and 12 there, VG092 7 and 3, VR211 9 and 5.
        ScriptedInteraction ui;
        CompanyRegistration registration(db(), ui, QStringLiteral("2024"));
        ASSERT_TRUE(registration.createRows(root, QStringLiteral("0001"), QStringLiteral("81")));
        const SqlParams e{{QStringLiteral("e"), root}};
        // The respondent and the collection unit are filled in so that their emptying after a Yes
        // can be seen.
        db().execute(QStringLiteral("update InfCad set RAZAO = 'Hoje', NRESP = 'Maria', UCALT = '0002', BAIRROUC = 'Centro' "
                                    "where EMPRESA = :e"), e);
        db().execute(QStringLiteral("update InfEco set VA001 = 40 where EMPRESA = :e"), e);
        db().execute(QStringLiteral("update InfAtv set VG092 = 7 where EMPRESA = :e"), e);
        db().execute(QStringLiteral("update InfReg set VR211 = 9 where EMPRESA = :e"), e);
        // Code 020, where the archive carries 016; the product below likewise ends in 0002 and not
        // 0001.
        db().execute(QStringLiteral("insert into InfJust values ('2024', :e, '020', 'Justificativa de hoje.')"), e);
        db().execute(QStringLiteral("insert into InfProdNovo values ('2024', :e, '9999.0002', 'Hoje', 1, 0, 0)"), e);
    }

    QTemporaryDir folder;
    std::unique_ptr<TestDatabase> current;
    bool finished = false;
    bool imported = false;
};
}

// Two new companies in one run, alike except for their names and the neighbourhood of the
// collection unit: one that is not listed and one that is.
TEST_F(PreviousYearImportTest, ANewCompanyGetsThisYearsRegistrationAndEmptyAnswers)
{
    const QString archive = archiveOf({{kAlfa, QStringLiteral("Alfa Obras"), QStringLiteral("Jardim Inventado")},
                                       {kBeta, QStringLiteral("Beta Construções"), QStringLiteral("LIBERDADE")}});
    ScriptedInteraction ui;
    ASSERT_TRUE(import(archive, {kAlfa, kBeta}, ui)) << ui.lastText().toStdString();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(imported);
    // Neither company exists here yet, so nothing may be asked.
    EXPECT_TRUE(texts(ui, QStringLiteral("Confirmacao")).isEmpty());
    EXPECT_EQ(ui.lastText(), QStringLiteral("Importação efetuada com sucesso!"));
    EXPECT_TRUE(workingFiles().isEmpty()) << workingFiles().join(' ').toStdString();

    // The columns are read from the database and not from the lists above, so a column missing
    // from every list is still checked.
    const QList<ColumnInfo> columns = db().columns(QStringLiteral("InfCad"));
    for (const QString& root : {kAlfa, kBeta}) {
        const ResultSet row = rows(QStringLiteral("InfCad"), root);
        ASSERT_EQ(row.size(), 1);
        for (const ColumnInfo& column : columns) {
            const QString name = column.name.toUpper();
            const QVariant value = row.value(0, column.name);
            // fillRegistration stored each text column's own name cut to the column's size, so a
            // copied EMAIL must read EMAIL. Three columns are left out because the archive gives
            // them real values, which are checked further down.
            if (kCopiedAsTheyWere.contains(name) || kCollectionUnitCopied.contains(name)) {
                // What last year's row held (see LastYearArchive.h).
                if (name != QLatin1String("SUFXCNPJ") && name != QLatin1String("DVCNPJ") && name != QLatin1String("RAZAO"))
                    EXPECT_EQ(value.toString(), name.left(column.size)) << name.toStdString();
            } else if (!kAddressColumns.contains(name) && !kSetByTheImport.contains(name)) {
                // The archive had something in every column, so a null shows that the import left
                // the value behind, not that there was none to bring.
                EXPECT_TRUE(value.isNull()) << name.toStdString() << " = " << value.toString().toStdString();
            }
        }
        EXPECT_EQ(row.value(0, QStringLiteral("ANOPESQ")).toString(), QStringLiteral("2024"));
        EXPECT_EQ(row.value(0, QStringLiteral("SUFXCNPJ")).toString(), QStringLiteral("0001"));
        EXPECT_EQ(row.value(0, QStringLiteral("DVCNPJ")).toString(), QStringLiteral("81"));
        // The marks are reset to the text 0; they are neither copied nor left null.
        for (const char* mark : {"REC_CDROM", "REC_DISQUETE", "REC_INTERNET", "REC_EMAIL"})
            EXPECT_EQ(row.value(0, QString::fromLatin1(mark)).toString(), QStringLiteral("0")) << mark;
        EXPECT_EQ(row.value(0, QStringLiteral("MARCAERRO")).toString(), QStringLiteral("E"));
        EXPECT_EQ(row.value(0, QStringLiteral("IND_IMPORTADO")).toInt(), 0);
        // toInt also gives 0 for a null, so the check above could not tell the two apart.
        EXPECT_FALSE(row.value(0, QStringLiteral("IND_IMPORTADO")).isNull());
        // The head office's neighbourhood is chosen again; the rest of its address is normalised.
        EXPECT_EQ(row.value(0, QStringLiteral("BAIRRO")).toString(), QString());
        // The archive held LIBERDADE with its code, so both were cleared together. A null turns
        // into an empty string here, and either is accepted.
        EXPECT_EQ(row.value(0, QStringLiteral("CODBAIRROEMP")).toString(), QString());
        EXPECT_EQ(row.value(0, QStringLiteral("MUNICIP")).toString(), QStringLiteral("São Paulo"));
        EXPECT_EQ(row.value(0, QStringLiteral("NDISTREMP")).toString(), QStringLiteral("Sé"));
        EXPECT_EQ(row.value(0, QStringLiteral("NMUNUC")).toString(), QStringLiteral("São Paulo"));

        // Answers start empty; no justification or product comes along.
        for (const char* table : {"InfEco", "InfAtv", "InfReg"}) {
            // One row must exist for each answer table even though it holds no answers; the check
            // also guards the access to the first row below.
            const ResultSet answer = rows(QString::fromLatin1(table), root);
            ASSERT_EQ(answer.size(), 1) << table;
            for (int c = 0; c < answer.columns.size(); ++c) {
                const QString name = answer.columns.at(c).toUpper();
                // The values follow the order of the column names, so the same index serves both.
                // The archive had answers in VA001, VG092 and VR211, which must come out null
                // here.
                const QVariant value = answer.rows.front().at(c);
                if (name == QLatin1String("ANOPESQ"))
                    EXPECT_EQ(value.toString(), QStringLiteral("2024"));
                else if (name == QLatin1String("EMPRESA"))
                    EXPECT_EQ(value.toString(), root);
                else
                    EXPECT_TRUE(value.isNull()) << table << "." << name.toStdString();
            }
        }
        for (const char* table : {"InfJust", "InfProdZena", "InfProdNovo"})
            EXPECT_TRUE(rows(QString::fromLatin1(table), root).isEmpty()) << table;
    }
    EXPECT_EQ(cad(kAlfa, QStringLiteral("RAZAO")).toString(), QStringLiteral("Alfa Obras"));
    EXPECT_EQ(cad(kBeta, QStringLiteral("RAZAO")).toString(), QStringLiteral("Beta Construções"));
    // In São Paulo the collection unit's neighbourhood must be a listed one: an unlisted name goes.
    EXPECT_EQ(cad(kAlfa, QStringLiteral("BAIRROUC")).toString(), QString());
    // The code goes together with the unlisted name, so no code is left without a neighbourhood.
    EXPECT_EQ(cad(kAlfa, QStringLiteral("CODBAIRROUC")).toString(), QString());
    EXPECT_EQ(cad(kBeta, QStringLiteral("BAIRROUC")).toString(), QStringLiteral("LIBERDADE"));
    EXPECT_EQ(cad(kBeta, QStringLiteral("CODBAIRROUC")).toString(), QStringLiteral("3550308050000"));
}

// The company left out comes first in the archive, so a transfer that simply took the first one
// would fail.
TEST_F(PreviousYearImportTest, OnlyTheChosenCompaniesComeAlong)
{
    const QString archive = archiveOf({{kAlfa, QStringLiteral("Alfa")}, {kBeta, QStringLiteral("Beta")}});
    ScriptedInteraction ui;
    ASSERT_TRUE(import(archive, {kBeta}, ui));
    EXPECT_TRUE(imported);
    for (const QString& table : BackupFiles::tables())
        EXPECT_TRUE(rows(table, kAlfa).isEmpty()) << table.toStdString();
    EXPECT_EQ(rows(QStringLiteral("InfCad"), kBeta).size(), 1);
}

// Runs the same archive twice over a company already registered this year: No must leave every row
// as it was, and Yes must replace the registration and the answers but not the rest.
TEST_F(PreviousYearImportTest, AnExistingCompanyIsReplacedOnlyWithYes)
{
    const QString archive = archiveOf({{kAlfa, QStringLiteral("Alfa de Ontem")}});
    registerHere(kAlfa);
    const QString before = snapshot();

    ScriptedInteraction no;
    no.answers = {false};
    ASSERT_TRUE(import(archive, {kAlfa}, no));
    // The whole text is compared, with its carriage returns, and as a list of one, so a second
    // question would fail too.
    EXPECT_EQ(texts(no, QStringLiteral("Confirmacao")),
              QStringList{QStringLiteral("Os dados referentes ao CNPJ \r11.222.333/0001-81 já existem no seu computador.\r"
                                         "Estas informações serão apagadas caso se opte por importar a cópia de segurança. "
                                         "Deseja continuar?")});
    EXPECT_EQ(no.lastText(), QStringLiteral("Importação cancelada!"));
    // Declining is still a transfer that ran to its end: finished is true while imported is false.
    // A wrong year, a failed write or a cancel leaves both finished and the success message out.
    EXPECT_TRUE(finished);
    EXPECT_FALSE(imported);
    EXPECT_EQ(snapshot(), before);

    ScriptedInteraction yes;
    yes.answers = {true};
    ASSERT_TRUE(import(archive, {kAlfa}, yes));
    EXPECT_EQ(yes.lastText(), QStringLiteral("Importação efetuada com sucesso!"));
    EXPECT_TRUE(imported);
    ASSERT_EQ(rows(QStringLiteral("InfCad"), kAlfa).size(), 1);
    EXPECT_EQ(cad(kAlfa, QStringLiteral("RAZAO")).toString(), QStringLiteral("Alfa de Ontem"));
    EXPECT_EQ(cad(kAlfa, QStringLiteral("ANOPESQ")).toString(), QStringLiteral("2024"));
    EXPECT_EQ(cad(kAlfa, QStringLiteral("MARCAERRO")).toString(), QStringLiteral("E"));
    // The company part only: the collection unit and the respondents start empty; the head office keeps
    // its (listed) neighbourhood.
    EXPECT_TRUE(cad(kAlfa, QStringLiteral("NRESP")).isNull());
    // Today's row had 0002 here and the archive its own text; null shows that neither was kept.
    EXPECT_TRUE(cad(kAlfa, QStringLiteral("UCALT")).isNull());
    EXPECT_TRUE(cad(kAlfa, QStringLiteral("NOMLOGUC")).isNull());
    // The opposite of a new company, whose neighbourhood and code are cleared.
    EXPECT_EQ(cad(kAlfa, QStringLiteral("BAIRRO")).toString(), QStringLiteral("LIBERDADE"));
    EXPECT_EQ(cad(kAlfa, QStringLiteral("CODBAIRROEMP")).toString(), QStringLiteral("3550308050000"));
    for (const char* table : {"InfEco", "InfAtv", "InfReg"}) {
        const ResultSet answer = rows(QString::fromLatin1(table), kAlfa);
        ASSERT_EQ(answer.size(), 1) << table;
        // Looks in each table at the one column that registerHere had filled, so a null means that
        // today's answers are gone and that last year's did not take their place.
        EXPECT_TRUE(answer.value(0, QString::fromLatin1(table) == QLatin1String("InfEco") ? QStringLiteral("VA001")
                                    : QString::fromLatin1(table) == QLatin1String("InfAtv") ? QStringLiteral("VG092")
                                                                                            : QStringLiteral("VR211"))
                        .isNull())
            << table;
    }
    // Today's justification and products stay.
    EXPECT_EQ(rows(QStringLiteral("InfJust"), kAlfa).value(0, QStringLiteral("CODERRO")).toString(), QStringLiteral("020"));
    // The archive's product is 9999.0001; finding 9999.0002 shows that the products were not
    // exchanged.
    EXPECT_EQ(rows(QStringLiteral("InfProdNovo"), kAlfa).value(0, QStringLiteral("CODPROD")).toString(), QStringLiteral("9999.0002"));
    EXPECT_TRUE(workingFiles().isEmpty());
}

// A company of another survey year refuses the whole transfer, also the companies before it.
TEST_F(PreviousYearImportTest, AnotherSurveyYearRefusesTheTransferBeforeAnyWrite)
{
    // archiveYear is the year the backup is run under, which also shapes the file name. shownYear
    // is the one expected in the message.
    struct Case {
        const char* name;
        QList<lastyear::Company> companies;
        QString archiveYear;
        QString shownYear;
    };
    // In the second case Alfa alone would be acceptable and comes first, so the years of all
    // chosen companies have to be checked before the first write.
    const Case cases[] = {
        {"this year's archive", {{kAlfa, QStringLiteral("Alfa"), QStringLiteral("LIBERDADE"), QStringLiteral("2024")}},
         QStringLiteral("2024"), QStringLiteral("2024")},
        {"one company of 2022 after one of 2023",
         {{kAlfa, QStringLiteral("Alfa")}, {kBeta, QStringLiteral("Beta"), QStringLiteral("LIBERDADE"), QStringLiteral("2022")}},
         QStringLiteral("2023"), QStringLiteral("2022")},
    };
    for (const Case& c : cases) {
        const QString archive = archiveOf(c.companies, c.archiveYear);
        const QString before = snapshot();
        ScriptedInteraction ui;
        QStringList roots;
        for (const auto& company : c.companies)
            roots << company.root;
        // True because the file check and the unpacking accept these archives; the refusal comes
        // from the transfer itself.
        ASSERT_TRUE(import(archive, roots, ui)) << c.name;
        // The year named is that of the offending company: 2022 in the second case, although the
        // archive is one of 2023.
        EXPECT_EQ(texts(ui, QStringLiteral("Erro")), QStringList{QStringLiteral("Ano da pesquisa inválido. Ano = ") + c.shownYear}) << c.name;
        EXPECT_TRUE(texts(ui, QStringLiteral("Informacao")).isEmpty()) << c.name;
        EXPECT_FALSE(finished) << c.name;
        EXPECT_FALSE(imported) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
        EXPECT_TRUE(workingFiles().isEmpty()) << c.name;
        QFile::remove(archive);
    }
}

// Alters a stretch in the middle of a valid archive and expects a single error, with neither rows
// nor working files left behind.
TEST_F(PreviousYearImportTest, ADamagedArchiveIsRefusedBeforeAnyWrite)
{
    const QString archive = archiveOf({{kAlfa, QStringLiteral("Alfa")}});
    QByteArray bytes = filebytes::readFile(archive);
    // Keeps the altered stretch inside the file: at 201 bytes it would run from 67 to 130.
    ASSERT_GT(bytes.size(), 200);
    // Sixty-four bytes from a third of the way in; a file of 600 bytes is changed from 200 to 263.
    // The exclusive or with a value other than zero changes each of them.
    for (int i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i)
        bytes[i] = char(bytes[i] ^ 0x5a);
    filebytes::writeFile(archive, bytes);
    const QString before = snapshot();

    ScriptedInteraction ui;
    // False means that the job stopped at the file check or at the unpacking, before any transfer.
    EXPECT_FALSE(import(archive, {kAlfa}, ui));
    ASSERT_EQ(texts(ui, QStringLiteral("Erro")).size(), 1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(workingFiles().isEmpty()) << workingFiles().join(' ').toStdString();
}

TEST_F(PreviousYearImportTest, OnlyAnExistingBackupFileIsAccepted)
{
    const QString archive = archiveOf({{kAlfa, QStringLiteral("Alfa")}});
    // A true copy of a good archive, so that the name is the only thing wrong with it.
    const QString renamed = QDir(folder.path()).filePath(QStringLiteral("copia23.dat"));
    ASSERT_TRUE(QFile::copy(archive, renamed));
    // No path at all, a good archive under a foreign name, and a proper name with no file behind
    // it. All three give the same message.
    for (const QString& path : {QString(), renamed, QDir(folder.path()).filePath(QStringLiteral("BkpQari23_99999999.dat"))}) {
        ScriptedInteraction ui;
        PreviousYearImport job(db(), ui, QStringLiteral("2024"));
        EXPECT_FALSE(job.ConfereArquivo(path)) << path.toStdString();
        EXPECT_EQ(texts(ui, QStringLiteral("Erro")), QStringList{QStringLiteral("Cópia de segurança não encontrada.")});
    }
}

// A failure while a company is written leaves none of that company behind.
TEST_F(PreviousYearImportTest, AFailureInTheAnswerTablesLeavesNoHalfCompany)
{
    const QString archive = archiveOf({{kAlfa, QStringLiteral("Alfa")}});
    // Only InfReg refuses its row. The registration and the other answer tables would accept
    // theirs, so a write that was not taken back would show up in the loop below.
    db().execute(QStringLiteral("create trigger no_reg before insert on InfReg begin select raise(abort, 'disco cheio'); end"));
    ScriptedInteraction ui;
    // The transfer was reached, so the helper returns true; the failure shows in the message and
    // in the two flags.
    ASSERT_TRUE(import(archive, {kAlfa}, ui));
    // The engine's own text is not part of this message, so disco cheio must not appear.
    EXPECT_EQ(texts(ui, QStringLiteral("Erro")), QStringList{QStringLiteral("Não foi possível abrir a tabela de informações regionais")});
    EXPECT_FALSE(finished);
    EXPECT_FALSE(imported);
    for (const QString& table : BackupFiles::tables())
        EXPECT_TRUE(rows(table, kAlfa).isEmpty()) << table.toStdString();
    EXPECT_TRUE(workingFiles().isEmpty());
}

// Runs the command as the user meets it, with the notices before and after the transfer, and then
// cancels it at each of its two choices.
TEST_F(PreviousYearImportTest, TheWholeCommandTellsWhatToChooseAndWhatWasRecovered)
{
    const QString archive = archiveOf({{kAlfa, QStringLiteral("Alfa")}});
    ScriptedInteraction ui;
    ui.paths = {archive};
    PreviousYearImport job(db(), ui, QStringLiteral("2024"));
    QStringList offered;
    // The companies are asked for inside the chooser, since the job knows them only once the
    // archive has been unpacked.
    EXPECT_TRUE(job.Executa([&] {
        offered = job.companiesInBackup();
        return offered;
    }));
    EXPECT_EQ(offered, QStringList{kAlfa});
    // Three messages in order: what to choose, the success, and what to check afterwards. The
    // fixed count also makes the indexing below valid.
    ASSERT_EQ(ui.messages.size(), 3);
    EXPECT_EQ(ui.messages[0].kind, QStringLiteral("Aviso"));
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Para efetuar a importação dos dados de 2023, você deve ter a cópia de segurançada QARI2023 "
                             "disponível para recuperação.\r\rO nome do arquivo que contem a cópia de segurança é "
                             "\"BkpQari23_*.dat\". \rSelecione o arquivo que possui a cópia de segurança da empresa desejada."));
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("Importação efetuada com sucesso!"));
    EXPECT_EQ(ui.messages[2].kind, QStringLiteral("Aviso"));
    EXPECT_EQ(ui.messages[2].text,
              QStringLiteral("Você acaba de recuperar os dados cadastrais da pesquisa de 2023.\rFavor conferir se os dados "
                             "cadastrais da empresa e da unidade de coleta estão corretos, especialmente os campos nome do "
                             "município e CEP. O bairro deverá ser preenchido."));
    // The pattern is for the year before the one given: 2024 leads to 23.
    EXPECT_EQ(PreviousYearImport::archivePattern(QStringLiteral("2024")), QStringLiteral("BkpQari23*.dat"));

    // Cancelled at the file or at the company choice: nothing changes and nothing is left behind.
    const QString before = snapshot();
    // No path is scripted, which stands for closing the file choice without a file.
    ScriptedInteraction cancelled;
    PreviousYearImport noFile(db(), cancelled, QStringLiteral("2024"));
    // The chooser would name a company, but the command must stop at the missing file before it
    // gets that far.
    EXPECT_FALSE(noFile.Executa([] { return QStringList{kAlfa}; }));
    EXPECT_EQ(cancelled.lastText(), QStringLiteral("Cópia de segurança não encontrada."));
    cancelled.paths = {archive};
    PreviousYearImport noCompany(db(), cancelled, QStringLiteral("2024"));
    // This time the file is good and the empty list stands for cancelling the choice of companies.
    // The archive has been unpacked by then, so its working files have to be cleared.
    EXPECT_FALSE(noCompany.Executa([] { return QStringList(); }));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(workingFiles().isEmpty());
}

namespace {
// Stops the transfer when asked for the n-th time whether to go on (the user's cancel in the progress window).
class CancellingInteraction : public ScriptedInteraction {
public:
    // goOn is how many times the transfer may continue before the cancel.
    explicit CancellingInteraction(int goOn) : m_goOn(goOn) {}
    // Compares first and counts down afterwards. With 1, the first call returns false and leaves
    // 0, and the second returns true; with 0 the first call already cancels.
    bool progressCancelled() override { return m_goOn-- <= 0; }

private:
    int m_goOn;
};
}

// Cancelled half way: the companies already brought in stay, the user is told how many, and the
// transfer does not count as finished (the window opens no company after it).
TEST_F(PreviousYearImportTest, CancellingHalfWayTellsHowManyCompaniesCameAlong)
{
    // How often the transfer may go on, how many companies that lets in, and the message expected.
    struct Case {
        int goOn;
        int imported;
        QString text;
    };
    // The question is put once before each company, so one go-ahead brings in Alfa and stops
    // before Beta.
    const Case cases[] = {
        {0, 0, QStringLiteral("Importação cancelada!\rNenhuma empresa foi importada antes do cancelamento.")},
        {1, 1, QStringLiteral("Importação cancelada!\rUma empresa foi importada antes do cancelamento.")},
    };
    const QString archive = archiveOf({{kAlfa, QStringLiteral("Alfa")}, {kBeta, QStringLiteral("Beta")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goOn);
        // Clears what the pass before brought in, so that the counts below belong to this one
        // alone.
        for (const QString& table : BackupFiles::tables())
            db().execute(QStringLiteral("delete from %1").arg(table));
        CancellingInteraction ui(c.goOn);
        // Built here and not through the import helper, because the roots brought in are read from
        // the job afterwards.
        PreviousYearImport job(db(), ui, QStringLiteral("2024"));
        ASSERT_TRUE(job.ConfereArquivo(archive) && job.Descompacta());
        // The result tells whether any company came along, not whether the transfer ran to its
        // end, so it is true for a cancel after the first one.
        EXPECT_EQ(job.ImportaAnoAnterior({kAlfa, kBeta}), c.imported > 0);
        EXPECT_FALSE(job.Finished());
        EXPECT_EQ(job.Imported(), c.imported > 0);
        EXPECT_EQ(job.importedRoots().size(), c.imported);
        EXPECT_EQ(texts(ui, QStringLiteral("Informacao")), QStringList{c.text});
        // Counts the whole table and not one company, so a registration begun for Beta would be
        // noticed.
        EXPECT_EQ(db().select(QStringLiteral("select * from InfCad")).size(), c.imported);
        EXPECT_EQ(db().select(QStringLiteral("select * from InfReg")).size(), c.imported);
        EXPECT_TRUE(workingFiles().isEmpty());
    }
}

// A company with two registration rows in the backup: the first is brought in, and the question is
// asked for the second, whose company part replaces the first only with Yes.
TEST_F(PreviousYearImportTest, EachRowOfACompanyIsAskedAbout)
{
    const QString archive = archiveOf({{kAlfa, QStringLiteral("Alfa")}});
    // The same doubled backup with each answer. The tables are emptied first, so the first row
    // finds no company in either pass.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        for (const QString& table : BackupFiles::tables())
            db().execute(QStringLiteral("delete from %1").arg(table));
        ScriptedInteraction ui;
        // A single answer is enough: the first row meets an empty table and is brought in without
        // a question.
        ui.answers = {yes};
        PreviousYearImport job(db(), ui, QStringLiteral("2024"));
        ASSERT_TRUE(job.ConfereArquivo(archive) && job.Descompacta());
        // Has to happen between the unpacking and the transfer, while the working table exists. It
        // doubles the one row of the backup.
        db().execute(QStringLiteral("insert into BkpRstInfCad select * from BkpRstInfCad"));
        // The highest rowid is the copy just added, so the row with the new name is the second one
        // read.
        db().execute(QStringLiteral("update BkpRstInfCad set RAZAO = 'Alfa Segunda' where rowid = (select max(rowid) from BkpRstInfCad)"));
        // True with either answer, since the first row has already been brought in.
        EXPECT_TRUE(job.ImportaAnoAnterior({kAlfa}));
        EXPECT_EQ(texts(ui, QStringLiteral("Confirmacao")).size(), 1);
        EXPECT_EQ(ui.lastText(), QStringLiteral("Importação efetuada com sucesso!"));
        EXPECT_TRUE(job.Finished());
        // Listed once, although two rows were handled.
        EXPECT_EQ(job.importedRoots(), QStringList{kAlfa});
        // A No to the second row does not make it a kept company, because the first row did come
        // in during this run.
        EXPECT_TRUE(job.keptRoots().isEmpty());
        ASSERT_EQ(rows(QStringLiteral("InfCad"), kAlfa).size(), 1);
        EXPECT_EQ(cad(kAlfa, QStringLiteral("RAZAO")).toString(), yes ? QStringLiteral("Alfa Segunda") : QStringLiteral("Alfa"));
        // Replaced from the company part only: the collection unit is empty after Yes.
        EXPECT_EQ(cad(kAlfa, QStringLiteral("UCALT")).isNull(), yes);
        // The second row must not add a second set of answer rows.
        for (const char* table : {"InfEco", "InfAtv", "InfReg"})
            EXPECT_EQ(rows(QString::fromLatin1(table), kAlfa).size(), 1) << table;
    }
}

// A company kept as it is that lacked its answer rows gets them: the import added something, so it
// reports success, not a cancellation.
TEST_F(PreviousYearImportTest, AKeptCompanyThatOnlyGainsItsAnswerRowsIsAnImport)
{
    const QString archive = archiveOf({{kAlfa, QStringLiteral("Alfa de Ontem")}});
    registerHere(kAlfa);
    // Removes the answer rows and leaves the registration, so the company still exists and the
    // question is still asked.
    for (const char* table : {"InfEco", "InfAtv", "InfReg"})
        db().execute(QStringLiteral("delete from %1 where EMPRESA = :e").arg(QLatin1String(table)), {{QStringLiteral("e"), kAlfa}});

    ScriptedInteraction keep;
    keep.answers = {false};
    ASSERT_TRUE(import(archive, {kAlfa}, keep));
    EXPECT_EQ(keep.lastText(), QStringLiteral("Importação efetuada com sucesso!"));
    EXPECT_TRUE(finished);
    EXPECT_TRUE(imported);
    // Today's name is still there, so the success reported above comes from the added answer rows
    // alone.
    EXPECT_EQ(cad(kAlfa, QStringLiteral("RAZAO")).toString(), QStringLiteral("Hoje"));
    for (const char* table : {"InfEco", "InfAtv", "InfReg"})
        EXPECT_EQ(rows(QString::fromLatin1(table), kAlfa).size(), 1) << table;

    // Run again, nothing is missing any more: now it is the cancellation it says.
    ScriptedInteraction again;
    // The same archive and the same No as before; what differs is that the answer rows now exist,
    // so there is nothing to add.
    again.answers = {false};
    ASSERT_TRUE(import(archive, {kAlfa}, again));
    EXPECT_EQ(again.lastText(), QStringLiteral("Importação cancelada!"));
    EXPECT_FALSE(imported);
}
