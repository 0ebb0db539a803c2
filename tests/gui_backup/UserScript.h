/*
 * Lets a test go through blocking modal dialogs without a user. A command opens a modal window and
 * waits in its event loop; the timer keeps firing there, finds the active modal window and hands
 * it to the next queued step. Steps queue their clicks instead of making them directly, so poll()
 * has returned before the window closes or another one opens. application() supplies the
 * QApplication this depends on.
 */
#pragma once

#include "TFrmAbreCnpj.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

// One application object for the whole test program, offscreen unless told otherwise.
inline QApplication& application()
{
    // QApplication keeps references to argc and argv, so they are static and outlive it.
    static int argc = 1;
    static char name[] = "test_gui_backup";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Set before construction, because the constructor is where Qt picks the platform plugin.
        // A value already in the environment wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* created = new QApplication(argc, argv);
        // Otherwise closing a test's last window would ask the application to quit.
        created->setQuitOnLastWindowClosed(false);
        return created;
    }();
    return *app;
}

// Plays the user's part in the modal windows a command opens, one step per window in the order
// they appear, and records the text of every message box.
class UserScript : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    UserScript()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &UserScript::poll);
        m_timer.start();
    }

    QList<Step> steps;
    QStringList boxes;
    // Class names of modal windows that appeared after the steps had run out.
    QStringList unexpected;

    static Step box(QMessageBox::StandardButton button)
    {
        return [button](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            QMetaObject::invokeMethod(box->button(button), &QAbstractButton::click, Qt::QueuedConnection);
        };
    }
    static Step chooseCompany(const QString& root)
    {
        return [root](QWidget* window) {
            auto* dialog = qobject_cast<TFrmAbreCnpj*>(window);
            ASSERT_NE(dialog, nullptr);
            const auto found = dialog->LstCnpjs->findItems(root, Qt::MatchExactly, 0);
            ASSERT_EQ(found.size(), 1);
            dialog->LstCnpjs->setCurrentItem(found.first());
            QMetaObject::invokeMethod(dialog->BtnAvRest, &QAbstractButton::click, Qt::QueuedConnection);
        };
    }
    static Step choosePath(const QString& path)
    {
        return [path](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        };
    }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A window is handled once. A step must therefore close its window itself, because later
        // ticks skip a marked one.
        if (!modal || !modal->isVisible() || modal->property("scripted").toBool())
            return;
        modal->setProperty("scripted", true);
        // The text is read before the step runs, and also when no step is left.
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            boxes << box->text();
        if (steps.isEmpty()) {
            unexpected << modal->metaObject()->className();
            // Rejecting the surplus window lets the command return instead of waiting forever.
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return;
        }
        steps.takeFirst()(modal);
    }

    QTimer m_timer;
};
