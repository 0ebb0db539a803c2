// A value is posted when the cursor leaves its field, so that a crash or a power cut loses at most the
// field being typed. The kill test runs the program's window in a child process (this test program
// started again with QARI_FIELDPOST_CHILD naming the database folder), kills it with SIGKILL and starts
// the window again on the same database.

#include "ProgramWindow.h"

#include "../validation/CompanyFixture.h"

#include "GuiApp.h"
#include "TestSupport.h"

#include "TmForm.h"
#include "dbaware/TDBEdit.h"
#include "dbaware/TDBMemo.h"
#include "dbaware/TDBRadioGroup.h"
#include "store/DatabaseInstaller.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

#include <sqlite3.h>

#include <cstdio>

namespace {
const char* const kChildVariable = "QARI_FIELDPOST_CHILD";
const QString kRoot = QStringLiteral("11222333");
constexpr int kChapterA = 8;
constexpr int kChapter04 = 6;
constexpr int kRemarks = 31;

// A database folder with one filled company: chapter A holds 9, 2 and 1 persons (total 12).
QString makeDatabase(const QTemporaryDir& dir)
{
    const QString folder = dir.path() + QStringLiteral("/db");
    DatabaseInstaller::install(testsupport::sourceDataDir(), folder);
    auto db = Database::open(folder);
    addCompany(*db, kRoot, completeRegistration());
    db->execute(QStringLiteral("update InfEco set VA001 = 9, VA002 = 2, VA003 = 1, VA004 = 12, VA020 = 12 where EMPRESA = :e"),
                {{QStringLiteral("e"), kRoot}});
    return folder;
}

// Replaces a field's text as a user does: into the field, select all, type.
void typeInto(QWidget* field, const QString& text)
{
    field->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    QTest::keyClicks(field, text);
}

QVariant stored(Database& db, const char* table, const char* column)
{
    return db.select(QStringLiteral("select %1 from %2 where EMPRESA = :e").arg(QLatin1String(column), QLatin1String(table)),
                     {{QStringLiteral("e"), kRoot}})
        .value(0, QString::fromLatin1(column));
}

// The statements a connection runs, as SQLite reports them.
class StatementLog {
public:
    explicit StatementLog(Database& db) : m_db(db.handle())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementLog::record, this);
    }
    ~StatementLog() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    QStringList statements;
    int updates() const { return int(statements.filter(QRegularExpression(QStringLiteral("^\\s*UPDATE"), QRegularExpression::CaseInsensitiveOption)).size()); }

private:
    static int record(unsigned, void* self, void* statement, void* text)
    {
        // Trigger programs report themselves as comments; the statements are what the program ran.
        if (QByteArray(static_cast<const char*>(text)).startsWith("--"))
            return 0;
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        static_cast<StatementLog*>(self)->statements << QString::fromUtf8(sql ? sql : sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
        sqlite3_free(sql);
        return 0;
    }
    sqlite3* m_db;
};
}

// The child's part: types into chapter A, leaves two fields, starts a third, and waits to be killed.
TEST(FieldPostChild, TypesIntoChapterAAndWaitsToBeKilled)
{
    const QString folder = qEnvironmentVariable(kChildVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "the child of FieldPostKill";
    ProgramWindow program(folder, kRoot);
    ASSERT_TRUE(program.ready());
    auto* va001 = program.control<TDBEdit>(kChapterA, QStringLiteral("db00AVA001"));
    auto* va002 = program.control<TDBEdit>(kChapterA, QStringLiteral("db00AVA002"));
    auto* va003 = program.control<TDBEdit>(kChapterA, QStringLiteral("db00AVA003"));
    auto* va004 = program.control<TDBEdit>(kChapterA, QStringLiteral("db00AVA004"));
    ASSERT_TRUE(va001 && va002 && va003 && va004);
    typeInto(va001, QStringLiteral("15"));
    typeInto(va002, QStringLiteral("3"));
    va003->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(va004->text(), QStringLiteral("19"));
    // Being typed when the power goes: this one may be lost.
    QTest::keyClicks(va003, QStringLiteral("4"));
    printf("READY\n");
    fflush(stdout);
    QTest::qWait(60000);
    FAIL() << "not killed";
}

TEST(FieldPostKill, EveryFieldLeftSurvivesAKill)
{
    ensureGuiApp();
    QTemporaryDir dir;
    const QString folder = makeDatabase(dir);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), folder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=FieldPostChild.*")});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    for (int waited = 0; !output.contains("READY") && waited < 120; ++waited) {
        child.waitForReadyRead(1000);
        output += child.readAllStandardOutput();
        ASSERT_EQ(child.state(), QProcess::Running) << output.toStdString() << child.readAllStandardError().toStdString();
    }
    ASSERT_TRUE(output.contains("READY")) << output.toStdString();
    child.kill();   // SIGKILL: no handler, no destructor, no post at closing
    ASSERT_TRUE(child.waitForFinished(10000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

    // Started again: the fields left hold what was typed, and so do the totals they feed.
    ProgramWindow program(folder, kRoot);
    ASSERT_TRUE(program.ready());
    EXPECT_EQ(stored(program.db(), "InfEco", "VA001").toDouble(), 15.0);
    EXPECT_EQ(stored(program.db(), "InfEco", "VA002").toDouble(), 3.0);
    EXPECT_EQ(stored(program.db(), "InfEco", "VA004").toDouble(), 19.0);
    EXPECT_EQ(stored(program.db(), "InfEco", "VA020").toDouble(), 19.0);
    EXPECT_EQ(program.control<TDBEdit>(kChapterA, QStringLiteral("db00AVA001"))->text(), QStringLiteral("15"));
    EXPECT_EQ(program.control<TDBEdit>(kChapterA, QStringLiteral("db00AVA002"))->text(), QStringLiteral("3"));
    EXPECT_EQ(program.control<TDBEdit>(kChapterA, QStringLiteral("db00AVA004"))->text(), QStringLiteral("19"));
}

class FieldPost : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = makeDatabase(dir);
        program = std::make_unique<ProgramWindow>(folder, kRoot);
        ASSERT_TRUE(program->ready());
    }
    void TearDown() override { program.reset(); }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<ProgramWindow> program;
};

