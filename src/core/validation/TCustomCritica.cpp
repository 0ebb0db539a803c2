/*
 * Holds a validator's error catalogue and answers postal-code and activity-code questions from
 * reference tables. Entries are kept in a list, with a lazily built index from code to position
 * that registration, removal and look-up share. Each reference look-up first tries the answers
 * already remembered, then runs a query on the database chosen by the bank kind, showing a message
 * and rethrowing if the table cannot be opened. Inicializa must have run before the catalogue or
 * the activity table name is used.
 */
#include "TCustomCritica.h"

#include "context/IContextoQari.h"
#include "context/Interaction.h"
#include "context/SurveyEdition.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/DbError.h"
#include "store/DbUtils.h"

#include <algorithm>

TCustomCritica::TCustomCritica(quint8 tipoBanco)
    : FTipoBanco(tipoBanco)
{
}

// Defined here, where Dataset is a complete type, because the unique_ptr member needs that to
// delete its query.
TCustomCritica::~TCustomCritica() = default;

// Runs after construction, called by Cria, because virtual calls made inside this class's
// constructor would not reach the derived CarregaErros and CarregaExtras.
void TCustomCritica::Inicializa()
{
    FConsulta.reset();
    CarregaErros();
    CarregaExtras();
    FTabelaCnae = QStringLiteral("veq.v_infcnae2");
}

void TCustomCritica::AdicionaErro(int codigo, const QString& titulo, const QString& ajuda, bool marcado)
{
    RemoveErro(codigo);
    FErros.append(RErro{codigo, titulo, ajuda, marcado});
    // The entry was just appended, so the list size equals its position plus one: the first entry
    // registered stores 1.
    if (codigo >= 0 && codigo < kCodigosIndexados && m_posicoes.size() == static_cast<size_t>(kCodigosIndexados))
        m_posicoes[static_cast<size_t>(codigo)] = static_cast<int>(FErros.size());
}

void TCustomCritica::RemoveErro(int codigo)
{
    const int indice = IndiceErro(codigo);
    if (indice < 0)
        return;
    FErros.removeAt(indice);
    // Removing the last entry shifts nothing, so clearing its slot is enough. With three entries,
    // removing position 2 takes that path, while removing position 0 rebuilds the index.
    if (indice < FErros.size())
        reindexa();   // the later entries moved down
    else if (codigo >= 0 && codigo < kCodigosIndexados && !m_posicoes.empty())
        m_posicoes[static_cast<size_t>(codigo)] = 0;
}

void TCustomCritica::reindexa() const
{
    m_posicoes.assign(static_cast<size_t>(kCodigosIndexados), 0);
    for (int i = 0; i < FErros.size(); ++i) {
        const int codigo = FErros.at(i).Codigo;
        // Among equal codes the first keeps the slot, the same entry a search from the start would
        // find.
        if (codigo >= 0 && codigo < kCodigosIndexados && m_posicoes[static_cast<size_t>(codigo)] == 0)
            m_posicoes[static_cast<size_t>(codigo)] = i + 1;
    }
}

int TCustomCritica::IndiceErro(int codigo) const
{
    // Codes outside 0 to 1023 have no slot, so they are searched one by one.
    if (codigo < 0 || codigo >= kCodigosIndexados) {
        for (int i = 0; i < FErros.size(); ++i) {
            if (FErros.at(i).Codigo == codigo)
                return i;
        }
        return -1;
    }
    if (m_posicoes.empty())
        reindexa();
    const int indice = m_posicoes[static_cast<size_t>(codigo)] - 1;
    // A slot of 0 has become -1, meaning absent, and skips this check. A position that disagrees
    // with FErros forces a rebuild, so another code's entry is not returned.
    if (indice >= 0 && (indice >= FErros.size() || FErros.at(indice).Codigo != codigo)) {
        reindexa();
        return m_posicoes[static_cast<size_t>(codigo)] - 1;
    }
    return indice;
}

bool TCustomCritica::ErroExiste(int codigo) const
{
    return IndiceErro(codigo) >= 0;
}

QString TCustomCritica::TituloErro(int codigo) const
{
    const int indice = IndiceErro(codigo);
    return indice >= 0 ? FErros.at(indice).Titulo : QString();
}

QString TCustomCritica::AjudaErro(int codigo) const
{
    const int indice = IndiceErro(codigo);
    return indice >= 0 ? FErros.at(indice).Ajuda : QString();
}

Database* TCustomCritica::database() const
{
    return m_database ? m_database : DbUtils::DatabaseDefault();
}

Interaction* TCustomCritica::interaction() const
{
    return m_ui;
}

