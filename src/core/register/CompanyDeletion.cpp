/*
 * Deletes one company by its root in three stages: find its rows, ask the user, then delete inside
 * one transaction. The first stage keeps the row ids by which the last one deletes from the four
 * company tables. Errors go to the user through Interaction, while the caller gets a Result whose
 * default, Failed, is what the error paths return. The success message and the test for remaining
 * companies come only after the commit.
 */
#include "CompanyDeletion.h"

#include "context/Interaction.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Transaction.h"

#include <optional>

namespace {
// The one row a company's view stands on (its first row), by its row id; nullopt when there is none.
std::optional<qint64> currentRow(Database& db, const QString& table, const QString& root)
{
    const ResultSet result = db.select(QStringLiteral("SELECT rowid AS ROW_ID FROM %1 WHERE Empresa = :pempresa").arg(table),
                                       {{QStringLiteral("pempresa"), root}});
    if (result.isEmpty())
        return std::nullopt;
    return result.value(0, QStringLiteral("ROW_ID")).toLongLong();
}

// A step's failure: what the user is told. The transaction's guard undoes what went before.
struct StepFailure {
    QString message;
};
}

QString CompanyDeletion::confirmationQuestion()
{
    return QStringLiteral("Confirma a exclusão do questionário?");
}

QString CompanyDeletion::deletedMessage()
{
    return QStringLiteral("CNPJ excluído");
}

CompanyDeletion::Result CompanyDeletion::ExcluiEmpresa(Database& db, Interaction& ui, const QString& root,
                                                       const QString& surveyYear)
{
    Result result;
    const SqlParams company{{QStringLiteral("pempresa"), root}};

    // The company's rows, read first: a table that cannot be read is reported and the next one tried.
    static const std::pair<const char*, const char*> kTables[] = {
        {"InfCad", "Não foi possível abrir a tabela InfCad"},   {"InfEco", "Não foi possível abrir a tabela InfEco"},
        {"InfAtv", "Não foi possível abrir a tabela Infatv"},   {"InfReg", "Não foi possível abrir a tabela Infreg"},
        {"InfJust", "Não foi possível abrir a tabela InfJust"},
    };
    // One slot each for InfCad, InfEco, InfAtv and InfReg, at the same indexes 0 to 3 as in
    // kTables. InfJust, at index 4, is read only so that a failure to open it is reported; its
    // rows are deleted by root.
    std::optional<qint64> rows[4];
    // Starts true so that a failed read of InfCad is not taken for an absent company: only a read
    // that succeeds and finds no row leads to NotRegistered.
    bool registered = true;
    for (int i = 0; i < 5; ++i) {
        try {
            const auto row = currentRow(db, QString::fromLatin1(kTables[i].first), root);
            if (i < 4)
                rows[i] = row;
            if (i == 0)
                registered = row.has_value();
        } catch (const DbError&) {
            ui.MsgErro(QString::fromUtf8(kTables[i].second));
        }
    }
    if (!registered) {
        result.outcome = Outcome::NotRegistered;
        return result;
    }
    if (!ui.MsgConfirmacao(confirmationQuestion())) {
        result.outcome = Outcome::Declined;
        return result;
    }

    try {
        // Declared inside the try, so unwinding destroys it before a handler below runs: the
        // uncommitted work is already given up when MsgErro is shown.
        Transaction transaction(db);
        try {
            db.execute(QStringLiteral("Delete From InfJust Where empresa =:pempresa "), company);
        } catch (const DbError&) {
            // Replaces the engine's error with a fixed text. The outer try catches StepFailure
            // apart from DbError, which the row deletions below let through with its own message.
            throw StepFailure{QStringLiteral("Erro de gravação na tabela InfJust")};
        }
        const SqlParams products{{QStringLiteral("pAno"), surveyYear}, {QStringLiteral("pemp"), root}};
        for (const char* table : {"InfProdZena", "InfProdNovo"}) {
            try {
                db.execute(QStringLiteral("Delete From %1 Where AnoPesq = :pAno and empresa =:pemp ").arg(QLatin1String(table)),
                           products);
            } catch (const DbError& error) {
                throw StepFailure{QStringLiteral("Erro ao excluir tabela %1.").arg(QLatin1String(table)) + error.message()};
            }
        }
        // InfReg, InfAtv, InfEco and InfCad, in this order: the row each view stands on.
        for (int i = 3; i >= 0; --i) {
            if (rows[i]) {
                db.execute(QStringLiteral("DELETE FROM %1 WHERE rowid = :pRow").arg(QLatin1String(kTables[i].first)),
                           {{QStringLiteral("pRow"), *rows[i]}});
            }
        }
        transaction.commit();
    } catch (const StepFailure& failure) {
        ui.MsgErro(failure.message);
        return result;
    } catch (const DbError& error) {
        ui.MsgErro(error.message());
        return result;
    }

    result.outcome = Outcome::Deleted;
    ui.MsgAviso(deletedMessage());
    try {
        // The deletion is already committed, so a failure here leaves the outcome at Deleted and
        // companiesLeft at its default, true.
        result.companiesLeft = db.exists(QStringLiteral("Select 1 from InfCad LIMIT 1"));
    } catch (const DbError&) {
        ui.MsgErro(QStringLiteral("Não foi possível abrir a tabela Infcad"));
    }
    return result;
}
