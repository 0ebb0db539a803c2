/*
 * Checks that Qt's own dialogs show Portuguese texts after the translation catalogue is installed
 * on the shared application. The catalogue is loaded once for the suite, before a dialog is built,
 * because these widgets take their captions when they are created. Both tests first assert that
 * the installation succeeded, so a missing catalogue is reported as such and not as a wrong
 * caption.
 */
#include "GuiApp.h"

#include "QtTranslations.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

// Qt's own dialogs (file, folder, page set-up) speak Portuguese once the program's start-up has
// installed Qt's Brazilian catalogue.
class PortugueseDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ensureGuiApp();
        installed = QtTranslations::install(*qApp);
    }
    // Static because the suite's set-up runs without a fixture object and each test gets a new
    // one.
    static bool installed;
};

bool PortugueseDialogs::installed = false;

TEST_F(PortugueseDialogs, StandardButtonsReadCancelar)
{
    ASSERT_TRUE(installed) << "qtbase_pt_BR not found in " << QtTranslations::searchFolders().join(QStringLiteral(", ")).toStdString();
    QFileDialog files(nullptr, QStringLiteral("Escolha um arquivo"));
    // A native dialog would have no QDialogButtonBox child to find.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setFileMode(QFileDialog::Directory);
    files.show();
    auto* buttons = files.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
    // The mnemonic marker is dropped before comparing, so "&Cancelar" and "Cancelar" both pass.
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), QStringLiteral("Salvar"));
}

TEST_F(PortugueseDialogs, PageSetupShowsPortugueseUnitsAndCaptions)
{
    ASSERT_TRUE(installed);
    QPrinter printer;
    QPageSetupDialog setup(&printer);
    setup.show();
    EXPECT_NE(setup.windowTitle(), QStringLiteral("Page Setup"));
    QStringList units;
    // Collects the entries of all combo boxes, so the test need not know which one holds the
    // units.
    for (QComboBox* combo : setup.findChildren<QComboBox*>()) {
        for (int i = 0; i < combo->count(); ++i)
            units << combo->itemText(i);
    }
    EXPECT_TRUE(units.contains(QStringLiteral("Milímetros (mm)")) || units.contains(QStringLiteral("Milímetros"))) << units.join(QStringLiteral(" | ")).toStdString();
    // Searches the joined text, so "Millimeters (mm)" would be caught as well as the bare word.
    EXPECT_FALSE(units.join(QLatin1Char(' ')).contains(QStringLiteral("Millimeters")));
    setup.reject();
}
