/*
 * Takes a revised questionnaire through one whole cycle: SetUp builds a temporary data directory,
 * switches the process to the revised dictionary and opens a database on it. The one test then
 * writes a CSV record, imports it, opens the company in a chapter window, types a new value, posts
 * it and reads the outcome back from the printed form and the table dump. The steps depend on one
 * another: the window needs the imported row, and the print and the dump need the posted one.
 * TearDown withdraws the dictionary because it is state shared by the whole process.
 */
#include "../reports/ReportTestSupport.h"
#include "GuiApp.h"
#include "TestDatabase.h"
#include "TestSupport.h"

#include "chapters/EcoChapterRegistrations.h"
#include "chapters/EcoChapterWindow.h"
#include "context/HeadlessContext.h"
#include "context/ScriptedInteraction.h"
#include "dbaware/TDBEdit.h"
#include "delivery/JsonTableDump.h"
#include "import/QuestionnaireImport.h"
#include "import/QuestionnairePositions.h"
#include "questionnaire/QuestionnaireDictionary.h"
#include "register/Cnpj.h"
#include "reports/PrintStatement.h"
#include "reports/TrptQuest02.h"
#include "store/TDmquestionario.h"
#include "text/Windows1252.h"

#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Next year's questionnaire as the yearly revision brings it: the revision's dictionary adds item 36A to
// chapter B2 and counts it in total 37, removes item 34 and recaptions item 33; its schema and import
// layout rows are written from it by scripts/dictionary-tables, as in a real revision. No code changes: the window, the
// live total, the CSV import, the printed form and the export's dump all follow the new dictionary.
class Revision : public ::testing::Test {
protected:
    static QString revisionDir() { return QStringLiteral(QARI_SOURCE_TESTS_DIR) + QStringLiteral("/gui_revision/revision"); }

