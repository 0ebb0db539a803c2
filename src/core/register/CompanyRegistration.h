#pragma once

#include <QString>
#include <QStringList>

class Database;
class Interaction;

// Registering a company: the checks of the New-questionnaire dialog (TfrmNovoCnpj), each answering with
// the text to show, and the creation of the company's rows. The dialog calls the checks as its fields
// change and `confirm` for OK; the command line calls `confirm` with the three parts given at once.
//
// A company is its CNPJ root: registration is refused when the root exists in InfCad in any survey year.
// The new rows (InfCad, InfEco, InfAtv, InfReg) are written in one transaction: all four or none.
class CompanyRegistration {
public:
    enum class Field { None, Root, Suffix, CheckDigits, Ok };

    // The answer of one check: an error text to show (empty when the check passed), the field that
    // takes the focus, the status text to show (empty: unchanged) and whether OK is to be enabled.
    struct Check {
        QString message;
        Field focus = Field::None;
        QString status;
        bool enableOk = false;
        bool passed() const { return message.isEmpty(); }
    };

    enum class Outcome {
        Refused,            // a check failed or a table could not be read or written; the user was told
        RecoveryRequested,  // the user chose to recover last year's data: the caller runs the import
        Registered,         // the four rows exist
    };

    // Status texts, in the order the dialog meets them.
    static QString statusWaiting();      // "Aguardando CNPJ..."
    static QString statusSearching();    // "Pesquisando"
    static QString statusFree();         // "Nada Feito"
    static QString statusExisting();     // "Questionário já existente"
    static QString statusDigitsOk();     // "Nada feito!"
    static QString statusInvalid();      // "CNPJ inválido"
    static QString statusConfirmed();    // "Nada Feito!!!"

    // Key filter of the three fields: backspace, Enter and digits only; the text for a refused key.
    static bool keyAccepted(QChar key);
    static QString rootNotNumeric();     // "Raiz deve ser numérica!"
    static QString suffixNotNumeric();   // "Sufixo deve ser numérico!"
    static QString digitsNotNumeric();   // "Dv deve ser numérico!"
    // The question that offers last year's data: "Deseja recuperar dados do ano de 2023?".
    static QString recoveryQuestion(const QString& surveyYear);

    CompanyRegistration(Database& database, Interaction& interaction, const QString& surveyYear);

    // The root changed and has 8 digits: whether it is registered (any survey year). The company's rows
    // are read from InfCad, InfEco, InfAtv, InfReg and InfJust; a table that cannot be read is reported
    // through the interaction and the next one is tried.
    Check rootChanged(const QString& root);
    bool rootExists(const QString& root);

    // Suffix complete (4 characters, trimmed): "0000" is refused with "Sufixo da sede inválido!".
    static Check suffixComplete(const QString& suffix);
    // Entering the check-digit field.
    static Check enteringCheckDigits(const QString& root, const QString& suffix);
    // Check digits complete (2 characters, trimmed). `updateStatus` is false for Enter, which leaves the
    // status alone on success.
    static Check checkDigitsComplete(const QString& root, const QString& suffix, const QString& checkDigits,
                                     bool updateStatus = true);
    // The checks of OK before anything is asked or written.
    static Check confirmChecks(const QString& root, const QString& suffix, const QString& checkDigits);

    // OK: the checks above (errors shown through the interaction), the root's absence, the recovery
    // question and, on No, the new rows.
    Outcome confirm(const QString& root, const QString& suffix, const QString& checkDigits);
    // The new rows alone, with the tables read first as the dialog does; refused (and told) when the root
    // exists or a table cannot be read or written. Nothing is written on refusal.
    bool createRows(const QString& root, const QString& suffix, const QString& checkDigits);

private:
    Database& m_db;
    Interaction& m_ui;
    QString m_year;
};
