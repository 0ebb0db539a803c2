/*
 * Checks the parts around the main window one at a time, each created directly by its test. SetUp
 * makes sure the application object exists and gives every test a fresh MessageBoxAnswerer, which
 * replies to message boxes from its list of answers and records their titles and texts. Database
 * and calculator tests work in temporary folders, whereas the help tests read the documents kept
 * beside the source data, so wording and file names there are tied to these tests. Expected
 * positions and percentages are fixed numbers derived from the inputs.
 */
#include "GuiTestSupport.h"

#include "CalculatorLauncher.h"
#include "FrameClientArea.h"
#include "HelpDocuments.h"
#include "MemoryStatus.h"
#include "QariMessageBox.h"
#include "SingleInstance.h"
#include "StartupDatabase.h"
#include "TestSupport.h"
#include "TFPainel.h"
#include "TFrmsobresistema.h"
#include "TfrmPrgrs.h"
#include "TmdiMsg.h"
#include "context/ScriptedInteraction.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

class ShellPartsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first, because Qt cannot create widgets without an application object.
        guiApplication();
        boxes = std::make_unique<MessageBoxAnswerer>();
    }
    std::unique_ptr<MessageBoxAnswerer> boxes;
};

TEST_F(ShellPartsTest, TheSixMessageBoxesHaveTheirTitles)
{
    // Answers are used up in the order of the calls below: the fourth, No, makes MsgConfirmacao
    // return false, and the sixth, Yes, makes MsgQuestao return true.
    boxes->answers = {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::No, QMessageBox::Ok, QMessageBox::Yes};
    QariMessageBox::MsgAviso(QStringLiteral("a"));
    QariMessageBox::MsgInformacao(QStringLiteral("b"));
    QariMessageBox::MsgAtencao(QStringLiteral("c"));
    EXPECT_FALSE(QariMessageBox::MsgConfirmacao(QStringLiteral("d")));
    QariMessageBox::MsgErro(QStringLiteral("e"));
    EXPECT_TRUE(QariMessageBox::MsgQuestao(QStringLiteral("f")));
    QStringList titles;
    for (const auto& box : boxes->boxes)
        titles << box.title;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Aviso!"), QStringLiteral("Informação!"), QStringLiteral("Atenção!"),
                                   QStringLiteral("Confirmação!"), QStringLiteral("Erro!"), QStringLiteral("Questão!")}));
}

