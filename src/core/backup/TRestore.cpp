/*
 * Takes chosen companies' rows out of a backup archive and puts them in place of their rows in the
 * live tables. SetArquivo keeps the archive path, Descompacta extracts the members into the
 * database folder and makes a readable working table for each requested table, and Restaura
 * settles which companies may be written and passes them one by one to transferCompany. The steps
 * share the stored path and the working tables on disk, so they must run in that order. Restaura
 * removes the working tables as it ends, so a further restore starts again with Descompacta.
 */
#include "TRestore.h"

#include "ArchiveError.h"
#include "BackupFiles.h"
#include "RegistrationNormalisation.h"
#include "TZLBArchive.h"
#include "context/Interaction.h"
#include "delivery/JsonTableDump.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Transaction.h"
#include "text/TextRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {
const QString kCadFailed = QStringLiteral("Não foi possível abrir a tabela de informações cadastrais");

// What the user is told when a table's rows cannot be read or written.
QString failureText(const QString& table, const DbError& error)
{
    static const QHash<QString, QString> texts{
        {QStringLiteral("InfCad"), kCadFailed},
        {QStringLiteral("InfEco"), QStringLiteral("Não foi possível abrir a tabela de informações econômicas")},
        {QStringLiteral("InfAtv"), QStringLiteral("Não foi possível abrir a tabela de informações de atividades")},
        {QStringLiteral("InfReg"), QStringLiteral("Não foi possível abrir a tabela de informações regionais")},
        {QStringLiteral("InfJust"), QStringLiteral("Não foi possível abrir a tabela de justificativas")},
        {QStringLiteral("InfProdZena"), QStringLiteral("Não foi possível abrir a tabela de Produtos/ZENA (InfProdZena) ")},
        {QStringLiteral("InfProdNovo"), QStringLiteral("Não foi possível abrir a tabela de Produtos/Novo (InfProdNovo) ")},
    };
    // A table missing from the map yields an empty text, which has no trailing space and is
    // returned as it is. The space at the end of the two product texts is therefore significant:
    // trimming it would drop the engine's reason from the message.
    const QString text = texts.value(table);
    // The product tables' texts end with the engine's reason.
    return text.endsWith(QLatin1Char(' ')) ? text + error.message() : text;
}

QString notABackupText(const QString& path)
{
    return QStringLiteral("O arquivo %1 não é uma cópia de segurança do QARI.").arg(QDir::toNativeSeparators(path));
}

QString incompleteText(const QString& path, const QString& table)
{
    // Both values go into a single arg call, which fills the markers in one pass; with chained
    // calls a path containing "%2" would be taken for the table's marker.
    return QStringLiteral("A cópia de segurança %1 está danificada ou incompleta: a tabela %2 não pode ser lida.")
        .arg(QDir::toNativeSeparators(path), table);
}

