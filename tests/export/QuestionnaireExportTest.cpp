/*
 * Runs the questionnaire export against the fixture's database and output folder and checks what
 * it leaves behind: the returned result, the package, the messages and the working files. Two
 * helpers lead into Grava: one acknowledges the listed errors and keeps the real check, the other
 * answers the check itself so that the later steps can be reached. The ui object supplies folder
 * choices, answers and a cancel request and records the messages, so a test fills it before Grava
 * is called. The last test needs no database and pins the naming, header and size functions.
 */
#include "ExportFixture.h"

#include "delivery/JsonTableDump.h"
#include "delivery/QuestionnaireExport.h"
#include "delivery/TPacker.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The names in the order the packer has to list them: for each table the .dat before the .json,
// then _HDRFL__ at the end. Seven tables give 14 names, so the list has 15. It is compared as a
// whole, so a changed order fails just as a missing item does.
QStringList expectedItems()
{
    QStringList items;
    for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg", "InfJust", "InfProdZena", "InfProdNovo"})
        items << QStringLiteral("G%1.dat").arg(QLatin1String(table)) << QStringLiteral("G%1.json").arg(QLatin1String(table));
    items << QStringLiteral("_HDRFL__");
    return items;
}

class QuestionnaireExportTest : public ExportFixture {
protected:
    // The export with the real check, after everything the check lists has been acknowledged.
    QuestionnaireExport::Result exportClean()
    {
        // Whatever cannot be acknowledged comes back here and is printed, so a fixture row that
        // breaks a rule shows up by name and not just as a refused export.
        const QStringList mustCorrect = acknowledgeEverything(*validation, root());
        EXPECT_TRUE(mustCorrect.isEmpty()) << mustCorrect.join(QLatin1Char('\n')).toStdString();
        // Cleared so that lastText() speaks of the export and not of the acknowledging before it.
        ui.messages.clear();
        ui.paths = {outPath()};
        QuestionnaireExport exportacao(dm(), &ui);
        return exportacao.Grava(root());
    }

    // The export with the check answered by the test, for the steps after it.
    QuestionnaireExport::Result exportWithoutCheck()
    {
        QuestionnaireExport exportacao(dm(), &ui);
        // False means that nothing is pending, so Grava goes on to its next step.
        exportacao.setCheck([] { return false; });
        // Handed over at each call, so a test that replaces removable must do so before it calls
        // this method.
        exportacao.setRemovableTest(removable);
        return exportacao.Grava(root());
    }

    // By default no folder counts as a removable medium, which keeps the question about files
    // already on the disk from being asked.
    std::function<bool(const QString&)> removable = [](const QString&) { return false; };
};

