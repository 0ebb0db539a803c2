/*
 * Runs random operations on a real database in a work folder and keeps a model beside it of what
 * every company should hold. step draws an operation by weight; the operation opens the database
 * through run, works with the program's own classes, changes m_model to what should have come of
 * it, and ends in verify, which reads the database again and compares. Operations that run a check
 * call settleAcknowledgements before that, since a check may drop acknowledgements. The random
 * choices draw on m_random, so the order of draws is part of what a seed reproduces.
 */
#include "SoakWorld.h"

#include "../export/AcknowledgeAll.h"
#include "../import/ImportFixture.h"

#include "TestSupport.h"

#include "backup/BackupFiles.h"
#include "backup/TBackup.h"
#include "backup/TRestore.h"
#include "context/ScriptedInteraction.h"
#include "delivery/PackerError.h"
#include "delivery/QuestionnaireExport.h"
#include "delivery/TPacker.h"
#include "import/QuestionnaireImport.h"
#include "register/Cnpj.h"
#include "register/CompanyDeletion.h"
#include "register/CompanyRegistration.h"
#include "store/Database.h"
#include "store/DatabaseInstaller.h"
#include "store/DatabaseRecovery.h"
#include "store/DbError.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"
#include "text/Windows1252.h"
#include "validation/BatchAcknowledgement.h"
#include "validation/ErrorMark.h"
#include "validation/HeadlessValidation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One year serves registration, import, backup, restore and deletion. doBackup also builds the
// expected archive name from it, so it must be the year the backup job was given.
const QString kYear = QStringLiteral("2024");

// The totals the soak types into, with the CSV position of each part for the import.
const QList<TrackedTotal>& trackedTotals()
{
    // Each entry is table, total, parts: VA008 is the sum of VA005, VA006 and VA007. doType knows
    // the tables InfEco and InfAtv, so a total in another table needs a branch there too. Part
    // names must differ across tables, because doImport looks them up by field name alone.
    static const QList<TrackedTotal> totals = {
        {QStringLiteral("InfEco"), QStringLiteral("VA008"), {QStringLiteral("VA005"), QStringLiteral("VA006"), QStringLiteral("VA007")}},
        {QStringLiteral("InfEco"), QStringLiteral("VB037"),
         {QStringLiteral("VB031"), QStringLiteral("VB032"), QStringLiteral("VB033"), QStringLiteral("VB034"), QStringLiteral("VB035"),
          QStringLiteral("VB036")}},
        {QStringLiteral("InfEco"), QStringLiteral("VC052"),
         {QStringLiteral("VC047"), QStringLiteral("VC048"), QStringLiteral("VC049"), QStringLiteral("VC050"), QStringLiteral("VC051")}},
        {QStringLiteral("InfEco"), QStringLiteral("VE078"), {QStringLiteral("VE075"), QStringLiteral("VE076"), QStringLiteral("VE077")}},
        {QStringLiteral("InfEco"), QStringLiteral("VE083"),
         {QStringLiteral("VE079"), QStringLiteral("VE080"), QStringLiteral("VE081"), QStringLiteral("VE082"), QStringLiteral("VE079A")}},
        {QStringLiteral("InfAtv"), QStringLiteral("VH100"), {QStringLiteral("VH098"), QStringLiteral("VH099")}},
    };
    return totals;
}

// Position of each part in a questionnaire line of the CSV import.
const QMap<QString, int>& csvPositions()
{
    // Every part listed in trackedTotals needs an entry here. Without one, doImport would leave
    // that column as the sample line has it while the model expects 0. The positions do not follow
    // the field numbers throughout: VE079A stands at 136, before VE080 at 137.
    static const QMap<QString, int> positions = {
        {QStringLiteral("VA005"), 56},  {QStringLiteral("VA006"), 57},  {QStringLiteral("VA007"), 58},  {QStringLiteral("VB031"), 81},
        {QStringLiteral("VB032"), 82},  {QStringLiteral("VB033"), 83},  {QStringLiteral("VB034"), 84},  {QStringLiteral("VB035"), 85},
        {QStringLiteral("VB036"), 86},  {QStringLiteral("VC047"), 94},  {QStringLiteral("VC048"), 95},  {QStringLiteral("VC049"), 96},
        {QStringLiteral("VC050"), 97},  {QStringLiteral("VC051"), 98},  {QStringLiteral("VE075"), 132}, {QStringLiteral("VE076"), 133},
        {QStringLiteral("VE077"), 134}, {QStringLiteral("VE079"), 135}, {QStringLiteral("VE079A"), 136}, {QStringLiteral("VE080"), 137},
        {QStringLiteral("VE081"), 138}, {QStringLiteral("VE082"), 139}, {QStringLiteral("VH098"), 154}, {QStringLiteral("VH099"), 155},
    };
    return positions;
}

