/*
 * Builds one company's printed questionnaire from the chapter flags: the print queries are opened
 * first, the page reports are then created over those same query objects, and the composite lays
 * them out in the order they were added. The reports are owned here while the composite holds
 * plain pointers to them, so both lists are filled and emptied together. AbreConsultas and
 * CriaRelatorios test the flags separately, so a chapter that is added or moved needs its query in
 * the first and its report in the second.
 */
#include "QuestionnairePrint.h"

#include "PrintStatement.h"
#include "Trpt00.h"
#include "TrptQuest01.h"
#include "TrptQuest02.h"
#include "TrptQuest03.h"
#include "TrptQuest03A.h"
#include "TrptQuest04.h"
#include "TrptQuest05.h"
#include "TrptQuest07.h"
#include "TrptQuestJust.h"
#include "TrptQuestObs.h"
#include "context/IContextoQari.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"
#include "text/TextRoutines.h"

QuestionnairePrint::QuestionnairePrint(TDmquestionario& dm, const QString& empresa)
    : m_dm(dm), m_empresa(empresa), m_nomePesq(Trpt00::tituloPadrao()), m_textoEmpresa(descreveEmpresa(dm, empresa))
{
}

// Defaulted here because destroying the unique_ptr elements needs the complete Trpt00, which the
// header only forward-declares.
QuestionnairePrint::~QuestionnairePrint() = default;

QString QuestionnairePrint::descreveEmpresa(TDmquestionario& dm, const QString& empresa)
{
    if (empresa.isEmpty() || !dm.DbQari())
        return {};
    try {
        const ResultSet rows = dm.DbQari()->select(QStringLiteral("select EMPRESA, SUFXCNPJ, DVCNPJ, RAZAO from InfCad where EMPRESA = :pEmpresa"),
                                                   {{QStringLiteral("pEmpresa"), empresa}});
        if (rows.size() > 0) {
            auto text = [&rows](const char* column) { return rows.value(0, QString::fromLatin1(column)).toString().trimmed(); };
            const QString cnpj = text("EMPRESA") + text("SUFXCNPJ") + text("DVCNPJ");
            const QString razao = text("RAZAO");
            // Only a full 14-character number is formatted: 11222333, 0001 and 81 join to 14. With
            // a part missing, the root is shown as it was passed in.
            const QString shown = cnpj.size() == 14 ? TextRoutines::FormataCnpj(cnpj) : empresa;
            return razao.isEmpty() ? shown : shown + QStringLiteral(" - ") + razao;
        }
    } catch (const DbError&) {
    }
    // Reached when no row matches and also when the select throws, so a database error here costs
    // only the fuller title text.
    return empresa;
}

void QuestionnairePrint::AbreConsultas(const ChapterFlags& flags)
{
    if (flags.any({1, 2, 3, 4, 25, 26}))
        PrintStatement::abre(*m_dm.qryCadPrint, PrintStatement::cadastro(), m_empresa);
    if (flags.anyRange(5, 12) || flags.anyRange(14, 20))
        PrintStatement::abre(*m_dm.qryEcoPrint, PrintStatement::economico(), m_empresa);
    if (flags.anyRange(21, 23)) {
        PrintStatement::abreProdutos(*m_dm.qryInfProdPrint, IContextoQari::anoAtual(), m_empresa);
        PrintStatement::abre(*m_dm.qryAtvPrint, PrintStatement::atividade(), m_empresa);
    }
    if (flags.any({24}))
        PrintStatement::abre(*m_dm.qryRegPrint, PrintStatement::regional(), m_empresa);
    if (flags.any({27}))
        PrintStatement::abre(*m_dm.qryJustPrint, PrintStatement::justificativas(), m_empresa);
}

Trpt00* QuestionnairePrint::adiciona(std::unique_ptr<Trpt00> report, Dataset* data)
{
    report->setNomePesq(m_nomePesq);
    report->setEmpresa(m_textoEmpresa);
    report->TipoCritica = 0;
    Trpt00* raw = report.get();
    // Moving the unique_ptr leaves the report itself in place, so `raw` stays valid even when the
    // vector grows.
    m_reports.push_back(std::move(report));
    QRCompositeQuest.adiciona(raw, data);
    return raw;
}

void QuestionnairePrint::CriaRelatorios(const ChapterFlags& flags)
{
    LiberaRelatorios();
    if (flags.anyRange(1, 4))
        adiciona(std::make_unique<TrptQuest01>(m_dm.qryCnaeSel), m_dm.qryCadPrint);
    if (flags.anyRange(5, 8))
        adiciona(std::make_unique<TrptQuest02>(), m_dm.qryEcoPrint);
    // Flag 6 also lies in the 5 to 8 range above, so on its own it yields both TrptQuest02 and
    // TrptQuest03.
    if (flags.any({6, 9, 10, 11, 12}))
        adiciona(std::make_unique<TrptQuest03>(), m_dm.qryEcoPrint);
    if (flags.any({14, 15}))
        adiciona(std::make_unique<TrptQuest03A>(), m_dm.qryEcoPrint);
    if (flags.anyRange(16, 20))
        adiciona(std::make_unique<TrptQuest04>(), m_dm.qryEcoPrint);
    if (flags.anyRange(21, 23)) {
        auto products = std::make_unique<TrptQuest05>();
        // The composite carries one data set per report, so the activity query is handed over
        // separately.
        products->setAtividade(m_dm.qryAtvPrint);
        adiciona(std::move(products), m_dm.qryInfProdPrint);
    }
    if (flags.any({24}))
        adiciona(std::make_unique<TrptQuest07>(), m_dm.qryRegPrint);
    if (flags.any({25, 26}))
        adiciona(std::make_unique<TrptQuestObs>(), m_dm.qryCadPrint);
    if (flags.any({27}))
        adiciona(std::make_unique<TrptQuestJust>(), m_dm.qryJustPrint);
}

void QuestionnairePrint::LiberaRelatorios()
{
    // The composite goes first: its entries point at the reports that the next line destroys.
    QRCompositeQuest.limpa();
    m_reports.clear();
}

ReportDocument QuestionnairePrint::imprime(const ChapterFlags& flags)
{
    AbreConsultas(flags);
    CriaRelatorios(flags);
    ReportDocument document = documento();
    // Must follow the layout, which calls the reports through the composite's pointers.
    LiberaRelatorios();
    return document;
}
