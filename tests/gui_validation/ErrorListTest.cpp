/*
 * Drives the validation error list without a main window: the fixture gives the runner a tree, a
 * panel, one command action and a chapter lookup, and the tests call its handlers directly or send
 * the tree a key. A run of the rules, or a result handed to MostraResultado, fills the tree;
 * selecting a line and calling the click handler then leads to a signal with the fields to visit,
 * to a message, or to nothing. Questions to the user are answered from ui. The last test opens the
 * two detail windows on their own, fed by a matcher.
 */
#include "../validation/CompanyFixture.h"
#include "QtPrinters.h"
#include "GuiApp.h"

#include "register/CompanyRegistration.h"
#include "validation/AcknowledgementActions.h"
#include "validation/THelpCatch.h"
#include "validation/ValidationReporter.h"
#include "validation/TfrmDetErros.h"
#include "validation/TfrmGridDetErros.h"
#include "context/SurveyEdition.h"
#include "validation/CheckLog.h"
#include "validation/ValidationRunner.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {
class ErrorList : public CompanyFixture {
protected:
    void SetUp() override
    {
        ensureGuiApp();
        CompanyFixture::SetUp();
        window = std::make_unique<QWidget>();
        // The tree and the panel are children of window, which deletes them; the fixture keeps
        // plain pointers that end with it.
        list = new QTreeWidget(window.get());
        panel = new QWidget(window.get());
        runner = std::make_unique<ValidationRunner>(list, nullptr);
        runner->setPainel(panel);
        runner->setInteraction(&ui);
        runner->setComandosLista({&sbVerErros});
        // The navigator's chapters: registration data (items 3 to 6) and the respondent (item 30).
        runner->setLocalizaFormulario([](const QString& code) {
            // A code missing from this map yields 0, which the tests use as "no such chapter". The
            // code follows db in a field name: db004SITCAD gives 004 and item 6, while db0C2VC047
            // gives 0C2, which is not listed.
            const QHash<QString, int> items = {{"002", 3}, {"003", 4}, {"03B", 5}, {"004", 6}, {"00A", 8}, {"AUT", 30}};
            return items.value(code.toUpper());
        });
        window->show();
    }
    void TearDown() override
    {
        // The runner was given pointers to the tree and the panel, so it goes before the window
        // that owns them.
        runner.reset();
        window.reset();
        CompanyFixture::TearDown();
    }
    QTreeWidgetItem* item(int i) { return list->topLevelItem(i); }
    QStringList listed()
    {
        QStringList captions;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            captions.append(item(i)->text(0));
        return captions;
    }

    // Members are initialised in the order of their declaration, and the QAction below is
    // constructed before SetUp runs, so this line must stay above it. The comma expression drops
    // the application reference and yields true.
    const bool appReady = (ensureGuiApp(), true);   // before any widget or action member
    std::unique_ptr<QWidget> window;
    QTreeWidget* list = nullptr;
    QWidget* panel = nullptr;
    QAction sbVerErros{QStringLiteral("Exibir Lista de Erros")};
    std::unique_ptr<ValidationRunner> runner;
};
}

