#include "ValidationRun.h"

#include "AcknowledgementCheck.h"
#include "GravaPendente.h"
#include "TCamposFocus.h"
#include "TCriticaQARIINF.h"
#include "ValidationReporter.h"
#include "context/Interaction.h"
#include "store/Dataset.h"
#include "store/TDmquestionario.h"
#include "store/Transaction.h"

#include <exception>
#include <optional>

ValidationRun::ValidationRun(TDmquestionario& dm, Interaction* ui)
    : m_dm(dm)
    , m_ui(ui)
    , m_focus(TCamposFocus::instance())
{
}

void ValidationRun::setMatchers(THelpCatch* check152, THelpCatch* check192)
{
    m_check152 = check152;
    m_check192 = check192;
    m_matchersGiven = true;
}

ValidationResult ValidationRun::Executa()
{
    m_marcaGravada = false;
    for (Dataset* view : {m_dm.QryCad, m_dm.qryEco, m_dm.QryReg, m_dm.QryAtv, m_dm.QryJust, m_dm.qryProdZENA,
                          m_dm.qryProdNovo})
        GravaPendente(*view, m_ui);
    m_razao = m_dm.QryCad->text(QStringLiteral("RAZAO"));

    ValidationReporter reporter;
    reporter.setFocusList(m_focus);
    reporter.setErrorList(m_list);
    reporter.Limpa();
    if (!m_dm.QryCad->isOpen() || m_dm.QryCad->isEmpty()) {
        reporter.result().completed = false;
        reporter.result().failure = QStringLiteral("Nenhuma empresa aberta.");
        return reporter.result();
    }

    m_dm.AbreJustificativas();
    AcknowledgementCheck check(*m_dm.QryJust, *m_dm.QryCad, m_ui);
    reporter.setAcknowledgement([&check](const QString& codigo, bool condicao) { return check.ErroPendente(codigo, condicao); });

    std::unique_ptr<TCriticaQARIINF> propria;
    TCriticaQARI* critica = m_critica;
    // The reporter lives for this run only: a validator kept for later runs must not point at it.
    struct Devolve {
        TCriticaQARI*& critica;
        ~Devolve()
        {
            if (critica)
                critica->setReporter(nullptr);
        }
    } devolve{critica};
    try {
        if (!critica) {
            propria = TCustomCritica::Cria<TCriticaQARIINF>(0);
            critica = propria.get();
        }
        critica->setDatabase(m_dm.DbQari());
        critica->setInteraction(m_ui);
        critica->setReporter(&reporter);
        if (m_matchersGiven) {
            critica->setCheckTexto152(m_check152);
            critica->setCheckTexto192(m_check192);
        }
        const QString empresa = m_dm.QryCad->text(QStringLiteral("EMPRESA")).left(8);
        for (Dataset* produtos : {m_dm.qryProdNovo, m_dm.qryProdZENA, m_dm.qryInfProd}) {
            // Rows of this company read since the last write (opening the company, the previous check)
            // are the rows a new read would give.
            if (produtos->param(QStringLiteral("pEmp")) == empresa && produtos->param(QStringLiteral("pAno")) == critica->AnoPesquisa()
                && produtos->holdsCurrentRows()) {
                produtos->first();
                continue;
            }
            produtos->close();
            produtos->setParam(QStringLiteral("pEmp"), empresa);
            produtos->setParam(QStringLiteral("pAno"), critica->AnoPesquisa());
            produtos->open();
        }
        critica->ExecutaCritica(*m_dm.QryCad, *m_dm.qryEco, *m_dm.QryAtv, *m_dm.QryReg, *m_dm.qryProdNovo,
                                *m_dm.qryProdZENA, *m_dm.qryInfProd);
        conclui(check, reporter.result());
    } catch (const std::exception& e) {
        reporter.result().completed = false;
        reporter.result().failure = QString::fromUtf8(e.what());
        conclui(check, reporter.result());
        if (m_ui)
            m_ui->MsgErro(reporter.result().failure);
    }
    return reporter.result();
}

void ValidationRun::conclui(AcknowledgementCheck& check, const ValidationResult& result)
{
    if (!m_mark) {
        check.Conclui();
        return;
    }
    // The pruning and the mark in one transaction: a run stopped between them (a kill, a power cut)
    // leaves the company as it was; a mark that cannot be written takes the pruning back with it.
    std::optional<Transaction> transaction;
    try {
        transaction.emplace(*m_dm.DbQari());
    } catch (const std::exception&) {
        // Without a transaction each write still stands on its own.
    }
    check.Conclui();
    m_marcaGravada = m_mark->Escreve(m_dm, !ErrorMark::Marca(result).isEmpty(), m_ui);
    try {
        if (m_marcaGravada && transaction)
            transaction->commit();
    } catch (const std::exception& e) {
        m_marcaGravada = false;
        if (m_ui)
            m_ui->MsgErro(QString::fromUtf8(e.what()));
    }
    if (!m_marcaGravada && transaction) {
        transaction.reset();
        m_dm.AbreJustificativas();   // the pruned rows are back
    }
}

bool ValidationRun::GravaMarcaErro(TDmquestionario& dm, bool temPendencias, const QString& semErros, Interaction* ui)
{
    return ErrorMark(semErros, std::nullopt).Escreve(dm, temPendencias, ui);
}
