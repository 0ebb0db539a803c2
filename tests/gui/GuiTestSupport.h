#pragma once

#include "ChapterRegistry.h"
#include "GuiInteraction.h"
#include "ShellFeatures.h"
#include "TFrmQariInf.h"
#include "TestDatabase.h"
#include "store/TDmquestionario.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// The application object the widgets need; made once for the whole test program.
QApplication& guiApplication();

// Answers the program's message boxes as they appear: each box is recorded (title and text) and
// answered with the next queued button, or with Yes/OK when the queue is empty.
class MessageBoxAnswerer : public QObject {
public:
    struct Box {
        QString title;
        QString text;
    };

    MessageBoxAnswerer();
    ~MessageBoxAnswerer() override;

    QList<QMessageBox::StandardButton> answers;
    QList<Box> boxes;

    QStringList texts() const;
    QString lastText() const { return boxes.isEmpty() ? QString() : boxes.last().text; }
    bool saw(const QString& text) const;
    void clear() { boxes.clear(); }

private:
    void poll();
    QTimer m_timer;
};

// A main window with its data module on a fresh database built from the installation data.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the main window, makes it active and answers the welcome notice.
    void showMainWindow();
    // Registers a company through the core operation, as the dialog does after its checks.
    void registerCompany(const QString& root, const QString& suffix, const QString& dv, const QString& razao = {});
    // Opens a registered company the way the selection dialog does.
    void openCompany(const QString& root);
    int rowCount(const QString& sql, const SqlParams& params = {});

    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TFrmQariInf> window;
    std::unique_ptr<TDmquestionario> dataModule;
    std::unique_ptr<MessageBoxAnswerer> boxes;
};

// Makes a window the active one and waits until it stays so.
bool activate(QWidget* window);

// Takes away every part a test may have registered with the shell.
void resetShellFeatures();
