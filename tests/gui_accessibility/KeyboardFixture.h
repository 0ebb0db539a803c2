/*
 * Puts a main window with one company open in the chapter navigator in front of each test. The
 * suite registers the chapters once. SetUp() then builds database, window and data module, writes
 * a complete company row, and opens it through the company dialog. Meanwhile a polling timer
 * dismisses modal dialogs, which the waits here rely on because they turn the event loop. Tests
 * switch chapters with showChapter(), and TearDown() releases everything in an order that respects
 * who points to whom.
 */
#pragma once

#include "GuiApp.h"
#include "TestDatabase.h"

#include "ChapterRegistry.h"
#include "ChapterWindow.h"
#include "GuiInteraction.h"
#include "TFrmAbreCnpj.h"
#include "TFrmQariInf.h"
#include "TmForm.h"
#include "chapters/EcoChapterRegistrations.h"
#include "register/CompanyRegistration.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

void registerCadChapters();

// Answers every message box and closes every other modal dialog that appears on its own (the notes of
// chapters H and I, the welcome notice), so that the keyboard tests see only the windows they drive.
class BoxCloser : public QObject {
public:
    BoxCloser()
    {
        // The message box case must come first: QMessageBox is itself a QDialog, so the general
        // branch would accept it without recording its text or choosing a button.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                texts.append(box->text());
                // Yes wins over Ok, so a Yes/No question is agreed to. A box offering neither is
                // rejected, so that it cannot block the test.
                QAbstractButton* button = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok);
                if (button)
                    button->click();
                else
                    box->reject();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->accept();
            }
        });
        m_timer.start(5);
    }
    // Texts of the message boxes in the order they were answered; other dialogs leave no entry.
    QStringList texts;

private:
    QTimer m_timer;
};

// The main window on a fresh database with one company open in the chapter navigator, as a user has it
// after "Abrir CNPJ". The registration row is complete, so that the address and consortium fields are enabled.
class KeyboardFixture : public ::testing::Test {
protected:
    static constexpr const char* kRoot = "11222333";

    static void SetUpTestSuite()
    {
        ensureGuiApp();
        // Each test closes its main window. Without this, closing the last window could ask the
        // application shared by the suite to quit.
        qApp->setQuitOnLastWindowClosed(false);
        ChapterRegistry::registerBuiltIns();
        registerEcoChapters();
        registerCadChapters();
    }

    void SetUp() override
    {
        DbUtils::ClearDatabaseDefault();
        closer = std::make_unique<BoxCloser>();
        database = std::make_unique<TestDatabase>();
        window = std::make_unique<TFrmQariInf>();
        dataModule = std::make_unique<TDmquestionario>(&database->db(), &GuiInteraction::shared());
        ASSERT_TRUE(window->attachDataModule(dataModule.get()));
        CompanyRegistration registration(database->db(), GuiInteraction::shared(), QStringLiteral("2024"));
        ASSERT_TRUE(registration.createRows(QString::fromLatin1(kRoot), QStringLiteral("0001"), QStringLiteral("81")));
        // Written straight to the table, so it must come before the company is opened and its
        // fields are loaded.
        database->db().execute(
            QStringLiteral("update InfCad set RAZAO = 'CONSTRUTORA EXEMPLO LTDA', SIGLAUF = 'SP', CODUFEMP = '35', UF = '35', "
                           "MUNICIP = 'São Paulo', CODMUNEMP = '50308', SGLUFUC = 'SP', CODUFUC = '35', NMUNUC = 'São Paulo', "
                           "CODMUNUC = '50308', CONSORCIO = '01', SITCAD = '01', MUDEST = '00', OUTFORMASLIG = '00', "
                           "SITE = 'www.exemplo.com.br', LOGRAD = 'DAS FLORES', DESC_LOG = 'RUA', NUMLOG = '100', "
                           "CEP = '01001000', DDD = '11', TELEFONE = '32223333', CNAE = '4120', DVCNAE = '4', "
                           "UCALT = '0001', DVUCALT = '81', NOMLOGUC = 'DAS FLORES', DESC_LOG_UC = 'RUA', NUMLOGUC = '100', "
                           "CEPUC = '01001000', DDDUC = '11', TELUC = '32223333' where EMPRESA = :e"),
            {{QStringLiteral("e"), QString::fromLatin1(kRoot)}});
        dataModule->refreshCompanyCommands();
        window->resize(1280, 1000);
        window->show();
        // Waits up to five seconds for start-up notices to be closed and the window to become
        // active; without an active window QApplication::focusWidget() is of no use to keyboard
        // tests.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr && window->isActiveWindow(), 5000);

        TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Abrir, window.get());
        dialog.show();
        for (int i = 0; i < dialog.LstCnpjs->topLevelItemCount(); ++i) {
            if (dialog.LstCnpjs->topLevelItem(i)->text(0) == QLatin1String(kRoot))
                dialog.LstCnpjs->setCurrentItem(dialog.LstCnpjs->topLevelItem(i));
        }
        dialog.btnokClick();
        ASSERT_NE(window->mForm(), nullptr);
        QTest::qWait(50);
    }

    void TearDown() override
    {
        // Also runs after a failed ASSERT in SetUp(), when the navigator may not exist yet.
        if (window && window->mForm())
            window->fechaNavegador();
        // The data module was built on the database's connection, so it goes before the database.
        // The closer goes last and can still answer boxes raised while the others close.
        window.reset();
        dataModule.reset();
        database.reset();
        closer.reset();
    }

    TmForm* navigator() const { return window->mForm(); }
    // Shows the chapter of an outline item and returns its window.
    ChapterWindow* showChapter(int item)
    {
        navigator()->selectItem(item);
        // Gives the closer's 5 ms timer several turns to dismiss a chapter's notes before the
        // current chapter is read.
        QTest::qWait(20);
        return navigator()->FormularioAtual;
    }

    std::unique_ptr<BoxCloser> closer;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TFrmQariInf> window;
    std::unique_ptr<TDmquestionario> dataModule;
};