    void SetUp() override
    {
        ensureGuiApp();
        // The installation data of the edition with the revision's schema and layout in place.
        const QString data = m_data.path();
        QDirIterator files(testsupport::sourceDataDir(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            // QFile::copy neither creates directories nor overwrites files, so the target's
            // directory is made first and the data directory has to start empty. The path below
            // the source directory is kept: a source ending in /x/y.txt becomes data + /x/y.txt.
            const QString target = data + source.mid(testsupport::sourceDataDir().size());
            QDir().mkpath(QFileInfo(target).path());
            // A fatal failure here ends SetUp; Google Test then skips the test body but still
            // calls TearDown, which has to cope with test and dm being null.
            ASSERT_TRUE(QFile::copy(source, target)) << target.toStdString();
        }
        // The schema and import layout the revision implies, written by the script the revision uses.
        QProcess script;
        script.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QARI_SOURCE_TESTS_DIR) + QStringLiteral("/../scripts/dictionary-tables"),
                                                          revisionDir() + QStringLiteral("/QARI2025.tsv"), data});
        // waitForFinished returns false both when the process cannot start and when 60 seconds
        // pass, so the exit code is read only after the process has really ended.
        ASSERT_TRUE(script.waitForFinished(60000));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        // The same QProcess can be started again because the first run has finished. This pass
        // reports a failure from standard output, where the first one uses standard error.
        script.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QARI_SOURCE_TESTS_DIR) + QStringLiteral("/../scripts/dictionary-tables"),
                                                          QStringLiteral("--check"), revisionDir() + QStringLiteral("/QARI2025.tsv"), data});
        ASSERT_TRUE(script.waitForFinished(60000));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardOutput().toStdString();
        // The edition's layout has to be taken before the dictionary is switched, because
        // afterwards current() answers for the revision. The test still reads through this pointer
        // after the switch, so the edition's layout must stay alive beside the revised one.
        m_edition = &QuestionnairePositions::current();
        QuestionnaireDictionary::setCurrent(QuestionnaireDictionary::fromFile(revisionDir() + QStringLiteral("/QARI2025.tsv")));
        test = std::make_unique<TestDatabase>(data);
        context.setAnoPesquisa(QStringLiteral("2024"));
        context.setMensagensAtivas(true);
        context.publish();
    }
    void TearDown() override
    {
        // The data module was built on a pointer to the database inside test, so it goes first.
        dm.reset();
        test.reset();
        QuestionnaireDictionary::setCurrent(nullptr);
    }

    // A questionnaire record of the revised layout: the edition's registration fields where they were,
    // each number by its column.
    QString record(const QHash<QString, QString>& numbers)
    {
        // The check digits are computed from the twelve digits 112223330001. The same suffix and
        // digits also fill UCALT and DVUCALT, so the two pairs agree.
        const QString root = QStringLiteral("11222333");
        const QString digits = Cnpj::DigitosVerificadores(root + QStringLiteral("0001"));
        const QHash<QString, QString> registration = {
            {QStringLiteral("SUFXCNPJ"), QStringLiteral("0001")}, {QStringLiteral("DVCNPJ"), digits},
            {QStringLiteral("RAZAO"), QStringLiteral("Construtora Alfa Ltda")}, {QStringLiteral("SIGLAUF"), QStringLiteral("SP")},
            {QStringLiteral("MUNICIP"), QStringLiteral("São Paulo")}, {QStringLiteral("DESC_LOG"), QStringLiteral("Rua")},
            {QStringLiteral("LOGRAD"), QStringLiteral("DAS FLORES")}, {QStringLiteral("NUMLOG"), QStringLiteral("123")},
            {QStringLiteral("BAIRRO"), QStringLiteral("LIBERDADE")}, {QStringLiteral("CEP"), QStringLiteral("01310100")},
            {QStringLiteral("DDD"), QStringLiteral("11")}, {QStringLiteral("TELEFONE"), QStringLiteral("33334444")},
            {QStringLiteral("CNAE"), QStringLiteral("4120")}, {QStringLiteral("DVCNAE"), QStringLiteral("4")},
            {QStringLiteral("UCALT"), QStringLiteral("0001")}, {QStringLiteral("DVUCALT"), digits},
            {QStringLiteral("SGLUFUC"), QStringLiteral("SP")}, {QStringLiteral("NMUNUC"), QStringLiteral("São Paulo")},
            {QStringLiteral("SITCAD"), QStringLiteral("01")}, {QStringLiteral("MUDEST"), QStringLiteral("00")},
            {QStringLiteral("CONSORCIO"), QStringLiteral("02")}, {QStringLiteral("UF"), QStringLiteral("35")},
            {QStringLiteral("NRESP"), QStringLiteral("Maria Souza")}, {QStringLiteral("OUTFORMASLIG"), QStringLiteral("00")},
            {QStringLiteral("VB320"), QStringLiteral("0")}};
        QStringList fields;
        // Fields come out in the order of the current layout, so the record follows whichever
        // dictionary is active. The cases run from the most specific to the most general: two
        // fixed positions, the registration map, numbers, then an empty string. The map is asked
        // before the kind of writing, which is how VB320 gets its value from there. A number the
        // caller leaves out becomes 0, and a column name the layout does not know has no effect.
        for (const QuestionnairePositions::Position& p : QuestionnairePositions::all()) {
            if (p.position == 1)
                fields << QStringLiteral("0");
            else if (p.position == 2)
                fields << root;
            else if (registration.contains(p.column))
                fields << registration.value(p.column);
            else if (p.writing == QuestionnairePositions::Writing::Number)
                fields << numbers.value(p.column, QStringLiteral("0"));
            else
                fields << QString();
        }
        return fields.join(QLatin1Char(';'));
    }

    // Declared first and therefore destroyed last, after the members that may still use files in
    // it; its destructor removes the directory.
    QTemporaryDir m_data;
    const QuestionnairePositions::Layout* m_edition = nullptr;
    std::unique_ptr<TestDatabase> test;
    HeadlessContext context;
    ScriptedInteraction ui;
    std::unique_ptr<TDmquestionario> dm;
};

