#pragma once

#include "ErrorNavigationState.h"
#include "context/IApoioValidacao.h"
#include "context/IContextoQari.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// The state of the running program that the windows share: title and survey year, the open and the
// chosen company, the outcome of the company dialogs, the import and delivery switches, the error-list
// flags and where the user is in the selected error's fields. It is the program's context
// (IContextoQari, IApoioValidacao); the main window owns and publishes it and follows its title.
class ProgramState : public QObject, public IContextoQari, public IApoioValidacao {
    Q_OBJECT
public:
    explicit ProgramState(QObject* parent = nullptr);
    ~ProgramState() override;

    // IContextoQari
    QString TituloAplicacao() const override { return m_tituloAplicacao; }
    void setTituloAplicacao(const QString& value) override;
    QString AnoPesquisa() const override { return m_anoPesquisa; }
    void setAnoPesquisa(const QString& value) override;
    QString EmpresaAtual() const override { return m_empresaAtual; }
    void setEmpresaAtual(const QString& value) override;
    IListaErros* ListaErros() const override { return m_listaErros; }
    void setListaErros(IListaErros* value) override;
    // IApoioValidacao
    THelpCatch* CheckTexto152() const override { return m_checkTexto152; }
    void setCheckTexto152(THelpCatch* value) override;
    THelpCatch* CheckTexto192() const override { return m_checkTexto192; }
    void setCheckTexto192(THelpCatch* value) override;
    bool MensagensAtivas() const override { return m_mensagensAtivas; }
    void setMensagensAtivas(bool value) override;

    // Loads the description matchers of rules 152 and 192 from the database folder and hands them
    // out as CheckTexto152/192. Throws (the message names the file) when one cannot be read.
    void carregaVerificadores(const QString& folder);

    QString TextoEstacao;
    QString EmpresaEscolhida;
    QString RazaoAtual;
    QString DiretorioDb;
    QString ArquivoAjuda;
    int CodigoPesquisa = 0;
    int ResultadoDialogo = 0;
    bool ListaVisivel = false;
    bool ListaComErros = false;
    bool TemPendencias = false;
    bool ImportacaoDoCadastro = false;
    bool AbrirAposImportar = false;
    bool TransmissaoComEmpresaAberta = false;
    QString MeioEntrega;
    // The company lists of a running backup or restore job, filled by the company dialog; null otherwise.
    QStringList* BackupEmpresas = nullptr;
    QStringList* RestoreEmpresas = nullptr;
    // Where the user is in the fields of the selected error.
    ErrorNavigationState Navegacao;
    // The root typed in the New-questionnaire dialog while ImportacaoDoCadastro is set.
    QString RaizCadastro;

signals:
    void tituloAplicacaoChanged(const QString& title);

private:
    QString m_tituloAplicacao;
    QString m_anoPesquisa;
    QString m_empresaAtual;
    IListaErros* m_listaErros = nullptr;
    std::unique_ptr<THelpCatch> m_matcher152;
    std::unique_ptr<THelpCatch> m_matcher192;
    THelpCatch* m_checkTexto152 = nullptr;
    THelpCatch* m_checkTexto192 = nullptr;
    bool m_mensagensAtivas = false;
};