// The file of the database folder with this name in any letter case; empty when there is none.
QString fileInFolder(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

// Column names are compared without regard to case, since the dump, the working table and the live
// table may spell them differently.
bool hasColumn(const QStringList& columns, const QString& name)
{
    for (const QString& column : columns) {
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A dump's text as the value of a column: numbers back from the general format ("1234,5", "1,5E20").
bool columnValue(const ColumnInfo& column, const QString& text, QVariant& value)
{
    // Empty text becomes an invalid QVariant for text columns too, so a field that was blank in
    // the dump is not bound as an empty string.
    if (text.isEmpty()) {
        value = QVariant();
        return true;
    }
    bool ok = true;
    switch (column.type) {
    case ColumnInfo::Type::Integer:
        // A text that is not a whole number, such as "12,0", sets ok to false, and stageFromDump
        // then gives up the whole dump.
        value = text.toLongLong(&ok);
        break;
    case ColumnInfo::Type::Float:
        value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        break;
    default:
        value = text;
        break;
    }
    return ok;
}
}

TRestore::TRestore(Database& db, Interaction& ui, const QString& surveyYear) : m_db(db), m_ui(ui), m_surveyYear(surveyYear) {}

TRestore::~TRestore()
{
    // An exception leaving a destructor would end the program, so a failed removal is swallowed
    // here.
    try {
        removeWorkingCopies();
    } catch (...) {
        // Leftovers are removed by the next backup or restore.
    }
}

QString TRestore::chooserCaption()
{
    return QStringLiteral("Escolha um arquivo");
}

QString TRestore::successText()
{
    return QStringLiteral("Cópia de segurança foi restaurada com sucesso.");
}

QString TRestore::nothingRestoredText()
{
    return QStringLiteral("Nenhuma cópia de segurança foi restaurada.");
}

QString TRestore::notFoundText()
{
    return QStringLiteral("Arquivo de backup não encontrado");
}

QString TRestore::otherYearText(const QString& formattedCnpj)
{
    return QStringLiteral("Os dados referentes ao CNPJ \r") + formattedCnpj
        + QStringLiteral(" não serão recuperados porque o ano da pesquisa para este CNPJ é diferente do ano da "
                         "pesquisa atual.");
}

QString TRestore::overwriteQuestion(const QString& formattedCnpj)
{
    return QStringLiteral("Os dados referentes ao CNPJ \r") + formattedCnpj
        + QStringLiteral(" já existem no seu computador.\rEstas informações serão apagadas caso se opte por restaurar "
                         "a cópia de segurança. Deseja continuar?");
}

void TRestore::removeWorkingCopies()
{
    // Closing comes first, as a statement still holding a working table open could keep its file
    // from being deleted.
    m_db.closeAll();
    BackupFiles::removeWorkingCopies(m_db);
}

bool TRestore::Executa(const CompanyChooser& chooseCompanies)
{
    m_restored = false;
    const QString path = m_ui.chooseOpenFile(chooserCaption(), QString(), BackupFiles::archivePattern(m_surveyYear));
    // The order matters: Descompacta reads the path that SetArquivo stores. A cancelled file
    // choice ends without a message, while the two calls report their own failures.
    if (path.isEmpty() || !SetArquivo(path) || !Descompacta())
        return false;
    // The choice comes after unpacking because the companies on offer are read from the working
    // copy. A missing chooser counts as a cancelled choice; calling an empty std::function would
    // throw.
    const QStringList roots = chooseCompanies ? chooseCompanies() : QStringList();
    if (roots.isEmpty()) {
        // Restaura, which otherwise does this removal, is not reached on this path.
        removeWorkingCopies();
        return false;
    }
    return Restaura(roots);
}

bool TRestore::SetArquivo(const QString& archivePath)
{
    m_archivePath = archivePath;
    if (!QFileInfo(archivePath).isFile()) {
        m_ui.MsgErro(notFoundText());
        return false;
    }
    return true;
}

bool TRestore::Descompacta()
{
    return Descompacta(BackupFiles::tables());
}

bool TRestore::Descompacta(const QStringList& tables)
{
    // Leftovers of an earlier run go first; otherwise a table absent from this archive could be
    // filled from a previous archive's working copy.
    removeWorkingCopies();
    try {
        TZLBArchive archive;
        archive.Open(QFileInfo(m_archivePath).absoluteFilePath());
        // Only the working copies may land in the database folder: a member named like any other file
        // there would replace it.
        for (int i = 0; i < archive.Count(); ++i) {
            // The full list is checked before ExtractAll, so an unknown name stops the restore
            // with nothing extracted, even when it is the last entry.
            if (!BackupFiles::isKnownMember(archive.Entry(i).name())) {
                m_ui.MsgErro(notABackupText(m_archivePath));
                return false;
            }
        }
        archive.ExtractAll(m_db.folder());
        archive.Close();
    } catch (const ArchiveError& error) {
        // Extraction may have stopped partway, leaving some members in the database folder.
        removeWorkingCopies();
        m_ui.MsgErro(error.message());
        return false;
    }
    // Index files of older programs have no use here.
    for (const QString& table : BackupFiles::tables()) {
        const QString index = fileInFolder(m_db.folder(), BackupFiles::workingTable(table) + QStringLiteral(".idx"));
        if (!index.isEmpty())
            QFile::remove(index);
    }
    for (const QString& table : BackupFiles::tables()) {
        if (tables.contains(table))
            continue;
        // Table and dump both go. After a request for InfCad alone, companiesInBackup can still
        // answer, but Restaura would stop at its check for the seven working tables.
        const QString working = BackupFiles::workingTable(table);
        m_db.dropExchangeTable(working);
        const QString dump = fileInFolder(m_db.folder(), working + QStringLiteral(".json"));
        if (!dump.isEmpty())
            QFile::remove(dump);
    }
    for (const QString& table : tables) {
        if (!stageTable(table)) {
            removeWorkingCopies();
            m_ui.MsgErro(incompleteText(m_archivePath, table));
            return false;
        }
    }
    return true;
}

// Prefers the table file and turns to the JSON dump when that file is absent or unusable, so one
// damaged form of a table does not by itself fail the restore.
bool TRestore::stageTable(const QString& table)
{
    const QString working = BackupFiles::workingTable(table);
    if (QFileInfo::exists(m_db.exchangeFilePath(working))) {
        bool usable = false;
        try {
            usable = m_db.tableExists(working) && m_db.verifyTable(working);
            if (usable) {
                const QStringList columns = m_db.columnNames(working);
                // Restaura reads ANOPESQ to compare survey years, and the transfer selects rows by
                // EMPRESA.
                usable = hasColumn(columns, QStringLiteral("ANOPESQ")) && hasColumn(columns, QStringLiteral("EMPRESA"));
            }
            // The upgrade stays inside the try, so a table that cannot be upgraded is treated like
            // a damaged one and rebuilt from its dump.
            if (usable)
                m_db.upgradeTable(working);
        } catch (const DbError&) {
            usable = false;
        }
        if (usable)
            return true;
        // Not a table file of this program (an older program's, or damaged): the dump tells the rows.
        m_db.dropExchangeTable(working);
    }
    return stageFromDump(table);
}

bool TRestore::stageFromDump(const QString& table)
{
    const QString working = BackupFiles::workingTable(table);
    QFile file(fileInFolder(m_db.folder(), working + QStringLiteral(".json")));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    QString name;
    QList<JsonTableDump::Record> records;
    // The table name written inside the dump must match as well as the file name, so another
    // table's dump under this name is refused.
    if (!JsonTableDump::read(file.readAll(), &name, &records) || name.compare(working, Qt::CaseInsensitive) != 0)
        return false;
    file.close();

    QHash<QString, ColumnInfo> columns;
    try {
        // The live table's columns set the types for conversion; upper-case keys let the dump's
        // field names match in any case.
        for (const ColumnInfo& column : m_db.columns(table))
            columns.insert(column.name.toUpper(), column);
        m_db.createExchangeTable(working, table);
        // One transaction covers the whole dump: a single bad value abandons the table instead of
        // leaving it with part of its rows.
        Transaction transaction(m_db);
        for (const JsonTableDump::Record& record : records) {
            QStringList names;
            QStringList placeholders;
            SqlParams params;
            for (const JsonTableDump::Field& field : record) {
                const auto column = columns.constFind(field.first.toUpper());
                // Fields the live table lacks are passed over, and of a repeated field the first
                // value counts, since an insert cannot name a column twice.
                if (column == columns.constEnd() || names.contains(column->name, Qt::CaseInsensitive))
                    continue;
                QVariant value;
                if (!columnValue(*column, field.second, value))
                    throw DbError(QStringLiteral("Valor inválido em %1.%2").arg(working, column->name));
                // Numbered by accepted columns, so skipped fields leave no gap: EMPRESA, an
                // unknown field and ANOPESQ give "(EMPRESA,ANOPESQ) values (:p0,:p1)".
                const QString parameter = QStringLiteral("p%1").arg(names.size());
                names << column->name;
                placeholders << QLatin1Char(':') + parameter;
                params.set(parameter, value);
            }
            // A row without this column could not be matched to a company by the transfer.
            if (!hasColumn(names, QStringLiteral("EMPRESA")))
                throw DbError(QStringLiteral("Registro sem empresa em %1").arg(working));
            m_db.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(working, names.join(QLatin1Char(',')), placeholders.join(QLatin1Char(','))),
                         params);
        }
        transaction.commit();
    } catch (const DbError&) {
        m_db.dropExchangeTable(working);
        return false;
    }
    return true;
}

// A root with several registration rows appears once per row, and a DbError goes through to the
// caller.
QStringList TRestore::companiesInBackup()
{
    QStringList roots;
    const ResultSet rows = m_db.select(QStringLiteral("Select EMPRESA from BkpRstInfCad"));
    for (int i = 0; i < rows.size(); ++i)
        roots << rows.value(i, QStringLiteral("EMPRESA")).toString();
    return roots;
}

bool TRestore::Restaura(const QStringList& roots)
{
    m_restored = false;
    m_db.closeAll();
    ResultSet backupRows;
    try {
        // Every working copy is opened before the first write, as a transaction cannot open one.
        for (const QString& table : BackupFiles::tables()) {
            // Throwing here sends a missing table down the same path as a failed read, with the
            // same message and clean-up.
            if (!m_db.tableExists(BackupFiles::workingTable(table)))
                throw DbError(BackupFiles::workingTable(table));
        }
        backupRows = m_db.select(QStringLiteral("Select * from BkpRstInfCad "));
    } catch (const DbError&) {
        m_ui.MsgErro(kCadFailed);
        removeWorkingCopies();
        return false;
    }

    // An estimate, as the other tables' rows are not counted beforehand: two registration rows
    // give 10. transferCompany caps the position at this value, and a run without failure ends by
    // stepping to it.
    const int maximum = 5 * backupRows.size();
    int position = 0;
    m_ui.progressBegin(QStringLiteral("Restaurando a cópia de segurança"), 0, maximum);

    // First who is written: companies of another survey year are left out, existing ones only when
    // the user agrees to lose their current answers.
    QStringList skipped;
    // Roots already settled, whatever the answer, so that a second registration row does not ask
    // the user again.
    QStringList decided;
    QStringList toWrite;
    bool failed = false;
    const int surveyYear = m_surveyYear.toInt();
    for (int i = 0; i < backupRows.size() && !failed; ++i) {
        const QString root = backupRows.value(i, QStringLiteral("EMPRESA")).toString();
        // Text that is not a number converts to 0, so a blank year counts as a different one.
        if (backupRows.value(i, QStringLiteral("ANOPESQ")).toString().trimmed().toInt() != surveyYear) {
            const QString cnpj = root + backupRows.value(i, QStringLiteral("SUFXCNPJ")).toString()
                                 + backupRows.value(i, QStringLiteral("DVCNPJ")).toString();
            m_ui.MsgInformacao(otherYearText(TextRoutines::FormataCnpj(cnpj)));
            skipped << root;
            // An earlier row of the same company may have queued it already; one row of another
            // year withdraws the company as a whole.
            toWrite.removeAll(root);
        }
        if (skipped.contains(root) || !roots.contains(root) || decided.contains(root))
            continue;
        decided << root;
        try {
            if (!m_db.exists(QStringLiteral("Select EMPRESA from InfCad Where Empresa = :pempresa"),
                             {{QStringLiteral("pempresa"), root}})) {
                toWrite << root;
            } else {
                const QString cnpj = root + backupRows.value(i, QStringLiteral("SUFXCNPJ")).toString()
                                     + backupRows.value(i, QStringLiteral("DVCNPJ")).toString();
                if (m_ui.MsgConfirmacao(overwriteQuestion(TextRoutines::FormataCnpj(cnpj))))
                    toWrite << root;
            }
        } catch (const DbError&) {
            m_ui.MsgErro(kCadFailed);
            // Ends this loop and keeps the next one from writing, so an error while deciding
            // leaves the live tables as they were.
            failed = true;
        }
    }

    bool written = false;
    for (const QString& root : toWrite) {
        // Cancelling takes effect between companies. Those already transferred stay, as each was
        // committed on its own, and the outcome still counts as restored.
        if (failed || m_ui.progressCancelled())
            break;
        if (transferCompany(root, position, maximum))
            written = true;
        else
            failed = true;
    }
    if (!failed)
        m_ui.progressStep(maximum, QString());
    m_ui.progressEnd();
    removeWorkingCopies();
    if (failed)
        return false;
    m_restored = written;
    m_ui.MsgInformacao(m_restored ? successText() : nothingRestoredText());
    return m_restored;
}

bool TRestore::transferCompany(const QString& root, int& position, int maximum)
{
    const SqlParams params{{QStringLiteral("pempresa"), root}};
    // A transaction that cannot even begin is told as a failure on the first table, never with no text.
    QString table = BackupFiles::tables().first();
    try {
        Transaction transaction(m_db);
        for (const QString& current : BackupFiles::tables()) {
            // Kept outside the try so that the handler can name the table being worked on when the
            // error came.
            table = current;
            const QString working = BackupFiles::workingTable(current);
            // The live table's columns, taken by name: a copy from another edition may order them otherwise.
            const QStringList backupColumns = m_db.columnNames(working);
            // Columns found on both sides, in the live table's order: live A,B,C with a copy
            // holding B,A gives A,B in both the insert and the select, and C is left out of the
            // insert.
            QStringList columns;
            for (const QString& column : m_db.columnNames(current)) {
                if (hasColumn(backupColumns, column))
                    columns << column;
            }
            const QString list = columns.join(QLatin1Char(','));
            // A company's rows are replaced as a whole, rows left without a registration row included.
            m_db.execute(QStringLiteral("Delete From %1 Where empresa = :pempresa").arg(current), params);
            const int rows = m_db.execute(
                QStringLiteral("Insert Into %1 (%2) Select %2 from %3 Where empresa = :pempresa").arg(current, list, working),
                params);
            if (current == QLatin1String("InfCad")) {
                // Runs inside the open transaction, so an error in the normalisation abandons the
                // company's transfer and is told with InfCad's text. Registration rows do not
                // advance the progress.
                RegistrationNormalisation::apply(m_db, root);
            } else {
                position = qMin(maximum, position + rows);
                m_ui.progressStep(position, root);
            }
        }
        // The commit is within the try: if it fails, the message is that of the last table in the
        // list.
        transaction.commit();
    } catch (const DbError& error) {
        m_ui.MsgErro(failureText(table, error));
        return false;
    }
    return true;
}
