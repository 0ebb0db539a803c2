/*
 * Builds the list of companies registered for a survey year, and counts how many chapters of each
 * hold answers. Lista reads the register and the three record tables in one joined statement,
 * takes the counts from Capitulos when asked, and copies the values into rows. Capitulos builds
 * its statements from the columns the item tables really have, so a new item column enters the
 * count with no change here. Both trim the company root before using it as the key, which lets the
 * counts meet their rows.
 */
#include "CompanyStatus.h"

#include "BackupLog.h"
#include "validation/CheckLog.h"
#include "delivery/ExportLog.h"
#include "store/Database.h"
#include "store/ResultSet.h"
#include "text/TextRoutines.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>

namespace {
const QString kProdutos = QStringLiteral("Produtos");

QString timeOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// The item columns of a table by chapter letter ("VA001" -> "A"), from the table's own structure, each
// as the test that it holds an answer: a number other than zero, a text other than blank.
QMap<QString, QStringList> itemColumns(Database& db, const QString& table)
{
    // Matches a V, one letter and a digit: VA001 gives A, while a name such as VALOR fails at its
    // third character. Lower case matches too, so the letter is raised to upper case before it
    // becomes a key.
    static const QRegularExpression item(QStringLiteral("^V([A-Z])\\d"), QRegularExpression::CaseInsensitiveOption);
    QMap<QString, QStringList> chapters;
    const ResultSet columns = db.select(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    for (int row = 0; row < columns.size(); ++row) {
        const QString name = columns.value(row, QStringLiteral("name")).toString();
        const QRegularExpressionMatch match = item.match(name);
        if (!match.hasMatch())
            continue;
        // The declared type picks the test: a type containing CHAR is compared with the empty
        // text, any other with zero.
        const bool text = columns.value(row, QStringLiteral("type")).toString().contains(QLatin1String("CHAR"), Qt::CaseInsensitive);
        chapters[match.captured(1).toUpper()].append(text ? QStringLiteral("%1 <> ''").arg(name) : QStringLiteral("%1 <> 0").arg(name));
    }
    return chapters;
}

// Adds, for each company of the table, the chapters whose items hold an answer.
void countChapters(Database& db, const QString& table, const QString& ano, QHash<QString, int>& counts)
{
    const QMap<QString, QStringList> chapters = itemColumns(db, table);
    // With no item columns the sum below would be empty and the statement malformed.
    if (chapters.isEmpty())
        return;
    QStringList flags;
    for (auto it = chapters.begin(); it != chapters.end(); ++it) {
        // Plain comparisons joined by "or" (a null, an unanswered item, never makes it true): SQLite runs
        // them as single instructions, several times faster than a function per column.
        flags << QStringLiteral("coalesce(%1, 0)").arg(it.value().join(QStringLiteral(" or ")));
    }
    // Each flag is 1 or 0, so their sum is the row's number of chapters with answers: A and C
    // answered, B blank, gives 1 + 0 + 1 = 2. The sums of several tables are added up in counts,
    // which holds as long as no chapter letter has items in two of them.
    const ResultSet rows = db.select(QStringLiteral("SELECT EMPRESA, %1 AS CAPITULOS FROM %2 WHERE ANOPESQ = :pAno")
                                         .arg(flags.join(QLatin1Char('+')), table),
                                     {{QStringLiteral("pAno"), ano}});
    const int empresa = rows.column(QStringLiteral("EMPRESA"));
    const int capitulos = rows.column(QStringLiteral("CAPITULOS"));
    for (const QVariantList& row : rows.rows)
        counts[row.at(empresa).toString().trimmed()] += row.at(capitulos).toInt();
}
}

QString CompanyStatus::Row::cnpjFormatado() const
{
    return cnpj.size() == 14 ? TextRoutines::FormataCnpj(cnpj) : cnpj;
}

QString CompanyStatus::Row::nomePacote() const
{
    return QFileInfo(pacote).fileName();
}

QString CompanyStatus::Row::nomeCopia() const
{
    return QFileInfo(copia).fileName();
}

QStringList CompanyStatus::capitulosContados()
{
    return {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"),
            QStringLiteral("G"), QStringLiteral("H"), QStringLiteral("I"), QStringLiteral("R"), kProdutos};
}

// A company whose items are all blank can still get an entry, with 0, so read the value and do not
// rely on the key's presence.
QHash<QString, int> CompanyStatus::Capitulos(Database& db, const QString& ano)
{
    QHash<QString, int> chapters;
    countChapters(db, QStringLiteral("InfEco"), ano, chapters);
    countChapters(db, QStringLiteral("InfAtv"), ano, chapters);
    countChapters(db, QStringLiteral("InfReg"), ano, chapters);
    // UNION drops duplicates, so a company with products in both tables comes back once and the
    // product list counts as one chapter, however many products it has.
    const ResultSet products = db.select(QStringLiteral("SELECT EMPRESA FROM InfProdZena WHERE ANOPESQ = :pAno "
                                                        "UNION SELECT EMPRESA FROM InfProdNovo WHERE ANOPESQ = :pAno"),
                                         {{QStringLiteral("pAno"), ano}});
    for (const QVariantList& row : products.rows)
        chapters[row.at(0).toString().trimmed()] += 1;
    return chapters;
}

QList<CompanyStatus::Row> CompanyStatus::Lista(Database& db, const QString& ano, bool comCapitulos)
{
    // The record tables exist before they are joined.
    ExportLog exports(db);
    CheckLog checks(db);
    BackupLog backups(db);

    // The left joins keep a company that was never checked, exported or backed up; its record
    // columns come back null. The two GRAVADOEM columns need aliases because the values are looked
    // up by column name below.
    const ResultSet rows = db.select(
        QStringLiteral("SELECT c.EMPRESA, c.SUFXCNPJ, c.DVCNPJ, c.RAZAO, c.MARCAERRO, "
                       "v.CORRIJA, v.CONFIRME, v.JUSTIFIQUE, v.CONCLUIDA, v.VERIFICADOEM, "
                       "x.PACOTE, x.GRAVADOEM AS EXPORTADAEM, b.ARQUIVO, b.GRAVADOEM AS COPIADAEM "
                       "FROM InfCad c "
                       "LEFT JOIN %1 v ON v.ANOPESQ = c.ANOPESQ AND v.EMPRESA = c.EMPRESA "
                       "LEFT JOIN %2 x ON x.ANOPESQ = c.ANOPESQ AND x.EMPRESA = c.EMPRESA "
                       "LEFT JOIN %3 b ON b.ANOPESQ = c.ANOPESQ AND b.EMPRESA = c.EMPRESA "
                       "WHERE c.ANOPESQ = :pAno ORDER BY c.EMPRESA")
            .arg(CheckLog::tableName(), ExportLog::tableName(), BackupLog::tableName()),
        {{QStringLiteral("pAno"), ano}});
 fprintf(stderr, "main %lld\n", (long long)0);
    const QHash<QString, int> chapters = comCapitulos ? Capitulos(db, ano) : QHash<QString, int>();
    const auto column = [&rows](const char* name) { return rows.column(QString::fromLatin1(name)); };
    const int cEmpresa = column("EMPRESA"), cSufixo = column("SUFXCNPJ"), cDv = column("DVCNPJ"), cRazao = column("RAZAO"),
              cMarca = column("MARCAERRO"), cCorrija = column("CORRIJA"), cConfirme = column("CONFIRME"),
              cJustifique = column("JUSTIFIQUE"), cConcluida = column("CONCLUIDA"), cVerificada = column("VERIFICADOEM"),
              cPacote = column("PACOTE"), cExportada = column("EXPORTADAEM"), cArquivo = column("ARQUIVO"),
              cCopiada = column("COPIADAEM");
    QList<Row> list;
    list.reserve(rows.size());
    for (const QVariantList& values : rows.rows) {
        Row row;
        row.empresa = values.at(cEmpresa).toString().trimmed();
        // Root, suffix and check digits make up the number, 8 + 4 + 2 = 14 digits. Spaces from the
        // columns are removed afterwards, since one left inside would spoil the length test in
        // cnpjFormatado.
        row.cnpj = values.at(cEmpresa).toString() + values.at(cSufixo).toString() + values.at(cDv).toString();
        row.cnpj.remove(QLatin1Char(' '));
        row.razao = values.at(cRazao).toString().trimmed();
        row.marcaErro = values.at(cMarca).toString().trimmed();
        // A company absent from the hash gets 0, no answers; -1 is kept for counts that were not
        // made.
        row.capitulos = comCapitulos ? chapters.value(row.empresa) : -1;
        row.verificada = !values.at(cVerificada).isNull();
        // Without a recorded check the counts stay 0 and verificacaoConcluida stays true, so those
        // fields mean nothing until verificada has been tested.
        if (row.verificada) {
            row.corrija = values.at(cCorrija).toInt();
            row.confirme = values.at(cConfirme).toInt();
            row.justifique = values.at(cJustifique).toInt();
            row.verificacaoConcluida = values.at(cConcluida).toInt() != 0;
            row.verificadaEm = timeOf(values.at(cVerificada));
        }
        row.pacote = values.at(cPacote).toString();
        row.exportadaEm = timeOf(values.at(cExportada));
        row.copia = values.at(cArquivo).toString();
        row.copiadaEm = timeOf(values.at(cCopiada));
        list.append(row);
    }
    return list;
}
