/*
 * Sets up a database with one fully registered company, opens it in a headless validation and
 * gives tests short helpers to change fields and read the reported entries. SetUp inserts the
 * company through addCompany before opening it, because AbreEmpresa is given only the root and
 * needs the rows to be there. From then on set() writes into the open datasets, run() checks the
 * company as it stands open, and captionsOf() picks the entries of one code out of the result. A
 * test therefore edits first, runs second and compares last.
 */
#pragma once

#include "TestDatabase.h"

#include "context/ScriptedInteraction.h"
#include "store/Dataset.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"
#include "validation/HeadlessValidation.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using FieldValues = std::vector<std::pair<const char*, const char*>>;

// A registration row that every registration rule accepts: São Paulo head office and collection unit.
inline FieldValues completeRegistration()
{
    // The suffix and digits complete the root 11222333 to 11222333000181. The first weighted sum
    // is 102, which leaves 3 modulo 11 and gives 8; the second is 120, which leaves 10 and gives
    // 1. Another root needs new digits in both DVCNPJ and DVUCALT.
    return {{"SUFXCNPJ", "0001"}, {"DVCNPJ", "81"}, {"RAZAO", "CONSTRUTORA EXEMPLO LTDA"},
            {"RAZAOALT", "CONSTRUTORA EXEMPLO LTDA"}, {"LOGRAD", "DAS FLORES"}, {"DESC_LOG", "RUA"}, {"NUMLOG", "100"},
            {"BAIRRO", "CENTRO"}, {"MUNICIP", "SAO PAULO"}, {"CEP", "01001000"}, {"SIGLAUF", "SP"}, {"UF", "35"},
            {"DDD", "11"}, {"TELEFONE", "32223333"}, {"CNAE", "4120"}, {"DVCNAE", "4"}, {"CODUFEMP", "35"},
            {"CODMUNEMP", "50308"}, {"NDISTREMP", "SE"}, {"SITE", "www.exemplo.com.br"}, {"SITCAD", "01"},
            {"MUDEST", "00"}, {"OUTFORMASLIG", "00"}, {"CONSORCIO", "02"}, {"NRESP", "MARIA SILVA"},
            {"DDDRESP", "11"}, {"TELRESP", "32223333"}, {"EMAILRESP", "maria@exemplo.com.br"}, {"UCALT", "0001"},
            {"DVUCALT", "81"}, {"NOMLOGUC", "DAS FLORES"}, {"DESC_LOG_UC", "RUA"}, {"NUMLOGUC", "100"},
            {"BAIRROUC", "CENTRO"}, {"NMUNUC", "SAO PAULO"}, {"CEPUC", "01001000"}, {"SGLUFUC", "SP"},
            {"DDDUC", "11"}, {"TELUC", "32223333"}, {"CODUFUC", "35"}, {"CODMUNUC", "50308"}, {"NDISTRUC", "SE"}};
}

// Adds a company with its four single-row tables; the registration row gets the values given.
inline void addCompany(Database& db, const QString& root, const FieldValues& cad)
{
    // Columns, markers and parameters grow in step, so position n of one list belongs to position
    // n of the next. The pair DDD, 11 adds the column DDD, the marker :vDDD and the parameter
    // vDDD, which is bound without the colon.
    QStringList columns{QStringLiteral("ANOPESQ"), QStringLiteral("EMPRESA")};
    QStringList markers{QStringLiteral(":ano"), QStringLiteral(":empresa")};
    SqlParams params{{QStringLiteral("ano"), QStringLiteral("2024")}, {QStringLiteral("empresa"), root}};
    for (const auto& [field, value] : cad) {
        columns.append(QString::fromLatin1(field));
        markers.append(QStringLiteral(":v") + QString::fromLatin1(field));
        params.set(QStringLiteral("v") + QString::fromLatin1(field), QString::fromUtf8(value));
    }
    db.execute(QStringLiteral("insert into InfCad (%1) values (%2)").arg(columns.join(QLatin1Char(',')), markers.join(QLatin1Char(','))),
               params);
    // These rows get nothing but their key, so a test that needs an economic value sets it after
    // opening.
    for (const char* table : {"InfEco", "InfAtv", "InfReg"})
        db.execute(QStringLiteral("insert into %1 (ANOPESQ, EMPRESA) values ('2024', :e)").arg(QString::fromLatin1(table)),
                   {{QStringLiteral("e"), root}});
}

// An installed database with one company open in a headless check.
class CompanyFixture : public ::testing::Test {
protected:
    static QString root() { return QStringLiteral("11222333"); }

    void SetUp() override
    {
        DbUtils::ClearDatabaseDefault();
        addCompany(test.db(), root(), completeRegistration());
        validation = std::make_unique<HeadlessValidation>(test.db(), &ui);
        validation->dm().AbreEmpresa(root());
    }
    void TearDown() override { validation.reset(); }

    Dataset& cad() { return *validation->dm().QryCad; }
    Dataset& eco() { return *validation->dm().qryEco; }
    // "VA001" names a field of the economic row when prefixed "ECO.", otherwise of the registration row.
    void set(const char* field, const char* value)
    {
        // The prefix is compared with case: "ECO.VA001" writes VA001 in the economic row, while
        // "eco.VA001" would be taken as a registration field.
        const QString name = QString::fromLatin1(field);
        if (name.startsWith(QLatin1String("ECO.")))
            eco().setValue(name.mid(4), QString::fromUtf8(value));
        else
            cad().setValue(name, QString::fromUtf8(value));
    }
    ValidationResult run() { return validation->ValidaAberta(); }
    // Keeps repeated captions and the order of sorted(). An empty list means the code was not
    // reported, which is how tests state that a rule stays silent.
    static QStringList captionsOf(const ValidationResult& result, int codigo)
    {
        QStringList captions;
        for (const ValidationEntry& entry : result.sorted()) {
            if (entry.codigo == codigo)
                captions.append(entry.caption);
        }
        return captions;
    }
    int justificationRows()
    {
        return test.db().select(QStringLiteral("select * from InfJust where EMPRESA = :e"), {{QStringLiteral("e"), root()}}).size();
    }

    // Declared before validation, which is built on the database and on ui. Members are destroyed
    // in reverse order, so both outlive it even without the reset in TearDown.
    TestDatabase test;
    ScriptedInteraction ui;
    std::unique_ptr<HeadlessValidation> validation;
};