// Looks at the package as a container first (signature, item order, header lines) and then at its
// contents, by unpacking the dumps and comparing them with the live tables.
TEST_F(QuestionnaireExportTest, WritesAVerifiedPackageWithOnlyTheCompanysRows)
{
    // A stale working file of an interrupted export is not packed and does not survive.
    filebytes::writeFile(QDir(test.folder()).filePath(QStringLiteral("GInfJust.json")), "stale");

    const QuestionnaireExport::Result result = exportClean();
    // Asserted, because everything below opens result.pacote; the last message then tells why the
    // export stopped.
    ASSERT_TRUE(result.gravado) << ui.lastText().toStdString();
    EXPECT_EQ(QFileInfo(result.pacote).fileName(), packageName());
    EXPECT_EQ(QFileInfo(result.pacote).absolutePath(), QFileInfo(outPath()).absoluteFilePath());
    EXPECT_EQ(result.tamanhoKb, QuestionnaireExport::TamanhoEmKb(QFileInfo(result.pacote).size()));
    EXPECT_EQ(ui.lastText(), QStringLiteral("Questionário Qari, 11222333, Gravado com Sucesso!"));
    // The package must be the sole file in the folder, so a partial or temporary file left beside
    // it fails here.
    EXPECT_EQ(outFiles(), QStringList{packageName()});
    EXPECT_TRUE(workingFiles().isEmpty()) << workingFiles().join(QLatin1Char(' ')).toStdString();

    TPacker packer;
    packer.SetFileName(result.pacote);
    EXPECT_EQ(packer.CheckSignature(), TCustomPacker::Valid);
    packer.OpenArchive();
    QStringList items;
    for (int i = 0; i < packer.ItemCount(); ++i) {
        TPackItem item;
        packer.GetItem(i, item);
        items << item.Name;
    }
    EXPECT_EQ(items, expectedItems());
    // The first lines describe the export, the numbered ones a company, 001 being the one that
    // COUNT=1 announces. ANO=24 is the end of 2024, and CNPJ001 is the root 11222333 followed by
    // 0001 and 81. CODDISTREMP001 shows that a key without a value is still written.
    EXPECT_EQ(packer.Header(),
              (QStringList{QStringLiteral("PESQ=QARIX"), QStringLiteral("TIPO=X"), QStringLiteral("UF=SP"),
                           QStringLiteral("ANO=24"), QStringLiteral("VER=1.01"), QStringLiteral("MODULO=INF"),
                           QStringLiteral("COUNT=1"), QStringLiteral("MES001=00"), QStringLiteral("CNPJ001=11222333000181"),
                           QStringLiteral("RAZAO001=CONSTRUTORA EXEMPLO LTDA"), QStringLiteral("MUNICIPIO001=SAO PAULO"),
                           QStringLiteral("CODMUNEMP001=50308"), QStringLiteral("DISTREMP001=SE"), QStringLiteral("CODDISTREMP001=")}));
    // UnpackAll needs no open archive: it is called here after the close, with just the file name
    // and a base directory set.
    packer.CloseArchive();

    // Every dump holds exactly the company's rows.
    QTemporaryDir unpacked;
    packer.SetBaseDirectory(unpacked.path());
    packer.UnpackAll();
    for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg", "InfJust", "InfProdZena", "InfProdNovo"}) {
        const QString name = QStringLiteral("G") + QLatin1String(table);
        QString dumped;
        QList<JsonTableDump::Record> records;
        ASSERT_TRUE(JsonTableDump::read(filebytes::readFile(QDir(unpacked.path()).filePath(name + QStringLiteral(".json"))), &dumped, &records))
            << table;
        EXPECT_EQ(dumped, name);
        for (const JsonTableDump::Record& record : records) {
            for (const JsonTableDump::Field& field : record) {
                // Field names are matched without regard to case, so a dump that spells EMPRESA
                // differently is still tested.
                if (field.first.compare(QLatin1String("EMPRESA"), Qt::CaseInsensitive) == 0)
                    EXPECT_EQ(field.second, root()) << table;
            }
        }
        // The loop above would also pass on a dump with rows missing or with none, so the number
        // of records is compared with the live rows of the company.
        const int rows = db().select(QStringLiteral("select * from %1 where EMPRESA = :e").arg(QLatin1String(table)),
                                     {{QStringLiteral("e"), root()}})
                             .size();
        EXPECT_EQ(records.size(), rows) << table;
    }
    // The other company is untouched in the live tables.
    EXPECT_EQ(db().select(QStringLiteral("select * from InfProdZena where EMPRESA = :e"), {{QStringLiteral("e"), other()}}).size(), 1);
}

TEST_F(QuestionnaireExportTest, ACompanyWithPendingErrorsIsRefusedBeforeAnythingIsCopied)
{
    // Nothing is acknowledged and setCheck is not called, so the real check meets the emptied
    // SITCAD and refuses.
    db().execute(QStringLiteral("update InfCad set SITCAD = '' where EMPRESA = :e"), {{QStringLiteral("e"), root()}});
    // Offered although it must stay unused: an export that went on would have a folder to write to
    // and be caught by the file checks below.
    ui.paths = {outPath()};
    QuestionnaireExport exportacao(dm(), &ui);
    const QuestionnaireExport::Result result = exportacao.Grava(root());
    EXPECT_FALSE(result.gravado);
    // Close to the MARCAERRO text of the next test but not the same: this one comes from the
    // check, the other from a step after it, and capitals and second sentence differ.
    EXPECT_EQ(ui.lastText(), QStringLiteral("Existem Pendências para o Cnpj Selecionado: 11222333.\rNão foi possível efetuar a gravação!!"));
    EXPECT_EQ(ui.paths.size(), 1) << "no folder may be asked for";
    EXPECT_TRUE(outFiles().isEmpty());
    EXPECT_TRUE(workingFiles().isEmpty());
}