TEST_F(ShellPartsTest, ASecondStartFindsTheFirstAndAsksItToComeForward)
{
    // A fresh name for each run keeps the test from meeting another run or a started program under
    // the same name.
    const QString name = QStringLiteral("QariInfTest-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance first(name);
    ASSERT_TRUE(first.start());
    bool asked = false;
    QObject::connect(&first, &SingleInstance::activationRequested, [&asked] { asked = true; });
    SingleInstance second(name);
    EXPECT_FALSE(second.start());
    // The request travels between the two objects through the event loop, so it is awaited for up
    // to three seconds instead of being expected at once.
    QTRY_VERIFY_WITH_TIMEOUT(asked, 3000);
}

TEST_F(ShellPartsTest, FirstStartBuildsTheDatabaseAndADamagedOneIsNeverReplaced)
{
    QTemporaryDir dir;
    // This only composes a path; the folder does not exist yet, so openOrInstall has to create it
    // along with the database.
    const QString folder = dir.filePath(QStringLiteral("db"));
    ScriptedInteraction ui;
    auto database = StartupDatabase::openOrInstall(folder, testsupport::sourceDataDir(), ui);
    ASSERT_NE(database, nullptr);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.first().text, StartupDatabase::createdMessage(folder));
    // Closes the first connection, so the next start really opens the file from disk.
    database.reset();

    // A second start opens it silently.
    ui.messages.clear();
    // The result is not kept, so the database is closed again at the end of the statement and the
    // file can be overwritten below.
    EXPECT_NE(StartupDatabase::openOrInstall(folder, testsupport::sourceDataDir(), ui), nullptr);
    EXPECT_TRUE(ui.messages.isEmpty());

    QFile file(QDir(folder).filePath(QString::fromLatin1(Database::kFileName)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("this is not a database, but it is the user's file");
    file.close();
    // A file that cannot be opened as a database gives null and one error message. The list was
    // empty after the silent second start, so that one message stems from this call.
    EXPECT_EQ(StartupDatabase::openOrInstall(folder, testsupport::sourceDataDir(), ui), nullptr);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.first().kind, QStringLiteral("Erro"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte: the unreadable file must survive untouched, since it may be all that
    // is left of the user's data.
    EXPECT_EQ(file.readAll(), QByteArray("this is not a database, but it is the user's file"));
}

TEST_F(ShellPartsTest, CalculatorIsLookedUpInTheSystemFoldersInOrder)
{
    QTemporaryDir first;
    QTemporaryDir second;
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("CALC.EXE");
#else
    const QString name = QStringLiteral("xcalc");
#endif
    // With both folders still empty, the result is an empty path.
    EXPECT_TRUE(CalculatorLauncher::find({first.path(), second.path()}).isEmpty());
    // The program is placed in both folders, so the result below can only be right if the first
    // folder in the list wins. The execute permission makes the file pass for a program.
    for (QTemporaryDir* dir : {&first, &second}) {
        QFile program(dir->filePath(name));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EXPECT_EQ(CalculatorLauncher::find({first.path(), second.path()}), QDir(first.path()).filePath(name));
    EXPECT_EQ(CalculatorLauncher::message(CalculatorLauncher::Outcome::NoSystemFolder),
              QStringLiteral("Não foi encontrado o diretório do Windows."));
    EXPECT_EQ(CalculatorLauncher::message(CalculatorLauncher::Outcome::NotFound),
              QStringLiteral("Não foi encontrada a calculadora do sistema."));
}

TEST_F(ShellPartsTest, MemoryFiguresFromTheKernelsReport)
{
    const MemoryStatus status = MemoryStatus::parse(QStringLiteral(
        "MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    8000000 kB\n"
        "SwapTotal:       4000000 kB\nSwapFree:        1000000 kB\n"));
    EXPECT_EQ(status.totalPhysicalKb, 16000000);
    // Swap: 1000000 of 4000000 kB is 25 percent. Virtual memory adds both kinds: (8000000 +
    // 1000000) / (16000000 + 4000000) = 45 percent. It counts MemAvailable; with MemFree the
    // result would be 10.
    EXPECT_EQ(status.swapAvailablePercent(), 25);
    EXPECT_EQ(status.virtualAvailablePercent(), 45);
    // Without swap lines the total is zero, and the percentage must be 0 instead of a division by
    // zero.
    EXPECT_EQ(MemoryStatus::parse(QStringLiteral("MemTotal: 100 kB\n")).swapAvailablePercent(), 0);
    // Real figures differ between machines, so only a positive total is expected.
    EXPECT_GT(MemoryStatus::read().totalPhysicalKb, 0);
}

TEST_F(ShellPartsTest, LogoPositionsAndALogoLargerThanTheArea)
{
    FrameClientArea area;
    QImage logo(100, 50, QImage::Format_RGB32);
    logo.fill(Qt::black);
    area.setImagemLogo(logo);
    const QSize usable(400, 300);
    // For a 100 x 50 logo in 400 x 300, position 0 is the centre: (400 - 100) / 2 = 150 and (300 -
    // 50) / 2 = 125. Positions 1 to 4 are top left, top right, bottom left and bottom right with a
    // margin of 10, so the far edges give 400 - 100 - 10 = 290 and 300 - 50 - 10 = 240.
    const std::pair<int, QPoint> cases[] = {
        {0, {150, 125}}, {1, {10, 10}}, {2, {290, 10}}, {3, {10, 240}}, {4, {290, 240}},
    };
    for (const auto& [position, expected] : cases) {
        area.setPosicaoLogo(position);
        EXPECT_EQ(area.logoPosition(usable), expected) << position;
    }
    area.setPosicaoLogo(0);
    // The centre formula is not cut off at zero: (60 - 100) / 2 = -20 and (30 - 50) / 2 = -10, so
    // a logo that is too large loses the same amount on opposite sides.
    EXPECT_EQ(area.logoPosition(QSize(60, 30)), QPoint(-20, -10));

    // White tiles under a black logo: the logo shows where it is, the tiles elsewhere.
    QImage tile(10, 10, QImage::Format_RGB32);
    tile.fill(Qt::white);
    area.setImagemFundo(tile);
    const QImage painted = area.renderBackground(usable);
    // The centred logo covers x 150 to 249 and y 125 to 174, so the first point lies inside it and
    // (5, 5) lies on the tiles.
    EXPECT_EQ(painted.pixelColor(200, 150), QColor(Qt::black));
    EXPECT_EQ(painted.pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(ShellPartsTest, ProgressWindowStepsAndCancels)
{
    TfrmPrgrs progress;
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("processando . . ."));
    EXPECT_EQ(progress.lblCaption->text(), QStringLiteral("Processamento em andamento"));
    progress.setMaximo(10);
    progress.setMinimo(2);
    EXPECT_EQ(progress.Posicao(), 2);
    // One call advances by a single step, from 2 to 3, and shows its text as the detail line.
    progress.Avanca(QStringLiteral("InfCad"));
    EXPECT_EQ(progress.Posicao(), 3);
    EXPECT_EQ(progress.Bar->value(), 3);
    EXPECT_EQ(progress.lblDetalhe->text(), QStringLiteral("InfCad"));
    EXPECT_TRUE(progress.Continuar());
    progress.setCancelavel(true);
    // Cancelling shows up as Continuar() turning false, which a running job can check between its
    // steps.
    progress.BitBtn1->click();
    EXPECT_FALSE(progress.Continuar());
}

TEST_F(ShellPartsTest, DocumentsAreOpenedFromTheirHtmlPages)
{
    // Commands name PDF or spreadsheet files, but the page opened has the same base name with the
    // extension html.
    EXPECT_TRUE(HelpDocuments::pathFor(QStringLiteral("help.pdf")).endsWith(QStringLiteral("/help.html")));
    EXPECT_TRUE(HelpDocuments::pathFor(QStringLiteral("ModelodePreenchimento_QARI2024.xlsx"))
                    .endsWith(QStringLiteral("/ModelodePreenchimento_QARI2024.html")));
    // Only the last two digits of the year go into the name: 2024 gives 24.
    EXPECT_EQ(HelpDocuments::helpFileName(QStringLiteral("2024")), QStringLiteral("HelpQari24.HTM"));
    // Every document a command names is written in the help folder that is installed beside the program.
    const QDir helpFolder(testsupport::sourceDataDir() + QStringLiteral("/../docs/help"));
    for (const QString& document : {QStringLiteral("help.pdf"), QStringLiteral("QARI.pdf"), QStringLiteral("ModelodePreenchimento_QARI2024.xlsx"),
                                    QStringLiteral("Alteracoes_Leiaute_QARI_2024.pdf"), QStringLiteral("FAQ_Perguntas_Frequentes_QARI_2024.pdf"),
                                    QStringLiteral("capitulo_H.pdf"), QStringLiteral("capitulo_I.pdf"), QStringLiteral("HelpQari24.HTM")}) {
        // Only the file name of the resolved path is used; the folder is replaced by the one in
        // the source tree, so the test does not need an installed program.
        const QString path = helpFolder.filePath(QFileInfo(HelpDocuments::pathFor(document)).fileName());
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
}

// Each field is saved as the cursor leaves it: the information page and the help say so, and no
// longer that data wait for a change of chapter or a window to close.
TEST_F(ShellPartsTest, InformationPageAndHelpTellWhenDataAreSaved)
{
    TFPainel page;
    QString shown;
    for (const QLabel* label : page.findChildren<QLabel*>())
        shown += label->text() + QLatin1Char('\n');
    const QString sentence = QStringLiteral("Cada dado é gravado automaticamente assim que o cursor deixa o campo em que foi digitado");
    EXPECT_TRUE(shown.contains(sentence)) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("quando se muda de capítulo")));
    const QDir helpFolder(testsupport::sourceDataDir() + QStringLiteral("/../docs/help"));
    // The sentence has to appear word for word in both documents and on the page, so a change of
    // wording must be made in all of them together. In the HTML it must stand unbroken and with
    // plain accented letters, as the raw file text is searched.
    for (const char* document : {"help.html", "HelpQari24.HTM"}) {
        QFile file(helpFolder.filePath(QString::fromLatin1(document)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << document;
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains(sentence)) << document;
        EXPECT_FALSE(text.contains(QStringLiteral("quando se muda de capítulo"))) << document;
    }
}

TEST_F(ShellPartsTest, AboutBoxShowsVersionAndRealMemoryFigures)
{
    TFrmsobresistema about;
    about.show();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Sobre o Sistema ..."));
    // Fixed text: a new version or date in the dialog has to be entered here as well. The memory
    // figures depend on the machine, so only their units and a value other than 0 KB are checked.
    EXPECT_EQ(about.lblVer->text(), QStringLiteral("Ver 1.01 - 30/04/2025"));
    EXPECT_TRUE(about.lblSysName->text().endsWith(QStringLiteral(" - QARI")));
    EXPECT_TRUE(about.lblfisicaMemo->text().endsWith(QStringLiteral(" KB")));
    EXPECT_NE(about.lblfisicaMemo->text(), QStringLiteral("0 KB"));
    EXPECT_TRUE(about.lblVirtualmemo->text().endsWith(QStringLiteral(" %")));
}

TEST_F(ShellPartsTest, ChapterNoteShowsThePanelOfItsKind)
{
    // Allocated with new because closing destroys it; on the stack it would be destroyed twice.
    // The pointer must not be used after close().
    auto* note = new TmdiMsg;
    // The kind is set before the window is shown, and it decides which of the two panels is
    // visible.
    note->setTipo(QStringLiteral("I"));
    note->show();
    EXPECT_FALSE(note->Panel_CapH->isVisible());
    EXPECT_TRUE(note->Panel_CapI->isVisible());
    EXPECT_EQ(note->height(), 260);
    EXPECT_TRUE(note->Label_CapI01->text().endsWith(QStringLiteral("executada no ano de 2024.")));
    note->close();   // frees itself
}

TEST_F(ShellPartsTest, UserQuestionFocusesTheControlOnYes)
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    window.show();
    activate(&window);
    // No answer has been queued and no control is given: the question returns false, and a null
    // control must be accepted.
    EXPECT_FALSE(QariMessageBox::PerguntaUsuario(QStringLiteral("Corrigir?"), QStringLiteral("SN"), nullptr));
    boxes->answers = {QMessageBox::Yes};
    EXPECT_TRUE(QariMessageBox::PerguntaUsuario(QStringLiteral("Corrigir?"), QStringLiteral("SN"), field));
    EXPECT_EQ(boxes->boxes.last().title, QStringLiteral("Aviso ao Usuário"));
    // The box held the activation, so the window is activated again before the focus is read;
    // otherwise the widget chosen on Yes would not be reported.
    activate(&window);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(QariMessageBox::PerguntaUsuario(QStringLiteral("Atenção"), QStringLiteral("OK"), nullptr));
    EXPECT_TRUE(QariMessageBox::PerguntaUsuario(QStringLiteral("x"), QStringLiteral("??"), nullptr));
    EXPECT_EQ(boxes->boxes.size(), 2);
}
