/*
 * Builds, on first use, the seed database, the two backup archives and the CSV file that the runs
 * start from. The order in build() matters: companies are written and committed first, then
 * validated and acknowledged, then two of them are archived, and only after that does the database
 * change so that it differs from the archive. The CSV file and last year's archive follow once the
 * seed connection is dropped, and the state used as the reference for comparison is read last.
 * Problems are not thrown to the caller but kept as text in m_failure, so failure() has to be
 * looked at before anything else is used.
 */
#include "CrashWorld.h"

#include "ChildProcess.h"

#include "../export/AcknowledgeAll.h"

#include "TestSupport.h"

#include "backup/TBackup.h"
#include "register/Cnpj.h"
#include "store/DatabaseInstaller.h"
#include "store/DbError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
// Values that make the check list errors of the confirm and the justify kind for a clean company: no
// salaries at all (justify 13) and a January far above the year's average (confirm 16).
const char* const kDirtyEconomy = "update InfEco set VA008 = 0, VA009 = 400 where EMPRESA = :e";

// Takes the complete test registration, overwrites both name fields, RAZAO and RAZAOALT, and then
// fills the questionnaire. Every other registration field is the same for all companies made here;
// only root and name tell them apart.
void addFilledCompany(Database& db, const QString& root, const char* name)
{
    FieldValues registration = completeRegistration();
    for (auto& [field, value] : registration) {
        if (QLatin1String(field) == QLatin1String("RAZAO") || QLatin1String(field) == QLatin1String("RAZAOALT"))
            value = name;
    }
    addCompany(db, root, registration);
    fillQuestionnaire(db, root);
}

// Deletes the root's rows from all seven questionnaire tables. A table name cannot be a bound
// parameter, so it goes into the SQL text, while the root is bound. It opens no transaction of its
// own; build() calls it inside one.
void removeCompany(Database& db, const QString& root)
{
    for (const QString& table : DatabaseState::questionnaireTables())
        db.execute(QStringLiteral("delete from %1 where EMPRESA = :e").arg(table), {{QStringLiteral("e"), root}});
}

// Runs the program's own backup with scripted answers: yes to every question without a specific
// answer, and the given folder as the path. An empty result means the backup failed, which both
// callers turn into m_failure.
QString backupInto(Database& db, const QString& year, const QStringList& roots, const QString& folder)
{
    ScriptedInteraction ui;
    ui.defaultAnswer = true;
    ui.paths = {folder};
    TBackup backup(db, ui, year);
    return backup.Executa(roots) ? backup.archivePath() : QString();
}
}

bool copyFolderFiles(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files | QDir::Hidden)) {
        const QString target = QDir(to).filePath(name);
        // QFile::copy refuses to overwrite, so an older file of the same name has to go first.
        QFile::remove(target);
        if (!QFile::copy(source.filePath(name), target))
            return false;
    }
    return true;
}

const CrashWorld& CrashWorld::instance()
{
    // A function-local static: the first caller pays for the build and later ones share the
    // result. Its temporary folder lives until the program exits.
    static const CrashWorld world;
    return world;
}

CrashWorld::CrashWorld()
{
    // A database error becomes text here instead of leaving the constructor, so instance() still
    // returns an object, though only partly built.
    try {
        build();
    } catch (const DbError& error) {
        m_failure = error.message();
    }
}

QString CrashWorld::cli() const
{
    return QStringLiteral(QARI_BINARY_DIR "/qari-cli");
}

