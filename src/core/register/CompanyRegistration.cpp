/*
 * Checks the parts of a new company's CNPJ and creates its rows. The static checks touch no table
 * and answer with a Check that the caller applies; the lookups and writes go through the database,
 * with errors told through Interaction. Confirming runs the final checks, looks the root up,
 * offers last year's data and, if that is declined, calls createRows. The root is looked up at
 * each stage, and the lookup that counts is the one inside the writing transaction.
 */
#include "CompanyRegistration.h"

#include "Cnpj.h"
#include "context/Interaction.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Transaction.h"

namespace {
// Compared with the trimmed suffix by three checks. Their messages differ only in the number of
// exclamation marks: one on completing the suffix, two on entering the check digits, three on OK.
const QString kSuffixZeros = QStringLiteral("0000");

// One statement tried only to see whether its table can be read and has a row, with the text for a
// failure.
struct TableRead {
    QString sql;
    QString failure;       // the text shown when the table cannot be read
    // A failure text used with this flag ends in a blank, so that the engine's message can be
    // joined to it directly.
    bool withEngineText;   // followed by the engine's message
};

// One set of parameters serves all the reads and the short inserts: the single-table reads name
// pEmpresa, the product list pEmp and pAno, the inserts pAno and pEmpresa.
SqlParams companyParams(const QString& root, const QString& year)
{
    return {{QStringLiteral("pEmpresa"), root}, {QStringLiteral("pEmp"), root}, {QStringLiteral("pAno"), year}};
}

// The products of one company in one survey year, from both product tables. UNION needs the same
// number of columns on each side, so the InfProdNovo half supplies a constant as DESATIVIDADE to
// reach the eight columns of the other half.
const QString kProductList = QStringLiteral(
    "SELECT ANOPESQ, EMPRESA, CODPROD, NPRODUTO, VCONTRATANTE, VSUBCONTRATADA, '' AS DESATIVIDADE, IND_IMPORTADO "
    "FROM INFPRODNOVO WHERE INFPRODNOVO.ANOPESQ = :pAno AND INFPRODNOVO.EMPRESA = :pEmp "
    "UNION SELECT ANOPESQ, EMPRESA, CODPROD, NPRODUTO, VCONTRATANTE, VSUBCONTRATADA, DESATIVIDADE, IND_IMPORTADO "
    "FROM INFPRODZENA WHERE INFPRODZENA.ANOPESQ = :pAno AND INFPRODZENA.EMPRESA = :pEmp ORDER BY CODPROD");
}

QString CompanyRegistration::statusWaiting() { return QStringLiteral("Aguardando CNPJ..."); }
QString CompanyRegistration::statusSearching() { return QStringLiteral("Pesquisando"); }
// This text, statusDigitsOk and statusConfirmed differ only in capitals and exclamation marks, and
// each belongs to a different step, so they are not interchangeable.
QString CompanyRegistration::statusFree() { return QStringLiteral("Nada Feito"); }
QString CompanyRegistration::statusExisting() { return QStringLiteral("Questionário já existente"); }
QString CompanyRegistration::statusDigitsOk() { return QStringLiteral("Nada feito!"); }
QString CompanyRegistration::statusInvalid() { return QStringLiteral("CNPJ inválido"); }
QString CompanyRegistration::statusConfirmed() { return QStringLiteral("Nada Feito!!!"); }
QString CompanyRegistration::rootNotNumeric() { return QStringLiteral("Raiz deve ser numérica!"); }
QString CompanyRegistration::suffixNotNumeric() { return QStringLiteral("Sufixo deve ser numérico!"); }
QString CompanyRegistration::digitsNotNumeric() { return QStringLiteral("Dv deve ser numérico!"); }

bool CompanyRegistration::keyAccepted(QChar key)
{
    // Codes 8 and 13 are backspace and Enter. The comparison admits only the ASCII digits, whereas
    // QChar::isDigit would also admit digits of other scripts.
    return key.unicode() == 8 || key.unicode() == 13 || (key >= QLatin1Char('0') && key <= QLatin1Char('9'));
}

QString CompanyRegistration::recoveryQuestion(const QString& surveyYear)
{
    // The year must be numeric text: "2024" gives 2023, while toInt returns 0 for text it cannot
    // convert and the question would then name -1.
    return QStringLiteral("Deseja recuperar dados do ano de %1?").arg(surveyYear.toInt() - 1);
}

// The database and the interaction are kept as references and must outlive this object.
CompanyRegistration::CompanyRegistration(Database& database, Interaction& interaction, const QString& surveyYear)
    : m_db(database), m_ui(interaction), m_year(surveyYear)
{
}

// Lets a DbError pass to the caller, which must handle it as confirm does. The survey year is not
// part of the condition, so a row from any year counts.
bool CompanyRegistration::rootExists(const QString& root)
{
    return m_db.exists(QStringLiteral(" Select * From InfCad  Where Empresa=:pEmpresa "), {{QStringLiteral("pEmpresa"), root}});
}

