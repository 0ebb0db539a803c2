/*
 * Keeps one QApplication for the whole test program, answers modal message boxes from a timer, and
 * builds and takes down the main window over a test database. A modal box blocks the code that
 * raised it, so the answer has to come from the event loop the box itself runs, where the timer
 * still fires. The fixture starts that timer before it creates the window and stops it last, so
 * boxes raised in between are answered too. The company helpers use the same registration class
 * and selection dialog as the program and leave the window's commands up to date.
 */
#include "GuiTestSupport.h"

#include "TFrmAbreCnpj.h"
#include "register/CompanyRegistration.h"
#include "store/Database.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// QApplication keeps references to argc and argv for its whole life, which is why they are static.
// The object is created on the first call and not deleted.
QApplication& guiApplication()
{
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Has to be set before the QApplication is constructed, because the platform plugin is
        // chosen there. A value already given in the environment is kept.
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
        auto* application = new QApplication(argc, argv);
        application->setQuitOnLastWindowClosed(false);
        return application;
    }();
    return *app;
}

MessageBoxAnswerer::MessageBoxAnswerer()
{
    guiApplication();
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

MessageBoxAnswerer::~MessageBoxAnswerer() = default;

void MessageBoxAnswerer::poll()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(top);
        // The click is only queued, so a later tick can find the same box still visible. The
        // property keeps it from being recorded and answered twice.
        if (!box || !box->isVisible() || box->property("answered").toBool())
            continue;
        box->setProperty("answered", true);
        boxes.append({box->windowTitle(), box->text()});
        // An answer is used up even if the box has no such button; the box then gets Yes, or OK if
        // it has no Yes.
        QMessageBox::StandardButton wanted = answers.isEmpty() ? QMessageBox::NoButton : answers.takeFirst();
        QAbstractButton* button = wanted != QMessageBox::NoButton ? box->button(wanted) : nullptr;
        if (!button)
            button = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok);
        // Queued so that the box closes after this loop has finished with the widget list.
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
    }
}

QStringList MessageBoxAnswerer::texts() const
{
    QStringList result;
    for (const Box& box : boxes)
        result << box.text;
    return result;
}

bool MessageBoxAnswerer::saw(const QString& text) const
{
    return texts().contains(text);
}

void resetShellFeatures()
{
    ShellFeatures::clear();
}

void ShellFixture::SetUp()
{
    guiApplication();
    resetShellFeatures();
    ChapterRegistry::reset();
    boxes = std::make_unique<MessageBoxAnswerer>();
    database = std::make_unique<TestDatabase>();
    window = std::make_unique<TFrmQariInf>();
    dataModule = std::make_unique<TDmquestionario>(&database->db(), &GuiInteraction::shared());
    window->attachDataModule(dataModule.get());
}

// Takes things down in the reverse order of use: an open company is closed while its data module
// still exists, then the window goes before the data module and the data module before the
// database. The window may already be gone if a test reset it.
void ShellFixture::TearDown()
{
    if (window && window->mForm())
        window->fechaNavegador();
    window.reset();
    dataModule.reset();
    database.reset();
    boxes.reset();
    resetShellFeatures();
    ChapterRegistry::reset();
}

// The window must still be active 10 ms after it was first seen so, since activation can pass on
// at once. Gives up with false after 100 attempts.
bool activate(QWidget* window)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (QApplication::activeWindow() == window) {
            QTest::qWait(10);
            if (QApplication::activeWindow() == window)
                return true;
        }
        window->activateWindow();
        QTest::qWait(10);
    }
    return false;
}

void ShellFixture::showMainWindow()
{
    window->show();
    ASSERT_TRUE(activate(window.get()));
    // The notice text has carriage returns where the box shows line feeds, so they are replaced
    // before comparing.
    QTRY_VERIFY_WITH_TIMEOUT(boxes->saw(TFrmQariInf::textoBoasVindas().replace(QLatin1Char('\r'), QLatin1Char('\n'))), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, 3000);
    ASSERT_TRUE(activate(window.get()));
}

void ShellFixture::registerCompany(const QString& root, const QString& suffix, const QString& dv, const QString& razao)
{
    CompanyRegistration registration(database->db(), GuiInteraction::shared(), QStringLiteral("2024"));
    ASSERT_TRUE(registration.createRows(root, suffix, dv));
    if (!razao.isEmpty())
        database->db().execute(QStringLiteral("update InfCad set RAZAO = :r where EMPRESA = :e"),
                               {{QStringLiteral("r"), razao}, {QStringLiteral("e"), root}});
    // The rows were written straight to the database, so the commands that depend on a company
    // being present have to be refreshed by hand.
    dataModule->refreshCompanyCommands();
}

void ShellFixture::openCompany(const QString& root)
{
    TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Abrir, window.get());
    dialog.show();
    QTreeWidget* list = dialog.LstCnpjs;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == root)
            list->setCurrentItem(list->topLevelItem(i));
    }
    ASSERT_TRUE(dialog.btnok->isEnabled());
    dialog.btnokClick();
    ASSERT_NE(window->mForm(), nullptr);
}

int ShellFixture::rowCount(const QString& sql, const SqlParams& params)
{
    return database->db().select(sql, params).size();
}