// Gives keys such as InfEco.VE075, the form used in the model's values; doType splits them at the
// dot again.
QString key(const QString& table, const QString& field)
{
    return table + QLatin1Char('.') + field;
}

// Folders and hidden entries are listed too, so that a forgotten journal or work folder shows up
// in verify. The names come sorted, which lets verify compare whole lists.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString describe(const ScriptedInteraction& ui)
{
    QStringList texts;
    for (const auto& message : ui.messages)
        texts << message.kind + QStringLiteral(": ") + message.text;
    return texts.join(QStringLiteral(" | "));
}

// The first line where two digests part, with the table it belongs to.
std::string firstDifference(const QString& seen, const QString& expected)
{
    // Works on the digests built by observe: a table name on a line of its own, then one line per
    // row. Past the end of the shorter digest value(i) gives an empty string, so a missing or
    // extra row at the end is still found.
    const QStringList a = seen.split(QLatin1Char('\n'));
    const QStringList b = expected.split(QLatin1Char('\n'));
    QString table;
    for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString left = a.value(i);
        const QString right = b.value(i);
        // Row lines hold a bar after each value and table names hold none, so a line without a bar
        // starts the next table.
        if (!left.contains(QLatin1Char('|')))
            table = left;
        if (left != right)
            return QStringLiteral("%1\n  seen:     %2\n  expected: %3").arg(table, left, right).toStdString();
    }
    // Equal digests give an empty string.
    return {};
}

// Gives each code once, in the order listed, even when several entries carry it. Otherwise pick
// would favour codes with many entries.
QStringList listedCodes(const ValidationResult& result, ErrorKind kind)
{
    QStringList codes;
    for (const ValidationEntry& entry : result.entries) {
        if (entry.kind == kind && !codes.contains(entry.codigoTexto()))
            codes << entry.codigoTexto();
    }
    return codes;
}

}

// A database error during the set-up is kept as text instead of leaving the constructor, so that
// the test can report it before the first step.
SoakWorld::SoakWorld(quint64 seed)
    : m_random(seed)
{
    try {
        build();
    } catch (const DbError& error) {
        m_failure = error.message();
    }
}

SoakWorld::~SoakWorld() = default;

// Installs the database, fills three of the six companies, and takes the starting model and the
// clean values from what is then stored.
void SoakWorld::build()
{
    m_folder = m_dir.filePath(QStringLiteral("db"));
    m_exports = m_dir.filePath(QStringLiteral("pacotes"));
    m_backups = m_dir.filePath(QStringLiteral("copias"));
    QDir().mkpath(m_exports);
    QDir().mkpath(m_backups);
    DatabaseInstaller::install(testsupport::sourceDataDir(), m_folder);
    // Keep these in ascending order: existing returns them in this order, and verify compares that
    // list with queries sorted by EMPRESA. The first three start registered, and the very first
    // supplies the clean values.
    m_roots = {QStringLiteral("11222333"), QStringLiteral("22333444"), QStringLiteral("33444555"),
               QStringLiteral("44555666"), QStringLiteral("55666777"), QStringLiteral("66777888")};
    run([this](Database& db) {
        // Three companies that pass the check once their listed errors are answered, one of them answered
        // and checked clean; the other roots start unregistered.
        for (int i = 0; i < 3; ++i) {
            addCompany(db, m_roots.at(i), completeRegistration());
            fillQuestionnaire(db, m_roots.at(i));
        }
        ScriptedInteraction ui;
        HeadlessValidation validation(db, &ui);
        // The errors have to be answered before the marking check runs, or the company would keep
        // its error mark and could not serve as the clean one.
        acknowledgeEverything(validation, m_roots.at(0));
        bool marked = false;
        validation.ValidaEMarca(m_roots.at(0), ErrorMark::DaLinhaDeComando(), marked);
        m_cleanJanuary = db.select(QStringLiteral("select VA009 from InfEco where EMPRESA = :e"), {{QStringLiteral("e"), m_roots.at(0)}})
                             .rows.front()
                             .front()
                             .toDouble();
        // Observed after the acknowledgements and the marking, so the model starts with both.
        // Unregistered roots get an entry too, with exists false.
        for (const QString& root : m_roots)
            m_model[root] = observe(db, root);
        // The parts typed by hand (totals follow them) and January's head count.
        for (const TrackedTotal& total : trackedTotals()) {
            // Totals are left out because the data module works them out when the parts are typed.
            for (const QString& part : total.parts)
                m_cleanValues[key(total.table, part)] = m_model[m_roots.at(0)].values.value(key(total.table, part));
        }
        m_cleanValues[key(QStringLiteral("InfEco"), QStringLiteral("VA009"))] = m_cleanJanuary;
    });
    // Listed once run has let go of the database, the same state in which verify lists the folder
    // later.
    m_databaseFiles = filesIn(m_folder);
}

