#pragma once

#include "../export/AcknowledgeAll.h"
#include "../gui/GuiTestSupport.h"

#include "GuiInteraction.h"
#include "delivery/DeliveryWindows.h"
#include "delivery/Transmitter.h"

#include <QTemporaryDir>

#include <memory>

// The program's message boxes, with the file and folder choices answered by the test.
class ChoosingInteraction : public GuiInteraction {
public:
    QString folder;
    QString openFile;
    QString chooseFolder(const QString&, const QString&) override { return folder; }
    // Keeps what the window asked for and returns openFile; an empty openFile plays a cancelled
    // choice.
    QString chooseOpenFile(const QString& caption, const QString& startFolder, const QString& filter) override
    {
        openCaption = caption;
        openStartFolder = startFolder;
        openFilter = filter;
        return openFile;
    }
    QString openCaption;
    QString openStartFolder;
    QString openFilter;
};

// What the transmitter would have been started with.
struct LaunchRecorder {
    struct Launch {
        QString program;
        QStringList arguments;
    };
    QList<Launch> launches;
    bool succeed = true;
    // The returned function captures this, so the recorder must outlive whatever holds it. A
    // launch is recorded even when succeed is false, so failed starts count too.
    Transmitter::Launcher launcher()
    {
        return [this](const QString& program, const QStringList& arguments) {
            launches.append({program, arguments});
            return succeed;
        };
    }
};

// A main window on a database with two companies: "11222333" passes the check (what the rule sets list
// is acknowledged beforehand), "99888777" lacks its registration status. The delivery windows are
// registered with the test's interaction and transmitter.
class DeliveryFixture : public ::testing::Test {
protected:
    static QString clean() { return QStringLiteral("11222333"); }
    static QString pending() { return QStringLiteral("99888777"); }

    void SetUp() override
    {
        guiApplication();
        resetShellFeatures();
        ChapterRegistry::reset();
        boxes = std::make_unique<MessageBoxAnswerer>();
        database = std::make_unique<TestDatabase>();
        ASSERT_TRUE(out.isValid());
        addCompany(database->db(), clean(), completeRegistration());
        fillQuestionnaire(database->db(), clean());
        // A copy of the complete registration with one value emptied, so the two companies differ
        // in nothing else registered here.
        FieldValues incomplete = completeRegistration();
        for (auto& [field, value] : incomplete) {
            if (QLatin1String(field) == QLatin1String("SITCAD"))
                value = "";
        }
        addCompany(database->db(), pending(), incomplete);
        {
            DbUtils::ClearDatabaseDefault();
            ScriptedInteraction scripted;
            HeadlessValidation validation(database->db(), &scripted);
            // Whatever is left in this list could not be acknowledged; the export test requires it
            // to be empty. The inner block ends the validation before the window is built.
            mustCorrect = acknowledgeEverything(validation, clean());
        }
        DbUtils::ClearDatabaseDefault();
        window = std::make_unique<TFrmQariInf>();
        dataModule = std::make_unique<TDmquestionario>(&database->db(), &GuiInteraction::shared());
        window->attachDataModule(dataModule.get());
        ui.folder = out.path();
        registerDeliveryWindows(&ui, transmitter.launcher());
    }

    // Same order as the ownership needs: navigator, window, data module, then the database. The
    // checks for null cover a SetUp that stopped early.
    void TearDown() override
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

    // Files in the database folder whose names begin with G or g; tests expect none once an export
    // has ended, whether it succeeded or was refused.
    QStringList workingFiles() const
    {
        return QDir(database->folder()).entryList({QStringLiteral("G*"), QStringLiteral("g*")}, QDir::Files);
    }

    std::unique_ptr<MessageBoxAnswerer> boxes;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TFrmQariInf> window;
    std::unique_ptr<TDmquestionario> dataModule;
    ChoosingInteraction ui;
    LaunchRecorder transmitter;
    QTemporaryDir out;
    QStringList mustCorrect;
};
