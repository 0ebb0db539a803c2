#pragma once

#include "TCustomCritica.h"
#include "ValidationReporter.h"

#include <QString>
#include <QStringList>

class Dataset;
class THelpCatch;

// The survey's validator: the whole catalogue and the rule sets, run in a fixed order by ExecutaCritica.
// Each rule set lives in a file of its own (CriticaCadastro.cpp, CriticaEconomica.cpp, CriticaCruzada.cpp,
// CriticaRegionalTotais.cpp, CriticaProdutos.cpp) together with the catalogue entries of its codes.
//
// Every rule follows one protocol: it does nothing at all unless ErroExiste(code) (removing a code from
// the catalogue switches its rule off), then evaluates its condition and calls the reporting routine of
// its kind. The reporting routines are public so that a rule set may keep its rules in helper functions.
class TCriticaQARI : public TCustomCritica {
public:
    // Limits of the average-salary band (help text of code 28 and its rule).
    static constexpr int SalarioMedioMinimo = 1412;
    static constexpr int SalarioMedioMaximo = 14120;

    virtual void CriticaCadastro(Dataset& Cad, Dataset& Eco);
    virtual void CriticaEconomica(Dataset& Eco, Dataset& Atv, Dataset& ProdZena, Dataset& Cad);
    virtual void CriticaProdutos(Dataset& Eco, Dataset& Atv, Dataset& ProdNovo, Dataset& ProdZena, Dataset& InfProd,
                                 Dataset& Cad);
    virtual void CriticaRegionalTotais(Dataset& Reg, Dataset& Eco, Dataset& Cad);
    virtual void CriticaCruzada(Dataset& Cad, Dataset& Eco, Dataset& Atv, Dataset& Reg);
    // A whole validation: running number back to 0, then registration data, economic data,
    // cross-chapter, regional totals and products.
    virtual void ExecutaCritica(Dataset& Cad, Dataset& Eco, Dataset& Atv, Dataset& Reg, Dataset& ProdNovo,
                                Dataset& ProdZena, Dataset& InfProd);

    // Reporting routines; a code that is not in the catalogue never reports.
    void MostraErro(int codigo, bool condicao, const QString& texto, const QString& textoEntrada,
                    const QStringList& campos);
    void ConfirmeErro(int codigo, bool condicao, const QString& texto, const QString& textoEntrada,
                      const QStringList& campos);
    void JustifiqueErro(int codigo, bool condicao, const QString& texto, const QString& textoEntrada,
                        const QStringList& campos);
    void ErroSeZero(int codigo, const QString& texto, const QString& textoEntrada, const QStringList& campos,
                    double valor);
    void ErroTamanho(int codigo, const QString& valor, int minimo, int maximo, const QString& texto,
                     const QString& textoEntrada, const QStringList& campos);

    // Where reports go: the run's reporter, or the validator's own when none was given.
    void setReporter(ValidationReporter* reporter) { m_reporter = reporter; }
    ValidationReporter& reporter() { return m_reporter ? *m_reporter : m_proprio; }

    // The description matchers of rules 152 and 192: those given here, else the program's.
    THelpCatch* CheckTexto152() const;
    THelpCatch* CheckTexto192() const;
    void setCheckTexto152(THelpCatch* matcher) { m_check152 = matcher; }
    void setCheckTexto192(THelpCatch* matcher) { m_check192 = matcher; }

    // The survey year the rules compare with and the help texts embed.
    QString AnoPesquisa() const { return FAno; }

protected:
    friend class TCustomCritica;
    explicit TCriticaQARI(quint8 tipoBanco);

    void CarregaErros() override;
    void CarregaExtras() override;

    // Every entry for a survey year, in ascending code order; CarregaErros registers them.
    static TArrRecErro Catalogo(const QString& ano);
    // The catalogue entries of each rule set, defined in the file of its rules. Catalogo gathers them.
    static void CatalogoGeral(TArrRecErro& erros);
    static void CatalogoCadastro(TArrRecErro& erros, const QString& ano);
    static void CatalogoEconomico(TArrRecErro& erros, const QString& ano);
    static void CatalogoCruzado(TArrRecErro& erros, const QString& ano);
    static void CatalogoRegional(TArrRecErro& erros, const QString& ano);
    static void CatalogoProdutos(TArrRecErro& erros, const QString& ano);

    QString FAno;

private:
    ValidationReporter* m_reporter = nullptr;
    ValidationReporter m_proprio;
    THelpCatch* m_check152 = nullptr;
    THelpCatch* m_check192 = nullptr;
};
