/*
 * Gives the product tests an open company to fill with chapter values, products and
 * acknowledgements. Chapter values are set on the datasets of the open company, while products and
 * acknowledgements are inserted straight into the database tables. reset() clears all of these and
 * opens the company again, so one test can run several cases in turn.
 */
#pragma once

#include "../validation/CompanyFixture.h"

#include "store/Database.h"

#include <vector>

// A product row of the open company: new products go to InfProdNovo, list products to InfProdZena.
struct Product {
    // Only the pointer is kept, here and in name, so the text must outlive the product; string
    // literals do.
    const char* code;
    double contratante = 0.0;
    double subcontratada = 0.0;
    bool novo = false;
    const char* name = "";
};

inline Product listProduct(const char* code, double contratante, double subcontratada = 0.0)
{
    return {code, contratante, subcontratada, false, ""};
}

inline Product newProduct(const char* code, const char* name, double contratante = 100.0, double subcontratada = 0.0)
{
    return {code, contratante, subcontratada, true, name};
}

// The installed database with one company open whose registration passes; chapter values and products
// are given per case. "ECO.", "ATV." and "CAD." name the row a field belongs to.
class ProductFixture : public CompanyFixture {
protected:
    Dataset& atv() { return *validation->dm().QryAtv; }

    // The field needs a four-character prefix: "ATV.VH100" sets VH100 in the ATV row. A name that
    // starts with neither "ATV." nor "ECO." goes to the registration row, and its first four
    // characters are dropped all the same.
    void put(const char* field, const char* value)
    {
        const QString name = QString::fromLatin1(field);
        const QString column = name.mid(4);
        if (name.startsWith(QLatin1String("ATV.")))
            atv().setValue(column, QString::fromUtf8(value));
        else if (name.startsWith(QLatin1String("ECO.")))
            eco().setValue(column, QString::fromUtf8(value));
        else
            cad().setValue(column, QString::fromUtf8(value));
    }

    void putAll(const FieldValues& values)
    {
        for (const auto& [field, value] : values)
            put(field, value);
    }

    void addProduct(const Product& p)
    {
        // The year is fixed at 2024, as in acknowledge(); the company is the one that root()
        // names.
        SqlParams params{{QStringLiteral("ano"), QStringLiteral("2024")},
                         {QStringLiteral("emp"), root()},
                         {QStringLiteral("cod"), QString::fromUtf8(p.code)},
                         {QStringLiteral("nome"), QString::fromUtf8(p.name)},
                         {QStringLiteral("vc"), p.contratante},
                         {QStringLiteral("vs"), p.subcontratada}};
        if (p.novo) {
            test.db().execute(QStringLiteral("insert into InfProdNovo (ANOPESQ, EMPRESA, CODPROD, NPRODUTO, VCONTRATANTE, "
                                             "VSUBCONTRATADA, IND_IMPORTADO) values (:ano, :emp, :cod, :nome, :vc, :vs, 0)"),
                              params);
        } else {
            test.db().execute(QStringLiteral("insert into InfProdZena (ANOPESQ, EMPRESA, CODPROD, VCONTRATANTE, VSUBCONTRATADA, "
                                             "IND_IMPORTADO) values (:ano, :emp, :cod, :vc, :vs, 0)"),
                              params);
        }
    }

    void addProducts(const std::vector<Product>& products)
    {
        for (const Product& p : products)
            addProduct(p);
    }

    // Back to the company as SetUp left it: no chapter values, no products, no acknowledgements.
    void reset()
    {
        // The company is closed before its rows are deleted and opened only after addCompany has
        // written them anew, so the datasets do not keep values of the previous case.
        validation->dm().FechaEmpresa();
        // Empties the tables whole, for all companies and years. The table name is put into the
        // text because SQL cannot bind it as a parameter.
        for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg", "InfJust", "InfProdZena", "InfProdNovo"})
            test.db().execute(QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
        addCompany(test.db(), root(), completeRegistration());
        validation->dm().AbreEmpresa(root());
    }

    // The code is stored as three digits with leading zeros, 57 as "057".
    void acknowledge(int codigo, const QString& text)
    {
        test.db().execute(QStringLiteral("insert into InfJust (ANOPESQ, EMPRESA, CODERRO, JUSTERRO) values ('2024', :e, :c, :t)"),
                          {{QStringLiteral("e"), root()},
                           {QStringLiteral("c"), QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0'))},
                           {QStringLiteral("t"), text}});
    }

    // Must pad the code as acknowledge() does, or codes below 100 would not be found.
    bool acknowledged(int codigo)
    {
        return test.db().exists(QStringLiteral("select 1 from InfJust where EMPRESA = :e and CODERRO = :c"),
                                {{QStringLiteral("e"), root()},
                                 {QStringLiteral("c"), QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0'))}});
    }

    // Returns nullptr when the code is not listed. The pointer leads into result.entries, so keep
    // the result in a variable for as long as the entry is used.
    static const ValidationEntry* firstOf(const ValidationResult& result, int codigo)
    {
        for (const ValidationEntry& entry : result.entries) {
            if (entry.codigo == codigo)
                return &entry;
        }
        return nullptr;
    }
};
