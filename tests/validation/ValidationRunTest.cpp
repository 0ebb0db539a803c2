/*
 * Runs the whole validation against a test database and checks what it leaves behind besides the
 * entries: posted edits, views back in edit mode, the focus list, the messages shown and the error
 * mark. Edits are made through the fixture first, then run() posts and validates them. A failing
 * look-up ends a run early but keeps the entries listed so far.
 */
#include "CompanyFixture.h"
#include "QtPrinters.h"

#include "store/Database.h"
#include "validation/GravaPendente.h"
#include "validation/TCamposFocus.h"
#include "validation/ValidationRun.h"

#include <gtest/gtest.h>

namespace {
class ValidationRunTest : public CompanyFixture {};
}

TEST_F(ValidationRunTest, PendingEditsArePostedAndTheViewsStayInEditMode)
{
    set("SITCAD", "");
    const ValidationResult result = run();
    EXPECT_TRUE(result.contains(7));
    EXPECT_EQ(cad().state(), Dataset::State::Edit);
    // Reads the table itself and not the view, since a value still waiting in the view would not
    // show here.
    const ResultSet rows = test.db().select(QStringLiteral("select SITCAD from InfCad"));
    EXPECT_EQ(rows.value(0, QStringLiteral("SITCAD")).toString(), QString());
}

TEST_F(ValidationRunTest, FocusListFollowsTheRunningNumbers)
{
    set("SITCAD", "");
    set("RAIZALT", "99888777");
    const ValidationResult result = run();
    TCamposFocus* focus = TCamposFocus::instance();
    // The sizes must agree before the loop, which walks the entries and would miss surplus focus
    // lists.
    ASSERT_EQ(focus->Quantidade(), result.count());
    for (const ValidationEntry& entry : result.entries)
        EXPECT_EQ(focus->Campos(entry.indice), entry.campos) << entry.caption.toStdString();
}

TEST_F(ValidationRunTest, AFailedLookUpEndsTheRunKeepingWhatWasListed)
{
    set("NDISTREMP", "");
    test.db().execute(QStringLiteral("drop table v_cep"));
    const ValidationResult result = run();
    EXPECT_FALSE(result.completed);
    EXPECT_FALSE(result.failure.isEmpty());
    EXPECT_TRUE(result.contains(1)) << "rule 1 runs before the first postal-code look-up";
    EXPECT_FALSE(result.contains(7));
    ASSERT_GE(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages.at(0).text, QStringLiteral("Erro na Abertura da tabela de CEP"));
    EXPECT_EQ(ui.messages.at(1).text, result.failure);
}

TEST_F(ValidationRunTest, ErrorMarkFollowsTheRun)
{
    TDmquestionario& dm = validation->dm();
    EXPECT_TRUE(ValidationRun::GravaMarcaErro(dm, true, QStringLiteral(" "), &ui));
    EXPECT_EQ(test.db().select(QStringLiteral("select MARCAERRO from InfCad")).value(0, QStringLiteral("MARCAERRO")).toString(),
              QStringLiteral("E"));
    EXPECT_EQ(cad().state(), Dataset::State::Edit);
    // The same routine clears the mark: false turns the stored "E" back into an empty value.
    EXPECT_TRUE(ValidationRun::GravaMarcaErro(dm, false, QString(), &ui));
    EXPECT_EQ(test.db().select(QStringLiteral("select MARCAERRO from InfCad")).value(0, QStringLiteral("MARCAERRO")).toString(),
              QString());
}

TEST_F(ValidationRunTest, GravaPendenteReportsAFailedPost)
{
    Dataset& view = cad();
    EXPECT_FALSE(GravaPendente(*validation->dm().QryJust, &ui)) << "a browsing view is left alone";
    view.setValue(QStringLiteral("RAZAO"), QStringLiteral("NOVA RAZAO"));
    // The trigger makes the database refuse each update, so the post fails with a known text to
    // look for in the message.
    test.db().execute(QStringLiteral("create trigger recusa before update on InfCad begin select raise(abort, 'gravação recusada'); end"));
    EXPECT_FALSE(GravaPendente(view, &ui));
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Não foi possível efetuar a gravação de: QryCad\r\ncom a seguinte mensagem: \r\n")));
    EXPECT_TRUE(ui.lastText().contains(QStringLiteral("gravação recusada")));
    test.db().execute(QStringLiteral("drop trigger recusa"));
    // No value is set again here: the edit outlived the failed post and goes through once the
    // trigger is gone.
    EXPECT_TRUE(GravaPendente(view, &ui));
    EXPECT_EQ(view.state(), Dataset::State::Edit);
}
