// The seam between the windows and the shell: the shell is reachable while the main window exists, its
// state is the published context, and the parts registered by their owners are handed the shell that
// runs the command.

#include "GuiTestSupport.h"

#include "ShellCommands.h"
#include "ShellFeatures.h"

#include <QAction>

namespace {
// A backup part that only records what it was asked and by which shell.
struct RecordingBackup : ShellFeatures::Backup {
    QStringList* calls;
    explicit RecordingBackup(QStringList* log) : calls(log) {}
    void backup(ShellCommands& shell) override { record(QStringLiteral("backup"), shell); }
    void restore(ShellCommands& shell) override { record(QStringLiteral("restore"), shell); }
    void importPreviousYear(ShellCommands& shell) override { record(QStringLiteral("import"), shell); }
    void record(const QString& what, ShellCommands& shell)
    {
        *calls << what + (&shell == ShellCommands::instance() ? QStringLiteral(":shell") : QStringLiteral(":other"));
    }
};

class ShellSeamTest : public ShellFixture {};
}

TEST_F(ShellSeamTest, TheShellAndItsStateArePublishedWhileTheWindowExists)
{
    EXPECT_EQ(ShellCommands::instance(), static_cast<ShellCommands*>(window.get()));
    EXPECT_EQ(IContextoQari::instance(), static_cast<IContextoQari*>(&window->state()));
    window->state().setTituloAplicacao(QStringLiteral("QARI - teste"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QARI - teste"));
    window.reset();
    EXPECT_EQ(ShellCommands::instance(), nullptr);
    EXPECT_EQ(IContextoQari::instance(), nullptr);
}

TEST_F(ShellSeamTest, RegisteredPartsAreHandedTheShellThatRunsTheCommand)
{
    QStringList calls;
    ShellFeatures::registerBackup(std::make_unique<RecordingBackup>(&calls));
    registerCompany(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81"));
    for (const char* name : {"mnBackup", "SbBackup", "mnRestore", "SpImportar"})
        window->command(QString::fromLatin1(name))->trigger();
    // The export window starts the backup through the shell too.
    window->mnBackupClick();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("backup:shell"), QStringLiteral("backup:shell"), QStringLiteral("restore:shell"),
                                  QStringLiteral("import:shell"), QStringLiteral("backup:shell")}));
    EXPECT_TRUE(boxes->boxes.isEmpty());

    // Taken away again, the command says plainly that it is not available.
    ShellFeatures::registerBackup(nullptr);
    window->command(QStringLiteral("mnRestore"))->trigger();
    ASSERT_EQ(boxes->boxes.size(), 1);
    EXPECT_EQ(boxes->boxes.first().text, ShellFeatures::notAvailableText(QStringLiteral("Restaurar Dados")));
}
