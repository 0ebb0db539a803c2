/*
 * Holds the values the windows share and gives them out through the context interfaces. Setters
 * store only a changed value, and just the title announces its change by a signal. The error list
 * and the matchers are handed out as plain pointers; the loaded matchers are owned here.
 */
#include "ProgramState.h"

#include "context/ContextPublication.h"
#include "validation/THelpCatch.h"

#include <QDir>

ProgramState::ProgramState(QObject* parent) : QObject(parent)
{
}

ProgramState::~ProgramState()
{
    // Withdrawn before the members are destroyed, so that nobody reaches a half-destroyed object
    // through the context.
    withdrawContext(this);
    withdrawSupport(this);
}

void ProgramState::setTituloAplicacao(const QString& value)
{
    if (value == m_tituloAplicacao)
        return;
    m_tituloAplicacao = value;
    emit tituloAplicacaoChanged(value);
}

void ProgramState::setAnoPesquisa(const QString& value)
{
    if (value != m_anoPesquisa)
        m_anoPesquisa = value;
}

void ProgramState::setEmpresaAtual(const QString& value)
{
    if (value != m_empresaAtual)
        m_empresaAtual = value;
}

void ProgramState::setListaErros(IListaErros* value)
{
    if (value != m_listaErros)
        m_listaErros = value;
}

void ProgramState::setCheckTexto152(THelpCatch* value)
{
    if (value != m_checkTexto152)
        m_checkTexto152 = value;
}

void ProgramState::setCheckTexto192(THelpCatch* value)
{
    if (value != m_checkTexto192)
        m_checkTexto192 = value;
}

void ProgramState::setMensagensAtivas(bool value)
{
    if (value != m_mensagensAtivas)
        m_mensagensAtivas = value;
}

void ProgramState::carregaVerificadores(const QString& folder)
{
    const QDir dir(folder);
    // Both files are read into locals first: if the second one throws, the matchers in use stay in
    // place.
    std::unique_ptr<THelpCatch> matcher152 = THelpCatch::DoArquivo(dir.filePath(QStringLiteral("srcReg152.dat")));
    std::unique_ptr<THelpCatch> matcher192 = THelpCatch::DoArquivo(dir.filePath(QStringLiteral("srcReg192.dat")));
    m_matcher152 = std::move(matcher152);
    m_matcher192 = std::move(matcher192);
    setCheckTexto152(m_matcher152.get());
    setCheckTexto192(m_matcher192.get());
}
