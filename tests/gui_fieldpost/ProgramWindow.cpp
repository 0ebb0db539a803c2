/*
 * Drives the real main window inside the test process, from an empty registry to an opened
 * company. The constructor first starts a timer that answers modal boxes, because everything after
 * it may open one and wait in a nested event loop. It then opens the database, joins window and
 * data module, and picks the company in the company dialog. The form pointer stays null when a
 * step before that fails, so callers check ready() before using the controls.
 */
#include "ProgramWindow.h"

#include "GuiApp.h"

#include "ChapterRegistry.h"
#include "ChapterWindow.h"
#include "GuiInteraction.h"
#include "TFrmAbreCnpj.h"
#include "TFrmQariInf.h"
#include "TmForm.h"
#include "chapters/EcoChapterRegistrations.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

void registerCadChapters();

namespace {
bool activateWindow(QWidget* window)
{
    // Up to 100 rounds of 10 ms, about a second in all; qWait runs the event loop, which lets the
    // activation arrive.
    for (int attempt = 0; attempt < 100; ++attempt) {
        window->activateWindow();
        QTest::qWait(10);
        if (QApplication::activeWindow() == window)
            return true;
    }
    return false;
}
}

ProgramWindow::ProgramWindow(const QString& dbFolder, const QString& root)
{
    ensureGuiApp();
    qApp->setQuitOnLastWindowClosed(false);
    QObject::connect(&m_boxes, &QTimer::timeout, [this] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible() || box->property("answered").toBool())
                continue;
            // The click below is queued, so the next 5 ms tick can still find this box visible;
            // the mark keeps its text from being stored twice.
            box->setProperty("answered", true);
            boxTexts << box->text();
            QAbstractButton* button = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok);
            QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        }
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && !qobject_cast<QMessageBox*>(dialog) && !dialog->property("answered").toBool()) {
            dialog->setProperty("answered", true);
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
    });
    m_boxes.start(5);

    ChapterRegistry::reset();
    registerEcoChapters();
    registerCadChapters();
    DbUtils::ClearDatabaseDefault();
    m_db = Database::open(dbFolder);
    m_window = std::make_unique<TFrmQariInf>();
    m_dataModule = std::make_unique<TDmquestionario>(m_db.get(), &GuiInteraction::shared());
    m_window->attachDataModule(m_dataModule.get());
    m_window->show();
    if (!activateWindow(m_window.get()))
        return;
    // The welcome notice comes first.
    QTRY_VERIFY_WITH_TIMEOUT(!boxTexts.isEmpty() && QApplication::activeModalWidget() == nullptr, 3000);

    TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Abrir, m_window.get());
    dialog.show();
    for (int i = 0; i < dialog.LstCnpjs->topLevelItemCount(); ++i) {
        // Punctuation is stripped before comparing, so a row reading "11.222.333/0001-..." matches
        // the root 11222333. With several matches the last one stays selected.
        if (dialog.LstCnpjs->topLevelItem(i)->text(0).remove(QRegularExpression(QStringLiteral("\\D"))).startsWith(root))
            dialog.LstCnpjs->setCurrentItem(dialog.LstCnpjs->topLevelItem(i));
    }
    if (!dialog.LstCnpjs->currentItem() && dialog.LstCnpjs->topLevelItemCount() > 0)
        dialog.LstCnpjs->setCurrentItem(dialog.LstCnpjs->topLevelItem(0));
    dialog.btnokClick();
    m_form = m_window->mForm();
    if (m_form && !activateWindow(m_window.get()))
        m_form = nullptr;
}

ProgramWindow::~ProgramWindow()
{
    // The box timer is still running here, so a message raised while the form closes gets its
    // answer. The window then goes before the data module attached to it, and the database last,
    // because the data module was given a bare pointer to it.
    if (m_window && m_window->mForm())
        m_window->fechaNavegador();
    m_window.reset();
    m_dataModule.reset();
    m_db.reset();
    ChapterRegistry::reset();
}

bool ProgramWindow::activate()
{
    return activateWindow(m_window.get());
}

QWidget* ProgramWindow::control(int item, const QString& name)
{
    if (!m_form)
        return nullptr;
    m_form->selectItem(item);
    QApplication::processEvents();
    return m_form->FormularioAtual ? m_form->FormularioAtual->findControl(name) : nullptr;
}
