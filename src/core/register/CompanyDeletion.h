#pragma once

#include <QString>

class Database;
class Interaction;

// Deleting a registered company (the Excluir button of the company selection dialog, and the command
// line): after a confirmation, its justifications (every survey year), its products (the survey year)
// and its InfReg, InfAtv, InfEco and InfCad rows go. Everything is deleted in one transaction: a failure
// at any step is reported and leaves the company whole.
class CompanyDeletion {
public:
    enum class Outcome {
        NotRegistered,  // InfCad has no row for the root; nothing was asked or changed
        Declined,       // the user answered No
        Failed,         // a step failed; the user was told and nothing was deleted
        Deleted,        // the user was told "CNPJ excluído"
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        // Whether any company is left (the open, backup and delivery commands need one); meaningful
        // after a deletion.
        bool companiesLeft = true;
    };

    static QString confirmationQuestion();   // "Confirma a exclusão do questionário?"
    static QString deletedMessage();         // "CNPJ excluído"

    static Result ExcluiEmpresa(Database& database, Interaction& interaction, const QString& root,
                                const QString& surveyYear);
};
