#include "BackupRestoreFixture.h"

#include <QFileInfo>

namespace {
const QString kChosen = QStringLiteral("11111111");
const QString kOther = QStringLiteral("97531864");
// Written into every row of the other company, so that any of its bytes in a file can be found.
const QByteArray kMarker = "XYZZY-VAZAMENTO-OUTRA";
}

// An archive carries the chosen company only: not a byte of another company's rows, in the table
// files or in their dumps, even where the engine keeps the bytes of deleted rows.
TEST_F(BackupRestoreFixture, NoMemberOfTheArchiveCarriesAnotherCompanysBytes)
{
    addCompany(source->db(), kChosen, QStringLiteral("Alfa"));
    addCompany(source->db(), kOther, QString::fromLatin1(kMarker));
    const SqlParams other{{QStringLiteral("e"), kOther}, {QStringLiteral("m"), QString::fromLatin1(kMarker)}};
    source->db().execute(QStringLiteral("update InfCad set OBSGERAL = :m where EMPRESA = :e"), other);
    source->db().execute(QStringLiteral("update InfEco set VC065A1 = :m where EMPRESA = :e"), other);
    source->db().execute(QStringLiteral("update InfAtv set VIOUTD1 = :m where EMPRESA = :e"), other);
    source->db().execute(QStringLiteral("update InfReg set VR211 = 97531864 where EMPRESA = :e"), other);
    source->db().execute(QStringLiteral("update InfJust set JUSTERRO = :m where EMPRESA = :e"), other);
    source->db().execute(QStringLiteral("update InfProdNovo set NPRODUTO = :m where EMPRESA = :e"), other);
    source->db().execute(QStringLiteral("PRAGMA secure_delete = OFF"));

    ScriptedInteraction ui;
    const QString archive = backup(source->db(), kChosen, ui);
    ASSERT_FALSE(archive.isEmpty()) << ui.lastText().toStdString();

    QTemporaryDir extracted;
    TZLBArchive reader;
    reader.Open(archive);
    reader.ExtractAll(extracted.path());
    reader.Close();
    const QStringList files = filebytes::fileNames(extracted.path());
    ASSERT_EQ(files, [] {
        QStringList sorted = BackupFiles::memberNames();
        sorted.sort();
        return sorted;
    }());
    for (const QString& name : files + QStringList{archive}) {
        const QByteArray bytes = filebytes::readFile(name == archive ? archive : QDir(extracted.path()).filePath(name));
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        EXPECT_FALSE(bytes.contains(kMarker)) << name.toStdString();
        EXPECT_FALSE(bytes.contains(kOther.toLatin1())) << name.toStdString();
    }
    // And the chosen company is all there.
    EXPECT_TRUE(filebytes::readFile(QDir(extracted.path()).filePath(QStringLiteral("BkpRstInfProdNovo.json"))).contains("9999.0001"));
}
