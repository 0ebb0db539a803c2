#pragma once

#include "FileBytes.h"
#include "TestDatabase.h"
#include "backup/BackupFiles.h"
#include "backup/TBackup.h"
#include "backup/TRestore.h"
#include "backup/TZLBArchive.h"
#include "context/ScriptedInteraction.h"
#include "register/CompanyRegistration.h"
#include "store/Database.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Two workstations' databases: companies are backed up from `source` and restored into `target`
// (or into `source` itself), with an empty folder as the user's destination.
class BackupRestoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(destination.isValid());
        source = std::make_unique<TestDatabase>();
        target = std::make_unique<TestDatabase>();
    }

    // A company as registration leaves it, plus a justification and one product of each kind.
    void addCompany(Database& db, const QString& root, const QString& razao)
    {
        ScriptedInteraction ui;
        CompanyRegistration registration(db, ui, QStringLiteral("2024"));
        ASSERT_TRUE(registration.createRows(root, QStringLiteral("0001"), QStringLiteral("00"))) << ui.lastText().toStdString();
        const SqlParams company{{QStringLiteral("e"), root}, {QStringLiteral("r"), razao}};
        db.execute(QStringLiteral("update InfCad set RAZAO = :r, SIGLAUF = 'RJ', MUNICIP = 'Rio de Janeiro', "
                                  "BAIRRO = 'COPACABANA', MARCAERRO = ' ' where EMPRESA = :e"),
                   company);
        db.execute(QStringLiteral("update InfEco set VA001 = 12.5 where EMPRESA = :e"), company);
        db.execute(QStringLiteral("insert into InfJust values ('2024', :e, '016', 'Obra sazonal em janeiro.')"), company);
        db.execute(QStringLiteral("insert into InfProdZena values ('2024', :e, '4120.0001', 1000, 0, 'Edifícios', :r, 0)"), company);
        db.execute(QStringLiteral("insert into InfProdNovo values ('2024', :e, '9999.0001', 'Produto \"novo\"', 250.75, 0, 0)"),
                   company);
    }

    // Backs up one company of `db` into the destination folder.
    QString backup(Database& db, const QString& root, ScriptedInteraction& ui)
    {
        ui.paths = {destination.path()};
        TBackup job(db, ui, QStringLiteral("2024"));
        return job.Executa({root}) ? job.archivePath() : QString();
    }

    // Restores the companies of an archive into `db`, choosing `roots` (every company when empty).
    bool restore(Database& db, const QString& archive, ScriptedInteraction& ui, QStringList roots = {})
    {
        ui.paths = {archive};
        TRestore job(db, ui, QStringLiteral("2024"));
        return job.Executa([&] { return roots.isEmpty() ? job.companiesInBackup() : roots; });
    }

    static ResultSet rowsOf(Database& db, const QString& table, const QString& root)
    {
        return db.select(QStringLiteral("select * from %1 where EMPRESA = :e order by rowid").arg(table),
                         {{QStringLiteral("e"), root}});
    }

    static QString cad(Database& db, const QString& root, const QString& column)
    {
        return rowsOf(db, QStringLiteral("InfCad"), root).value(0, column).toString();
    }

    // Files of the working copies left in a database folder.
    static QStringList workingFiles(Database& db)
    {
        QStringList left;
        for (const QString& name : filebytes::fileNames(db.folder())) {
            if (name.startsWith(QLatin1String("BkpRst"), Qt::CaseInsensitive))
                left << name;
        }
        return left;
    }

    static QStringList kinds(const ScriptedInteraction& ui, const QString& kind)
    {
        QStringList texts;
        for (const auto& message : ui.messages) {
            if (message.kind == kind)
                texts << message.text;
        }
        return texts;
    }

    QTemporaryDir destination;
    std::unique_ptr<TestDatabase> source;
    std::unique_ptr<TestDatabase> target;
};