CompanyRegistration::Check CompanyRegistration::rootChanged(const QString& root)
{
    Check check;
    check.status = statusSearching();
    // An incomplete root is not looked up: the answer carries the searching status, no focus and
    // OK disabled.
    if (root.trimmed().size() != 8)
        return check;

    static const TableRead kReads[] = {
        {QStringLiteral(" Select * From InfCad  Where Empresa=:pEmpresa "), QStringLiteral("Não foi possível abrir a tabela InfCad. "), true},
        {QStringLiteral("Select * from InfEco Where Empresa=:pEmpresa"), QStringLiteral("Não foi possível abrir a tabela InfEco"), false},
        {QStringLiteral("Select * from InfAtv Where Empresa=:pEmpresa "), QStringLiteral("Não foi possível abrir a tabela InfAtv"), false},
        {QStringLiteral("Select * from InfReg Where Empresa=:pEmpresa "), QStringLiteral("Não foi possível abrir a tabela InfReg"), false},
        {QStringLiteral("Select * from InfJust Where Empresa=:pEmpresa  order by coderro"), QStringLiteral("Não foi possível abrir a tabela InfJust"), false},
    };
    bool exists = false;
    for (const TableRead& read : kReads) {
        try {
            const bool found = m_db.exists(read.sql, companyParams(root, m_year));
            // Only the first read, InfCad, decides whether the company exists. The address
            // comparison works because the loop variable is a reference into the array; a copy
            // would never match.
            if (&read == &kReads[0])
                exists = found;
        } catch (const DbError& error) {
            m_ui.MsgErro(read.withEngineText ? read.failure + error.message() : read.failure);
        }
    }
    if (exists) {
        check.status = statusExisting();
        return check;
    }
    // This answer only guides the dialog. Before anything is written, confirm and createRows look
    // the root up again.
    check.status = statusFree();
    check.enableOk = true;
    check.focus = Field::Suffix;
    return check;
}

CompanyRegistration::Check CompanyRegistration::suffixComplete(const QString& suffix)
{
    Check check;
    if (suffix.trimmed() == kSuffixZeros) {
        check.message = QStringLiteral("Sufixo da sede inválido!");
        check.focus = Field::Suffix;
    } else {
        check.focus = Field::CheckDigits;
        check.enableOk = true;
    }
    return check;
}

CompanyRegistration::Check CompanyRegistration::enteringCheckDigits(const QString& root, const QString& suffix)
{
    Check check;
    // A short suffix is refused only once the root has 8 characters. With a root of 7 and the
    // suffix "12" this check passes, and confirmChecks later reports the CNPJ as incomplete.
    if (root.trimmed().size() == 8 && suffix.trimmed().size() < 4) {
        check.message = QStringLiteral("É obrigatório o preenchimento dos quatro dígitos para o sufixo da sede.");
        check.focus = Field::Suffix;
    } else if (suffix.trimmed() == kSuffixZeros) {
        check.message = QStringLiteral("Sufixo da sede inválido!!");
        check.focus = Field::Suffix;
    } else {
        check.enableOk = true;
    }
    return check;
}

CompanyRegistration::Check CompanyRegistration::checkDigitsComplete(const QString& root, const QString& suffix,
                                                                    const QString& checkDigits, bool updateStatus)
{
    Check check;
    if (!Cnpj::CnpjCompleto(root, suffix, checkDigits)) {
        check.message = QStringLiteral("CNPJ Incompleto!!");
        // The focus goes back to the first field because the fault may lie in any of the three
        // parts.
        check.focus = Field::Root;
    } else if (Cnpj::CnpjConfere(root + suffix + checkDigits)) {
        check.enableOk = true;
        check.focus = Field::Ok;
        // Without the update the status stays empty, which tells the caller to leave the shown
        // text alone. A mismatch below sets the status whatever this argument says.
        if (updateStatus)
            check.status = statusDigitsOk();
    } else {
        check.message = QStringLiteral("CNPJ inválido");
        check.focus = Field::Root;
        check.status = statusInvalid();
    }
    return check;
}

CompanyRegistration::Check CompanyRegistration::confirmChecks(const QString& root, const QString& suffix,
                                                              const QString& checkDigits)
{
    Check check;
    // Completeness must be tested first: CnpjValido accepts a blank text, so three empty parts
    // would otherwise pass.
    if (!Cnpj::CnpjCompleto(root, suffix, checkDigits)) {
        check.message = QStringLiteral("CNPJ Incompleto!!");
        check.focus = Field::Root;
    } else if (suffix.trimmed() == kSuffixZeros) {
        // Has its own test because the check digits can be right for a root followed by "0000".
        check.message = QStringLiteral("Sufixo da sede inválido!!!");
        check.focus = Field::Suffix;
    } else if (root.size() > 8 || suffix.size() > 4 || checkDigits.size() > 2
               || !Cnpj::CnpjValido(root + suffix + checkDigits)) {
        // The dialog's fields hold at most 8, 4 and 2 characters; longer parts cannot make a CNPJ.
        check.message = QStringLiteral("CNPJ_ Inválido!!");
        check.focus = Field::Root;
    } else {
        check.status = statusConfirmed();
        check.enableOk = true;
    }
    return check;
}

