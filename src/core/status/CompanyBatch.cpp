/*
 * Runs one operation, a check, an export or a backup, for one company and reports the outcome as a
 * Resultado with a text for the user. Executa clears the old messages, calls the operation and
 * then closes the company, whether it succeeded or not. Check and export share valida, and an
 * export goes on only after a complete check without errors. The scripted interaction m_ui
 * supplies the folder and collects messages, while the rule set and the error mark are kept from
 * one company to the next.
 */
#include "CompanyBatch.h"

#include "BackupLog.h"
#include "validation/CheckLog.h"
#include "backup/TBackup.h"
#include "delivery/ExportLog.h"
#include "delivery/QuestionnaireExport.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"
#include "validation/ErrorCaption.h"
#include "validation/ErrorMark.h"
#include "validation/TCriticaQARIINF.h"
#include "validation/ValidationRun.h"

#include <QFileInfo>

#include <exception>

namespace {
QString pendencias(int count)
{
    // Only 1 takes the singular, so zero reads "0 pendências".
    return count == 1 ? QStringLiteral("1 pendência") : QStringLiteral("%1 pendências").arg(count);
}

QString erros(int count)
{
    return count == 1 ? QStringLiteral("1 erro") : QStringLiteral("%1 erros").arg(count);
}
}

CompanyBatch::CompanyBatch(TDmquestionario& dm, const QString& ano)
    : m_dm(dm)
    , m_ano(ano)
{
}

CompanyBatch::~CompanyBatch() = default;

QString CompanyBatch::titulo(Operacao operacao)
{
    switch (operacao) {
    case Operacao::Verificar: return QStringLiteral("Verificar Pendências");
    case Operacao::Exportar: return QStringLiteral("Gravar Questionário para envio");
    case Operacao::Copiar: return QStringLiteral("Cópia de Segurança");
    }
    return {};
}

CompanyBatch::Resultado CompanyBatch::Executa(Operacao operacao, const QString& empresa)
{
    // mensagens() reads this list, so leftovers would blame one company for another's failure.
    m_ui.messages.clear();
    Resultado resultado;
    try {
        switch (operacao) {
        case Operacao::Verificar: resultado = verifica(empresa); break;
        case Operacao::Exportar: resultado = exporta(empresa); break;
        case Operacao::Copiar: resultado = copia(empresa); break;
        }
    } catch (const DbError& error) {
        // A failure becomes an ordinary result, so the caller can go on with the next company.
        resultado = {false, error.message(), {}};
    } catch (const std::exception& error) {
        resultado = {false, QString::fromUtf8(error.what()), {}};
    }
    // Has its own try so that a database error while closing cannot replace the result already
    // obtained.
    try {
        m_dm.FechaEmpresa();
    } catch (const DbError&) {
        // The company's rows were posted by the operation itself; a view that cannot close now is
        // reopened by the next company.
    }
    return resultado;
}

ValidationResult CompanyBatch::valida(const QString& empresa, const ErrorMark* marca, bool* marcada)
{
    // The rule set is reused across companies and rebuilt only when the current survey year no
    // longer matches its own.
    if (!m_critica || m_critica->AnoPesquisa() != TCustomCritica::AnoPesquisaCorrente())
        m_critica = TCustomCritica::Cria<TCriticaQARIINF>(0);
    m_dm.AbreEmpresa(empresa);
    ValidationRun run(m_dm, &m_ui);
    run.setCritica(m_critica.get());
    // The export passes no mark, so only the plain check sets one on the run.
    if (marca)
        run.setErrorMark(*marca);
    ValidationResult result = run.Executa();
    // Read after Executa, since the run must have finished before it can tell whether the mark was
    // written.
    if (marcada)
        *marcada = run.marcaGravada();
    return result;
}

void CompanyBatch::registraVerificacao(const QString& empresa, const ValidationResult& result)
{
    // Interrupted checks are recorded too, as both callers come here before looking at the result.
    CheckLog(*m_dm.DbQari()).Registra(m_ano, empresa, CheckLog::of(result));
}

QString CompanyBatch::mensagens() const
{
    QStringList texts;
    for (const ScriptedInteraction::Message& message : m_ui.messages) {
        // Plain information is left out, so what remains can serve as the reason for a failure.
        // Line breaks become spaces and runs of spaces shrink to one: "Falha\r\nno disco" gives
        // "Falha no disco".
        if (message.kind != QLatin1String("Informacao"))
            texts << QString(message.text).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
    }
    return texts.join(QLatin1Char(' '));
}

CompanyBatch::Resultado CompanyBatch::verifica(const QString& empresa)
{
    if (!m_marca)
        m_marca = std::make_unique<ErrorMark>(ErrorMark::DaLinhaDeComando());   // the workstation is read once
    // Stays false unless the run confirms the mark. It is tested before completion, so a check
    // that was interrupted and also left no mark reports the missing mark.
    bool marcada = false;
    const ValidationResult result = valida(empresa, m_marca.get(), &marcada);
    registraVerificacao(empresa, result);
    if (!marcada)
        return {false, QStringLiteral("Não foi possível gravar a marca de erro da empresa %1.").arg(empresa), {}};
    if (!result.completed)
        return {false, QStringLiteral("Verificação interrompida: %1").arg(result.failure), {}};
    return {true, result.isEmpty() ? NenhumErroEncontrado() : erros(result.count()), {}};
}

CompanyBatch::Resultado CompanyBatch::exporta(const QString& empresa)
{
    // The check first: a company with pending errors is not tried.
    const ValidationResult result = valida(empresa, nullptr, nullptr);
    registraVerificacao(empresa, result);
    // An interrupted check blocks the export even when it found no errors, because it did not get
    // through all the rules.
    if (!result.completed || !result.isEmpty())
        return {false, QStringLiteral("não gravado: ") + pendencias(result.count()), {}};
    QuestionnaireExport exportacao(m_dm, &m_ui, m_ano);
    // A batch writes where it was told, whatever the medium, and does not check twice.
    exportacao.setRemovableTest([](const QString&) { return false; });
    exportacao.setCheck([] { return false; });
    // The folder is given beforehand in place of a user's choice, and set again for each company.
    m_ui.paths = {m_pasta};
    const QuestionnaireExport::Result gravado = exportacao.Grava(empresa);
    if (!gravado.gravado) {
        // May be empty when nothing but information was shown; the text then ends without a colon.
        const QString motivo = mensagens();
        return {false, QStringLiteral("não gravado") + (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo), {}};
    }
    // Reached only after a successful write, so a failed export leaves the earlier record as it
    // was.
    ExportLog(*m_dm.DbQari()).Registra(m_ano, empresa, gravado.pacote);
    return {true, QStringLiteral("gravado: ") + QFileInfo(gravado.pacote).fileName(), gravado.pacote};
}

CompanyBatch::Resultado CompanyBatch::copia(const QString& empresa)
{
    TBackup backup(*m_dm.DbQari(), m_ui, m_ano);
    m_ui.paths = {m_pasta};
    // No check comes first: a company with pending errors can still be backed up.
    if (!backup.Executa({empresa})) {
        const QString motivo = mensagens();
        return {false, QStringLiteral("não copiada") + (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo), {}};
    }
    // The path comes from the backup object after it has run, and is logged only on success.
    BackupLog(*m_dm.DbQari()).Registra(m_ano, empresa, backup.archivePath());
    return {true, QStringLiteral("copiada: ") + QFileInfo(backup.archivePath()).fileName(), backup.archivePath()};
}
