#pragma once

#include "ChapterServices.h"
#include "TestDatabase.h"
#include "TestSupport.h"
#include "context/HeadlessContext.h"
#include "context/ScriptedInteraction.h"
#include "store/Database.h"
#include "store/TDmquestionario.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

void registerCadChapters();

// One process-wide application for the widget tests (offscreen).
inline QApplication* testApplication()
{
    if (!qApp) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_gui_chapters_cad";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    return static_cast<QApplication*>(QCoreApplication::instance());
}

// Answers the modal boxes the widgets open themselves (key-rule errors, the "Aviso ao Usuário"
// question, dialogs): every few milliseconds the active modal window gets the next answer.
class ModalAnswerer : public QObject {
public:
    // For a message box: the button to press; for another dialog: the action to run on it.
    struct Answer {
        QMessageBox::StandardButton button = QMessageBox::Ok;
        std::function<void(QWidget*)> onDialog;
    };

    ModalAnswerer()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::tick);
        m_timer.start();
    }
    void push(QMessageBox::StandardButton button) { m_answers.append(Answer{button, {}}); }
    void pushDialog(std::function<void(QWidget*)> action) { m_answers.append(Answer{QMessageBox::NoButton, std::move(action)}); }

    QStringList texts;    // texts of the message boxes seen
    QStringList titles;

private:
    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            texts.append(box->text());
            titles.append(box->windowTitle());
            QMessageBox::StandardButton wanted = QMessageBox::Ok;
            if (!m_answers.isEmpty() && !m_answers.first().onDialog)
                wanted = m_answers.takeFirst().button;
            QAbstractButton* button = box->button(wanted);
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().first();
            if (button)
                button->click();
            else
                box->reject();
            return;
        }
        if (!m_answers.isEmpty() && m_answers.first().onDialog) {
            auto action = m_answers.takeFirst().onDialog;
            action(modal);
        }
    }

    QTimer m_timer;
    QList<Answer> m_answers;
};

// An installed database with one company open in the data module, as the navigator leaves it.
class CadFixture : public ::testing::Test {
protected:
    static constexpr const char* kRoot = "11222333";

    CadFixture()
    {
        testApplication();
        context.setAnoPesquisa(QStringLiteral("2024"));
        context.setEmpresaAtual(QString::fromLatin1(kRoot));
        context.publish();
        db.db().execute(QStringLiteral("INSERT INTO InfCad (ANOPESQ, EMPRESA, SUFXCNPJ, DVCNPJ, RAZAO, IND_IMPORTADO) "
                                       "VALUES ('2024', :e, '0001', '81', 'CONSTRUTORA EXEMPLO LTDA', 0)"),
                        {{QStringLiteral("e"), QString::fromLatin1(kRoot)}});
        for (const char* table : {"InfEco", "InfAtv", "InfReg"})
            db.db().execute(QStringLiteral("INSERT INTO %1 (ANOPESQ, EMPRESA) VALUES ('2024', :e)").arg(QLatin1String(table)),
                            {{QStringLiteral("e"), QString::fromLatin1(kRoot)}});
        dm = std::make_unique<TDmquestionario>(&db.db(), &ui);
        dm->AbreEmpresa(QString::fromLatin1(kRoot));
        host = std::make_unique<QWidget>();
        host->resize(900, 700);
    }

    ~CadFixture() override
    {
        host.reset();
        QApplication::processEvents();
        if (dm)
            dm->FechaEmpresa();
        dm.reset();
    }

    Dataset& cad() { return *dm->QryCad; }
    QString col(const char* name) { return dm->QryCad->text(QLatin1String(name)); }
    void setCol(const char* name, const QVariant& value) { dm->QryCad->setValue(QLatin1String(name), value); }

    // The user picks an entry of a list.
    static void choose(QComboBox* list, const QString& text)
    {
        const int index = list->findText(text, Qt::MatchFixedString);
        ASSERT_GE(index, 0) << text.toStdString() << " not in " << list->objectName().toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // Shows a chapter window as the navigator does, then lets pending events run.
    template <typename Window>
    Window* open()
    {
        auto* window = new Window(ChapterServices{dm.get(), shell, &context, &context}, host.get());
        window->resize(window->minimumSize());
        host->show();
        window->show();
        window->chapterShown();
        QApplication::processEvents();
        return window;
    }

    // Types a text key by key, accents included (QTest's own typing knows only ASCII).
    static void typeText(QWidget* field, const QString& text)
    {
        for (const QChar c : text) {
            const int key = c.isLetterOrNumber() && c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &release);
        }
    }

    static void settle(int rounds = 3)
    {
        for (int i = 0; i < rounds; ++i)
            QApplication::processEvents();
    }

    TestDatabase db;
    ScriptedInteraction ui;
    HeadlessContext context;
    std::unique_ptr<TDmquestionario> dm;
    // The main window the chapters are handed; none by default.
    ShellCommands* shell = nullptr;
    std::unique_ptr<QWidget> host;
};
