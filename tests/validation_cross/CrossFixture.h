#pragma once

#include "../validation/CompanyFixture.h"

#include "store/Database.h"

#include <gtest/gtest.h>

// One company open in a headless check, whose four single-row views can be changed field by field.
// A field is named "ECO.VA001", "ATV.VH098", "REG.VR211" or, without prefix, a registration field.
class CrossFixture : public CompanyFixture {
protected:
    Dataset& atv() { return *validation->dm().QryAtv; }
    Dataset& reg() { return *validation->dm().QryReg; }

    void set(const char* field, const char* value)
    {
        const QString name = QString::fromLatin1(field);
        const QString text = QString::fromUtf8(value);
        if (name.startsWith(QLatin1String("ATV.")))
            atv().setValue(name.mid(4), text);
        else if (name.startsWith(QLatin1String("REG.")))
            reg().setValue(name.mid(4), text);
        else
            CompanyFixture::set(field, value);
    }
    void apply(const FieldValues& changes)
    {
        for (const auto& [field, value] : changes)
            set(field, value);
    }

    // Back to the company as first registered: registration complete, every other row empty.
    void fresh()
    {
        validation->dm().FechaEmpresa();
        for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg", "InfJust"})
            test.db().execute(QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
        addCompany(test.db(), root(), completeRegistration());
        validation->dm().AbreEmpresa(root());
    }

    // Lists the company among the registered developers.
    void registerAsDeveloper()
    {
        test.db().execute(QStringLiteral("insert into T_CadEmpresa (EMPRESA, RAZAO) values (:e, :r)"),
                          {{QStringLiteral("e"), root()}, {QStringLiteral("r"), QStringLiteral("CONSTRUTORA EXEMPLO LTDA")}});
    }

    void addAcknowledgement(const char* codigo, const char* texto)
    {
        test.db().execute(QStringLiteral("insert into InfJust (ANOPESQ, EMPRESA, CODERRO, JUSTERRO) values ('2024', :e, :c, :t)"),
                          {{QStringLiteral("e"), root()}, {QStringLiteral("c"), QString::fromLatin1(codigo)},
                           {QStringLiteral("t"), QString::fromUtf8(texto)}});
        validation->dm().AbreJustificativas();
    }
    bool hasAcknowledgement(const char* codigo)
    {
        return test.db().exists(QStringLiteral("select * from InfJust where EMPRESA = :e and CODERRO = :c"),
                                {{QStringLiteral("e"), root()}, {QStringLiteral("c"), QString::fromLatin1(codigo)}});
    }

    static const ValidationEntry* firstOf(const ValidationResult& result, int codigo)
    {
        for (const ValidationEntry& entry : result.entries) {
            if (entry.codigo == codigo)
                return &entry;
        }
        return nullptr;
    }
    static QList<int> codesBetween(const ValidationResult& result, int first, int last)
    {
        QList<int> codes;
        for (const ValidationEntry& entry : result.entries) {
            if (entry.codigo >= first && entry.codigo <= last)
                codes.append(entry.codigo);
        }
        return codes;
    }
};

// A rule case: changes to the fresh company, the code looked at, every caption of that code in list
// order and, when given, the focus references of its first report.
struct RuleCase {
    const char* name;
    FieldValues changes;
    int code;
    QStringList captions;
    QStringList fields = {};
};

inline QStringList one(const QString& caption)
{
    return {caption};
}

// Runs each case on a fresh company and compares the captions and focus references of its code.
class RuleTable : public CrossFixture {
protected:
    void check(const std::vector<RuleCase>& cases)
    {
        for (const RuleCase& c : cases) {
            SCOPED_TRACE(c.name);
            fresh();
            apply(c.changes);
            const ValidationResult result = run();
            ASSERT_TRUE(result.completed) << result.failure.toStdString();
            EXPECT_EQ(captionsOf(result, c.code), c.captions);
            if (!c.fields.isEmpty()) {
                const ValidationEntry* entry = firstOf(result, c.code);
                ASSERT_NE(entry, nullptr);
                EXPECT_EQ(entry->campos, c.fields);
            }
        }
    }
};
