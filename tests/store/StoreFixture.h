#pragma once

#include "TestDatabase.h"

// A small schema with the shapes the store must handle: a keyed questionnaire table, a product
// table written with bare value lists, and a reference table with accented names.
inline const char* kStoreSchema = R"(
CREATE TABLE InfCad (ANOPESQ CHAR(4), EMPRESA CHAR(8), RAZAO CHAR(10), NOMEMAQ CHAR(5), UF CHAR(2), IND_IMPORTADO INT);
CREATE INDEX InfCad_key ON InfCad (EMPRESA);
CREATE TABLE InfEco (ANOPESQ CHAR(4), EMPRESA CHAR(8), VA001 FLOAT, VA002 FLOAT);
CREATE TABLE InfProdZena (ANOPESQ CHAR(4), EMPRESA CHAR(8), CODPROD CHAR(9), VCONTRATANTE FLOAT, VSUBCONTRATADA FLOAT, DESATIVIDADE CHAR(500), NPRODUTO CHAR(500), IND_IMPORTADO INT);
CREATE TABLE MUNICIPIOS (UF CHAR(2), CODMUNIC CHAR(5), DSCMUNIC CHAR(45));
)";

class StoreFixture {
public:
    StoreFixture() : m_data(QString::fromUtf8(kStoreSchema))
    {
        m_data.addTable(QStringLiteral("MUNICIPIOS"),
                        QStringLiteral("UF\tCODMUNIC\tDSCMUNIC\n35\t50308\tSão Paulo\n52\t08707\tGoiânia\n11\t00015\tAlta Floresta D'Oeste\n"));
        m_db = std::make_unique<TestDatabase>(m_data.path());
    }
    Database& db() { return m_db->db(); }
    TestDatabase& test() { return *m_db; }
    QString dataPath() const { return m_data.path(); }

private:
    DataFixture m_data;
    std::unique_ptr<TestDatabase> m_db;
};
