#pragma once

#include "ErrorKind.h"
#include "ValidationResult.h"

#include <QString>
#include <QStringList>

#include <functional>

class IListaErros;
class TCamposFocus;

// The reporting routines every rule set shares, and the state they keep during a run: the current kind,
// the running number, the entries found, and the lists that show them (the focus-field list and, when
// given, the program's error list).
class ValidationReporter {
public:
    // The acknowledgement check: code as three digits and the rule's condition -> true while the error
    // is pending (no acknowledgement row, or one that has gone stale and was just deleted).
    using Acknowledgement = std::function<bool(const QString& codigo, bool condicao)>;

    void setAcknowledgement(Acknowledgement check) { m_acknowledgement = std::move(check); }
    void setFocusList(TCamposFocus* focus) { m_focus = focus; }
    void setErrorList(IListaErros* list) { m_list = list; }

    // Start of a run: no entries, empty lists, running number 0, kind Corrija.
    void Limpa();
    // Running number back to 0 (the start of ExecutaCritica).
    void ReiniciaIndice() { m_indice = 0; }

    // Every routine takes the code, the rule's text, an entry text (empty stands for the rule's text)
    // and the focus references.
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

    ErrorKind tipoCorrente() const { return m_kind; }
    int indiceCorrente() const { return m_indice; }
    const ValidationResult& result() const { return m_result; }
    ValidationResult& result() { return m_result; }

private:
    bool pendente(int codigo, bool condicao);

    Acknowledgement m_acknowledgement;
    TCamposFocus* m_focus = nullptr;
    IListaErros* m_list = nullptr;
    ErrorKind m_kind = ErrorKind::Corrija;
    int m_indice = 0;
    ValidationResult m_result;
};