TEST_F(QuestionnaireExportTest, RowsThatCannotBeDeliveredAreRefusedWithTheirReason)
{
    // The cases share one database, so undo has to put back what change broke before the next case
    // runs. Both statements bind the company as :e. The InfEco row returns with its year and
    // company alone, which is enough because that case is the last.
    struct Case {
        const char* change;
        const char* undo;
        QString message;
    };
    const Case cases[] = {
        {"update InfCad set MARCAERRO = 'E' where EMPRESA = :e", "update InfCad set MARCAERRO = null where EMPRESA = :e",
         QStringLiteral("Existem pendências para o Cnpj selecionado: 11222333.\rNão será possível efetuar a Gravação.")},
        {"update InfCad set ANOPESQ = '2023' where EMPRESA = :e", "update InfCad set ANOPESQ = '2024' where EMPRESA = :e",
         QStringLiteral("Não será possível gravar questionário do CNPJ: 11222333.\rAno da Pesquisa inválido. Ano=2023")},
        {"delete from InfEco where EMPRESA = :e", "insert into InfEco (ANOPESQ, EMPRESA) values ('2024', :e)",
         QStringLiteral("Tabelas Inconsistentes!!")},
    };
    for (const Case& c : cases) {
        db().execute(QString::fromLatin1(c.change), {{QStringLiteral("e"), root()}});
        ui.messages.clear();
        ui.paths = {outPath()};
        EXPECT_FALSE(exportWithoutCheck().gravado) << c.change;
        QStringList texts;
        // The reason is searched for among all messages, since others may follow it before the
        // export ends.
        for (const auto& message : ui.messages)
            texts << message.text;
        EXPECT_TRUE(texts.contains(c.message)) << c.change << ": " << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(outFiles().isEmpty());
        EXPECT_TRUE(workingFiles().isEmpty()) << c.change;
        db().execute(QString::fromLatin1(c.undo), {{QStringLiteral("e"), root()}});
    }
}

