#pragma once

// The main window on a scratch database of its own with the data module attached, for tests that drive
// its commands; each test registers the features it needs.

#include "GuiApp.h"
#include "GuiInteraction.h"
#include "TFrmQariInf.h"
#include "TestDatabase.h"
#include "UserScript.h"
#include "store/TDmquestionario.h"

#include <QAction>

#include <gtest/gtest.h>

#include <memory>

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureGuiApp();
        QApplication::setQuitOnLastWindowClosed(false);
        database = std::make_unique<TestDatabase>();
        window = std::make_unique<TFrmQariInf>();
        dataModule = std::make_unique<TDmquestionario>(&database->db(), &GuiInteraction::shared());
        window->attachDataModule(dataModule.get());
    }
    void TearDown() override
    {
        window.reset();
        dataModule.reset();
        database.reset();
    }

    // Runs a main-window command with the user's answers; the script must be used up.
    void run(const QString& command, UserScript& user)
    {
        QAction* action = window->command(command);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(window->isCommandEnabled(command)) << command.toStdString();
        action->trigger();
        EXPECT_TRUE(user.steps.isEmpty()) << user.steps.size() << " steps left";
        EXPECT_TRUE(user.unexpected.isEmpty()) << user.unexpected.join(' ').toStdString();
    }

    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TFrmQariInf> window;
    std::unique_ptr<TDmquestionario> dataModule;
};
