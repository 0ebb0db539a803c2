// A package written by this program with the key it ships, kept as a file: it must go on verifying, so
// that a change of the shipped key (or of the signature's layout) cannot pass unnoticed. Packages that
// respondents wrote earlier are still sent after an update of the program.
//
// The fixture was made with:
//   printf 'ANO=24\r\nEMPRESA=11222333\r\nRAZAO=Construções Ação Ltda\r\n' > header.txt
//   qari-cli package create --base BASE --header-file header.txt shipped-key.pck GInfCad.json GInfJust.json
// with the two files below in BASE and QARI_PACKAGE_KEY unset.

#include "TestSupport.h"
#include "delivery/TPacker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QByteArray kGInfCad = "{ \"GInfCad\":[{\"ANOPESQ\":\"2024\",\"EMPRESA\":\"11222333\",\"RAZAO\":\"Constru\xe7\xf5" "es A\xe7\xe3o Ltda\"}] }";
const QByteArray kGInfJust = "{ \"GInfJust\":[{\"ANOPESQ\":\"2024\",\"EMPRESA\":\"11222333\",\"CODERRO\":\"016\",\"JUSTERRO\":\"Confirmada.\"}] }";

QString fixture()
{
    return QDir(testsupport::sourceDataDir()).filePath(QStringLiteral("../tests/delivery/fixtures/shipped-key.pck"));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

TEST(ShippedKeyPackage, APackageWrittenEarlierStillVerifies)
{
    qunsetenv("QARI_PACKAGE_KEY");
    ASSERT_TRUE(QFile::exists(fixture())) << qPrintable(fixture());
    TPacker packer;
    packer.SetFileName(fixture());
    EXPECT_EQ(packer.CheckSignature(), TCustomPacker::Valid);
    packer.OpenArchive();
    EXPECT_EQ(packer.Header(), (QStringList{QStringLiteral("ANO=24"), QStringLiteral("EMPRESA=11222333"),
                                            QStringLiteral("RAZAO=Construções Ação Ltda")}));
    EXPECT_EQ(packer.ItemCount(), 3);
    packer.CloseArchive();

    QTemporaryDir out;
    QTemporaryDir temp;
    packer.SetBaseDirectory(out.path());
    packer.SetTempDirectory(temp.path());
    packer.UnpackAll();
    EXPECT_EQ(readAll(out.filePath(QStringLiteral("GInfCad.json"))), kGInfCad);
    EXPECT_EQ(readAll(out.filePath(QStringLiteral("GInfJust.json"))), kGInfJust);
    EXPECT_EQ(packer.TestIntegrity(true), TCustomPacker::Valid);
}

TEST(ShippedKeyPackage, AnotherKeyDoesNotVerifyIt)
{
    qputenv("QARI_PACKAGE_KEY", "outra chave");
    TPacker packer;
    packer.SetFileName(fixture());
    EXPECT_NE(packer.CheckSignature(), TCustomPacker::Valid);
    qunsetenv("QARI_PACKAGE_KEY");
}