void SoakWorld::run(const Work& work)
{
    // As a command does: open, work, close.
    DbUtils::ClearDatabaseDefault();
    // The database lives as long as this call, also when work throws. Whatever is built on it must
    // end inside work, so the operations carry their results out through captured variables. Calls
    // follow one another and are not nested.
    const auto db = Database::open(m_folder);
    work(*db);
}

// The list must not be empty, as the range would then be 0 to -1. The operations test for an empty
// list first and turn to another operation.
QString SoakWorld::pick(const QStringList& from)
{
    return from.at(randomInt(0, int(from.size()) - 1));
}

// Both ends are included, and low must not exceed high. The standard leaves the algorithm of the
// distribution to the library, as it does for std::shuffle, so a seed repeats its sequence with
// the same standard library but not necessarily with another.
int SoakWorld::randomInt(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

// Answers from the model and not from the database, in the order of m_roots.
QStringList SoakWorld::existing() const
{
    QStringList roots;
    for (const QString& root : m_roots) {
        if (m_model.value(root).exists)
            roots << root;
    }
    return roots;
}

// A new operation or outcome starts at zero through operator[], so nothing needs to be declared
// beforehand.
void SoakWorld::count(const QString& operation, const QString& outcome)
{
    ++m_figures[operation][outcome];
}

// Builds one line per operation with its sum and the share of each outcome, such as "check: 7 (2
// clean, 5 with errors)".
QStringList SoakWorld::figures() const
{
    QStringList lines;
    for (auto op = m_figures.cbegin(); op != m_figures.cend(); ++op) {
        QStringList outcomes;
        int total = 0;
        for (auto outcome = op.value().cbegin(); outcome != op.value().cend(); ++outcome) {
            outcomes << QStringLiteral("%1 %2").arg(outcome.value()).arg(outcome.key());
            total += outcome.value();
        }
        lines << QStringLiteral("%1: %2 (%3)").arg(op.key()).arg(total).arg(outcomes.join(QStringLiteral(", ")));
    }
    return lines;
}

// The weights below add up to 80, and confirm and justify bring them to 100, so each weight is a
// percentage. A draw of 60 becomes 40 after the first 20 are taken off; register leaves 32, type
// leaves 8, import leaves 2, and 2 is below 14, so a check runs. The text returned names the step
// in failure messages.
QString SoakWorld::step()
{
    struct Choice {
        int weight;
        QString (SoakWorld::*run)();
    };
    static const Choice choices[] = {
        {8, &SoakWorld::doRegister}, {24, &SoakWorld::doType},   {6, &SoakWorld::doImport},   {14, &SoakWorld::doCheck},
        {10, &SoakWorld::doExport},  {6, &SoakWorld::doBackup},  {5, &SoakWorld::doRestore},  {5, &SoakWorld::doDelete},
        {2, &SoakWorld::doRepair},
    };
    int total = 20;   // confirm and justify, 10 each
    for (const Choice& choice : choices)
        total += choice.weight;
    int drawn = randomInt(0, total - 1);
    // Draws 0 to 9 confirm and 10 to 19 justify. They stand outside the table because
    // doAcknowledge takes an argument and so does not fit its pointer type.
    if (drawn < 20)
        return doAcknowledge(drawn < 10);
    drawn -= 20;
    for (const Choice& choice : choices) {
        if (drawn < choice.weight)
            return (this->*choice.run)();
        drawn -= choice.weight;
    }
    // Not reached: after the 20 are taken off, drawn is below the sum of the weights, so the loop
    // has returned.
    return {};
}

// --- the operations ---

QString SoakWorld::doRegister()
{
    // Picked from all roots, registered or not, so that the refusal of a company that already
    // exists is exercised too.
    const QString root = pick(m_roots);
    CompanyRegistration::Outcome outcome = CompanyRegistration::Outcome::Refused;
    ScriptedInteraction ui;
    ui.defaultAnswer = false;   // no recovery of last year's data
    run([&](Database& db) {
        CompanyRegistration registration(db, ui, kYear);
        outcome = registration.confirm(root, QStringLiteral("0001"), Cnpj::DigitosVerificadores(root + QStringLiteral("0001")));
    });
    CompanyModel& company = m_model[root];
    const bool expected = !company.exists;
    EXPECT_EQ(outcome == CompanyRegistration::Outcome::Registered, expected) << describe(ui).toStdString();
    if (expected) {
        // A fresh model has an empty digest, which makes verify take over the new rows as they are
        // found.
        company = CompanyModel{};
        company.exists = true;
        company.mark = QStringLiteral("E");
        for (const TrackedTotal& total : trackedTotals()) {
            company.values[key(total.table, total.total)] = 0;
            for (const QString& part : total.parts)
                company.values[key(total.table, part)] = 0;
        }
    }
    count(QStringLiteral("register"), expected ? QStringLiteral("registered") : QStringLiteral("refused"));
    verify({root});
    return QStringLiteral("register ") + root;
}

QString SoakWorld::doType()
{
    const QStringList roots = existing();
    if (roots.isEmpty())
        return doRegister();
    const QString root = pick(roots);
    CompanyModel& company = m_model[root];
    // Either the parts of one total, or January's head count: far above the year's average it lists an
    // error to confirm, back at its clean value it no longer does.
    QList<QPair<QString, double>> typed;   // "table.field", value
    QString what;
    // One draw in ten types the clean values, two type VA009, and the other seven type parts of
    // one total.
    const int kind = randomInt(0, 9);
    if (kind == 0) {
        // Back to the values of the company that passed the check, so that checks come out clean and
        // exports are written now and then.
        for (auto value = m_cleanValues.cbegin(); value != m_cleanValues.cend(); ++value)
            typed.append({value.key(), value.value()});
        what = QStringLiteral("the clean values");
    } else if (kind <= 2) {
        typed.append({key(QStringLiteral("InfEco"), QStringLiteral("VA009")), randomInt(0, 1) ? 400.0 : m_cleanJanuary});
        what = QStringLiteral("VA009");
    } else {
        const TrackedTotal& total = trackedTotals().at(randomInt(0, int(trackedTotals().size()) - 1));
        QStringList parts = total.parts;
        // Taking the first parts of a shuffled list gives distinct fields, so no field is typed
        // twice in one step.
        std::shuffle(parts.begin(), parts.end(), m_random);
        const int howMany = randomInt(1, int(parts.size()));
        for (int i = 0; i < howMany; ++i) {
            // Zero often, so that a total comes back to nothing (no salaries lists an error to justify).
            const double value = randomInt(0, 2) == 0 ? 0.0 : double(randomInt(1, 5'000'000));
            typed.append({key(total.table, parts.at(i)), value});
        }
        what = total.total;
    }
    bool posted = false;
    ScriptedInteraction ui;
    run([&](Database& db) {
        TDmquestionario dm(&db, &ui);
        dm.AbreEmpresa(root);
        for (const auto& [field, value] : typed) {
            // The prefix picks the data set, and the text after the dot is the column:
            // InfAtv.VH098 goes to QryAtv as VH098, and InfEco.VE075 to qryEco as VE075.
            Dataset* view = field.startsWith(QLatin1String("InfAtv.")) ? dm.QryAtv : dm.qryEco;
            view->setValue(field.section(QLatin1Char('.'), 1), value);
        }
        // Posted before the company is closed, with the result kept for the check after run.
        posted = dm.postAll();
        dm.FechaEmpresa();
    });
    EXPECT_TRUE(posted) << describe(ui).toStdString();
    for (const auto& [field, value] : typed)
        company.values[field] = value;
    // A total follows its parts once one of them is typed (the starting companies' rows were written
    // directly, with totals of their own).
    for (const TrackedTotal& total : trackedTotals()) {
        // With VE075 typed, VE078 is added up again from VE075, VE076 and VE077, including parts
        // typed in earlier steps. Typing VA009 touches no total, as it is not a part of any.
        if (std::none_of(total.parts.cbegin(), total.parts.cend(), [&](const QString& part) {
                return std::any_of(typed.cbegin(), typed.cend(), [&](const auto& field) { return field.first == key(total.table, part); });
            }))
            continue;
        // The random amounts are whole numbers far below the limit of exact integers in a double,
        // so these sums carry no rounding and verify can compare for equality.
        double sum = 0;
        for (const QString& part : total.parts)
            sum += company.values.value(key(total.table, part));
        company.values[key(total.table, total.total)] = sum;
    }
    // From here until the next check, acknowledgements may drop out, since the errors they answer
    // may be gone. The error mark stays as it was: typing does not change it in the model.
    company.changedSinceAcknowledged = true;
    count(QStringLiteral("type"), QStringLiteral("posted"));
    verify({root});
    return QStringLiteral("type %1 into %2 of %3").arg(typed.size()).arg(what, root);
}

QString SoakWorld::doImport()
{
    // May be a company that already exists; its line is then read but not imported, and the model
    // stays as it is.
    const QString root = pick(m_roots);
    CsvLine line = CsvLine::questionnaire(root);
    QMap<QString, double> parts;
    for (auto it = csvPositions().cbegin(); it != csvPositions().cend(); ++it) {
        // About half the parts are 0, the others range from 0 to 900000. The same number goes into
        // the line and into parts, from which the expected totals are added up.
        const int value = randomInt(0, 1) ? randomInt(0, 900'000) : 0;
        line.set(it.value(), QString::number(value));
        parts[it.key()] = value;
    }
    const QString file = m_dir.filePath(QStringLiteral("questionarios.csv"));
    {
        // The inner block closes the file before the import opens it, so the whole line has been
        // written by then.
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(Windows1252::encode(line.text()) + "\r\n");
    }
    QuestionnaireImport::Result result;
    QStringList log;
    run([&](Database& db) {
        QuestionnaireImport job(db, kYear, QStringLiteral("10.0.0.7 (ESTACAO) - soak"));
        job.setLog([&log](const QString& text) { log << text; });
        result = job.run(file);
    });
    CompanyModel& company = m_model[root];
    const bool expected = !company.exists;
    EXPECT_EQ(result.outcome, QuestionnaireImport::Outcome::Finished) << log.join('\n').toStdString();
    // The line counts as read in either case; what tells a new company from an existing one is the
    // number imported.
    EXPECT_EQ(result.questionnairesRead, 1);
    EXPECT_EQ(result.questionnairesImported, expected ? 1 : 0) << log.join('\n').toStdString();
    if (expected) {
        company = CompanyModel{};
        company.exists = true;
        company.mark = QStringLiteral("E");
        for (const TrackedTotal& total : trackedTotals()) {
            double sum = 0;
            for (const QString& part : total.parts) {
                const QString table = total.table;
                company.values[key(table, part)] = parts.value(part);
                sum += parts.value(part);
            }
            // The totals are expected as sums of the parts drawn above, although the line sets no
            // total itself.
            company.values[key(total.table, total.total)] = sum;
        }
    }
    count(QStringLiteral("import"), expected ? QStringLiteral("imported") : QStringLiteral("refused"));
    verify({root});
    return QStringLiteral("import ") + root;
}

QString SoakWorld::doCheck()
{
    const QStringList roots = existing();
    if (roots.isEmpty())
        return doImport();
    const QString root = pick(roots);
    ValidationResult result;
    bool marked = false;
    ScriptedInteraction ui;
    run([&](Database& db) {
        HeadlessValidation validation(db, &ui);
        result = validation.ValidaEMarca(root, ErrorMark::DaLinhaDeComando(), marked);
    });
    EXPECT_TRUE(result.completed) << result.failure.toStdString();
    EXPECT_TRUE(marked) << describe(ui).toStdString();
    CompanyModel& company = m_model[root];
    // The mark goes away only after a completed check with an empty list; otherwise the company is
    // marked E.
    company.mark = result.isEmpty() && result.completed ? QString() : QStringLiteral("E");
    // The check may have removed acknowledgements, so the model has to be settled before verify
    // compares them.
    settleAcknowledgements(root, {});
    count(QStringLiteral("check"), result.isEmpty() ? QStringLiteral("clean") : QStringLiteral("with errors"));
    verify({root});
    return QStringLiteral("check %1 (%2 listed)").arg(root).arg(result.count());
}

QString SoakWorld::doAcknowledge(bool confirm)
{
    const QString name = confirm ? QStringLiteral("confirm") : QStringLiteral("justify");
    const QStringList roots = existing();
    if (roots.isEmpty())
        return doRegister();
    const QString root = pick(roots);
    QStringList codes;
    BatchAcknowledgement::Outcome outcome;
    QString code;
    ScriptedInteraction ui;
    run([&](Database& db) {
        HeadlessValidation validation(db, &ui);
        // Codes come from a check made just now, so a picked code belongs to an error that still
        // stands and is of the right kind.
        codes = listedCodes(validation.Valida(root), confirm ? ErrorKind::Confirme : ErrorKind::Justifique);
        // With nothing of its kind listed, an acknowledgement of a code that is not listed must be refused.
        code = codes.isEmpty() ? QStringLiteral("999") : pick(codes);
        outcome = confirm ? BatchAcknowledgement::Confirma(validation, root, code)
                          : BatchAcknowledgement::Justifica(validation, root, code,
                                                            QStringLiteral("Valor conferido com o balanço da empresa, sem erro de digitação."));
    });
    EXPECT_EQ(outcome.stored, !codes.isEmpty()) << outcome.message.toStdString();
    // After a refusal nothing is added, but the check above may still have removed some. The mark
    // is left alone: answering the last error does not clear it, the next doCheck does.
    settleAcknowledgements(root, outcome.stored ? code : QString());
    count(name, outcome.stored ? QStringLiteral("stored") : QStringLiteral("refused"));
    verify({root});
    return QStringLiteral("%1 %2 of %3").arg(name, code, root);
}

QString SoakWorld::doExport()
{
    const QStringList roots = existing();
    if (roots.isEmpty())
        return doImport();
    const QString root = pick(roots);
    bool clean = false;
    QuestionnaireExport::Result result;
    ScriptedInteraction ui;
    ui.defaultAnswer = true;   // replace a package of the same name
    run([&](Database& db) {
        HeadlessValidation validation(db, &ui);
        const ValidationResult listed = validation.Valida(root);
        // An interrupted check could have an empty list too, so completed counts as well.
        clean = listed.completed && listed.isEmpty();
        QuestionnaireExport exportacao(validation.dm(), &ui);
        // The destination is declared not removable whatever drive the work folder is on, so the
        // outcome does not depend on the machine.
        exportacao.setRemovableTest([](const QString&) { return false; });
        ui.paths = {m_exports};
        result = exportacao.Grava(root);
    });
    settleAcknowledgements(root, {});
    // Written exactly when the company was checked clean and nothing is pending now.
    const bool expected = clean && m_model.value(root).mark != QLatin1String("E");
    EXPECT_EQ(result.gravado, expected) << describe(ui).toStdString();
    if (result.gravado) {
        // A package written again under the same name stays one entry in this set, just as it
        // stays one file in the folder.
        m_packages.insert(QFileInfo(result.pacote).fileName());
        TPacker packer;
        packer.SetFileName(result.pacote);
        try {
            EXPECT_EQ(packer.CheckSignature(), 0) << "the package written does not verify";
        } catch (const PackerError& error) {
            ADD_FAILURE() << "the package written does not verify: " << error.what();
        }
    }
    count(QStringLiteral("export"), result.gravado ? QStringLiteral("written") : QStringLiteral("refused"));
    // Its check may have pruned acknowledgements (settled above); the rest is compared field by field.
    verify({root});
    return QStringLiteral("export ") + root;
}

QString SoakWorld::doBackup()
{
    QStringList roots = existing();
    if (roots.isEmpty())
        return doRegister();
    std::shuffle(roots.begin(), roots.end(), m_random);
    // Takes one to three companies, or fewer when fewer exist; with two registered the upper limit
    // is 2.
    roots = roots.mid(0, randomInt(1, std::min<int>(3, int(roots.size()))));
    bool done = false;
    ScriptedInteraction ui;
    ui.defaultAnswer = true;   // replace an archive of the same name
    ui.paths = {m_backups};
    run([&](Database& db) {
        TBackup job(db, ui, kYear);
        done = job.Executa(roots);
    });
    EXPECT_TRUE(done) << describe(ui).toStdString();
    if (done) {
        Archive archive;
        // The archive keeps copies of the models as they stand now. Later steps change m_model but
        // not these, so doRestore knows what has to come back.
        for (const QString& root : roots)
            archive.companies[root] = m_model.value(root);
        // The name follows the last company of the list. A later backup ending in the same company
        // replaces the file, and this assignment replaces the remembered content with it.
        m_archives[BackupFiles::archiveName(kYear, roots.last())] = archive;
    }
    count(QStringLiteral("backup"), QStringLiteral("%1 companies").arg(roots.size()));
    // Nothing is adopted: a backup must leave every company as it was.
    verify({});
    return QStringLiteral("backup ") + roots.join(QLatin1Char(' '));
}

QString SoakWorld::doRestore()
{
    if (m_archives.isEmpty())
        return doBackup();
    // The archive may be many steps old, so companies in it may have been changed or deleted
    // since.
    const QString name = pick(m_archives.keys());
    bool done = false;
    ScriptedInteraction ui;
    ui.defaultAnswer = true;   // replace the companies that exist
    ui.paths = {QDir(m_backups).filePath(name)};
    run([&](Database& db) {
        TRestore job(db, ui, kYear);
        // The callback chooses what to restore, and here it answers with every company the archive
        // holds.
        done = job.Executa([&job] { return job.companiesInBackup(); });
    });
    EXPECT_TRUE(done) << describe(ui).toStdString();
    const Archive& archive = m_archives[name];
    // Each company comes back as it was copied, to the byte, but for its registration row: that is brought
    // in line with this edition's reference tables and marked to be checked again.
    for (auto it = archive.companies.cbegin(); it != archive.companies.cend(); ++it) {
        // The whole model goes back to the copy, including acknowledgements and the flag that
        // tells whether values changed since the last check. Companies outside the archive keep
        // their current model.
        m_model[it.key()] = it.value();
        m_model[it.key()].mark = QStringLiteral("E");
    }
    count(QStringLiteral("restore"), QStringLiteral("%1 companies").arg(archive.companies.size()));
    const QStringList restored = archive.companies.keys();
    // The restored roots are passed as renormalised and not as adopted, so just their registration
    // rows are taken as found, while the rows of the other tables must equal the copy.
    verify({}, QSet<QString>(restored.cbegin(), restored.cend()));
    return QStringLiteral("restore ") + name;
}

QString SoakWorld::doDelete()
{
    const QString root = pick(m_roots);
    CompanyDeletion::Outcome outcome = CompanyDeletion::Outcome::Failed;
    ScriptedInteraction ui;
    ui.defaultAnswer = true;
    run([&](Database& db) { outcome = CompanyDeletion::ExcluiEmpresa(db, ui, root, kYear).outcome; });
    CompanyModel& company = m_model[root];
    // Outcome and figures are judged by the model as it was before the deletion, so the reset has
    // to come after both.
    EXPECT_EQ(outcome, company.exists ? CompanyDeletion::Outcome::Deleted : CompanyDeletion::Outcome::NotRegistered)
        << describe(ui).toStdString();
    count(QStringLiteral("delete"), company.exists ? QStringLiteral("deleted") : QStringLiteral("not registered"));
    company = CompanyModel{};
    verify({});
    return QStringLiteral("delete ") + root;
}

QString SoakWorld::doRepair()
{
    bool repaired = false;
    ScriptedInteraction ui;
    run([&](Database& db) { repaired = DatabaseRecovery::repair(db, ui, testsupport::sourceDataDir()); });
    EXPECT_TRUE(repaired) << describe(ui).toStdString();
    count(QStringLiteral("repair"), repaired ? QStringLiteral("repaired") : QStringLiteral("failed"));
    // A repair must give back the same rows for every company, so nothing is adopted here either.
    verify({});
    return QStringLiteral("repair");
}

// --- the model ---

void SoakWorld::settleAcknowledgements(const QString& root, const QString& added)
{
    // Every run of the check prunes the acknowledgements of errors that no longer arise, and only those:
    // with the values unchanged since they were given, every one stays.
    CompanyModel& company = m_model[root];
    // What may be stored now: the acknowledgements known before, plus the one just given. With A
    // and B known and C added, finding A and C is accepted if values had changed, and is a failure
    // if they had not.
    QSet<QString> expected = company.acknowledged;
    if (!added.isEmpty())
        expected.insert(added);
    QSet<QString> kept;
    run([&](Database& db) { kept = observe(db, root).acknowledged; });
    // QSet::contains with a set tests for a subset, so dropped entries pass here and are judged
    // below.
    EXPECT_TRUE(expected.contains(kept)) << "an acknowledgement appeared that nobody gave";
    if (!added.isEmpty())
        EXPECT_TRUE(kept.contains(added)) << "the acknowledgement just given is missing";
    if (!company.changedSinceAcknowledged)
        EXPECT_EQ(kept, expected) << "an acknowledgement of an error that still arises was dropped";
    company.acknowledged = kept;
    // The check has just run against the current values, so what it kept must outlast further
    // checks until something is typed.
    company.changedSinceAcknowledged = false;
}

// Reads one company from the database into the same structure the model uses. It also works for a
// root without any rows, which then gives the table names alone as its digest.
CompanyModel SoakWorld::observe(Database& db, const QString& root) const
{
    CompanyModel company;
    const SqlParams params{{QStringLiteral("e"), root}};
    company.exists = db.exists(QStringLiteral("select EMPRESA from InfCad where EMPRESA = :e"), params);
    for (const QString& table : BackupFiles::tables()) {
        const ResultSet rows = db.select(QStringLiteral("select * from %1 where EMPRESA = :e").arg(table), params);
        QStringList lines;
        for (const QVariantList& row : rows.rows) {
            QString line;
            // Null gets a text of its own so that it differs from an empty string. The bar after
            // each value keeps columns apart: 11222333, null and 5 give "11222333|<null>|5|".
            for (const QVariant& value : row)
                line += (value.isNull() ? QStringLiteral("<null>") : value.toString()) + QLatin1Char('|');
            lines << line;
        }
        // The select sets no order, so the lines are sorted; rows stored in another order do not
        // count as a change.
        lines.sort();
        (table == QLatin1String("InfCad") ? company.registration : company.digest) += table + QLatin1Char('\n') + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        if (table == QLatin1String("InfJust")) {
            for (const QVariantList& row : db.select(QStringLiteral("select CODERRO from InfJust where EMPRESA = :e"), params).rows)
                company.acknowledged.insert(row.front().toString());
        }
        if (table.startsWith(QLatin1String("InfProd")))
            company.products += int(rows.size());
    }
    // Leaves after the digests are filled, since verify needs them to find rows left over from a
    // deleted company. The query for the mark below reads the first row and relies on the
    // registration being there.
    if (!company.exists)
        return company;
    company.mark = db.select(QStringLiteral("select MARCAERRO from InfCad where EMPRESA = :e"), params).rows.front().front().toString();
    for (const TrackedTotal& total : trackedTotals()) {
        QStringList fields = total.parts;
        fields << total.total;
        const ResultSet row = db.select(QStringLiteral("select %1 from %2 where EMPRESA = :e").arg(fields.join(QLatin1Char(',')), total.table), params);
        // A missing row gives -1, so that it is not taken for a row of zeros. The index follows
        // the column order of the select, with the total last.
        for (int i = 0; i < fields.size(); ++i)
            company.values[key(total.table, fields.at(i))] = row.rows.empty() ? -1 : row.rows.front().value(i).toDouble();
    }
    // Read separately because VA009 belongs to none of the tracked totals, yet doType writes it.
    company.values[key(QStringLiteral("InfEco"), QStringLiteral("VA009"))] =
        db.select(QStringLiteral("select VA009 from InfEco where EMPRESA = :e"), params).rows.front().front().toDouble();
    return company;
}

// Compares the database and the folders with the model. For roots in adopt the rows found become
// the new model; for roots in renormalised this holds for the registration row alone. Anything
// else that differs is a failure, so an operation must name the companies it was meant to change.
void SoakWorld::verify(const QSet<QString>& adopt, const QSet<QString>& renormalised)
{
    run([&](Database& db) {
        // SQLite answers with a single row reading ok when it finds the file sound.
        const ResultSet check = db.select(QStringLiteral("pragma integrity_check"));
        EXPECT_EQ(check.rows.front().front().toString(), QStringLiteral("ok"));
        // No company but the model's, and each registered one with exactly one row in each single-row table.
        QStringList registered;
        for (const QVariantList& row : db.select(QStringLiteral("select distinct EMPRESA from InfCad order by EMPRESA")).rows)
            registered << row.front().toString();
        EXPECT_EQ(registered, existing());
        for (const QString& table : {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"), QStringLiteral("InfReg")}) {
            const ResultSet counts = db.select(QStringLiteral("select EMPRESA, count(*) from %1 group by EMPRESA order by EMPRESA").arg(table));
            QStringList roots;
            for (const QVariantList& row : counts.rows) {
                roots << row.value(0).toString();
                EXPECT_EQ(row.value(1).toInt(), 1) << table.toStdString() << " of " << row.value(0).toString().toStdString();
            }
            // A company without a row does not appear in a grouped count, so the missing case is
            // caught by this list and the duplicate case by the count above.
            EXPECT_EQ(roots, existing()) << table.toStdString();
        }
        for (const QString& root : m_roots) {
            SCOPED_TRACE(root.toStdString());
            CompanyModel& expected = m_model[root];
            const CompanyModel seen = observe(db, root);
            EXPECT_EQ(seen.exists, expected.exists);
            if (!expected.exists) {
                // The code 00000000 is not among the roots, so its digest shows what a company
                // without rows looks like. Leftover rows of a deleted company would make the two
                // differ.
                const CompanyModel none = observe(db, QStringLiteral("00000000"));
                EXPECT_EQ(seen.digest + seen.registration, none.digest + none.registration) << "rows of a company that is gone";
                continue;
            }
            // Goes through the keys of the model, so VA009 of a newly registered or imported
            // company is not compared until it has been typed.
            for (auto value = expected.values.cbegin(); value != expected.values.cend(); ++value)
                EXPECT_EQ(seen.values.value(value.key()), value.value()) << value.key().toStdString();
            EXPECT_EQ(seen.mark, expected.mark);
            EXPECT_EQ(seen.acknowledged, expected.acknowledged);
            // Values, mark and acknowledgements have already been compared, for adopted companies
            // as well. What is taken over here is the rest of the rows, which the model cannot
            // foresee; from the next step on they must stay the same.
            if (adopt.contains(root) || expected.digest.isEmpty()) {
                expected.products = seen.products;
                expected.digest = seen.digest;
                expected.registration = seen.registration;
            } else {
                // Copied before the comparison, which then passes for the registration row, while
                // products and digest are still held against the model.
                if (renormalised.contains(root))
                    expected.registration = seen.registration;
                // Compared inside EXPECT_TRUE so that a failure prints the first differing line
                // and not two complete digests.
                EXPECT_TRUE(seen.registration == expected.registration)
                    << "the registration changed where nothing should have changed it: "
                    << firstDifference(seen.registration, expected.registration);
                EXPECT_EQ(seen.products, expected.products);
                EXPECT_TRUE(seen.digest == expected.digest)
                    << "the company changed where nothing should have changed it: " << firstDifference(seen.digest, expected.digest);
            }
        }
    });
    // Nothing left behind: the database folder as it was, the work folder empty, and at the destinations
    // exactly the packages and archives written.
    EXPECT_EQ(filesIn(m_folder), m_databaseFiles);
    // A folder that does not exist lists as empty, so the work folder may be either missing or
    // empty.
    EXPECT_TRUE(filesIn(m_dir.filePath(QStringLiteral("TMP"))).isEmpty()) << filesIn(m_dir.filePath(QStringLiteral("TMP"))).join(' ').toStdString();
    // A QSet has no order, so the names are sorted to match the sorted listing.
    QStringList packages(m_packages.cbegin(), m_packages.cend());
    packages.sort();
    EXPECT_EQ(filesIn(m_exports), packages);
    EXPECT_EQ(filesIn(m_backups), m_archives.keys());
}