TEST_F(ErrorList, ARunOnAFreshCompanyListsItsRegistrationErrorsSortedAndRed)
{
    // The fixture's company is closed first, and the new rows must exist before AbreEmpresa opens
    // them.
    validation->dm().FechaEmpresa();
    CompanyRegistration registration(test.db(), ui, QStringLiteral("2024"));
    ASSERT_TRUE(registration.createRows(QStringLiteral("99888777"), QStringLiteral("0001"), QStringLiteral("00")));
    validation->dm().AbreEmpresa(QStringLiteral("99888777"));

    EXPECT_TRUE(runner->Executa(validation->dm(), true));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(runner->ListaComErros());
    const QStringList captions = listed();
    EXPECT_EQ(captions, runner->resultado().captions());
    // A caption starts with a blank and a three-digit code, so sorting by text also sorts by code:
    // 005 comes before 122.
    EXPECT_TRUE(std::is_sorted(captions.begin(), captions.end()));
    EXPECT_EQ(captions.first(), QStringLiteral(" 005: Identificação da Empresa - Razão Social requerida."));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        EXPECT_EQ(item(i)->foreground(0).color(), QColor(Qt::red));
        const int image = item(i)->data(0, ValidationRunner::kImageRole).toInt();
        EXPECT_TRUE(image == 19 || image == 21 || image == 18);
        EXPECT_FALSE(item(i)->icon(0).isNull());
    }
    EXPECT_TRUE(sbVerErros.isEnabled());
    EXPECT_EQ(sbVerErros.text(), QStringLiteral("Ocultar Lista de Erros"));

    // The companies' overview learns of the check run from the main window, counted by kind.
    const CheckLog::Entry last = CheckLog(test.db()).Ultima(SurveyEdition::year(), QStringLiteral("99888777"));
    // Fatal on purpose: the counts below mean nothing if no entry was found for this year and
    // company.
    ASSERT_TRUE(last.valid);
    EXPECT_EQ(last.total(), captions.size());
    EXPECT_TRUE(last.concluida);
}

TEST_F(ErrorList, ARunWithoutErrorsShowsTheBlueLine)
{
    // An empty result takes the path of a run without findings, with no need for a company that
    // passes the rules.
    ValidationResult empty;
    runner->MostraResultado(empty, true);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(item(0)->text(0), QStringLiteral("Nenhum Erro Encontrado!"));
    EXPECT_EQ(item(0)->data(0, ValidationRunner::kImageRole).toInt(), 23);
    EXPECT_EQ(item(0)->foreground(0).color(), QColor(Qt::blue));
    // The tree holds one line here, yet it does not count as an error, so the number of items
    // cannot tell whether errors exist.
    EXPECT_FALSE(runner->ListaComErros());
    EXPECT_FALSE(runner->TemPendencias());
    EXPECT_FALSE(sbVerErros.isEnabled());

    // Clicking or double-clicking the line does nothing beyond selecting it.
    QSignalSpy selected(runner.get(), &ValidationRunner::errorSelected);
    list->setCurrentItem(item(0));
    runner->lstListErrosClick();
    runner->lstListErrosDblClick();
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(runner->detalhes(), nullptr);
    EXPECT_TRUE(runner->legendas().isEmpty());
}

TEST_F(ErrorList, ShowingAnEmptyListAddsTheLineWithItsOwnImage)
{
    runner->Limpa();
    runner->AlternaLista();
    EXPECT_TRUE(runner->ListaVisivel());
    EXPECT_TRUE(panel->isVisible());
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // The line added by opening an empty list carries image 3, while the one shown after a run
    // without findings carries 23, which keeps the two states apart.
    EXPECT_EQ(item(0)->data(0, ValidationRunner::kImageRole).toInt(), 3);
    EXPECT_EQ(sbVerErros.text(), QStringLiteral("Ocultar Lista de Erros"));
    runner->AlternaLista();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(sbVerErros.text(), QStringLiteral("Exibir Lista de Erros"));
}

