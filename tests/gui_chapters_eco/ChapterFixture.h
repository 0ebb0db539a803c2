/*
 * Prepares a seeded test database, a headless context and a data module with one company open, so
 * that a test can make chapter windows and read what they store. Windows come from open(), which
 * finds a registration by class name, passes its factory the data module and the context, and
 * remembers the result for TearDown(). A separate helper answers message boxes from a timer,
 * because a modal box would otherwise hold the test in its own event loop.
 */
#pragma once

#include "GuiApp.h"
#include "TestDatabase.h"

#include "chapters/EcoChapterRegistrations.h"
#include "chapters/EcoChapterWindow.h"
#include "context/HeadlessContext.h"
#include "context/ScriptedInteraction.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

// An open company in the data module, as the navigator has it while the user fills the chapters.
class ChapterFixture : public ::testing::Test {
protected:
    static constexpr const char* kRoot = "11222333";

    void SetUp() override
    {
        ensureGuiApp();
        DbUtils::ClearDatabaseDefault();
        // A table name cannot be a bound parameter, so it goes in through arg() while the company
        // is bound as :e.
        for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg"})
            test.db().execute(QStringLiteral("insert into %1 (ANOPESQ, EMPRESA) values ('2024', :e)").arg(QString::fromLatin1(table)),
                              {{QStringLiteral("e"), QString::fromLatin1(kRoot)}});
        context.setAnoPesquisa(QStringLiteral("2024"));
        context.setMensagensAtivas(true);
        context.publish();
        dm = std::make_unique<TDmquestionario>(&test.db(), &ui);
        dm->AbreEmpresa(QString::fromLatin1(kRoot));
    }

    void TearDown() override
    {
        // The windows were given a pointer to the data module, so they go before it. A QPointer
        // whose window is already gone is null, and deleting null does nothing.
        for (const QPointer<EcoChapterWindow>& window : std::as_const(windows))
            delete window.data();
        windows.clear();
        dm.reset();
    }

    // The chapter window of a class, made through its registration and shown.
    EcoChapterWindow* open(const QString& className, bool show = true)
    {
        for (const EcoChapterRegistration& r : ecoChapterRegistrations()) {
            if (r.className == className) {
                EcoChapterWindow* window = r.factory({dm.get(), nullptr, &context, &context}, nullptr);
                windows.append(window);
                if (show) {
                    window->resize(900, 700);
                    window->show();
                    window->activateWindow();
                    // ASSERT_TRUE returns without a value, which open() cannot do, hence the void
                    // lambda. A failure is recorded and the window is still returned.
                    [&] { ASSERT_TRUE(QTest::qWaitForWindowActive(window)); }();
                }
                return window;
            }
        }
        ADD_FAILURE() << "no chapter " << className.toStdString();
        return nullptr;
    }

    template <typename W = QWidget>
    static W* field(EcoChapterWindow* window, const QString& name)
    {
        W* found = window->findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    TestDatabase test;
    ScriptedInteraction ui;
    HeadlessContext context;
    std::unique_ptr<TDmquestionario> dm;
    QList<QPointer<EcoChapterWindow>> windows;
};

// Closes every modal box that opens while it lives, keeping their texts.
class ModalBoxCloser : public QObject {
public:
    ModalBoxCloser()
    {
        // The timer keeps firing inside a box's nested event loop, so code blocked in exec()
        // resumes with Ok.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.append(box->text());
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start(1);
    }
    QStringList texts;

private:
    QTimer m_timer;
};
