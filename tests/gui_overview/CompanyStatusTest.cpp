// The status rows read without a window: chapters with answers, records, and the CSV text.

#include "../validation/CompanyFixture.h"

#include "delivery/ExportLog.h"
#include "status/BackupLog.h"
#include "validation/CheckLog.h"
#include "status/CompanyStatus.h"
#include "status/CompanyStatusFiles.h"
#include "status/CompanyStatusTable.h"
#include "text/Windows1252.h"

namespace {
struct ChapterCase {
    const char* name;
    const char* statement;   // run on company 11222333
    // Number of chapters the first company's row must report after the statement has run.
    int chapters;
};

// Null, blank and zero items leave a chapter unanswered, and two items of one chapter count once
// (VA001 = 3 with VA002 = 4 gives 1). The fourfold case expects 4 because VA001 and VF090 count
// apart although both sit in InfEco, with InfAtv and InfReg adding one each. The product list
// counts as soon as it has a row.
const ChapterCase kChapters[] = {
    {"registration only", "update InfEco set VA001 = null where EMPRESA = :e", 0},
    {"zeros and blanks are no answer", "update InfEco set VA001 = 0, VB022 = null where EMPRESA = :e", 0},
    {"one item answers its chapter", "update InfEco set VA001 = 3 where EMPRESA = :e", 1},
    {"two items of one chapter", "update InfEco set VA001 = 3, VA002 = 4 where EMPRESA = :e", 1},
    {"economic, activity and regional", "update InfEco set VA001 = 3, VF090 = 1 where EMPRESA = :e; "
                                        "update InfAtv set VG092 = 10 where EMPRESA = :e; update InfReg set VR225 = 5 where EMPRESA = :e", 4},
    {"the product list", "insert into InfProdNovo (ANOPESQ, EMPRESA, CODPROD, NPRODUTO, IND_IMPORTADO) values ('2024', :e, '1', 'X', 0)", 1},
};

class CompanyStatusRows : public ::testing::TestWithParam<ChapterCase> {};
}

TEST_P(CompanyStatusRows, CountsTheChaptersThatHoldAnswers)
{
    TestDatabase test;
    addCompany(test.db(), QStringLiteral("11222333"), completeRegistration());
    addCompany(test.db(), QStringLiteral("99888777"), completeRegistration());
    // A case may hold several statements joined by "; ", so each piece goes through its own
    // execute call with :e bound again.
    for (const QString& statement : QString::fromUtf8(GetParam().statement).split(QStringLiteral("; ")))
        test.db().execute(statement, {{QStringLiteral("e"), QStringLiteral("11222333")}});
    const QList<CompanyStatus::Row> rows = CompanyStatus::Lista(test.db(), QStringLiteral("2024"));
    // Fatal on purpose, because the lines below index both rows.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).empresa, QStringLiteral("11222333"));
    EXPECT_EQ(rows.at(0).capitulos, GetParam().chapters);
    EXPECT_EQ(rows.at(1).capitulos, 0) << "another company's answers never count";
}

INSTANTIATE_TEST_SUITE_P(Cases, CompanyStatusRows, ::testing::ValuesIn(kChapters),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, so "economic, activity and regional" becomes
                             // "economic__activity_and_regional".
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char(','), QLatin1Char('_'));
                             return name.toStdString();
                         });

TEST(CompanyStatusRecords, TheLatestRecordOfEachKindIsShownAndTheCsvQuotesWhatNeedsIt)
{
    TestDatabase test;
    FieldValues cad = completeRegistration();
    // The loop takes the pairs by reference, so the new name lands in cad itself. It holds a
    // semicolon, quotes and a non-ASCII letter to exercise both the CSV quoting and the encoding.
    for (auto& [field, value] : cad) {
        if (QLatin1String(field) == QLatin1String("RAZAO"))
            value = "OBRAS; \"REUNIDAS\" AÇO LTDA";
    }
    addCompany(test.db(), QStringLiteral("11222333"), cad);
    const QDateTime morning(QDate(2025, 3, 1), QTime(8, 5)), noon(QDate(2025, 3, 1), QTime(12, 0));
    CheckLog checks(test.db());
    CheckLog::Entry entry;
    entry.valid = true;
    entry.corrija = 2;
    entry.verificadaEm = morning;
    checks.Registra(QStringLiteral("2024"), QStringLiteral("11222333"), entry);
    // The same entry object is used again, so the 2 of the morning check has to be put back to 0
    // here. Otherwise the row could not show that the later record won.
    entry.corrija = 0;
    entry.justifique = 1;
    entry.concluida = false;
    entry.verificadaEm = noon;
    checks.Registra(QStringLiteral("2024"), QStringLiteral("11222333"), entry);
    BackupLog(test.db()).Registra(QStringLiteral("2024"), QStringLiteral("11222333"), QStringLiteral("/c/BkpQari24_11222333.dat"), noon);

    const QList<CompanyStatus::Row> rows = CompanyStatus::Lista(test.db(), QStringLiteral("2024"));
    ASSERT_EQ(rows.size(), 1);
    const CompanyStatus::Row& row = rows.first();
    EXPECT_TRUE(row.verificada);
    EXPECT_EQ(row.corrija, 0);
    EXPECT_EQ(row.justifique, 1);
    EXPECT_EQ(row.verificadaEm, QStringLiteral("2025-03-01T12:00:00"));
    EXPECT_EQ(CompanyStatusTable::text(row, CompanyStatusTable::Justifique), QStringLiteral("1?")) << "a check that did not finish: its counts are no more than what it found";
    EXPECT_EQ(row.nomeCopia(), QStringLiteral("BkpQari24_11222333.dat"));
    // No export was recorded, so the package stays empty while the backup name is filled.
    EXPECT_TRUE(row.pacote.isEmpty());
    EXPECT_EQ(row.cnpjFormatado(), QStringLiteral("11.222.333/0001-81"));

    const QString csv = Windows1252::decode(CompanyStatusFiles::csv(rows));
    const QStringList lines = csv.split(QStringLiteral("\r\n"));
    // Header, one company and the empty piece after the final line break make three.
    ASSERT_EQ(lines.size(), 3);
    // The semicolon and the quotes in the name make the field quoted, with its inner quotes
    // doubled. The counts 0, 0 and 1 each carry "?" because the noon check did not finish, and the
    // three empty fields before the second time have nothing to show.
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("11.222.333/0001-81;\"OBRAS; \"\"REUNIDAS\"\" AÇO LTDA\";0;0?;0?;1?;01/03/2025 12:00;;;;01/03/2025 12:00;BkpQari24_11222333.dat")))
        << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(2).isEmpty());
}
