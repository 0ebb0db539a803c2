// The export's last stages (read-back, table check, integrity test, consistency of the tables read
// back) each made to fail in turn: the failure is told, and neither the package nor a working file
// remains.

#include "ExportFixture.h"

#include "delivery/QuestionnaireExport.h"
#include "delivery/TPacker.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

class ExportStageFailureTest : public ExportFixture {
protected:
    QuestionnaireExport::Result exportWithHook(const QString& stage, const std::function<void()>& action)
    {
        ui.messages.clear();
        ui.paths = {outPath()};
        QuestionnaireExport exportacao(dm(), &ui);
        exportacao.setCheck([] { return false; });
        exportacao.setRemovableTest([](const QString&) { return false; });
        exportacao.setStageHook([&](const QString& current, const QString& inProgress) {
            if (current != stage)
                return;
            building = inProgress;
            action();
        });
        return exportacao.Grava(root());
    }

    QString package() const { return QDir(outPath()).filePath(packageName()); }
    // The package being built in the work folder, which the checks read; set while a stage runs.
    QString building;

    // Replaces the package by a validly signed one whose working tables had `sql` run on them, so that
    // the read-back and the integrity test pass and only the checks of the tables can object.
    void repackWith(const char* table, const QString& sql)
    {
        QTemporaryDir folder;
        QTemporaryDir temp;
        TPacker in;
        in.SetFileName(building);
        in.SetBaseDirectory(folder.path());
        in.SetTempDirectory(temp.path());
        in.UnpackAll();
        const QStringList header = in.Header();
        in.CloseArchive();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QDir(folder.path()).filePath(QLatin1String(table) + QStringLiteral(".dat")).toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_TRUE(QFile::remove(building));
        TPacker out;
        out.SetFileName(building);
        out.SetBaseDirectory(folder.path());
        out.SetFiles(QuestionnaireExport::ArquivosDoPacote());
        out.SetHeader(header);
        out.Pack();
    }

    void flipByteAt(qint64 position)
    {
        QFile file(building);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(position);
        char byte = 0;
        file.getChar(&byte);
        file.seek(position);
        file.putChar(char(byte ^ 0x5a));
    }
};

TEST_F(ExportStageFailureTest, EveryFailingCheckRemovesThePackageAndTheWorkingFiles)
{
    struct Case {
        const char* name;
        const char* stage;
        std::function<void()> inject;
        QString message;   // the error box of the stage; empty when the stage shows none
    };
    const Case cases[] = {
        {"package unreadable", "empacotado", [this] { QFile(building).resize(200); },
         QStringLiteral("Erro na geração do pacote. Repita a operação!!")},
        {"item missing from what was read back", "desempacotado",
         [this] { QFile::remove(QDir(test.folder()).filePath(QStringLiteral("GInfReg.json"))); },
         QStringLiteral("Teste de Integridade: Erro na gravação do questionário para envio ao ZENA!!")},
        {"table read back is damaged", "desempacotado",
         [this] { filebytes::writeFile(QDir(test.folder()).filePath(QStringLiteral("GInfJust.dat")), "not a table"); }, {}},
        {"package changed after it was read back", "desempacotado", [this] { flipByteAt(QFileInfo(building).size() / 2); },
         QStringLiteral("Teste de Integridade: Erro na gravação do questionário para envio ao ZENA!!")},
        // Equal row counts are required, not only non-empty tables.
        {"tables read back disagree", "empacotado",
         [this] { repackWith("GInfEco", QStringLiteral("insert into GInfEco select * from GInfEco")); },
         QStringLiteral("Tabelas Inconsistentes!!!")},
        {"tables read back of another year", "empacotado",
         [this] { repackWith("GInfAtv", QStringLiteral("update GInfAtv set ANOPESQ = '2023'")); },
         QStringLiteral("Tabelas Inconsistentes!!!")},
    };
    for (const Case& c : cases) {
        bool injected = false;
        const QuestionnaireExport::Result result = exportWithHook(QString::fromLatin1(c.stage), [&] {
            ASSERT_TRUE(QFile::exists(building)) << c.name;
            EXPECT_FALSE(QFile::exists(package())) << c.name << ": the package reached the destination before its checks";
            c.inject();
            injected = true;
        });
        EXPECT_TRUE(injected) << c.name;
        EXPECT_FALSE(result.gravado) << c.name;
        EXPECT_TRUE(result.pacote.isEmpty()) << c.name;
        ASSERT_FALSE(ui.messages.isEmpty()) << c.name;
        EXPECT_EQ(ui.lastText(), QuestionnaireExport::TextoFalha(root())) << c.name;
        if (!c.message.isEmpty()) {
            ASSERT_GE(ui.messages.size(), 2) << c.name;
            EXPECT_EQ(ui.messages.at(ui.messages.size() - 2).text, c.message) << c.name;
        }
        EXPECT_TRUE(outFiles().isEmpty()) << c.name << ": " << outFiles().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(workingFiles().isEmpty()) << c.name << ": " << workingFiles().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(QFile::exists(building)) << c.name << ": the package stayed in the work folder";
    }

    // Untouched, the same export succeeds: the failures above were the injected ones.
    const QuestionnaireExport::Result result = exportWithHook(QString(), [] {});
    EXPECT_TRUE(result.gravado) << ui.lastText().toStdString();
    EXPECT_EQ(outFiles(), QStringList{packageName()});
    EXPECT_TRUE(workingFiles().isEmpty());
}

TEST_F(ExportStageFailureTest, ConsistencyNeedsTheSameNonZeroCountAndTheYearInEveryTable)
{
    for (const char* table : {"InfCad", "InfEco", "InfReg", "InfAtv"})
        db().copyTable(QLatin1String(table), QStringLiteral("G") + QLatin1String(table));
    EXPECT_TRUE(QuestionnaireExport::TabelasConsistentes(db(), QStringLiteral("2024")));
    EXPECT_FALSE(QuestionnaireExport::TabelasConsistentes(db(), QStringLiteral("2023")));
    db().execute(QStringLiteral("delete from GInfAtv where EMPRESA = :e"), {{QStringLiteral("e"), other()}});
    EXPECT_FALSE(QuestionnaireExport::TabelasConsistentes(db(), QStringLiteral("2024")));
    QuestionnaireExport::LimpaArquivosDeTrabalho(db());
}

}