TEST_F(ErrorList, SelectingAnErrorHandsItsFieldsAndChaptersToTheNavigator)
{
    set("SITCAD", "04");
    set("MESOCOR", "12");
    set("ANOCOR", "2024");
    set("ECO.VA001", "3");
    runner->Executa(validation->dm(), true);
    // value(0) gives a null pointer when nothing matches, so a missing rule 124 ends at the
    // assertion. The blank and the colon tie the match to the code at the start of the caption.
    QTreeWidgetItem* entry = list->findItems(QStringLiteral(" 124:"), Qt::MatchStartsWith).value(0);
    ASSERT_NE(entry, nullptr);

    QSignalSpy selected(runner.get(), &ValidationRunner::errorSelected);
    list->setCurrentItem(entry);
    runner->lstListErrosClick();
    ASSERT_EQ(selected.count(), 1);
    // The spy keeps signal arguments as QVariant: the first first() picks the emission, the second
    // its only checked argument.
    const auto selection = selected.first().first().value<ErrorSelection>();
    EXPECT_EQ(selection.codigo, QStringLiteral("124"));
    EXPECT_EQ(selection.tipoErro, 21);
    EXPECT_EQ(selection.campos, (QStringList{"db00AVA001", "db004SITCAD", "db004MESOCOR", "db004ANOCOR", "db004MUDEST"}));
    // This list runs parallel to campos: index 0 pairs db00AVA001 with item 8, and the four 004
    // fields repeat 6.
    EXPECT_EQ(selection.formularios, (QList<int>{8, 6, 6, 6, 6}));
}

TEST_F(ErrorList, AFirstFieldOutsideTheNavigatorIsReported)
{
    ValidationReporter reporter;
    // The two entries hold the same fields in opposite order, because the outcome depends on which
    // one comes first.
    reporter.MostraErro(52, true, QStringLiteral("Soma"), {}, {QStringLiteral("db0C2VC047"), QStringLiteral("db003CEP")});
    reporter.MostraErro(53, true, QStringLiteral("Outra"), {}, {QStringLiteral("db003CEP"), QStringLiteral("db0C2VC047")});
    runner->MostraResultado(reporter.result(), true);
    QSignalSpy selected(runner.get(), &ValidationRunner::errorSelected);
    QSignalSpy first(runner.get(), &ValidationRunner::firstOutlineItemRequested);

    list->setCurrentItem(item(0));
    runner->lstListErrosClick();
    EXPECT_EQ(ui.lastText(), QStringLiteral("Formulário db0C2VC047 não encontrado."));
    EXPECT_EQ(first.count(), 1);
    // An unknown first field stops the selection: the user gets the message and the first outline
    // item is requested, although db003CEP further on could have been found.
    EXPECT_EQ(selected.count(), 0);

    list->setCurrentItem(item(1));
    runner->lstListErrosClick();
    // Here the first field is known, so the selection goes on and the unknown second field is left
    // out of campos. This message has two blanks before the word não, and the comparison is exact.
    EXPECT_EQ(ui.lastText(), QStringLiteral("Formulário db0C2VC047  não encontrado."));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.first().first().value<ErrorSelection>().campos, QStringList{QStringLiteral("db003CEP")});
}

