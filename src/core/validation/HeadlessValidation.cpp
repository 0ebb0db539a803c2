/*
 * Checks the companies of an open database without windows. The constructor prepares the matchers,
 * the context and the data module; Valida and ValidaEMarca then set the current company and open
 * it, and every check ends in executa. ValidaAberta opens nothing, so a company must have been
 * opened before it.
 */
#include "HeadlessValidation.h"

#include "TCriticaQARIINF.h"
#include "THelpCatch.h"
#include "ValidationRun.h"
#include "context/HeadlessContext.h"
#include "store/Database.h"
#include "store/TDmquestionario.h"

#include <QDir>

HeadlessValidation::HeadlessValidation(Database& db, Interaction* ui)
    : m_db(db)
    , m_ui(ui)
    , m_context(std::make_unique<HeadlessContext>())
{
    const QDir pasta(db.folder());
    m_check152 = THelpCatch::DoArquivo(pasta.filePath(QStringLiteral("srcReg152.dat")));
    m_check192 = THelpCatch::DoArquivo(pasta.filePath(QStringLiteral("srcReg192.dat")));
    // The context gets plain pointers; the matchers stay owned by this object.
    m_context->setCheckTexto152(m_check152.get());
    m_context->setCheckTexto192(m_check192.get());
    // Published only once both matchers are set, and before the data module is made.
    m_context->publish();
    m_dm = std::make_unique<TDmquestionario>(&db, ui);
}

HeadlessValidation::~HeadlessValidation()
{
    // Left to the members' reverse order, the validator would be destroyed first; the reset makes
    // the data module go before it, the matchers and the context.
    m_dm.reset();
}

QStringList HeadlessValidation::Empresas() const
{
    QStringList empresas;
    const ResultSet rows = m_db.select(QStringLiteral("select distinct EMPRESA from InfCad order by EMPRESA"));
    for (int row = 0; row < rows.size(); ++row)
        empresas.append(rows.value(row, QStringLiteral("EMPRESA")).toString());
    return empresas;
}

bool HeadlessValidation::ExisteEmpresa(const QString& empresa) const
{
    return m_db.exists(QStringLiteral("select 1 from InfCad where EMPRESA = :pEmpresa"),
                       {{QStringLiteral("pEmpresa"), empresa}});
}

ValidationResult HeadlessValidation::Valida(const QString& empresa)
{
    m_context->setEmpresaAtual(empresa);
    m_dm->AbreEmpresa(empresa);
    return ValidaAberta();
}

ValidationResult HeadlessValidation::ValidaAberta()
{
    return executa(nullptr, nullptr);
}

ValidationResult HeadlessValidation::ValidaEMarca(const QString& empresa, const ErrorMark& marca, bool& marcada)
{
    m_context->setEmpresaAtual(empresa);
    m_dm->AbreEmpresa(empresa);
    return executa(&marca, &marcada);
}

ValidationResult HeadlessValidation::executa(const ErrorMark* marca, bool* marcada)
{
    // Compared at each run, so an object that lives past a change of survey year gets a new
    // validator.
    if (!m_critica || m_critica->AnoPesquisa() != TCustomCritica::AnoPesquisaCorrente())
        m_critica = TCustomCritica::Cria<TCriticaQARIINF>(0);
    ValidationRun run(*m_dm, m_ui);
    // The run only borrows the validator, which outlives it as a member.
    run.setCritica(m_critica.get());
    if (marca)
        run.setErrorMark(*marca);
    ValidationResult result = run.Executa();
    // Read after Executa, since the mark is written during the run; the checks without a mark pass
    // null.
    if (marcada)
        *marcada = run.marcaGravada();
    return result;
}