TEST_F(QuestionnaireExportTest, AFailureOnTheWayLeavesNoPackageAndNoWorkingFiles)
{
    const QString existing = QDir(outPath()).filePath(packageName());
    // arrange runs after the loop has reset the shared state, so a case sets just what differs
    // from an undisturbed export.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message;   // shown before the final failure box; empty when none
    };
    const Case cases[] = {
        {"folder choice cancelled", [this] { ui.paths = {QString()}; }, {}},
        {"folder missing", [this] { ui.paths = {outPath() + QStringLiteral("/missing")}; },
         QStringLiteral("Unidade ou diretório não disponível.")},
        {"packing cancelled", [this] { ui.paths = {outPath()}; ui.cancelRequested = true; }, {}},
        {"overwrite refused", [this, existing] { ui.paths = {outPath()}; ui.answers = {false}; filebytes::writeFile(existing, "old"); },
         QStringLiteral("Já existe um arquivo gravado com o nome: ") + existing + QStringLiteral("\rDeseja sobrescrever?")},
        {"removable medium refused", [this] { ui.paths = {outPath()}; ui.answers = {false}; removable = [](const QString&) { return true; }; },
         QStringLiteral("O disco de envio contem arquivos gravados. Deseja gravar assim mesmo? \rObs.: \"Caso haja espaço "
                        "suficiente nesta mídia, o questionário será gravado.\"")},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        ui.cancelRequested = false;
        ui.answers.clear();
        removable = [](const QString&) { return false; };
        // The overwrite case leaves its file behind. Without this removal the next case would find
        // a package in the folder and could use up its single answer on the wrong question.
        QFile::remove(existing);
        c.arrange();
        EXPECT_FALSE(exportWithoutCheck().gravado) << c.name;
        ASSERT_FALSE(ui.messages.isEmpty()) << c.name;
        EXPECT_EQ(ui.lastText(), QuestionnaireExport::TextoFalha(root())) << c.name;
        // The reason stands just before the failure box: with two messages it is at index 0 and
        // the box at index 1. The size is asserted first so that the index cannot become negative.
        if (!c.message.isEmpty()) {
            ASSERT_GE(ui.messages.size(), 2) << c.name;
            EXPECT_EQ(ui.messages.at(ui.messages.size() - 2).text, c.message) << c.name;
        }
        EXPECT_TRUE(workingFiles().isEmpty()) << c.name;
        const QStringList left = outFiles();
        // Wrapped in QLatin1String to compare the text; two plain char pointers would be compared
        // by address.
        if (QLatin1String(c.name) == QLatin1String("overwrite refused"))
            EXPECT_EQ(filebytes::readFile(existing), QByteArray("old")) << "the refused file is kept as it was";
        else
            EXPECT_TRUE(left.isEmpty()) << c.name << ": " << left.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(QuestionnaireExportTest, AnAcceptedOverwriteReplacesTheOldPackage)
{
    const QString existing = QDir(outPath()).filePath(packageName());
    filebytes::writeFile(existing, "old");
    ui.paths = {outPath()};
    // True accepts the overwrite. A valid signature at the old path afterwards shows that the
    // three bytes "old" gave way to a real package.
    ui.answers = {true};
    const QuestionnaireExport::Result result = exportWithoutCheck();
    ASSERT_TRUE(result.gravado) << ui.lastText().toStdString();
    TPacker packer;
    packer.SetFileName(existing);
    EXPECT_EQ(packer.CheckSignature(), TCustomPacker::Valid);
}

TEST(PackageNaming, NamesPathsAndSizes)
{
    QVariantMap cad{{QStringLiteral("UF"), QStringLiteral("35")}, {QStringLiteral("EMPRESA"), QStringLiteral("12345678")},
                    {QStringLiteral("SUFXCNPJ"), QStringLiteral("0001")}, {QStringLiteral("DVCNPJ"), QStringLiteral("95")}};
    // UF 35 becomes SP, the year gives 24 followed by 00, and the number after the dash is joined
    // from 8, 4 and 2 digits: 12345678, 0001, 95.
    EXPECT_EQ(QuestionnaireExport::NomeBase(cad, QStringLiteral("2024")), QStringLiteral("SPQARIX2400-12345678000195"));
    // A UF code without letters does not fail: the name loses its prefix, and the header keeps its
    // third line with an empty value, so the later lines do not move up.
    cad[QStringLiteral("UF")] = QStringLiteral("99");
    EXPECT_EQ(QuestionnaireExport::NomeBase(cad, QStringLiteral("2024")), QStringLiteral("QARIX2400-12345678000195"));
    EXPECT_EQ(QuestionnaireExport::Cabecalho(cad, QStringLiteral("2024")).at(2), QStringLiteral("UF="));

    // A path that already ends in a backslash or slash gets no second one; otherwise the
    // platform's separator is added, hence QDir::separator() in the third expectation.
    EXPECT_EQ(QuestionnaireExport::CaminhoPacote(QStringLiteral("E:\\"), QStringLiteral("X")), QStringLiteral("E:\\X.pck"));
    EXPECT_EQ(QuestionnaireExport::CaminhoPacote(QStringLiteral("/media/pen/"), QStringLiteral("X")), QStringLiteral("/media/pen/X.pck"));
    EXPECT_EQ(QuestionnaireExport::CaminhoPacote(QStringLiteral("/home/ana/envio"), QStringLiteral("X")),
              QStringLiteral("/home/ana/envio") + QDir::separator() + QStringLiteral("X.pck"));

    // The values fit whole kilobytes plus one: 0 and 1023 bytes give 0 + 1 = 1, and 1024 gives 1 +
    // 1 = 2. An empty file therefore still counts as 1.
    EXPECT_EQ(QuestionnaireExport::TamanhoEmKb(0), 1);
    EXPECT_EQ(QuestionnaireExport::TamanhoEmKb(1023), 1);
    EXPECT_EQ(QuestionnaireExport::TamanhoEmKb(1024), 2);
}

}