TEST_F(Revision, NextYearsItemIsImportedShownTotalledPrintedAndDumped)
{
    // The import reads the new item at its position, after the one that was removed.
    const QuestionnairePositions::Layout& revised = QuestionnairePositions::current();
    // One item came in and one went out, so the counts are equal and cannot tell the two layouts
    // apart; the last column can.
    ASSERT_EQ(revised.count(), m_edition->count());
    EXPECT_EQ(revised.positions.back().column, QStringLiteral("VB036A"));
    const QString csv = m_data.filePath(QStringLiteral("revisao.csv"));
    {
        // The end of this block closes the file and flushes it before the import opens it by name.
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Windows1252::encode(record({{QStringLiteral("VB031"), QStringLiteral("100")},
                                               {QStringLiteral("VB033"), QStringLiteral("20")},
                                               {QStringLiteral("VB036A"), QStringLiteral("3000")}}))
                   + "\r\n");
    }
    QStringList log;
    QuestionnaireImport import(test->db(), QStringLiteral("2024"), QStringLiteral("estação"));
    import.setLog([&log](const QString& line) { log << line; });
    ASSERT_EQ(import.run(csv).questionnairesImported, 1) << log.join('\n').toStdString();
    const ResultSet stored = test->db().select(QStringLiteral("select VB036A, VB037 from InfEco where EMPRESA = '11222333'"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.rows.front().at(0).toDouble(), 3000.0);
    // Items 32, 35 and 36 were left at 0, so total 37 is 100 + 20 + 3000 = 3120.
    EXPECT_EQ(stored.rows.front().at(1).toDouble(), 3120.0);

    // The chapter window shows the new item with its number, the new caption and no removed item; typing
    // into it moves the total at once.
    dm = std::make_unique<TDmquestionario>(&test->db(), &ui);
    dm->AbreEmpresa(QStringLiteral("11222333"));
    EcoChapterWindow* b2 = nullptr;
    for (const EcoChapterRegistration& r : ecoChapterRegistrations()) {
        if (r.className == QLatin1String("TmdiEcoB2"))
            b2 = r.factory({dm.get(), nullptr, &context, &context}, nullptr);
    }
    ASSERT_NE(b2, nullptr);
    // The factory got a null parent, so the test has to delete the window. This owner goes out of
    // scope before TearDown resets the data module that the window uses.
    std::unique_ptr<EcoChapterWindow> owner(b2);
    b2->show();
    b2->activateWindow();
    // Keyboard focus takes effect in an active window, so the typing below has to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(b2));
    auto* item = b2->findChild<TDBEdit*>(QStringLiteral("db0B2VB036A"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(b2->findChild<TDBEdit*>(QStringLiteral("db0B2VB034")), nullptr);
    QStringList labels;
    for (const QLabel* label : b2->findChildren<QLabel*>())
        labels << label->text();
    // contains() on a list compares whole strings, so these must be complete label texts, and the
    // old caption is not found inside the new one.
    for (const QString& text : {QStringLiteral("36A"), QStringLiteral("Receitas de intermediação em plataformas digitais"),
                                QStringLiteral("Variações monetárias e cambiais ativas"), QStringLiteral("Total: (31+32+33+35+36+36A)")})
        EXPECT_TRUE(labels.contains(text)) << text.toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("Variações monetárias ativas")));
    item->setFocus();
    // With the content selected, the first key replaces the imported 3000 instead of adding to it.
    item->selectAll();
    QTest::keyClicks(item, QStringLiteral("5000"));
    // 100 + 20 + 5000 gives 5120, written with a dot for the thousands, and it is read before the
    // record is posted.
    EXPECT_EQ(b2->findChild<TDBEdit*>(QStringLiteral("db0B2VB037"))->text(), QStringLiteral("5.120"));
    dm->qryEco->post();

    // The printed form carries it.
    PrintStatement::abre(*dm->qryEcoPrint, PrintStatement::economico(), QStringLiteral("11222333"));
    TrptQuest02 report;
    report.setEmpresa(QStringLiteral("11222333"));
    ReportDocument document;
    ASSERT_TRUE(report.ImprimeDataSet(dm->qryEcoPrint, document));
    // Comparing with a list of one element also checks that the value is printed exactly once.
    EXPECT_EQ(document.textsOf(QStringLiteral("VB036A")), QStringList{QStringLiteral("5.000")});
    EXPECT_EQ(document.textsOf(QStringLiteral("VB037")), QStringList{QStringLiteral("5.120")});
    QStringList printed;
    for (const auto& page : document.pages)
        printed << page.texts();
    EXPECT_TRUE(printed.contains(QStringLiteral("Receitas de intermediação em plataformas digitais")));
    EXPECT_TRUE(document.textsOf(QStringLiteral("VB034")).isEmpty());

    // The export's dump of the table carries it.
    const QString dump = QString::fromLatin1(JsonTableDump::text(test->db(), QStringLiteral("InfEco")));
    // The closing quote belongs to the search text, so a value such as 50000 would not match.
    EXPECT_TRUE(dump.contains(QStringLiteral("\"VB036A\":\"5000\""))) << dump.left(400).toStdString();
    EXPECT_FALSE(dump.contains(QStringLiteral("\"VB034\"")));
}
