// `validate --all` checks every company with one validator, one catalogue and one set of prepared
// statements. Nothing of one company may reach the next: the output of a run over companies with
// different errors (and the marks and acknowledgements it leaves) must equal checking each alone.

#include "../export/AcknowledgeAll.h"

#include "CliProcess.h"
#include "TestDatabase.h"

#include "store/DbUtils.h"
#include "validation/ErrorCaption.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name)) << name.toStdString();
}

class ValidateAll : public ::testing::Test {
protected:
    // Roots in the order --all takes them, each with another kind of outcome; a company with many errors
    // comes before a clean one, a pruned one before one with live acknowledgements.
    static QString dirty() { return QStringLiteral("11222333"); }        // filled, economic errors to confirm
    static QString clean() { return QStringLiteral("22333444"); }        // filled, every error acknowledged
    static QString incomplete() { return QStringLiteral("33444555"); }   // registration missing a field, nothing else
    static QString pruned() { return QStringLiteral("44555666"); }       // acknowledgements its values no longer need
    static QString products() { return QStringLiteral("55666777"); }     // filled, a product line without value
    static QString bare() { return QStringLiteral("66777888"); }         // registration rows only
    static QStringList roots() { return {dirty(), clean(), incomplete(), pruned(), products(), bare()}; }

    void SetUp() override
    {
        DbUtils::ClearDatabaseDefault();
        Database& db = test.db();
        const QString dirtyEconomy = QStringLiteral("update InfEco set VA008 = 0, VA009 = 400 where EMPRESA = :e");
        for (const QString& root : {dirty(), clean(), pruned(), products()}) {
            addCompany(db, root, completeRegistration());
            fillQuestionnaire(db, root);
        }
        FieldValues missing = completeRegistration();
        for (auto& [field, value] : missing) {
            if (QLatin1String(field) == QLatin1String("SITCAD"))
                value = "";
        }
        addCompany(db, incomplete(), missing);
        for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg"})
            db.execute(QStringLiteral("insert into %1 (ANOPESQ, EMPRESA) values ('2024', :e)").arg(QString::fromLatin1(table)),
                       {{QStringLiteral("e"), bare()}});

        ScriptedInteraction ui;
        HeadlessValidation validation(db, &ui);
        acknowledgeEverything(validation, clean());
        // Acknowledged, then corrected: the check prunes these.
        const ResultSet values = db.select(QStringLiteral("select VA008, VA009 from InfEco where EMPRESA = :e"), {{QStringLiteral("e"), pruned()}});
        db.execute(dirtyEconomy, {{QStringLiteral("e"), pruned()}});
        acknowledgeEverything(validation, pruned());
        db.execute(QStringLiteral("update InfEco set VA008 = :a, VA009 = :b where EMPRESA = :e"),
                   {{QStringLiteral("a"), values.value(0, QStringLiteral("VA008"))},
                    {QStringLiteral("b"), values.value(0, QStringLiteral("VA009"))},
                    {QStringLiteral("e"), pruned()}});
        db.execute(dirtyEconomy, {{QStringLiteral("e"), dirty()}});
        db.execute(QStringLiteral("update InfProdZena set VCONTRATANTE = 0 where EMPRESA = :e"), {{QStringLiteral("e"), products()}});
        db.execute(QStringLiteral("update InfCad set MARCAERRO = 'E' where EMPRESA = :e"), {{QStringLiteral("e"), clean()}});
        test.close();
    }

    // A fresh copy of the database, for one run.
    QString copy(const QString& name)
    {
        const QString folder = scratch.path() + QLatin1Char('/') + name;
        copyFolder(test.folder(), folder);
        return folder;
    }

    static CliRun cli(const QString& folder, const QStringList& args) { return runCliOn(folder, args); }

