#pragma once

#include "ProductEntry.h"

#include <QString>

class Database;
class Dataset;
class Interaction;

// The products of one company and survey year (item I of chapter III): totals, the codes of new
// products, saving, editing and deleting, and the tie test of the product rules. Every value,
// including the codes, goes into the statements as a bound parameter.
//
// Operations that take an Interaction show their own messages through it (it may be null) and
// abandon the operation on a database failure, as the products window expects.
class CompanyProducts {
public:
    CompanyProducts(Database& database, const QString& ano, const QString& empresa);

    static QString firstNewCode() { return QStringLiteral("900000000"); }
    // A code beginning with "9" marks a product declared as new.
    static bool isNewProduct(const QString& code);

    struct Totals {
        double contratante = 0.0;
        double subcontratada = 0.0;
    };
    // Sum over both product tables; "Erro ao abrir tabela." and zeros on failure.
    Totals Totais(Interaction* ui) const;
    // "900000000" for the first new product, then the largest new code + 1; empty on failure.
    QString ProximoCodigoNovo(Interaction* ui) const;
    // The largest contractor + subcontractor value over both tables (empty values count as 0).
    double MaiorValor() const;   // throws DbError
    // True when at least two products of `productList` (the company's product grid) share the largest
    // non-zero value. Walks the list from its first row and leaves it where the walk stopped.
    bool EmpateMaiorValor(Dataset& productList, Interaction* ui) const;

    // Whether a list product is already declared by the company.
    bool JaDeclarado(const QString& code) const;            // throws DbError
    // The name of a list product in the product list, empty when unknown.
    QString NomeProdutoLista(const QString& code) const;    // throws DbError

    enum class SaveOutcome { Saved, Refused, Failed };
    // Checks and writes one product: appended (insert) or edited (update), into the new-product or the
    // list-product table according to its code. Refusals and failures are told through `ui`.
    SaveOutcome Salva(const ProductEntry& product, bool appending, Interaction* ui) const;
    // Asks "Deseja excluir o produto?" and deletes; true when a row was deleted. Failures are silent.
    bool Exclui(const QString& code, Interaction* ui) const;

    // The plain writes behind Salva and Exclui (throw DbError).
    void insertProduct(const ProductEntry& product) const;
    void updateProduct(const ProductEntry& product) const;
    void deleteProduct(const QString& code) const;

    // Messages, exactly as shown.
    static QString msgValoresZero() { return QStringLiteral("Os valores contratante e subcontratada não podem ser simultaneamente zero."); }
    static QString msgProdutoPrimeiro() { return QStringLiteral("O produto deve ser preenchido primeiro."); }
    static QString msgErroSalvar() { return QStringLiteral("Erro ao Salvar as informações do produto."); }
    static QString msgErroEditar() { return QStringLiteral("Erro ao Editar as informações do produto."); }
    static QString msgErroTabela() { return QStringLiteral("Erro ao abrir tabela."); }
    static QString msgExcluir() { return QStringLiteral("Deseja excluir o produto?"); }

private:
    Database& m_database;
    QString m_ano;
    QString m_empresa;
};