TEST_F(ErrorList, CopyTakesTheSelectedCaptionsInListOrder)
{
    set("SITCAD", "");
    set("RAIZALT", "99888777");
    runner->Executa(validation->dm(), true);
    const QStringList captions = listed();
    ASSERT_GE(captions.size(), 2);
    runner->mnuSelecionartudoClick();
    runner->MnuClipBoardClick();
    // A line break follows the last caption too, so the join alone would be one CRLF short.
    EXPECT_EQ(QApplication::clipboard()->text(), captions.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    list->clearSelection();
    // NoUpdate makes the item current without selecting it. With nothing selected, the copy falls
    // back to the current line.
    list->setCurrentItem(item(1), 0, QItemSelectionModel::NoUpdate);
    runner->MnuClipBoardClick();
    EXPECT_EQ(QApplication::clipboard()->text(), captions.at(1) + QStringLiteral("\r\n"));

    const QMenu* menu = runner->PMnImpErros();
    QStringList items;
    for (QAction* action : menu->actions())
        items.append(action->text());
    // The empty string is the text of the separator between printing and the other two commands.
    EXPECT_EQ(items, (QStringList{"Imprimir Erros", "", "Copiar", "Selecionar tudo"}));
}

TEST_F(ErrorList, ConfirmingRule122RemovesItFromTheNextRun)
{
    set("RAIZALT", "99888777");
    runner->Executa(validation->dm(), true);
    ASSERT_FALSE(list->findItems(QStringLiteral(" 122: Empresa Nova. Confirme ou Retifique."), Qt::MatchExactly).isEmpty());
    // Confirma takes this one prepared answer and stores a justification; the list itself changes
    // with the next Executa, which no longer reports the rule.
    ui.answers = {true};
    AcknowledgementActions::Confirma(validation->dm(), QStringLiteral("122"), &ui);
    runner->Executa(validation->dm(), true);
    EXPECT_TRUE(list->findItems(QStringLiteral(" 122:"), Qt::MatchStartsWith).isEmpty());
    EXPECT_EQ(test.db().select(QStringLiteral("select JUSTERRO from InfJust")).value(0, QStringLiteral("JUSTERRO")).toString(),
              QStringLiteral("Confirmada."));
}

TEST_F(ErrorList, F1AndDoubleClickOpenTheDetailsOfTheSelectedError)
{
    set("RAIZALT", "99888777");
    runner->Executa(validation->dm(), true);
    QTreeWidgetItem* entry = list->findItems(QStringLiteral(" 122:"), Qt::MatchStartsWith).value(0);
    ASSERT_NE(entry, nullptr);
    list->setCurrentItem(entry);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F1);
    ASSERT_NE(runner->detalhes(), nullptr);
    EXPECT_EQ(runner->detalhes()->windowTitle(), QStringLiteral("Detalhes da Crítica: 122"));
    EXPECT_TRUE(runner->detalhes()->memo->toPlainText().startsWith(QStringLiteral("Atenção: caso a empresa tenha alterado o CNPJ")));
    // isVisibleTo asks whether the button would show along with its window, whether or not that
    // window is on screen.
    EXPECT_FALSE(runner->detalhes()->btForm->isVisibleTo(runner->detalhes()));
}

TEST(DetailWindows, DescriptionRulesOfferTheGridOfMatches)
{
    ensureGuiApp();
    THelpCatch matcher;
    matcher.setAceitaQualquer(true);
    // Semicolons split a line into a pattern, a description and an instruction. The asterisk in
    // alug* accepts any ending, so "aluguel de andaimes" matches.
    matcher.setLinhas({QStringLiteral("alug*;Aluguel de máquinas;Informar no item 31"),
                       QStringLiteral("pint*;Pintura;Informar no item 10")});
    matcher.LimpaMarca(192);
    // Built before any search has marked a line, so there are no matches to offer and the button
    // stays hidden.
    TfrmDetErros without(QStringLiteral("192"), nullptr, &matcher);
    EXPECT_FALSE(without.btForm->isVisibleTo(&without));

    matcher.Pesquisa(QStringLiteral("aluguel de andaimes"));
    matcher.Pesquisa(QStringLiteral("pintura"));
    TfrmDetErros with(QStringLiteral("192"), nullptr, &matcher);
    EXPECT_TRUE(with.btForm->isVisibleTo(&with));
    EXPECT_EQ(with.pos(), QPoint(450, 300));

    TfrmGridDetErros grid(QStringLiteral("192"), &matcher);
    // Matches add up over searches: two calls that hit one line apiece give two rows.
    ASSERT_EQ(grid.strgrd->rowCount(), 2);
    EXPECT_EQ(grid.strgrd->horizontalHeaderItem(1)->text(), QStringLiteral("Informar o código "));
    // The description was given as "máquinas" but reaches the grid without its accent.
    EXPECT_EQ(grid.strgrd->item(0, 0)->text(), QStringLiteral("Aluguel de maquinas"));
    EXPECT_EQ(grid.strgrd->item(1, 1)->text(), QStringLiteral("Informar no item 10"));
    EXPECT_EQ(grid.strgrd->columnWidth(0), 300);
    EXPECT_EQ(grid.strgrd->columnWidth(1), 500);
}
