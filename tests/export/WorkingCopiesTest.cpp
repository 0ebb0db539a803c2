/*
 * Checks that the export's working copies and the finished package hold the rows of one company
 * and no trace of another. The set-up writes a marker text into rows of the other company, so the
 * package test can search raw bytes and does not depend on how a table is read. The other tests
 * call the database's copy, exchange-table and repair methods directly. Their working copies
 * outlast the call that makes them, so these tests end with LimpaArquivosDeTrabalho.
 */
#include "ExportFixture.h"

#include "delivery/QuestionnaireExport.h"
#include "delivery/TPacker.h"
#include "store/DbError.h"

#include <QFileInfo>

namespace {
// Written into every row of the other company, so that any of its bytes in a file can be found.
const QByteArray kMarker = "XYZZY-VAZAMENTO-OUTRA";

class WorkingCopies : public ExportFixture {
protected:
    void SetUp() override
    {
        // Must come first, because the updates below change rows that the fixture puts there.
        ExportFixture::SetUp();
        // The local name hides the fixture's other(), hence the qualified call.
        const SqlParams other{{QStringLiteral("e"), ExportFixture::other()}, {QStringLiteral("m"), QString::fromLatin1(kMarker)}};
        db().execute(QStringLiteral("update InfCad set RAZAO = :m, OBSGERAL = :m where EMPRESA = :e"), other);
        db().execute(QStringLiteral("update InfEco set VC065A1 = :m where EMPRESA = :e"), other);
        db().execute(QStringLiteral("update InfAtv set VIOUTD1 = :m where EMPRESA = :e"), other);
        db().execute(QStringLiteral("update InfJust set JUSTERRO = :m where EMPRESA = :e"), other);
        db().execute(QStringLiteral("update InfProdZena set NPRODUTO = :m where EMPRESA = :e"), other);
        db().execute(QStringLiteral("update InfProdNovo set NPRODUTO = :m where EMPRESA = :e"), other);
        // Builds of the engine that keep deleted rows' bytes in the file must not matter either: files
        // attached from now on keep them.
        db().execute(QStringLiteral("PRAGMA secure_delete = OFF"));
    }

    // The check and the removable-medium test are answered here, so the result depends on the
    // copying and packing that these tests are about.
    QuestionnaireExport::Result exportPackage()
    {
        ui.paths = {outPath()};
        QuestionnaireExport exportacao(dm(), &ui);
        exportacao.setCheck([] { return false; });
        exportacao.setRemovableTest([](const QString&) { return false; });
        return exportacao.Grava(root());
    }
};
}

TEST_F(WorkingCopies, NoFileOfThePackageCarriesAnotherCompanysBytes)
{
    const QuestionnaireExport::Result result = exportPackage();
    ASSERT_TRUE(result.gravado) << ui.lastText().toStdString();

    TPacker packer;
    packer.SetFileName(result.pacote);
    QTemporaryDir unpacked;
    packer.SetBaseDirectory(unpacked.path());
    packer.UnpackAll();
    const QStringList files = filebytes::fileNames(unpacked.path());
    // A file missing from the package would otherwise pass unnoticed, as nothing would be searched
    // for it.
    ASSERT_EQ(files.size(), QuestionnaireExport::ArquivosDoPacote().size()) << files.join(' ').toStdString();
    // The package is searched along with its unpacked files, since bytes that lie outside its
    // items would not appear in any of them.
    for (const QString& name : files + QStringList{QFileInfo(result.pacote).fileName()}) {
        const QString path = name.endsWith(QLatin1String(".pck")) ? result.pacote : QDir(unpacked.path()).filePath(name);
        const QByteArray bytes = filebytes::readFile(path);
        // An empty file would pass both searches below without proving anything.
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        EXPECT_FALSE(bytes.contains(kMarker)) << name.toStdString();
        // The company's number is searched for too, which also catches rows that hold no marker.
        EXPECT_FALSE(bytes.contains(other().toLatin1())) << name.toStdString();
        // The counter-test: the exported company's number is found by the same kind of search, so
        // the file stores such text in a form the search can see.
        if (name == QLatin1String("GInfCad.json"))
            EXPECT_TRUE(bytes.contains(root().toLatin1()));
    }
}

