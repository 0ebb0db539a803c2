#pragma once

#include <QString>

class IListaErros;

// The window-level context that the other parts of the program read and write: title, survey year,
// open company and error list. The main window implements it; HeadlessContext does for the command
// line and the tests. Writing stores the value only when it differs.
class IContextoQari {
public:
    virtual ~IContextoQari() = default;
    virtual QString TituloAplicacao() const = 0;
    virtual void setTituloAplicacao(const QString& value) = 0;
    virtual QString AnoPesquisa() const = 0;
    virtual void setAnoPesquisa(const QString& value) = 0;
    virtual QString EmpresaAtual() const = 0;
    virtual void setEmpresaAtual(const QString& value) = 0;
    virtual IListaErros* ListaErros() const = 0;
    virtual void setListaErros(IListaErros* value) = 0;

    // The one process-wide reference, set by whoever owns the context.
    static IContextoQari* instance();
    static void publish(IContextoQari* context);
    // The survey year of the published context, or this edition's when there is none or it is blank.
    static QString anoAtual();
};
