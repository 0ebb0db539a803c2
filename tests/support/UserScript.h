#pragma once

// Plays the user's part in the modal windows a command opens, one step per window in the order they
// appear, and records the text of every message box. A step that returns bool keeps watching its
// window (it is called again on every tick) until it returns true; any other step is done at once.

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

class UserScript : public QObject {
public:
    class Step {
    public:
        template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Step>>>
        Step(F step)
        {
            if constexpr (std::is_same_v<std::invoke_result_t<F, QWidget*>, bool>)
                m_step = std::move(step);
            else
                m_step = [step](QWidget* window) {
                    step(window);
                    return true;
                };
        }
        bool operator()(QWidget* window) const { return m_step(window); }

    private:
        std::function<bool(QWidget*)> m_step;
    };

    UserScript()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &UserScript::poll);
        m_timer.start();
    }

    QList<Step> steps;
    QStringList boxes;
    QStringList unexpected;

    static Step box(QMessageBox::StandardButton button)
    {
        return [button](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            QMetaObject::invokeMethod(box->button(button), &QAbstractButton::click, Qt::QueuedConnection);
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
    static Step cancelDialog()
    {
        return [](QWidget* window) { QMetaObject::invokeMethod(window, "reject", Qt::QueuedConnection); };
    }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->property("scripted").toBool())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && !modal->property("recorded").toBool()) {
            modal->setProperty("recorded", true);
            boxes << box->text();
        }
        if (steps.isEmpty()) {
            modal->setProperty("scripted", true);
            unexpected << modal->metaObject()->className();
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return;
        }
        if (steps.first()(modal)) {
            modal->setProperty("scripted", true);
            steps.removeFirst();
        }
    }

    QTimer m_timer;
};
