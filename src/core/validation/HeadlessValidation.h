#pragma once

#include "ValidationResult.h"

#include <QString>
#include <QStringList>

#include <memory>

class Database;
class ErrorMark;
class HeadlessContext;
class Interaction;
class TDmquestionario;
class THelpCatch;
class TCriticaQARIINF;

// The check without windows, for the command line and batch work: a data module on an open database,
// a published headless context and the two description matchers loaded from the database folder.
// One company is open at a time.
class HeadlessValidation {
public:
    // Throws std::runtime_error when a pattern file cannot be read, DbError when the database fails.
    HeadlessValidation(Database& db, Interaction* ui);
    ~HeadlessValidation();

    // The registered companies (roots), in order.
    QStringList Empresas() const;
    bool ExisteEmpresa(const QString& empresa) const;

    // Opens the company (it stays open) and runs the check on it.
    ValidationResult Valida(const QString& empresa);
    // Runs the check again on the open company.
    ValidationResult ValidaAberta();
    // Opens the company, checks it and leaves the error mark as closing it does, the mark and the
    // acknowledgement deletions in one transaction. `marcada` tells whether they were written.
    ValidationResult ValidaEMarca(const QString& empresa, const ErrorMark& marca, bool& marcada);

    TDmquestionario& dm() { return *m_dm; }
    Database& db() { return m_db; }
    Interaction* ui() const { return m_ui; }

private:
    ValidationResult executa(const ErrorMark* marca, bool* marcada);

    Database& m_db;
    Interaction* m_ui;
    std::unique_ptr<HeadlessContext> m_context;
    std::unique_ptr<THelpCatch> m_check152;
    std::unique_ptr<THelpCatch> m_check192;
    std::unique_ptr<TDmquestionario> m_dm;
    // One validator (and catalogue) for every company checked, rebuilt only when the survey year changes.
    std::unique_ptr<TCriticaQARIINF> m_critica;
};
