/*
 * Imports a file of company questionnaires and products, one record a line. run() opens the file,
 * loads the layouts and passes each line, by the number in its first position, to
 * importQuestionnaire() or importProduct(), which process the remaining fields in file order and
 * write them. Each record has its own transaction inside a larger group, so a bad record is undone
 * alone. When the database itself cannot be written, m_storageFailure is set and ends the loop.
 * m_imported feeds the summary and is set back when a group is lost.
 */
#include "QuestionnaireImport.h"

#include "CsvFieldReader.h"
#include "ImportFieldProcessor.h"
#include "ImportLookups.h"
#include "QuestionnairePositions.h"
#include "questionnaire/QuestionnaireDictionary.h"
#include "store/AddressCanonicaliser.h"
#include "text/Windows1252.h"
#include "store/AddressLookups.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/GroupedTransaction.h"
#include "store/Transaction.h"
#include "store/UnidadesFederacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <cmath>
#include <stdexcept>

namespace {
using QuestionnairePositions::Table;
using QuestionnairePositions::Writing;

const QString kIndent = QString(29, QLatin1Char(' '));
const QString kNull = QStringLiteral("null");
// loadLayouts() demands this many rows of the product layout. importProduct() reads up to position
// 7, the last one for new products only.
constexpr int kProductPositions = 7;

// A value that cannot be written as it stands; fails its record like a database error.
class ImportError : public std::runtime_error {
public:
    // what() gets the text as UTF-8, but errorText() decodes what() with the local code page. The
    // QString is kept beside it so that accented letters reach the log unharmed.
    explicit ImportError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Null gives an empty QVariant, not 0. Any other text must convert as a whole, with a point as the
// decimal sign, or the record fails.
QVariant numberOf(const QString& value, int position, const QString& column)
{
    if (value == kNull)
        return {};
    bool ok = false;
    // Trimmed because a processed number keeps the blanks it had in the file.
    const double number = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw ImportError(QStringLiteral("O valor \"%1\" da posição %2 (%3) não pode ser gravado como número.")
                              .arg(value.left(40), QString::number(position), column));
    return number;
}

// The totals the import computes, each as the data module computes it when its parts are typed; an
// empty part counts as 0.
void addTotals(const QuestionnairePositions::Layout& layout, Table table, QHash<QString, QVariant>& values)
{
    // A table without computed columns is left as it is.
    const auto found = layout.computed.constFind(table);
    if (found == layout.computed.cend())
        return;
    // The lambda reads the map as it stands, and each total is inserted before the next is
    // evaluated. A total can therefore build on one that comes earlier in the list, but not on a
    // later one.
    for (const QuestionnaireItem* item : found.value()) {
        values.insert(item->column, QuestionnaireDictionary::evaluate(*item, [&values](const QString& column) {
                          return values.value(column).toDouble();
                      }));
    }
}

// "insert into T (A, B) values (:A, :B)" for the columns in the order given.
QString insertStatement(const QString& table, const QStringList& columns)
{
    // Names cannot be bound as SQL parameters, so they become part of the statement. Callers pass
    // fixed names or those of the position layout, not text from the file; the file's values go in
    // through the parameters.
    QStringList parameters;
    for (const QString& column : columns)
        parameters << QLatin1Char(':') + column;
    return QStringLiteral("insert into ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
        + QStringLiteral(") values (") + parameters.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void write(Database& db, const QuestionnairePositions::Layout& layout, Table table, const QHash<QString, QVariant>& values,
           const QString& year, const QString& root)
{
    // One statement a table and layout, made once.
    static QHash<QPair<const QuestionnairePositions::Layout*, int>, QString> statements;
    // The key is the address of the layout and not its content, so a layout must keep its columns
    // once a statement has been made for it.
    QString& statement = statements[qMakePair(&layout, static_cast<int>(table))];
    // Taken without a test for an absent entry: the layout must have a column list for each table
    // written here.
    const QStringList& columns = layout.columns.constFind(table).value();
    if (statement.isEmpty())
        statement = insertStatement(QuestionnairePositions::tableName(table),
                                    QStringList{QStringLiteral("ANOPESQ"), QStringLiteral("EMPRESA")} + columns);
    SqlParams params{{QStringLiteral("ANOPESQ"), year}, {QStringLiteral("EMPRESA"), root}};
    // The layout's list decides what is written. A column without an entry in values gets an empty
    // value, and an entry whose column is not in the list is left out.
    for (const QString& column : columns)
        params.set(column, values.value(column));
    db.execute(statement, params);
}

// Failures of the database itself rather than of one record's values: every later record would meet
// them too.
bool cannotWrite(int code)
{
    // The low byte is the primary result code, with the detail of an extended code above it:
    // SQLITE_IOERR_WRITE is 778 = 3 * 256 + 10 and is reduced to SQLITE_IOERR, 10. Codes not
    // listed, such as a violated constraint, fail only their own record.
    switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_NOMEM:
        return true;
    default:
        return false;
    }
}

QString errorText(const std::exception& error)
{
    if (const auto* db = dynamic_cast<const DbError*>(&error))
        return db->message();
    if (const auto* import = dynamic_cast<const ImportError*>(&error))
        return import->message();
    return QString::fromLocal8Bit(error.what());
}
}

// The workstation name is cut to 60 characters once, here, and goes into NOMEMAQ of each imported
// company. Layouts and look-ups wait for the first run() that needs them.
QuestionnaireImport::QuestionnaireImport(Database& db, const QString& surveyYear, const QString& workstation)
    : m_db(db), m_surveyYear(surveyYear), m_workstation(workstation.left(60)), m_positions(QuestionnairePositions::current())
{
}

// Defined where ImportLookups and ImportFieldProcessor are complete types, which deleting the
// owned objects requires.
QuestionnaireImport::~QuestionnaireImport() = default;

void QuestionnaireImport::log(const QString& line)
{
    // The listener is optional; without one the lines are dropped.
    if (m_log)
        m_log(line);
}

void QuestionnaireImport::logField(const ProcessedField& field)
{
    for (const QString& line : field.logLines())
        log(line);
}

// The tests build on each other: nothing read, nothing imported, all imported, and what remains is
// a partial import, such as 3 of 5. Only questionnaires are counted, so a file with nothing but
// products gets the first text.
QString QuestionnaireImport::summaryLine(int read, int imported, bool restrictions)
{
    if (read == 0)
        return QStringLiteral("Nenhum questionário foi importado. Verifique se o arquivo está no leiaute correto.");
    if (imported == 0)
        return QStringLiteral("Importação concluída. Nenhum questionário foi importado. Verifique as restrições nas mensagens acima");
    if (imported >= read) {
        return restrictions ? QStringLiteral("Todos os questionários foram importados, mas possuem restrições. Verifique nas mensagens acima.")
                            : QStringLiteral("Importação concluída com sucesso!");
    }
    QString line = QStringLiteral("Importação concluída parcialmente. Questionários importados %1 do total de %2").arg(imported).arg(read);
    if (restrictions)
        line += QStringLiteral(". Um ou mais questionários possuem restrições verifique nas mensagens acima.");
    return line;
}

bool QuestionnaireImport::isZero(const QString& value)
{
    if (value == kNull)
        return true;
    // Position 1 holds digits once processed; their number is zero when no digit is above 0.
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (ok)
        return number == 0.0;
    // Reached when the conversion fails, as for an empty text or a number beyond the range of a
    // double. The empty text has no digit and counts as zero, while 400 nines give false at the
    // first one.
    for (const QChar c : value) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return false;
    }
    return true;
}

QuestionnaireImport::Kind QuestionnaireImport::kindOf(const QString& value)
{
    // Blank and null count as zero too, so a line with an empty first field is taken for a
    // questionnaire.
    return isZero(value) ? Kind::Questionnaire : Kind::Product;
}

// The survey year is not part of the question, so a company stored for any year is found. Rows of
// the group still open are seen as well, which catches a company repeated within one file.
bool QuestionnaireImport::companyExists(const QString& root)
{
    return m_db.exists(QStringLiteral("Select EMPRESA from InfCad Where Empresa =:pempresa "), {{QStringLiteral("pempresa"), root}});
}

bool QuestionnaireImport::loadLayouts()
{
    // The layouts serve all later files. The flag is set only after both have passed the check
    // below, so a failed attempt is repeated in the next run.
    if (m_layoutsLoaded)
        return true;
    try {
        m_questionnaireLayout = ImportLayout::load(m_db, ImportLayout::questionnaireTable());
        m_productLayout = ImportLayout::load(m_db, ImportLayout::productTable());
    } catch (const DbError& error) {
        log(QStringLiteral("   Não foi possível ler o leiaute de importação do banco de dados: ") + error.message());
        return false;
    }
    // Each position the import will ask for must be usable, because the record methods dereference
    // the result of row() without a test.
    for (const auto& [layout, count] : {std::pair{&m_questionnaireLayout, m_positions.count()},
                                        std::pair{&m_productLayout, kProductPositions}}) {
        if (const int missing = layout->firstUnusablePosition(count)) {
            log(QStringLiteral("   O leiaute de importação (%1) do banco de dados não define a posição %2. "
                               "Repare ou reinstale o banco de dados.")
                    .arg(layout->table())
                    .arg(missing));
            return false;
        }
    }
    m_layoutsLoaded = true;
    return true;
}

QuestionnaireImport::Result QuestionnaireImport::run(const QString& path)
{
    Result result;
    // These belong to one run and start afresh; the layouts and look-ups stay.
    m_read = 0;
    m_imported = 0;
    m_restrictions = false;
    m_storageFailure.clear();

    const QFileInfo info(path);
    const QString shownPath = QDir::toNativeSeparators(path);
    QFile file(path);
    // Empty means that the file is open: the chain below stops at the first cause it finds, and
    // only its last test opens the file.
    QString openFailure;
    if (!info.exists())
        openFailure = QStringLiteral("o arquivo não existe");
    else if (info.isDir())
        openFailure = QStringLiteral("o caminho indicado é uma pasta");
    else if (!info.isFile())
        openFailure = QStringLiteral("o caminho indicado não é um arquivo comum");
    else if (!file.open(QIODevice::ReadOnly))
        openFailure = file.errorString();
    if (!openFailure.isEmpty()) {
        log(QStringLiteral("   Não foi possível abrir o arquivo ") + shownPath + QStringLiteral(": ") + openFailure + QLatin1Char('.'));
        result.outcome = Outcome::Unreadable;
        result.summary = summaryLine(0, 0, false);
        log(QString());
        log(kIndent + result.summary);
        return result;
    }
    if (!loadLayouts()) {
        result.outcome = Outcome::NoLayout;
        result.summary = summaryLine(0, 0, false);
        log(QString());
        log(kIndent + result.summary);
        return result;
    }

    // The reference tables do not change while the program runs: the answers of one file serve the next.
    if (!m_lookups) {
        m_lookups = std::make_unique<ImportLookups>(m_db);
        m_processor = std::make_unique<ImportFieldProcessor>(*m_lookups, m_surveyYear);
    }
    CsvFieldReader reader(file);
    Progress progress;
    progress.fileSize = info.size();
    // The first line has no preceding one, so its first position is read with the questionnaire
    // layout.
    Kind previous = Kind::Questionnaire;
    bool cancelled = false;
    // The records are written in groups of about 250 ms, each record inside its own savepoint: a failed
    // record still rolls back alone, and the disk is flushed once a group instead of once a record.
    GroupedTransaction group(m_db, m_commitIntervalMs);
    // The questionnaires whose group is committed. What m_imported has beyond this number would be
    // lost if the open group could not be written.
    int keptImported = m_imported;
    while (reader.nextLine()) {
        // Called for every line, whether or not the group of the preceding line is still open.
        group.begin();
        // A blank line is no record: it neither counts nor changes the summary.
        if (!reader.lineIsEmpty()) {
            // The kind is known only once position 1 is read: read it with the preceding line's layout.
            const ImportLayout& layout = previous == Kind::Questionnaire ? m_questionnaireLayout : m_productLayout;
            try {
                // Only the first field is taken here; the reader stays within the line, and the
                // record method goes on from the second.
                const CsvFieldReader::Field first = reader.nextField();
                const ProcessedField kind = m_processor->process(*layout.row(1), first.text, first.cut, ImportRecordContext{});
                // Decides both who handles this line and which layout reads the first position of
                // the next one.
                previous = kindOf(kind.value);
                if (previous == Kind::Questionnaire)
                    importQuestionnaire(reader, kind);
                else
                    importProduct(reader, kind);
            } catch (const std::exception& error) {
                // Outside a record's own transaction (a look-up of its first positions): the line is lost, the file goes on.
                log(QStringLiteral("   Mensagem de erro para o suporte: ") + errorText(error));
            }
        }
        // After a storage failure the group is not asked again in the loop. Otherwise keepGroup()
        // reports this line as done, which may commit the group, and its false ends the loop as
        // well.
        if (!m_storageFailure.isEmpty() || !keepGroup(group, keptImported, false))
            break;
        ++progress.linesRead;
        progress.bytesRead = reader.bytesRead();
        progress.questionnairesRead = m_read;
        progress.questionnairesImported = m_imported;
        // Asked only when the line is finished, so a cancel cannot leave a record half written.
        if (m_progress && !m_progress(progress)) {
            cancelled = true;
            break;
        }
    }
    // A stop, a cancel or the end of the file: every record before it is kept.
    keepGroup(group, keptImported, true);

    // Copied after the last keepGroup(), which may have lowered m_imported.
    result.questionnairesRead = m_read;
    result.questionnairesImported = m_imported;
    result.restrictions = m_restrictions;
    result.summary = summaryLine(m_read, m_imported, m_restrictions);
    log(QString());
    log(QString());
    // A storage failure outranks a cancel, and a cancel outranks a failed read. The first two
    // replace the summary, the last keeps it and adds a line of its own.
    if (!m_storageFailure.isEmpty()) {
        result.outcome = Outcome::Stopped;
        result.stopReason = QStringLiteral("A importação foi interrompida porque o banco de dados não pôde ser gravado (%1). "
                                           "Verifique se há espaço livre no disco e importe o arquivo novamente: os questionários "
                                           "e produtos já gravados serão recusados e os demais, importados.")
                                .arg(m_storageFailure);
        result.summary = QStringLiteral("Importação interrompida. Questionários importados %1 do total de %2 lidos até a interrupção.")
                             .arg(m_imported)
                             .arg(m_read);
        log(kIndent + result.stopReason);
    } else if (cancelled) {
        result.outcome = Outcome::Cancelled;
        result.summary = QStringLiteral("Importação cancelada pelo usuário. Os questionários gravados antes do cancelamento "
                                        "foram mantidos: %1 de %2 lidos.")
                             .arg(m_imported)
                             .arg(m_read);
    } else if (reader.failed()) {
        // nextLine() answers false both at the end of the file and after a failed read; only
        // failed() tells them apart.
        result.outcome = Outcome::Unreadable;
        log(kIndent + QStringLiteral("A leitura do arquivo falhou depois de %1 bytes (%2). Os dados gravados até aqui foram mantidos.")
                          .arg(reader.bytesRead())
                          .arg(file.errorString()));
    }
    log(kIndent + result.summary);
    return result;
}

void QuestionnaireImport::importQuestionnaire(CsvFieldReader& reader, const ProcessedField& kind)
{
    // Counted before any check, so a refused company shows up as read but not imported.
    ++m_read;
    log(QString(73, QLatin1Char('-')));
    log(QStringLiteral("-----------Inicializando a importação da empresa: ") + QString::number(m_read));
    logField(kind);

    ImportRecordContext context;
    // The default root "xxx" is meant for products; here the root is empty until position 2 has
    // been processed.
    context.root.clear();
    const CsvFieldReader::Field rootField = reader.nextField();
    const ProcessedField rootProcessed = m_processor->process(*m_questionnaireLayout.row(2), rootField.text, rootField.cut, context);
    logField(rootProcessed);
    const QString root = rootProcessed.value;

    try {
        // This return and the next leave the rest of the line unread; nextLine() skips it.
        if (companyExists(root)) {
            log(QString());
            log(QStringLiteral("   A Empresa ") + root
                + QStringLiteral(" ) já possui questionário cadastrado. Caso deseje importar os dadaso da empresa exclua o "
                                 "questionário e tente novamente."));
            return;
        }
        // This also turns away the replacements of an unusable number: "null" has 4 characters and
        // "0" has 1.
        if (root.size() != 8) {
            log(QString());
            log(QStringLiteral("   A Raiz do CNPJ da Empresa deve ter 8 posições. A empresa(") + root + QStringLiteral(") não foi importada!"));
            return;
        }

        // The fields from position 3 on are processed inside the transaction together with the
        // writing, so an exception at any point undoes the whole company.
        inRecordTransaction([&] {
            context.root = root;
            // One entry more than there are positions, so that the index is the position; entry 0
            // stays empty.
            QStringList values(m_positions.count() + 1);
            values[1] = kind.value;
            values[2] = root;
            for (int position = 3; position <= m_positions.count(); ++position) {
                const CsvFieldReader::Field raw = reader.nextField();
                const ProcessedField field = m_processor->process(*m_questionnaireLayout.row(position), raw.text, raw.cut, context);
                logField(field);
                values[position] = field.value;
                // The keys of later positions read the company's values as processed so far.
                const QString& column = m_positions.positions[static_cast<size_t>(position - 1)].column;
                // A later position overwrites an earlier one: until SGLUFUC is reached the state
                // is that of SIGLAUF, from then on the municipality, CEP and DDD that follow are
                // checked against SGLUFUC. The order of the positions is thus part of the check.
                if (column == QLatin1String("SUFXCNPJ") || column == QLatin1String("UCALT"))
                    context.suffix = field.value;
                else if (column == QLatin1String("SIGLAUF") || column == QLatin1String("SGLUFUC"))
                    context.state = field.value;
                else if (column == QLatin1String("MUNICIP") || column == QLatin1String("NMUNUC"))
                    context.municipality = field.value;
                else if (column == QLatin1String("CNAE"))
                    context.cnae = field.value;
            }
            writeQuestionnaire(root, values);
            return true;
        });
        // Reached only when the record's own transaction went through. The group may still fail to
        // commit, and keepGroup() then takes this count back.
        ++m_imported;
        log(QString());
        log(kIndent + QStringLiteral("Dados gravados para a empresa: ") + root);
        log(QString());
    } catch (const std::exception& error) {
        // The exception ends here and the file goes on with the next line, unless
        // inRecordTransaction() has set m_storageFailure, which run() tests after each line.
        logFailure(QStringLiteral("Ocorreu um erro na importação e não foram gravados os dados para a empresa: ") + root, errorText(error));
    }
}

// Runs work inside a transaction of its own. True commits it and false ends it without a commit.
// An exception is examined, cleaned up after and thrown on, since the caller knows which record to
// name in the log.
template <typename Work>
void QuestionnaireImport::inRecordTransaction(Work&& work)
{
    int code = SQLITE_OK;
    try {
        Transaction transaction(m_db);
        // Two levels are needed: the inner handler runs while the transaction object still exists,
        // the outer one after its destructor, when the engine's error code may have changed.
        try {
            if (work())
                transaction.commit();
        } catch (const DbError&) {
            // Read before the rollback replaces it.
            code = sqlite3_errcode(m_db.handle());
            throw;
        }
    } catch (const DbError& error) {
        if (code == SQLITE_OK)
            code = sqlite3_errcode(m_db.handle());   // the transaction did not even begin
        // Setting the message is what stops the import. The exception still goes on, so the record
        // is logged as failed too.
        if (cannotWrite(code))
            m_storageFailure = error.message();
        afterFailedRecord();
        throw;
    } catch (...) {
        // Here the values were at fault, as with ImportError, and not the database, so no engine
        // code is read and the import goes on.
        afterFailedRecord();
        throw;
    }
}

// Reports a finished line to the group or, with now, commits what is open. False means that the
// group was lost and the import must stop.
bool QuestionnaireImport::keepGroup(GroupedTransaction& group, int& keptImported, bool now)
{
    try {
        if (now)
            group.commit();
        else
            group.unitDone();
        // Only a closed group has its records committed, so the kept count catches up here and not
        // after each record.
        if (!group.isOpen())
            keptImported = m_imported;
        return true;
    } catch (const DbError& error) {
        // The group could not be written (a full disk at its commit): its records are gone, the records of
        // the groups before it stay, and the import stops as when a record cannot be written.
        const int lost = m_imported - keptImported;
        // With 12 counted and 9 kept, 3 are reported as lost and the count returns to 9, so that
        // the summary tells what the database holds.
        m_imported = keptImported;
        // A failure recorded earlier is nearer to the cause and is not overwritten.
        if (m_storageFailure.isEmpty())
            m_storageFailure = error.message();
        log(QString());
        log(kIndent + QStringLiteral("A gravação dos últimos registros não pôde ser concluída: %1 questionário(s) dados acima como gravados "
                                     "não foram mantidos.")
                          .arg(lost));
        return false;
    }
}

void QuestionnaireImport::afterFailedRecord()
{
    // A commit refused by a full disk may leave the engine's transaction open while the store counts it
    // closed: end it here, or the next record (or the user's next edit) would run inside it and never
    // be kept.
    if (!m_db.inTransaction() && !sqlite3_get_autocommit(m_db.handle()))
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void QuestionnaireImport::logFailure(const QString& heading, const QString& error)
{
    log(QString());
    log(kIndent + heading);
    log(kIndent + QStringLiteral("Por favor, verifique se o layout do arquivo está correto."));
    log(QStringLiteral("   Mensagem de erro para o suporte: ") + error);
}

// Sorts the processed values into one map a table, adds the derived columns and inserts one row
// into each of the four tables. It must run inside inRecordTransaction(), as only that makes the
// four rows stand or fall together. The index of values is the position.
void QuestionnaireImport::writeQuestionnaire(const QString& root, const QStringList& values)
{
    QHash<QString, QVariant> cad;
    QHash<QString, QVariant> eco;
    QHash<QString, QVariant> atv;
    QHash<QString, QVariant> reg;
    for (const QuestionnairePositions::Position& p : m_positions.positions) {
        const QString& value = values[p.position];
        QVariant stored;
        switch (p.writing) {
        case Writing::None:
            // Leaves the whole pass of the loop, not just the switch: the position was checked and
            // logged, but it is not stored.
            continue;
        case Writing::Text:
            stored = value;
            break;
        case Writing::Capitals:
            stored = Windows1252::capitals(value);
            break;
        case Writing::NullableText:
            stored = value == kNull ? QVariant() : QVariant(value);
            break;
        case Writing::StreetNumber: {
            const QString number = value.trimmed();
            // An empty number stays empty and "S/N" stays as it is; any other text that EhNumero()
            // does not accept becomes "S/N".
            stored = !number.isEmpty() && number != QLatin1String("S/N") && !AddressLookups::EhNumero(number)
                ? QStringLiteral("S/N") : number;
            break;
        }
        case Writing::Number:
            // May throw for a value that is no number. Nothing of the record has been written by
            // then.
            stored = numberOf(value, p.position, p.column);
            break;
        }
        switch (p.table) {
        case Table::InfCad:
            cad.insert(p.column, stored);
            break;
        case Table::InfEco:
            eco.insert(p.column, stored);
            break;
        case Table::InfAtv:
            atv.insert(p.column, stored);
            break;
        case Table::InfReg:
            reg.insert(p.column, stored);
            break;
        case Table::None:
            break;
        }
    }

    // These copies need the finished map, so they follow the loop. The root comes from the
    // argument because it is the value the company was checked under.
    cad.insert(QStringLiteral("RAZAOALT"), cad.value(QStringLiteral("RAZAO")));
    cad.insert(QStringLiteral("RAIZALT"), root);
    cad.insert(QStringLiteral("SUFXALT"), cad.value(QStringLiteral("SUFXCNPJ")));
    cad.insert(QStringLiteral("DVALT"), cad.value(QStringLiteral("DVCNPJ")));
    cad.insert(QStringLiteral("MARCAERRO"), QStringLiteral("E"));
    cad.insert(QStringLiteral("IND_IMPORTADO"), 1);
    cad.insert(QStringLiteral("NOMEMAQ"), m_workstation);

    // The address codes of the head office and of the collection unit.
    struct Address {
        // Column names within cad: the first four are read, the last four are filled in.
        const char* sigla;
        const char* municipio;
        const char* distrito;
        const char* bairro;
        const char* codUf;
        const char* codMunicipio;
        const char* codDistrito;
        const char* codBairro;
    };
    for (const Address& a : {Address{"SIGLAUF", "MUNICIP", "NDISTREMP", "BAIRRO", "CODUFEMP", "CODMUNEMP", "CODDISTREMP", "CODBAIRROEMP"},
                             Address{"SGLUFUC", "NMUNUC", "NDISTRUC", "BAIRROUC", "CODUFUC", "CODMUNUC", "CODDISTRUC", "CODBAIRROUC"}}) {
        // Reads the map at the moment of the call, so it sees columns changed further up in the
        // same pass. A column that is absent gives an empty text.
        const auto text = [&cad](const char* column) { return cad.value(QString::fromLatin1(column)).toString(); };
        // The order is forced: the state code is needed for the municipality's, both for the
        // district's, and all three for the neighbourhood's.
        const QString stateCode = UnidadesFederacao::CodigoDaUF(text(a.sigla));
        const QString municipalityCode = m_lookups->municipalityCode(stateCode, text(a.municipio));
        const QString districtCode = m_lookups->districtCode(text(a.bairro), text(a.distrito), municipalityCode, stateCode);
        cad.insert(QString::fromLatin1(a.codUf), stateCode);
        cad.insert(QString::fromLatin1(a.codMunicipio), municipalityCode);
        // Without a code the district's name is emptied too, so the row cannot name a district it
        // has no code for. The empty code still goes into the neighbourhood look-up.
        if (districtCode.isEmpty()) {
            cad.insert(QString::fromLatin1(a.codDistrito), QVariant());
            cad.insert(QString::fromLatin1(a.distrito), QVariant());
        } else {
            cad.insert(QString::fromLatin1(a.codDistrito), districtCode);
        }
        // At most 13 characters are stored; the look-up's cached code keeps its full length.
        cad.insert(QString::fromLatin1(a.codBairro),
                   m_lookups->neighbourhoodCode(text(a.bairro), municipalityCode, stateCode, districtCode).left(13));
    }
    // The state code follows the head office's state, whatever the file said.
    cad.insert(QStringLiteral("UF"), cad.value(QStringLiteral("CODUFEMP")));

    // The totals need all their parts, so they come after the loop, and they replace whatever the
    // file gave for the same columns.
    addTotals(m_positions, Table::InfEco, eco);
    addTotals(m_positions, Table::InfAtv, atv);
    addTotals(m_positions, Table::InfReg, reg);

    write(m_db, m_positions, Table::InfCad, cad, m_surveyYear, root);
    write(m_db, m_positions, Table::InfEco, eco, m_surveyYear, root);
    write(m_db, m_positions, Table::InfAtv, atv, m_surveyYear, root);
    write(m_db, m_positions, Table::InfReg, reg, m_surveyYear, root);
}

// Products change neither m_read nor m_imported; they reach the summary only through
// m_restrictions.
void QuestionnaireImport::importProduct(CsvFieldReader& reader, const ProcessedField& kind)
{
    const ImportRecordContext context;   // no state, municipality or suffix; the root "xxx"
    // The position only chooses the layout row, while the text is whatever field comes next. The
    // calls must therefore follow each other in ascending order without a gap.
    auto read = [&](int position) {
        const CsvFieldReader::Field raw = reader.nextField();
        ProcessedField field = m_processor->process(*m_productLayout.row(position), raw.text, raw.cut, context);
        if (!field.ok())
            m_restrictions = true;
        return field;
    };
    // Position 1 was processed by run(), outside the lambda above, so its messages are taken into
    // account here.
    if (!kind.ok())
        m_restrictions = true;
    const ProcessedField origin = read(2);
    const ProcessedField rootField = read(3);
    const QString root = rootField.value;
    // Only the origin 0 is a product of the list: a blank origin (null) is a new product.
    const bool listProduct = origin.value != kNull && isZero(origin.value);

    // The heading names the kind of product and the company, so the first three fields are read
    // before it and logged after it.
    log(QString(73, QLatin1Char('-')));
    log(QStringLiteral("-----------Inicializando a importação do produto (") + (listProduct ? QStringLiteral("ZENA") : QStringLiteral("NOVO"))
        + QStringLiteral(") da empresa: ") + root);
    logField(kind);
    logField(origin);
    logField(rootField);

    // Declared outside the try block so that the failure message can name it; it is empty when the
    // failure came before position 4.
    QString code;
    try {
        // A company's questionnaire must thus come before its products in the file or be in the
        // database already.
        if (!companyExists(root)) {
            log(QString());
            log(QStringLiteral("   Não existe questionário recepcionado para a Empresa ") + root + QStringLiteral(". O produto não será importado."));
            return;
        }
        const ProcessedField codeField = read(4);
        logField(codeField);
        code = codeField.value;
        QString name;
        if (listProduct) {
            // A listed product takes its name from the list, whatever the file says, and its
            // position 7 is left unread; a new product takes the name from there.
            const std::optional<QString> listed = m_lookups->productName(m_surveyYear, code);
            if (!listed) {
                log(QString());
                log(kIndent + QStringLiteral("Produto(ZENA): ") + code + QStringLiteral(" não existe na ProdList e não será importado para a empresa: ")
                    + root);
                log(QString());
                return;
            }
            name = *listed;
        }
        const QString table = listProduct ? QStringLiteral("InfProdZena") : QStringLiteral("InfProdNovo");
        const QString heading = listProduct ? QStringLiteral("Produto(ZENA): ") : QStringLiteral("Produto(NOVO): ");
        // Every position is read and logged before the product can be refused as already declared, so
        // that a field failing there still marks the import's restrictions.
        const ProcessedField contractor = read(5);
        logField(contractor);
        const ProcessedField subcontractor = read(6);
        logField(subcontractor);
        if (!listProduct) {
            const ProcessedField nameField = read(7);
            logField(nameField);
            name = nameField.value;
        }
        // inRecordTransaction() returns nothing, so this flag tells a product written from one
        // refused as a repetition.
        bool written = false;
        inRecordTransaction([&] {
            // A company declares a product once: a line that repeats one already there (a second import
            // of the same file, or the rerun of an import that was stopped) changes nothing.
            if (m_db.exists(QStringLiteral("select CODPROD from ") + table
                                + QStringLiteral(" where ANOPESQ = :ANOPESQ and EMPRESA = :EMPRESA and CODPROD = :CODPROD"),
                            {{QStringLiteral("ANOPESQ"), m_surveyYear}, {QStringLiteral("EMPRESA"), root}, {QStringLiteral("CODPROD"), code}})) {
                // Nothing was written, so the transaction ends without a commit, and the message
                // follows outside it.
                return false;
            }
            // numberOf() may throw, which leaves before the insert. The 5 and 6 only name the
            // position in its message and must match the read() calls above.
            const SqlParams params{{QStringLiteral("ANOPESQ"), m_surveyYear},
                                   {QStringLiteral("EMPRESA"), root},
                                   {QStringLiteral("CODPROD"), code},
                                   {QStringLiteral("NPRODUTO"), name},
                                   {QStringLiteral("VCONTRATANTE"), numberOf(contractor.value, 5, contractor.campo)},
                                   {QStringLiteral("VSUBCONTRATADA"), numberOf(subcontractor.value, 6, subcontractor.campo)},
                                   {QStringLiteral("IND_IMPORTADO"), 1}};
            // Columns and values meet by name, so a column added here needs an entry of the same
            // name in params.
            m_db.execute(insertStatement(table, {QStringLiteral("ANOPESQ"), QStringLiteral("EMPRESA"), QStringLiteral("CODPROD"),
                                                 QStringLiteral("NPRODUTO"), QStringLiteral("VCONTRATANTE"),
                                                 QStringLiteral("VSUBCONTRATADA"), QStringLiteral("IND_IMPORTADO")}),
                         params);
            written = true;
            return true;
        });
        if (!written) {
            log(QString());
            log(kIndent + heading + code + QStringLiteral(" já foi declarado para a empresa: ") + root
                + QStringLiteral(" e não será importado novamente."));
            log(QString());
            return;
        }
        log(QString());
        log(kIndent + heading + code + QStringLiteral(" gravado para a empresa: ") + root);
        log(QString());
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("Ocorreu um erro na importação e não foi gravado o produto ") + code + QStringLiteral(" para a empresa: ") + root,
                   errorText(error));
    }
}