// Each kind of field: changed, then left for another field of the chapter.
TEST_F(FieldPost, LeavingAChangedFieldPostsItsRowWithOneUpdate)
{
    struct Case {
        const char* what;
        int item;
        const char* field;
        const char* next;
        std::function<void(QWidget*)> change;
        const char* table;
        const char* column;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"number field and its totals", kChapterA, "db00AVA006", "db00AVA007",
         [](QWidget* w) { typeInto(w, QStringLiteral("3000")); }, "InfEco", "VC046", QStringLiteral("3000")},
        {"radio group", kChapter04, "db004SITCAD", "db004MUDEST",
         [](QWidget* w) {
             const auto buttons = w->findChildren<QRadioButton*>();
             ASSERT_GE(buttons.size(), 2);
             buttons.at(1)->setFocus(Qt::TabFocusReason);
             QTest::mouseClick(buttons.at(1), Qt::LeftButton);
         },
         "InfCad", "SITCAD", QStringLiteral("03")},
        {"memo", kRemarks, "dbOBSOBSGERAL", nullptr,
         [](QWidget* w) { typeInto(w, QStringLiteral("Obra parada de abril a junho.")); }, "InfCad", "OBSGERAL",
         QStringLiteral("Obra parada de abril a junho.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* field = program->control(c.item, QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        c.change(field);
        QWidget* next = c.next ? program->control(c.item, QString::fromLatin1(c.next)) : static_cast<QWidget*>(program->form()->Outline1);
        ASSERT_NE(next, nullptr);
        StatementLog log(program->db());
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(stored(program->db(), c.table, c.column).toString(), c.expected);
        EXPECT_EQ(log.updates(), 1) << log.statements.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(FieldPost, LeavingFieldsThatWereNotChangedWritesNothing)
{
    auto* first = program->control<TDBEdit>(kChapterA, QStringLiteral("db00AVA001"));
    ASSERT_NE(first, nullptr);
    first->setFocus(Qt::TabFocusReason);
    StatementLog log(program->db());
    for (int step = 0; step < 12; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(log.statements.isEmpty()) << log.statements.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FieldPost, AFailedPostIsShownAndTriedAgainWhenTheFieldIsLeftAgain)
{
    auto* va001 = program->control<TDBEdit>(kChapterA, QStringLiteral("db00AVA001"));
    auto* va002 = program->control<TDBEdit>(kChapterA, QStringLiteral("db00AVA002"));
    ASSERT_TRUE(va001 && va002);
    // The table refuses every change for a while, as a full disk would.
    program->db().execute(QStringLiteral("create trigger refuse_changes before update on InfEco "
                                         "begin select raise(abort, 'database or disk is full'); end"));
    typeInto(va001, QStringLiteral("7"));
    program->boxTexts.clear();
    va002->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(!program->boxTexts.isEmpty() && QApplication::activeModalWidget() == nullptr, 3000);
    EXPECT_TRUE(program->boxTexts.first().startsWith(QStringLiteral("Não foi possível efetuar a gravação de: qryEco")))
        << program->boxTexts.first().toStdString();
    EXPECT_EQ(stored(program->db(), "InfEco", "VA001").toDouble(), 9.0);

    program->db().execute(QStringLiteral("drop trigger refuse_changes"));
    ASSERT_TRUE(program->activate());
    va001->setFocus(Qt::TabFocusReason);
    va002->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(stored(program->db(), "InfEco", "VA001").toDouble(), 7.0);
    EXPECT_EQ(stored(program->db(), "InfEco", "VA004").toDouble(), 10.0);
}