void CrashWorld::build()
{
    // The commands this qari-cli knows: rows of operations still being built elsewhere wait for them.
    const ChildProcess::Outcome help = ChildProcess::run(cli(), {QStringLiteral("--help")}, m_dir.path() + QStringLiteral("/help"));
    // Matches help lines with exactly two spaces before the first word; with a third space \S
    // fails, so deeper indented text is not taken for a command. MultilineOption lets ^ match at
    // each line start.
    static const QRegularExpression commandRow(QStringLiteral("^  (\\S+)\\s"), QRegularExpression::MultilineOption);
    for (auto it = commandRow.globalMatch(help.out); it.hasNext();)
        m_commands << it.next().captured(1);
    if (m_commands.isEmpty()) {
        m_failure = QStringLiteral("qari-cli --help lists no command: ") + help.describe() + QLatin1Char(' ') + help.err;
        return;
    }

    QDir().mkpath(inputs());
    DatabaseInstaller::install(testsupport::sourceDataDir(), seedDb());
    auto db = Database::open(seedDb());
    DbUtils::ClearDatabaseDefault();

    // One transaction for all 306 companies (six with a role and 300 fillers), so that SQLite need
    // not commit each statement separately.
    db->beginTransaction();
    addFilledCompany(*db, exportRoot(), "CONSTRUTORA EXEMPLO LTDA");
    // Seven padded digits after the 7 give eight-digit roots from 70000000 to 70000299, which meet
    // none of the named roots.
    for (int i = 0; i < fillerCompanies(); ++i)
        addFilledCompany(*db, QStringLiteral("7%1").arg(i, 7, 10, QLatin1Char('0')), "CONSTRUTORA DE ENCHIMENTO LTDA");
    addFilledCompany(*db, deleteRoot(), "CONSTRUTORA A EXCLUIR LTDA");
    for (const char* code : {"013", "016", "028"}) {
        db->execute(QStringLiteral("insert into InfJust (ANOPESQ, EMPRESA, CODERRO, JUSTERRO) values ('2024', :e, :c, 'Confirmada.')"),
                    {{QStringLiteral("e"), deleteRoot()}, {QStringLiteral("c"), QString::fromLatin1(code)}});
    }
    db->execute(QStringLiteral("insert into InfProdNovo (ANOPESQ, EMPRESA, CODPROD, NPRODUTO, VCONTRATANTE, VSUBCONTRATADA, IND_IMPORTADO) "
                               "values ('2024', :e, '9999.0001', 'PRODUTO NOVO', 10, 0, 0)"),
                {{QStringLiteral("e"), deleteRoot()}});
    addFilledCompany(*db, validateRoot(), "CONSTRUTORA A VERIFICAR LTDA");
    addFilledCompany(*db, acknowledgeRoot(), "CONSTRUTORA A CONFIRMAR LTDA");
    addFilledCompany(*db, restoredRoot(), "CONSTRUTORA RESTAURADA LTDA");
    addFilledCompany(*db, restoredNewRoot(), "CONSTRUTORA SO NA COPIA LTDA");
    db->execute(QStringLiteral("insert into InfJust (ANOPESQ, EMPRESA, CODERRO, JUSTERRO) values ('2024', :e, '016', 'Confirmada.')"),
                {{QStringLiteral("e"), restoredRoot()}});
    db->commit();

    {
        ScriptedInteraction ui;
        HeadlessValidation validation(*db, &ui);
        // Must follow the commit of the filled companies and precede the backup and the final
        // read, so the acknowledgements belong to the seed.
        acknowledgeEverything(validation, exportRoot());

        // Acknowledgements that a later correction leaves without their error: the check prunes them.
        const ResultSet clean = db->select(QStringLiteral("select VA008, VA009 from InfEco where EMPRESA = :e"),
                                           {{QStringLiteral("e"), validateRoot()}});
        // Three steps in fixed order: make the errors appear, acknowledge them, then put back the
        // values saved in clean. The acknowledgements stay while their cause is gone; saving the
        // values after this update would keep the wrong ones.
        db->execute(QString::fromLatin1(kDirtyEconomy), {{QStringLiteral("e"), validateRoot()}});
        acknowledgeEverything(validation, validateRoot());
        db->execute(QStringLiteral("update InfEco set VA008 = :a, VA009 = :b where EMPRESA = :e"),
                    {{QStringLiteral("a"), clean.value(0, QStringLiteral("VA008"))},
                     {QStringLiteral("b"), clean.value(0, QStringLiteral("VA009"))},
                     {QStringLiteral("e"), validateRoot()}});

        // Same errors as above, but here they are only listed and the values stay, so this company
        // enters the seed with its errors still unacknowledged.
        db->execute(QString::fromLatin1(kDirtyEconomy), {{QStringLiteral("e"), acknowledgeRoot()}});
        const ValidationResult listed = validation.Valida(acknowledgeRoot());
        for (const ValidationEntry& entry : listed.entries) {
            // Only the first code of each kind is kept; the isEmpty test stops later entries from
            // replacing it.
            if (entry.kind == ErrorKind::Confirme && m_confirmCode.isEmpty())
                m_confirmCode = entry.codigoTexto();
            if (entry.kind == ErrorKind::Justifique && m_justifyCode.isEmpty())
                m_justifyCode = entry.codigoTexto();
        }
    }
    if (m_confirmCode.isEmpty() || m_justifyCode.isEmpty()) {
        m_failure = QStringLiteral("the acknowledgement company lists no error to confirm or to justify");
        return;
    }

    // The archive holds both restored companies as they are now; afterwards the database moves on.
    m_restoreArchive = backupInto(*db, QStringLiteral("2024"), {restoredRoot(), restoredNewRoot()}, inputs());
    if (m_restoreArchive.isEmpty()) {
        m_failure = QStringLiteral("the backup for the restore runs failed");
        return;
    }
    db->beginTransaction();
    // From here the seed and the archive differ in each way a restore can meet: one company is
    // missing, and the other has changed values, no justifications and a product the archive does
    // not hold.
    removeCompany(*db, restoredNewRoot());
    db->execute(QStringLiteral("update InfEco set VA001 = 5, VA004 = 8 where EMPRESA = :e"), {{QStringLiteral("e"), restoredRoot()}});
    db->execute(QStringLiteral("delete from InfJust where EMPRESA = :e"), {{QStringLiteral("e"), restoredRoot()}});
    db->execute(QStringLiteral("insert into InfProdNovo (ANOPESQ, EMPRESA, CODPROD, NPRODUTO, VCONTRATANTE, VSUBCONTRATADA, IND_IMPORTADO) "
                               "values ('2024', :e, '9999.0002', 'DEPOIS DA COPIA', 5, 0, 0)"),
                {{QStringLiteral("e"), restoredRoot()}});
    db->commit();
    QDir(seedDb() + QStringLiteral("/../TMP")).removeRecursively();

    // The check digits are worked out from the twelve digits 123456780001, root followed by
    // suffix.
    m_registerDigits = Cnpj::DigitosVerificadores(registerRoot() + registerSuffix());
    // Drops this connection before writeCsv() opens its own and before DatabaseState reads the
    // file directly.
    db.reset();
    writeCsv();
    writePreviousYearArchive();
    // Read after the last change to the seed: writeCsv() only selects from it, and
    // writePreviousYearArchive() works in a separate folder.
    m_before = DatabaseState::read(seedDb());
    if (!m_before.sound())
        m_failure = QStringLiteral("the seed database is not sound: ") + m_before.integrity + m_before.violations.join(QLatin1Char(';'));
}

