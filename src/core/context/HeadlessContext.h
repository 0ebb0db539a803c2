/*
 * Keeps the context and the validation support in one object, as plain members behind getters and
 * setters. Constructing it does not make it visible to others; publish() does that for both
 * interfaces at once. The object must outlive its use through instance().
 */
#pragma once

#include "IApoioValidacao.h"
#include "IContextoQari.h"

// The context of the command line and the tests: plain values, no window.
class HeadlessContext : public IContextoQari, public IApoioValidacao {
public:
    HeadlessContext();
    ~HeadlessContext() override;

    QString TituloAplicacao() const override { return m_titulo; }
    void setTituloAplicacao(const QString& value) override { m_titulo = value; }
    QString AnoPesquisa() const override { return m_ano; }
    void setAnoPesquisa(const QString& value) override { m_ano = value; }
    QString EmpresaAtual() const override { return m_empresa; }
    void setEmpresaAtual(const QString& value) override { m_empresa = value; }
    // The list is only referred to, and the destructor does not delete it; whoever sets it keeps
    // it alive.
    IListaErros* ListaErros() const override { return m_lista; }
    void setListaErros(IListaErros* value) override { m_lista = value; }

    THelpCatch* CheckTexto152() const override { return m_check152; }
    void setCheckTexto152(THelpCatch* value) override { m_check152 = value; }
    THelpCatch* CheckTexto192() const override { return m_check192; }
    void setCheckTexto192(THelpCatch* value) override { m_check192 = value; }
    bool MensagensAtivas() const override { return m_mensagens; }
    void setMensagensAtivas(bool value) override { m_mensagens = value; }

    // Publishes this object as the process-wide context (and withdraws it on destruction).
    void publish();

private:
    QString m_titulo;
    QString m_ano;
    QString m_empresa;
    IListaErros* m_lista = nullptr;
    THelpCatch* m_check152 = nullptr;
    THelpCatch* m_check192 = nullptr;
    // Off until setMensagensAtivas(true) is called.
    bool m_mensagens = false;
};
