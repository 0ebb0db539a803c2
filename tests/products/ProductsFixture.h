/*
 * Gives each product test its own database, a scripted user, a CompanyProducts for one year and
 * company, and a grid over that company's products. The constructor only sets the grid's SQL and
 * parameters. Tests call open after writing their rows, and again after later changes.
 */
#pragma once

#include "TestDatabase.h"
#include "chapters/CompanyProducts.h"
#include "context/ScriptedInteraction.h"
#include "store/Dataset.h"

#include <gtest/gtest.h>

// The installed database with one company's product grid open, as the products window sees it.
class ProductsFixture : public ::testing::Test {
protected:
    static constexpr const char* kAno = "2024";
    static constexpr const char* kEmpresa = "11222333";

    ProductsFixture()
        : products(db.db(), QString::fromLatin1(kAno), QString::fromLatin1(kEmpresa)), grid(&db.db(), QStringLiteral("qryInfProd"))
    {
        // Both halves of a UNION need the same columns, so new products get an empty DESATIVIDADE.
        // Ordering by code as text puts 4120.2010 before 900000000.
        grid.setSql(QStringLiteral(
            "SELECT ANOPESQ, EMPRESA, CODPROD, NPRODUTO, VCONTRATANTE, VSUBCONTRATADA, '' as DESATIVIDADE, IND_IMPORTADO "
            "FROM INFPRODNOVO WHERE ANOPESQ = :pAno AND EMPRESA = :pEmp UNION "
            "SELECT ANOPESQ, EMPRESA, CODPROD, NPRODUTO, VCONTRATANTE, VSUBCONTRATADA, DESATIVIDADE, IND_IMPORTADO "
            "FROM INFPRODZENA WHERE ANOPESQ = :pAno AND EMPRESA = :pEmp ORDER BY CODPROD"));
        grid.setParam(QStringLiteral("pAno"), QString::fromLatin1(kAno));
        grid.setParam(QStringLiteral("pEmp"), QString::fromLatin1(kEmpresa));
    }

    ProductEntry entry(const QString& code, const QString& name, double contratante, double subcontratada)
    {
        ProductEntry e;
        e.code = code;
        e.name = name;
        e.contratante = contratante;
        e.subcontratada = subcontratada;
        return e;
    }

    // Declares a product as the window's OK does, with a fresh code for new products.
    void declare(const QString& code, double contratante, double subcontratada, const QString& name = QStringLiteral("Obra"))
    {
        const QString c = code.isEmpty() ? products.ProximoCodigoNovo(&ui) : code;
        // A failed ASSERT leaves only this helper, so the calling test carries on without the
        // product.
        ASSERT_EQ(products.Salva(entry(c, name, contratante, subcontratada), true, &ui), CompanyProducts::SaveOutcome::Saved);
    }

    // Stays first, because products and grid are built from its connection and must be destroyed
    // before it.
    TestDatabase db;
    ScriptedInteraction ui;
    CompanyProducts products;
    Dataset grid;
};