// Forty questionnaires of new companies in the import's layout, each followed by a product line.
void CrashWorld::writeCsv()
{
    auto db = Database::open(seedDb());
    // The columns come from the database's own layout table, in POSICAO order, so the file follows
    // the layout instead of a list repeated here.
    const ResultSet layout = db->select(QStringLiteral("select POSICAO, TIPO from T_DEF_INF order by POSICAO"));
    QByteArray text;
    for (int n = 1; n <= 40; ++n) {
        // Roots run from 81000001 to 81000040, apart from the fillers and from every named root,
        // so each one is new to the seed.
        const QString root = QStringLiteral("81%1").arg(n, 6, 10, QLatin1Char('0'));
        QStringList fields;
        for (int row = 0; row < layout.size(); ++row) {
            const int position = layout.value(row, QStringLiteral("POSICAO")).toInt();
            const bool number = layout.value(row, QStringLiteral("TIPO")).toString().trimmed() == QLatin1String("F");
            switch (position) {
            case 1: fields << QStringLiteral("0"); break;
            case 2: fields << root; break;
            case 3: fields << QStringLiteral("0001"); break;
            case 4: fields << Cnpj::DigitosVerificadores(root + QStringLiteral("0001")); break;
            case 5: fields << QStringLiteral("CONSTRUTORA IMPORTADA %1 LTDA").arg(n); break;
            case 6: fields << QStringLiteral("SP"); break;
            // A numeric field holds its own position, so position 20 gets 20 and values landing in
            // the wrong column would show. Other text fields stay empty.
            default: fields << (number ? QString::number(position) : QString()); break;
            }
        }
        text += fields.join(QLatin1Char(';')).toLatin1() + ";\r\n";
        // The product code carries the company's number: the first company gets 9999.0001 and the
        // fortieth 9999.0040.
        text += QStringLiteral("1;1;%1;9999.%2;100;0;PRODUTO IMPORTADO;\r\n").arg(root).arg(n, 4, 10, QLatin1Char('0')).toLatin1();
    }
    QFile file(csvFile());
    // A short write counts as failure too, since write() returns the number of bytes it took.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        m_failure = QStringLiteral("cannot write ") + csvFile();
}

// Last year's backup: a company that is new here and one that the import replaces.
void CrashWorld::writePreviousYearArchive()
{
    const QString folder = m_dir.path() + QStringLiteral("/previous/db");
    DatabaseInstaller::install(testsupport::sourceDataDir(), folder);
    auto db = Database::open(folder);
    DbUtils::ClearDatabaseDefault();
    addFilledCompany(*db, previousYearRoot(), "CONSTRUTORA DO ANO PASSADO LTDA");
    addFilledCompany(*db, restoredRoot(), "CONSTRUTORA RESTAURADA EM 2023 LTDA");
    // Has no where clause: this separate database holds just the two companies, and all their rows
    // must carry 2023 before the backup for that year is made.
    for (const QString& table : DatabaseState::questionnaireTables())
        db->execute(QStringLiteral("update %1 set ANOPESQ = '2023'").arg(table));
    m_previousArchive = backupInto(*db, QStringLiteral("2023"), {restoredRoot(), previousYearRoot()}, inputs());
    if (m_previousArchive.isEmpty())
        m_failure = QStringLiteral("the backup of last year's archive failed");
}
