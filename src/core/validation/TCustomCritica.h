#pragma once

#include "RErro.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class Database;
class Dataset;
class Interaction;

// The base of every validator: the error catalogue and the two reference look-ups the rules use.
// A validator lives for one run, one title look-up or one report; build it with Cria<T>(), which
// registers the catalogue (CarregaErros, then CarregaExtras) once the object is complete.
class TCustomCritica {
public:
    virtual ~TCustomCritica();

    template <class T>
    static std::unique_ptr<T> Cria(quint8 tipoBanco = 0)
    {
        std::unique_ptr<T> critica(new T(tipoBanco));
        critica->Inicializa();
        return critica;
    }

    // Catalogue. Registering a code that is present replaces its entry and moves it to the end.
    // Codes are found through an index by code (every rule asks for its code once or more per run).
    void AdicionaErro(int codigo, const QString& titulo, const QString& ajuda, bool marcado = false);
    void RemoveErro(int codigo);
    int IndiceErro(int codigo) const;
    const TArrRecErro& Erros() const { return FErros; }

    virtual bool ErroExiste(int codigo) const;
    virtual QString TituloErro(int codigo) const;   // empty when absent
    virtual QString AjudaErro(int codigo) const;    // empty when absent

    // Postal-code look-up: "0" when no range holds the code, "1" when the range's municipality equals
    // `municipio` (state code + municipality code), "2" when it differs. Throws after showing
    // "Erro na Abertura da tabela de CEP" when the table cannot be read.
    virtual QString ConsultaCep(const QString& cep, const QString& municipio);
    // Activity-code look-up: the code followed by its check digit, empty when unknown. Throws after
    // showing "Erro na Abertura da tabela CNAE" when the table cannot be read.
    virtual QString ConsultaCnae(const QString& cnae);

    quint8 TipoBanco() const { return FTipoBanco; }
    QString TabelaCnae() const { return FTabelaCnae; }

    // Where look-ups run and where their failures are shown: by default the program's default database;
    // the central database (kind 1) only when one is given; no messages without a seam.
    void setDatabase(Database* database)
    {
        if (database != m_database)
            esqueceConsultas();
        m_database = database;
    }
    void setBancoCentral(Database* database)
    {
        if (database != m_central)
            esqueceConsultas();
        m_central = database;
    }
    void setInteraction(Interaction* ui) { m_ui = ui; }
    Database* database() const;
    Interaction* interaction() const;

    // The survey year the help texts embed: the open questionnaire's (program context), else the edition's.
    static QString AnoPesquisaCorrente();

protected:
    explicit TCustomCritica(quint8 tipoBanco);

    virtual void CarregaErros() = 0;
    virtual void CarregaExtras() = 0;

    // A new look-up query on the local database (kind 0) or the central one (kind 1); null otherwise.
    std::unique_ptr<Dataset> CriaConsulta();

    TArrRecErro FErros;
    quint8 FTipoBanco;
    std::unique_ptr<Dataset> FConsulta;
    QString FTabelaCnae;

private:
    void Inicializa();
    void reindexa() const;
    QString tabela(const QString& local, const QString& central) const;
    QString consultaCep(const QString& cep, const QString& municipio);
    QString consultaCnae(const QString& cnae);
    void esqueceConsultas()
    {
        m_ceps.clear();
        m_cnaes.clear();
    }

    Database* m_database = nullptr;
    Database* m_central = nullptr;
    Interaction* m_ui = nullptr;
    // Position + 1 in FErros of each code below kCodigosIndexados, 0 when absent. AdicionaErro and
    // RemoveErro keep it in step; FErros is changed through them only.
    static constexpr int kCodigosIndexados = 1024;
    mutable std::vector<int> m_posicoes;
    // Answers of the reference look-ups already made (the tables do not change while a validator lives).
    QHash<QString, QString> m_ceps;
    QHash<QString, QString> m_cnaes;
};
