#pragma once

#include "AcknowledgeAll.h"

#include "FileBytes.h"
#include "TestDatabase.h"

#include "context/ScriptedInteraction.h"
#include "store/DbUtils.h"
#include "validation/HeadlessValidation.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Two registered companies in a fresh database, a headless check on it and an empty destination folder.
// The first company answers every registration rule; what the other rule sets still list for it is
// acknowledged before each test.
class ExportFixture : public ::testing::Test {
protected:
    static QString root() { return QStringLiteral("11222333"); }
    static QString other() { return QStringLiteral("99888777"); }
    static QString packageName() { return QStringLiteral("SPQARIX2400-11222333000181.pck"); }

    void SetUp() override
    {
        DbUtils::ClearDatabaseDefault();
        addCompany(db(), root(), completeRegistration());
        fillQuestionnaire(db(), root());
        FieldValues otherRow = completeRegistration();
        for (auto& [field, value] : otherRow) {
            if (QLatin1String(field) == QLatin1String("RAZAO"))
                value = "OUTRA CONSTRUTORA LTDA";
        }
        addCompany(db(), other(), otherRow);
        // Rows of the other company in every table, which the package must not carry.
        db().execute(QStringLiteral("insert into InfJust (ANOPESQ, EMPRESA, CODERRO, JUSTERRO) values ('2024', :e, '122', 'Confirmada.')"),
                     {{QStringLiteral("e"), other()}});
        db().execute(QStringLiteral("insert into InfProdZena (ANOPESQ, EMPRESA, CODPROD, VCONTRATANTE) values ('2024', :e, '4120.0010', 10)"),
                     {{QStringLiteral("e"), other()}});
        db().execute(QStringLiteral("insert into InfProdNovo (ANOPESQ, EMPRESA, CODPROD, NPRODUTO) values ('2024', :e, '9999.0001', 'X')"),
                     {{QStringLiteral("e"), other()}});
        validation = std::make_unique<HeadlessValidation>(db(), &ui);
        ASSERT_TRUE(out.isValid());
    }
    void TearDown() override { validation.reset(); }

    Database& db() { return test.db(); }
    TDmquestionario& dm() { return validation->dm(); }
    QString outPath() const { return out.path(); }
    QStringList outFiles() const { return filebytes::fileNames(out.path()); }
    // Working files left in the database folder.
    QStringList workingFiles() const
    {
        return QDir(test.folder()).entryList({QStringLiteral("G*"), QStringLiteral("g*")}, QDir::Files);
    }

    TestDatabase test;
    ScriptedInteraction ui;
    std::unique_ptr<HeadlessValidation> validation;
    QTemporaryDir out;
};
