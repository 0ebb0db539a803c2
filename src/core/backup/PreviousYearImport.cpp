/*
 * Carries chosen companies from last year's backup archive into this year's tables. m_restore
 * unpacks the archive into working tables, their rows are read into memory, and each chosen row is
 * then written in a transaction of its own. The steps must run in the order ConfereArquivo,
 * Descompacta, company choice, ImportaAnoAnterior, as Executa does. The transfer resets the
 * outcome fields and fills them row by row, and the insertion count kept by transferCompany helps
 * decide whether anything was imported. The working copies are removed when the transfer ends, so
 * another transfer needs a new Descompacta.
 */
#include "PreviousYearImport.h"

#include "BackupFiles.h"
#include "RegistrationNormalisation.h"
#include "context/Interaction.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Transaction.h"
#include "text/TextRoutines.h"

#include <QFileInfo>

namespace {
const QString kCR = QStringLiteral("\r");
const QString kCadFailed = QStringLiteral("Não foi possível abrir a tabela de informações cadastrais");

// The tables the import reads, and the answer tables that start empty for an imported company.
const QStringList& importedTables()
{
    // InfCad must stay first: the loops over the answer tables skip it with mid(1).
    static const QStringList tables{QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"),
                                    QStringLiteral("InfReg")};
    return tables;
}

// InfCad and any name not listed fall through to the registration text, so a failure always has a
// message.
QString failureText(const QString& table)
{
    if (table == QLatin1String("InfEco"))
        return QStringLiteral("Não foi possível abrir a tabela de informações econômicas");
    if (table == QLatin1String("InfAtv"))
        return QStringLiteral("Não foi possível abrir a tabela de informações de atividades");
    if (table == QLatin1String("InfReg"))
        return QStringLiteral("Não foi possível abrir a tabela de informações regionais");
    return kCadFailed;
}

// The company's own data: identification, name, head office address and contacts, activity code.
const char* const kCompanyPart[] = {
    "ANOPESQ", "EMPRESA",  "SUFXCNPJ", "DVCNPJ",    "RAZAO",     "RAZAOALT",    "RAIZALT",     "SUFXALT",
    "DVALT",   "LOGRAD",   "NUMLOG",   "COMPLEM",   "BAIRRO",    "MUNICIP",     "CEP",         "SIGLAUF",
    "DDD",     "TELEFONE", "FAX",      "CNAE",      "DVCNAE",    "EMAIL",       "UF",          "CODUFEMP",
    "CODMUNEMP", "NDISTREMP", "CODDISTREMP", "CODBAIRROEMP", "CODBAIRROUC", "DESC_LOG"};

// The collection unit's address and contacts (its respondent is asked again every year).
const char* const kCollectionUnitPart[] = {
    "UCALT", "DVUCALT", "NOMLOGUC", "NUMLOGUC", "COMPLUC", "BAIRROUC", "CEPUC", "DDDUC", "TELUC",
    "FAXUC", "SGLUFUC", "NMUNUC", "DESC_LOG_UC", "NDISTRUC", "CODDISTRUC", "CODMUNUC", "CODUFUC"};

// A new registration's head-office neighbourhood is chosen again from this year's lists.
const char* const kClearedForNewRow[] = {"BAIRRO", "CODBAIRROEMP", "CODBAIRROUC"};

// Letter case is ignored, so the spelling the database gives a column need not match the arrays.
bool listed(const char* const* begin, const char* const* end, const QString& column)
{
    for (const char* const* it = begin; it != end; ++it) {
        if (column.compare(QLatin1String(*it), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
}

// m_restore is given the previous year, while m_surveyYear stays the year written into the new
// rows.
PreviousYearImport::PreviousYearImport(Database& db, Interaction& ui, const QString& surveyYear)
    : m_db(db), m_ui(ui), m_surveyYear(surveyYear), m_restore(db, ui, previousYear(surveyYear))
{
}

QString PreviousYearImport::previousYear(const QString& surveyYear)
{
    // Gives plain digits, because ImportaAnoAnterior compares this text directly with ANOPESQ of
    // the backup.
    return QString::number(surveyYear.toInt() - 1);
}

QString PreviousYearImport::archivePattern(const QString& surveyYear)
{
    // The year is lowered first, so "2024" gives the pattern "BkpQari23*.dat".
    return BackupFiles::archivePattern(previousYear(surveyYear));
}

QString PreviousYearImport::chooserCaption()
{
    return QStringLiteral("Escolha um arquivo");
}

QString PreviousYearImport::instructionText(const QString& surveyYear)
{
    const QString year = previousYear(surveyYear);
    return QStringLiteral("Para efetuar a importação dos dados de ") + year
           + QStringLiteral(", você deve ter a cópia de segurança") + QStringLiteral("da QARI") + year
           + QStringLiteral(" disponível para recuperação.") + kCR + kCR
           + QStringLiteral("O nome do arquivo que contem a cópia de segurança é ") + QLatin1Char('"')
           + QStringLiteral("BkpQari") + year.mid(2, 2) + QStringLiteral("_*.dat") + QLatin1Char('"') + QStringLiteral(". ")
           + kCR + QStringLiteral("Selecione o arquivo que possui a cópia de segurança da empresa desejada.");
}

QString PreviousYearImport::notFoundText()
{
    return QStringLiteral("Cópia de segurança não encontrada.");
}

QString PreviousYearImport::otherYearText(const QString& ano)
{
    return QStringLiteral("Ano da pesquisa inválido. Ano = ") + ano;
}

QString PreviousYearImport::overwriteQuestion(const QString& formattedCnpj)
{
    return QStringLiteral("Os dados referentes ao CNPJ ") + kCR + formattedCnpj
           + QStringLiteral(" já existem no seu computador.") + kCR
           + QStringLiteral("Estas informações serão apagadas caso se opte por importar ")
           + QStringLiteral("a cópia de segurança. Deseja continuar?");
}

QString PreviousYearImport::successText()
{
    return QStringLiteral("Importação efetuada com sucesso!");
}

QString PreviousYearImport::cancelledText()
{
    return QStringLiteral("Importação cancelada!");
}

QString PreviousYearImport::cancelledHalfWayText(int imported)
{
    QString count;
    if (imported == 0)
        count = QStringLiteral("Nenhuma empresa foi importada antes do cancelamento.");
    else if (imported == 1)
        count = QStringLiteral("Uma empresa foi importada antes do cancelamento.");
    else
        count = QStringLiteral("%1 empresas foram importadas antes do cancelamento.").arg(imported);
    return cancelledText() + kCR + count;
}

QString PreviousYearImport::recoveredText(const QString& surveyYear)
{
    return QStringLiteral("Você acaba de recuperar os dados cadastrais da pesquisa de ") + previousYear(surveyYear)
           + QStringLiteral(".") + kCR
           + QStringLiteral("Favor conferir se os dados cadastrais da empresa e da unidade de coleta estão corretos, ")
           + QStringLiteral("especialmente os campos nome do município e CEP. O bairro deverá ser preenchido.");
}

QString PreviousYearImport::notInBackupText()
{
    return QStringLiteral("Empresa não consta da cópia de segurança!!");
}

void PreviousYearImport::removeWorkingCopies()
{
    m_restore.removeWorkingCopies();
}

bool PreviousYearImport::Executa(const CompanyChooser& chooseCompanies)
{
    // Cleared here as well as in the transfer, so that an early return does not leave the outcome
    // of an earlier run standing.
    m_finished = false;
    m_imported = false;
    m_ui.MsgAviso(instructionText(m_surveyYear));
    // The dialog starts with the archives' name pattern as its file name, as well as its filter.
    const QString path = m_ui.chooseOpenFile(chooserCaption(), archivePattern(m_surveyYear), archivePattern(m_surveyYear));
    // The check comes first and stops the rest, so nothing is unpacked from a file that was
    // refused.
    if (!ConfereArquivo(path) || !Descompacta())
        return false;
    // A missing chooser counts as an empty choice, which ends the command once the unpacked copies
    // are removed.
    const QStringList roots = chooseCompanies ? chooseCompanies() : QStringList();
    if (roots.isEmpty()) {
        removeWorkingCopies();
        return false;
    }
    ImportaAnoAnterior(roots);
    if (m_imported)
        m_ui.MsgAviso(recoveredText(m_surveyYear));
    return m_imported;
}

// An empty path, a path without "Bkp" and a path that is no existing file share one message. A
// file that gets past these tests is still judged by the restore, whose answer is returned.
bool PreviousYearImport::ConfereArquivo(const QString& archivePath)
{
    // The previous edition names its archives "BkpQari…"; anything else is not one of them.
    if (archivePath.isEmpty() || !archivePath.contains(QLatin1String("Bkp")) || !QFileInfo(archivePath).isFile()) {
        m_ui.MsgErro(notFoundText());
        return false;
    }
    return m_restore.SetArquivo(QFileInfo(archivePath).absoluteFilePath());
}

bool PreviousYearImport::Descompacta()
{
    return m_restore.Descompacta(importedTables());
}

QStringList PreviousYearImport::companiesInBackup()
{
    return m_restore.companiesInBackup();
}

// Works in two phases: everything is read and checked first, then the chosen rows are written one
// by one. A failure while writing returns false, but companies already committed stay in the
// database and in importedRoots().
bool PreviousYearImport::ImportaAnoAnterior(const QStringList& roots)
{
    m_finished = false;
    m_imported = false;
    m_insertions = 0;
    m_importedRoots.clear();
    m_keptRoots.clear();
    m_db.closeAll();

    // Everything that is read is read before the first write: a transaction cannot open a working copy.
    ResultSet backup;
    QHash<QString, QSet<QString>> answerCompanies;   // answer table -> roots with a row in the backup
    // Follows the table being read, so that the handler below can pick the matching message.
    QString table = QStringLiteral("InfCad");
    try {
        backup = m_db.select(QStringLiteral("Select * from BkpRstInfCad "));
        for (const QString& current : importedTables().mid(1)) {
            table = current;
            const ResultSet companies = m_db.select(QStringLiteral("Select EMPRESA from ") + BackupFiles::workingTable(current));
            // Taking the reference creates the set even when the table has no rows. Only the
            // presence of a root matters later, so duplicates may collapse.
            QSet<QString>& set = answerCompanies[current];
            for (int i = 0; i < companies.size(); ++i)
                set.insert(companies.value(i, QStringLiteral("EMPRESA")).toString());
        }
    } catch (const DbError&) {
        m_ui.MsgErro(failureText(table));
        removeWorkingCopies();
        return false;
    }

    // Every row of the chosen companies, in the backup's order: a company with several rows is asked
    // about again for each later one, as its registration then exists. A row of another survey year
    // refuses the whole transfer before anything is written.
    const QString year = previousYear(m_surveyYear);
    // Holds row numbers of the backup, not roots, so a company with two rows is transferred twice.
    QList<int> chosen;
    for (int i = 0; i < backup.size(); ++i) {
        const QString root = backup.value(i, QStringLiteral("EMPRESA")).toString();
        // Skipped before the year is tested, so a company that was not chosen cannot refuse the
        // transfer.
        if (!roots.contains(root))
            continue;
        const QString ano = backup.value(i, QStringLiteral("ANOPESQ")).toString();
        // An exact text comparison: when importing into 2024 the row must say "2023", and a row
        // already of 2024 is refused like any other year.
        if (ano != year) {
            m_ui.MsgErro(otherYearText(ano));
            removeWorkingCopies();
            return false;
        }
        chosen << i;
    }

    bool failed = false;
    bool cancelled = false;
    int done = 0;
    m_ui.progressBegin(QStringLiteral("Importando os dados de ") + year, 0, int(chosen.size()));
    for (int row : chosen) {
        // Looked at only between rows, so cancelling never leaves a company half written.
        if (m_ui.progressCancelled()) {
            cancelled = true;
            break;
        }
        const QString root = backup.value(row, QStringLiteral("EMPRESA")).toString();
        // Stays New unless InfCad already holds the company; then the user's answer makes it
        // Replace or Keep.
        Registration registration = Registration::New;
        try {
            if (m_db.exists(QStringLiteral("Select EMPRESA from InfCad Where Empresa = :pempresa"),
                            {{QStringLiteral("pempresa"), root}})) {
                // Root, suffix and check digits joined without separators: "12345678", "0001" and
                // "95" give "12345678000195", which is then formatted for the question.
                const QString cnpj = root + backup.value(row, QStringLiteral("SUFXCNPJ")).toString()
                                     + backup.value(row, QStringLiteral("DVCNPJ")).toString();
                registration = m_ui.MsgConfirmacao(overwriteQuestion(TextRoutines::FormataCnpj(cnpj))) ? Registration::Replace
                                                                                                      : Registration::Keep;
            }
        } catch (const DbError&) {
            m_ui.MsgErro(kCadFailed);
            failed = true;
            break;
        }
        // Kept companies pass through here too, because an answer row they lack may still be
        // added.
        if (!transferCompany(backup, row, registration, answerCompanies)) {
            failed = true;
            break;
        }
        if (registration != Registration::Keep) {
            // A company with several rows can be kept at one and replaced at a later one. It then
            // moves from the kept list to the imported list, and a later refusal does not move it
            // back.
            m_keptRoots.removeAll(root);
            if (!m_importedRoots.contains(root))
                m_importedRoots << root;
        } else if (!m_importedRoots.contains(root) && !m_keptRoots.contains(root)) {
            m_keptRoots << root;
        }
        m_ui.progressStep(++done, root);
    }
    // The loop is left by break and not by return, so that a cancelled or failed transfer also
    // closes the progress display and removes the working copies.
    m_ui.progressEnd();
    removeWorkingCopies();
    if (failed)
        return false;

    // A replacement shows in m_importedRoots but not in m_insertions; an answer row added for a
    // kept company shows only in m_insertions. If the one chosen company is kept but lacked its
    // InfAtv row, the list is empty and the count is 1, so something was imported.
    m_imported = !roots.isEmpty() && (!m_importedRoots.isEmpty() || m_insertions > 0);
    // The message counts companies whose registration was written, so a kept company that only
    // gained answer rows is not in its number.
    if (cancelled) {
        // Stopped half way: not finished, so no company is opened; what was brought in stays.
        m_ui.MsgInformacao(cancelledHalfWayText(int(m_importedRoots.size())));
        return m_imported;
    }
    // Also set when every company was kept and nothing was added; the user then reads the
    // cancelled text although the loop ran to its end.
    m_finished = true;
    m_ui.MsgInformacao(m_imported ? successText() : cancelledText());
    return m_imported;
}

// One company in one transaction: its registration (unless kept) and its three answer rows. A failure
// leaves the company as it was and is told with the text of the table that failed.
bool PreviousYearImport::transferCompany(const ResultSet& backup, int row, Registration registration,
                                         const QHash<QString, QSet<QString>>& answerCompanies)
{
    const QString root = backup.value(row, QStringLiteral("EMPRESA")).toString();
    const SqlParams company{{QStringLiteral("pEmpresa"), root}};
    // Put back on a failure, so that rows of an uncommitted company do not make the import look
    // successful.
    const int insertionsBefore = m_insertions;
    // Stays at InfCad through the normalisation too, so an error there is told as a registration
    // failure.
    QString table = QStringLiteral("InfCad");
    try {
        Transaction transaction(m_db);
        if (registration != Registration::Keep) {
            if (registration == Registration::Replace)
                m_db.execute(QStringLiteral("Delete From InfCad Where Empresa = :pEmpresa"), company);
            // The normalisation reads the row back by its company, so the insert must come first.
            // Both belong to the same transaction.
            insertRegistration(backup, row, registration);
            RegistrationNormalisation::apply(m_db, root);
            // A replacement is not counted. A new company without answer rows adds 1 here and 3 in
            // the loop below, 4 in all.
            if (registration == Registration::New)
                ++m_insertions;
        }
        // The answers start empty: a row holding only the company and this survey year.
        for (const QString& current : importedTables().mid(1)) {
            table = current;
            // Looked for by company alone, so a row of whatever survey year counts as present.
            const bool live = m_db.exists(QStringLiteral("Select EMPRESA from %1 Where Empresa = :pEmpresa").arg(current), company);
            bool insert = false;
            // A replacement discards the old answers and starts again with an empty row. Otherwise
            // an existing row is left untouched, and a kept company gains a missing one only where
            // the backup had a row for it.
            if (registration == Registration::Replace) {
                m_db.execute(QStringLiteral("Delete From %1 Where Empresa = :pEmpresa").arg(current), company);
                insert = true;
            } else if (!live && (registration == Registration::New || answerCompanies.value(current).contains(root))) {
                // A new registration always gets its answer rows, even from a backup that lacks them.
                insert = true;
                ++m_insertions;
            }
            if (insert)
                m_db.execute(QStringLiteral("Insert Into %1 (ANOPESQ, EMPRESA) Values (:pAno, :pEmpresa)").arg(current),
                             {{QStringLiteral("pAno"), m_surveyYear}, {QStringLiteral("pEmpresa"), root}});
        }
        // Must stay the last step of the block: an error in any table before it prevents the
        // commit for the whole company.
        transaction.commit();
    } catch (const DbError&) {
        m_insertions = insertionsBefore;
        m_ui.MsgErro(failureText(table));
        return false;
    }
    return true;
}

// The registration row of this year made from last year's: the company part, for a new row also the
// collection unit's part, values unchanged; then the marks of an imported registration.
void PreviousYearImport::insertRegistration(const ResultSet& backup, int row, Registration registration)
{
    // Names, placeholders and values grow together through add, so the column list and the value
    // list of the insert keep the same order.
    QStringList names;
    QStringList placeholders;
    SqlParams params;
    const auto add = [&](const QString& column, const QVariant& value) {
        // Numbered before the name is appended, so the first column gets p0, the next p1 and so
        // on.
        const QString parameter = QStringLiteral("p%1").arg(names.size());
        names << column;
        placeholders << QLatin1Char(':') + parameter;
        params.set(parameter, value);
    };
    const bool newRow = registration == Registration::New;
    // The columns of the live table lead the loop: one that exists only in the backup is never
    // named in the insert.
    for (const QString& column : m_db.columnNames(QStringLiteral("InfCad"))) {
        const bool company = listed(std::begin(kCompanyPart), std::end(kCompanyPart), column);
        const bool unit = listed(std::begin(kCollectionUnitPart), std::end(kCollectionUnitPart), column);
        // ANOPESQ is in the company list but must not pass here: it is added below with this
        // year's value, and would otherwise be named twice.
        if (column.compare(QLatin1String("ANOPESQ"), Qt::CaseInsensitive) == 0 || !(company || (unit && newRow)))
            continue;
        // Applies to new rows only; a replacement takes these columns from the backup.
        if (newRow && listed(std::begin(kClearedForNewRow), std::end(kClearedForNewRow), column))
            continue;
        // A column the backup lacks is left out of the insert, and so gets the table's default.
        if (backup.column(column) >= 0)
            add(column, backup.value(row, column));
    }
    // From here on the values are fixed and do not come from the backup. None of the marks is in
    // the two lists, so no column is named twice.
    add(QStringLiteral("ANOPESQ"), m_surveyYear);
    for (const char* mark : {"REC_CDROM", "REC_DISQUETE", "REC_INTERNET", "REC_EMAIL"})
        add(QString::fromLatin1(mark), QStringLiteral("0"));
    add(QStringLiteral("MARCAERRO"), QStringLiteral("E"));
    add(QStringLiteral("IND_IMPORTADO"), 0);
    m_db.execute(QStringLiteral("Insert Into InfCad (%1) Values (%2)").arg(names.join(QLatin1Char(',')), placeholders.join(QLatin1Char(','))),
                 params);
}