CompanyRegistration::Outcome CompanyRegistration::confirm(const QString& root, const QString& suffix,
                                                          const QString& checkDigits)
{
    // Nothing is read or asked until the three parts pass, and the recovery question is not put
    // for a root that already exists.
    const Check check = confirmChecks(root, suffix, checkDigits);
    if (!check.passed()) {
        m_ui.MsgErro(check.message);
        return Outcome::Refused;
    }
    try {
        if (rootExists(root)) {
            m_ui.MsgErro(statusExisting());
            return Outcome::Refused;
        }
    } catch (const DbError& error) {
        m_ui.MsgErro(QStringLiteral("Não foi possível abrir a tabela InfCad! ") + error.message());
        return Outcome::Refused;
    }
    // On Yes nothing has been written here, and the caller must carry on with the import.
    if (m_ui.MsgConfirmacao(recoveryQuestion(m_year)))
        return Outcome::RecoveryRequested;
    return createRows(root, suffix, checkDigits) ? Outcome::Registered : Outcome::Refused;
}

// Does not check the three parts itself: a caller that does not come through confirm must run
// confirmChecks first.
bool CompanyRegistration::createRows(const QString& root, const QString& suffix, const QString& checkDigits)
{
    static const TableRead kReads[] = {
        {QStringLiteral(" Select * From InfCad  Where Empresa=:pEmpresa "), QStringLiteral("Não foi possível abrir a tabela InfCad! "), true},
        {QStringLiteral("Select * from InfEco Where Empresa=:pEmpresa"), QStringLiteral("Não foi possível abrir a tabela InfEco! "), false},
        {QStringLiteral("Select * from InfAtv Where Empresa=:pEmpresa "), QStringLiteral("Não foi possível abrir a tabela InfAtv"), false},
        {QStringLiteral("Select * from InfReg Where Empresa=:pEmpresa "), QStringLiteral("Não foi possível abrir a tabela InfReg"), false},
        {kProductList, QStringLiteral("Não foi possível abrir a tabela InfProd"), false},
        {QStringLiteral("Select * from InfJust Where Empresa=:pEmpresa  order by coderro"), QStringLiteral("Não foi possível abrir a tabela InfJust"), false},
    };
    const SqlParams params = companyParams(root, m_year);
    try {
        // The write lock is taken first, so that the root's absence still holds when the rows go in.
        Transaction transaction(m_db);
        bool exists = false;
        for (const TableRead& read : kReads) {
            try {
                const bool found = m_db.exists(read.sql, params);
                if (&read == &kReads[0])
                    exists = found;
            } catch (const DbError& error) {
                m_ui.MsgErro(read.withEngineText ? read.failure + error.message() : read.failure);
                // Unlike rootChanged, which goes on to the next table, one failed read ends the
                // registration. Returning leaves the transaction uncommitted.
                return false;
            }
        }
        // The root may have been registered since confirm looked, for instance while the recovery
        // question was open.
        if (exists) {
            m_ui.MsgErro(statusExisting());
            return false;
        }
        // InfCad alone receives the suffix and check digits; the three tables below start with
        // just the year and the root, which tie them to this row.
        m_db.execute(QStringLiteral("INSERT INTO InfCad (ANOPESQ, EMPRESA, SUFXCNPJ, DVCNPJ, UF, MARCAERRO, IND_IMPORTADO) "
                                    "VALUES (:pAno, :pEmpresa, :pSufixo, :pDv, :pUf, :pMarca, :pImportado)"),
                     {{QStringLiteral("pAno"), m_year},
                      {QStringLiteral("pEmpresa"), root},
                      {QStringLiteral("pSufixo"), suffix},
                      {QStringLiteral("pDv"), checkDigits},
                      {QStringLiteral("pUf"), QStringLiteral("")},
                      {QStringLiteral("pMarca"), QStringLiteral("E")},
                      {QStringLiteral("pImportado"), 0}});
        for (const char* table : {"InfEco", "InfAtv", "InfReg"}) {
            m_db.execute(QStringLiteral("INSERT INTO %1 (ANOPESQ, EMPRESA) VALUES (:pAno, :pEmpresa)").arg(QLatin1String(table)),
                         params);
        }
        // Must stay the last step: if any insert throws, this line is skipped and none of the four
        // rows remains.
        transaction.commit();
    } catch (const DbError& error) {
        m_ui.MsgErro(error.message());
        return false;
    }
    return true;
}