    // What a run leaves on a company: its mark and its acknowledgements.
    static QString stateOf(const QString& folder, const QString& root)
    {
        auto db = Database::open(folder);
        const SqlParams company{{QStringLiteral("e"), root}};
        const ResultSet cad = db->select(QStringLiteral("select MARCAERRO, NOMEMAQ from InfCad where EMPRESA = :e"), company);
        QStringList state{cad.value(0, QStringLiteral("MARCAERRO")).toString(), cad.value(0, QStringLiteral("NOMEMAQ")).toString()};
        const ResultSet just = db->select(QStringLiteral("select CODERRO, JUSTERRO from InfJust where EMPRESA = :e order by CODERRO"), company);
        for (int row = 0; row < just.size(); ++row)
            state << just.value(row, QStringLiteral("CODERRO")).toString() + QLatin1Char('=') + just.value(row, QStringLiteral("JUSTERRO")).toString();
        return state.join(QLatin1Char('|'));
    }

    TestDatabase test;
    QTemporaryDir scratch;
};
}

TEST_F(ValidateAll, TheWholeRunEqualsCheckingEachCompanyAlone)
{
    const QString allText = copy(QStringLiteral("all-text"));
    const QString allJson = copy(QStringLiteral("all-json"));
    const CliRun text = cli(allText, {QStringLiteral("validate"), QStringLiteral("--all")});
    const CliRun json = cli(allJson, {QStringLiteral("validate"), QStringLiteral("--all"), QStringLiteral("--json")});
    ASSERT_EQ(text.status, 1) << text.err.toStdString();
    ASSERT_EQ(json.status, 1) << json.err.toStdString();

    QString expectedText;
    QJsonArray expectedCompanies;
    QJsonObject expectedDocument;
    QSet<QString> outcomes;   // the fixture must give different lists, or the comparison proves little
    for (const QString& root : roots()) {
        SCOPED_TRACE(root.toStdString());
        const QString aloneText = copy(root + QStringLiteral("-text"));
        const QString aloneJson = copy(root + QStringLiteral("-json"));
        const CliRun one = cli(aloneText, {QStringLiteral("validate"), root});
        const CliRun oneJson = cli(aloneJson, {QStringLiteral("validate"), QStringLiteral("--json"), root});
        ASSERT_TRUE(one.status == 0 || one.status == 1) << one.err.toStdString();
        ASSERT_EQ(oneJson.status, one.status) << oneJson.err.toStdString();

        // The line --all prints for a company: its error count, or the text of a clean check.
        const QStringList lines = one.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (one.status == 0) {
            ASSERT_EQ(lines, QStringList{NenhumErroEncontrado()});
            expectedText += root + QLatin1Char('\t') + NenhumErroEncontrado() + QLatin1Char('\n');
        } else {
            expectedText += QStringLiteral("%1\t%2 %3\n").arg(root).arg(lines.size()).arg(lines.size() == 1 ? QStringLiteral("erro") : QStringLiteral("erros"));
        }
        outcomes.insert(one.out);

        const QJsonObject document = QJsonDocument::fromJson(oneJson.out.toUtf8()).object();
        ASSERT_EQ(document.value(QStringLiteral("companies")).toArray().size(), 1) << oneJson.out.toStdString();
        expectedCompanies.append(document.value(QStringLiteral("companies")).toArray().at(0));
        expectedDocument = document;

        // The marks and the acknowledgements left are the same too.
        EXPECT_EQ(stateOf(allText, root), stateOf(aloneText, root));
        EXPECT_EQ(stateOf(allJson, root), stateOf(aloneJson, root));
    }
    // Only the acknowledged and the pruned company list alike (nothing); they differ in what they leave.
    EXPECT_EQ(outcomes.size(), roots().size() - 1) << "the companies should differ in their errors";
    EXPECT_NE(stateOf(allText, pruned()), stateOf(test.folder(), pruned())) << "the run prunes acknowledgements";

    EXPECT_EQ(text.out, expectedText);
    expectedDocument.insert(QStringLiteral("companies"), expectedCompanies);
    EXPECT_EQ(json.out, QString::fromUtf8(QJsonDocument(expectedDocument).toJson(QJsonDocument::Indented)));
}