TEST_F(WorkingCopies, ACompanyCopyHoldsOnlyItsRowsAndAnEmptyOneNone)
{
    for (const QString& table : QuestionnaireExport::Tabelas()) {
        const QString working = QStringLiteral("G") + table;
        db().copyCompanyTable(table, working, {root()});
        EXPECT_EQ(db().columnNames(working), db().columnNames(table)) << table.toStdString();
        const ResultSet companies = db().select(QStringLiteral("select distinct EMPRESA from %1").arg(working));
        // A table without rows for the company gives an empty copy, so zero is allowed and row 0
        // is read just when there is one.
        ASSERT_LE(companies.size(), 1) << table.toStdString();
        if (!companies.isEmpty())
            EXPECT_EQ(companies.value(0, QStringLiteral("EMPRESA")).toString(), root());
        // Having no foreign rows is not enough; the count shows that none of the company's own
        // rows was lost.
        const int live = db().select(QStringLiteral("select * from %1 where EMPRESA = :e").arg(table), {{QStringLiteral("e"), root()}}).size();
        EXPECT_EQ(db().select(QStringLiteral("select * from %1").arg(working)).size(), live) << table.toStdString();
    }
    // Still a copy like the others: the same truncation of long texts.
    db().execute(QStringLiteral("update GInfCad set RAZAO = :r"), {{QStringLiteral("r"), QString(80, QLatin1Char('A'))}});
    // 80 letters go in and 55 stay, so the copy must take over the length limit of RAZAO and not
    // just its column name.
    EXPECT_EQ(db().select(QStringLiteral("select RAZAO from GInfCad")).value(0, QStringLiteral("RAZAO")).toString().size(), 55);

    // The loop has already made a GInfJust, so it is cleared before the same name is used again.
    QuestionnaireExport::LimpaArquivosDeTrabalho(db());
    // An empty list of companies means no rows, not the rows of all companies.
    db().copyCompanyTable(QStringLiteral("InfJust"), QStringLiteral("GInfJust"), {});
    EXPECT_TRUE(db().select(QStringLiteral("select * from GInfJust")).isEmpty());
    db().createExchangeTable(QStringLiteral("BkpRstInfCad"), QStringLiteral("InfCad"));
    EXPECT_TRUE(db().select(QStringLiteral("select * from BkpRstInfCad")).isEmpty());
    EXPECT_EQ(db().columnNames(QStringLiteral("BkpRstInfCad")), db().columnNames(QStringLiteral("InfCad")));
    // An exchange table has a drop call of its own, apart from the clearing of the working copies.
    db().dropExchangeTable(QStringLiteral("BkpRstInfCad"));
    QuestionnaireExport::LimpaArquivosDeTrabalho(db());
}

// The export's repair step runs on the working copies, which live in files of their own.
TEST_F(WorkingCopies, RepairRunsOnAWorkingCopy)
{
    db().copyCompanyTable(QStringLiteral("InfCad"), QStringLiteral("GInfCad"), {root()});
    EXPECT_NO_THROW(db().repairTable(QStringLiteral("GInfCad")));
    EXPECT_TRUE(db().verifyTable(QStringLiteral("GInfCad")));
    EXPECT_EQ(db().select(QStringLiteral("select * from GInfCad")).size(), 1);
    EXPECT_NO_THROW(db().repairTable(QStringLiteral("InfCad")));
    // This test copied InfCad alone, so GInfEco does not exist and the repair has to report that
    // by throwing.
    EXPECT_THROW(db().repairTable(QStringLiteral("GInfEco")), DbError);
    QuestionnaireExport::LimpaArquivosDeTrabalho(db());
}
