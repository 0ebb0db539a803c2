#include "ValidationRun.h"

#include "AcknowledgementCheck.h"
#include "GravaPendente.h"
#include "TCamposFocus.h"
#include "TCriticaQARIINF.h"
#include "ValidationReporter.h"
#include "context/Interaction.h"
#include "store/Dataset.h"
#include "store/TDmquestionario.h"

#include <exception>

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
            produtos->close();
            produtos->setParam(QStringLiteral("pEmp"), empresa);
            produtos->setParam(QStringLiteral("pAno"), critica->AnoPesquisa());
            produtos->open();
        }
        critica->ExecutaCritica(*m_dm.QryCad, *m_dm.qryEco, *m_dm.QryAtv, *m_dm.QryReg, *m_dm.qryProdNovo,
                                *m_dm.qryProdZENA, *m_dm.qryInfProd);
        check.Conclui();
    } catch (const std::exception& e) {
        check.Conclui();
        reporter.result().completed = false;
        reporter.result().failure = QString::fromUtf8(e.what());
        if (m_ui)
            m_ui->MsgErro(reporter.result().failure);
    }
    return reporter.result();
}

bool ValidationRun::GravaMarcaErro(TDmquestionario& dm, bool temPendencias, const QString& semErros, Interaction* ui)
{
    Dataset& cad = *dm.QryCad;
    if (!cad.isOpen() || cad.isEmpty())
        return false;
    cad.setValue(QStringLiteral("MARCAERRO"), temPendencias ? QStringLiteral("E") : semErros);
    return GravaPendente(cad, ui);
}