QString TCustomCritica::AnoPesquisaCorrente()
{
    IContextoQari* context = IContextoQari::instance();
    // A missing context and a blank year both lead to the edition's year.
    const QString ano = context ? context->AnoPesquisa().trimmed() : QString();
    return ano.isEmpty() ? SurveyEdition::year() : ano;
}

std::unique_ptr<Dataset> TCustomCritica::CriaConsulta()
{
    // Kind 0 falls back to the program's default database, but kind 1 has no fallback: without a
    // central database the result is null, as for other kinds, and callers must test it.
    Database* banco = nullptr;
    if (FTipoBanco == 0)
        banco = database();
    else if (FTipoBanco == 1)
        banco = m_central;
    if (!banco)
        return nullptr;
    return std::make_unique<Dataset>(banco, QStringLiteral("FConsulta"));
}

QString TCustomCritica::tabela(const QString& local, const QString& central) const
{
    return FTipoBanco == 1 ? central : local;
}

namespace {
// Frees the look-up query however the look-up ends.
struct ConsultaGuard {
    std::unique_ptr<Dataset>& consulta;
    ~ConsultaGuard() { consulta.reset(); }
};

void mostraErro(Interaction* ui, const QString& message)
{
    if (ui)
        ui->MsgErro(message);
}
}

QString TCustomCritica::ConsultaCep(const QString& cep, const QString& municipio)
{
    // The postal-code table is reference data: a validator asks it once per code and municipality.
    const QString chave = cep + QLatin1Char('|') + municipio;
    if (const auto lida = m_ceps.constFind(chave); lida != m_ceps.constEnd())
        return *lida;
    // A failed look-up throws before the insert, so nothing is remembered and the next call asks
    // again.
    const QString resultado = consultaCep(cep, municipio);
    m_ceps.insert(chave, resultado);
    return resultado;
}

QString TCustomCritica::consultaCep(const QString& cep, const QString& municipio)
{
    FConsulta = CriaConsulta();
    ConsultaGuard guard{FConsulta};
    try {
        // Thrown inside the try so that a missing database shows the same message as a table that
        // fails to open.
        if (!FConsulta)
            throw DbError(QStringLiteral("Banco de dados da crítica indisponível."));
        // Both ends of a range belong to it, so a code equal to cepini or cepfin is found.
        FConsulta->setSql(QStringLiteral("select * from ") + tabela(QStringLiteral("v_cep"), QStringLiteral("TORMA.v_cep"))
                          + QStringLiteral(" where cepini <= :pCep and  cepfin >= :pCep order by cepini"));
        FConsulta->setParam(QStringLiteral("pCep"), cep);
        FConsulta->open();
    } catch (...) {
        mostraErro(interaction(), QStringLiteral("Erro na Abertura da tabela de CEP"));
        throw;
    }
    if (FConsulta->isEmpty())
        return QStringLiteral("0");
    // When several ranges hold the code, only the one with the lowest start is compared.
    FConsulta->first();
    return FConsulta->text(QStringLiteral("munic")) == municipio ? QStringLiteral("1") : QStringLiteral("2");
}

QString TCustomCritica::ConsultaCnae(const QString& cnae)
{
    // Looking for the key rather than for a filled answer lets unknown codes, whose answer is
    // empty, be remembered too.
    if (const auto lida = m_cnaes.constFind(cnae); lida != m_cnaes.constEnd())
        return *lida;
    const QString resultado = consultaCnae(cnae);
    m_cnaes.insert(cnae, resultado);
    return resultado;
}

QString TCustomCritica::consultaCnae(const QString& cnae)
{
    QString resultado;
    FConsulta = CriaConsulta();
    ConsultaGuard guard{FConsulta};
    try {
        if (!FConsulta)
            throw DbError(QStringLiteral("Banco de dados da crítica indisponível."));
        FConsulta->setSql(QStringLiteral("select * from ") + tabela(QStringLiteral("cnae"), FTabelaCnae)
                          + QStringLiteral(" where cnae = :pCnae"));
        FConsulta->setParam(QStringLiteral("pCnae"), cnae);
        FConsulta->open();
    } catch (...) {
        mostraErro(interaction(), QStringLiteral("Erro na Abertura da tabela CNAE"));
        throw;
    }
    if (!FConsulta->isEmpty()) {
        FConsulta->first();
        // A row with cnae 1234 and dvcnae 5 gives "12345".
        resultado = FConsulta->text(QStringLiteral("cnae")) + FConsulta->text(QStringLiteral("dvcnae"));
    }
    return resultado;
}
