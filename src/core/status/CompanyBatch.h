#pragma once

#include "context/ScriptedInteraction.h"

#include <QString>

#include <memory>
#include <optional>

class ErrorMark;
class TCriticaQARIINF;
class TDmquestionario;
class ValidationResult;

// Runs the check, the export or the backup on one company after another, with the rules of the
// command line's `validate --all`, `export --all` and `backup --all`: the check leaves the error mark
// and workstation that closing the company leaves; a company with pending errors is not exported;
// each package and archive is written into one chosen folder. Every outcome is recorded for the
// companies' overview (CheckLog, ExportLog, BackupLog). Nothing is asked of the user during a run: the
// messages an operation gives become its outcome's text, and an existing file is replaced only when
// the batch was told so.
//
// Works on a data module that holds no company open (the window's, with its published context, or the
// one of a HeadlessValidation); it leaves the data module so after each company.
class CompanyBatch {
public:
    enum class Operacao { Verificar, Exportar, Copiar };

    struct Resultado {
        bool feito = false;   // checked (whatever it found), exported, or copied
        QString texto;        // what the row shows
        QString arquivo;      // the package or archive written
    };

    CompanyBatch(TDmquestionario& dm, const QString& ano);
    ~CompanyBatch();
    CompanyBatch(const CompanyBatch&) = delete;
    CompanyBatch& operator=(const CompanyBatch&) = delete;

    // The folder packages and archives go to (needed by Exportar and Copiar).
    void setPasta(const QString& pasta) { m_pasta = pasta; }
    QString pasta() const { return m_pasta; }
    // Whether a package or archive already in the folder is replaced.
    void setSubstituir(bool substituir) { m_ui.defaultAnswer = substituir; }

    Resultado Executa(Operacao operacao, const QString& empresa);

    static QString titulo(Operacao operacao);   // the command's own caption

private:
    Resultado verifica(const QString& empresa);
    Resultado exporta(const QString& empresa);
    Resultado copia(const QString& empresa);
    ValidationResult valida(const QString& empresa, const ErrorMark* marca, bool* marcada);
    void registraVerificacao(const QString& empresa, const ValidationResult& result);
    QString mensagens() const;   // the messages of the current company, one per line

    TDmquestionario& m_dm;
    QString m_ano;
    QString m_pasta;
    ScriptedInteraction m_ui;
    std::unique_ptr<ErrorMark> m_marca;
    std::unique_ptr<TCriticaQARIINF> m_critica;
};
