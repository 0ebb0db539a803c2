/*
 * Lets a test write a questionnaire as fields by position, run it through the real import and look
 * at what reached the tables and the log. CsvLine holds the fields and joins them with semicolons;
 * the fixture encodes the lines into a numbered file in a temporary folder and hands its path to a
 * new import job. Each run through import() clears the log first, so assertions on it concern the
 * last run only, while the database keeps the rows of earlier runs in the same test.
 */
#pragma once

#include "QtPrinters.h"
#include "TestDatabase.h"

#include "import/QuestionnaireImport.h"
#include "register/Cnpj.h"
#include "store/Database.h"
#include "text/Windows1252.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

// Fields of a record by position (1 = record kind), written as one line of a CSV file.
class CsvLine {
public:
    // A questionnaire record whose every field passes its processing: a São Paulo head office.
    static CsvLine questionnaire(const QString& root = QStringLiteral("11222333"))
    {
        CsvLine line;
        // One field for each of the 265 positions. Those not named below, such as 59 to 69, stay
        // "0", which is why texts meant to be blank are listed explicitly.
        line.m_fields = QStringList(265, QStringLiteral("0"));
        // Positions 4 and 21 share these digits because the suffixes at 3 and 20 are both 0001; a
        // test that changes root or suffix through set() must also change the digits. A root that
        // is not 8 characters long gets "00", so malformed roots can still be sent.
        const QString checkDigits = root.size() == 8 ? Cnpj::DigitosVerificadores(root + QStringLiteral("0001")) : QStringLiteral("00");
        // The values depend on each other: CEP and DDD must belong to the state, the district to
        // the municipality, and position 18 to the CNAE at 17. Changing one alone makes the others
        // fail their checks.
        const std::map<int, QString> texts = {
            {1, "0"}, {2, root}, {3, "0001"}, {4, checkDigits},
            {5, "Construtora Alfa Ltda"}, {6, "SP"}, {7, "São Paulo"}, {8, "Sé"}, {9, "Rua"}, {10, "DAS FLORES"},
            {11, "123"}, {12, "SALA 1"}, {13, "LIBERDADE"}, {14, "01310100"}, {15, "11"}, {16, "33334444"},
            {17, "4120"}, {18, "4"}, {19, "www.alfa.com.br"}, {20, "0001"},
            {21, checkDigits}, {22, "SP"}, {23, "São Paulo"},
            {24, "Pinheiros"}, {25, "Avenida"}, {26, "Paulista"}, {27, "1000"}, {28, "Andar 5"}, {29, "Pinheiros"},
            {30, "01310200"}, {31, "11"}, {32, "33335555"}, {33, "1"}, {34, "1"}, {35, "01"}, {36, ""}, {37, ""},
            {38, "00"}, {39, ""}, {40, ""}, {41, ""}, {42, "02"}, {43, "35"}, {44, "Maria Souza"}, {45, "Contadora"},
            {46, "11"}, {47, "33336666"}, {48, "12"}, {49, "maria@alfa.com.br"}, {50, ""}, {51, ""}, {52, ""},
            {53, "10"}, {54, "20"}, {55, "30"}, {56, "100000"}, {57, "200000"}, {58, "300000"},
            {70, "0"}, {71, "1000000"}, {72, "50000"}, {73, "20000"}, {78, "10000"}, {79, "5000"}, {80, "1000"},
            {118, "outros custos"}, {120, ""}, {122, ""}, {264, "00"}, {265, "7"},
        };
        for (const auto& [position, value] : texts)
            line.set(position, value);
        return line;
    }

    // Takes the fields as they are, with no defaults or padding, for records of another kind or
    // shape.
    static CsvLine fields(const QStringList& fields)
    {
        CsvLine line;
        line.m_fields = fields;
        return line;
    }

    // Positions start at 1. A line that is too short is filled with empty fields first: setting
    // position 5 on "a;b;c" gives "a;b;c;;x". Returns the line itself so calls can be chained.
    CsvLine& set(int position, const QString& value)
    {
        while (m_fields.size() < position)
            m_fields.append(QString());
        m_fields[position - 1] = value;
        return *this;
    }
    // Keeps the first `positions` fields, to imitate a record that ends early; a count beyond the
    // end leaves the line whole.
    CsvLine& truncate(int positions)
    {
        m_fields = m_fields.mid(0, positions);
        return *this;
    }
    // Values are joined without quoting, so a semicolon inside one would shift every position
    // after it.
    QString text() const { return m_fields.join(QLatin1Char(';')); }

private:
    QStringList m_fields;
};

// An installed database, a folder for the files to import and the log of the last import.
class ImportFixture : public ::testing::Test {
protected:
    static QString workstation() { return QStringLiteral("10.0.0.7 (ESTACAO) - maria"); }

    // Windows-1252 lines ending in CR LF.
    QString writeLines(const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += Windows1252::encode(line) + "\r\n";
        return writeBytes(bytes);
    }
    // Writes the bytes untouched, for files whose encoding or line ends differ from those of
    // writeLines().
    QString writeBytes(const QByteArray& bytes)
    {
        // The counter gives each file its own name, so a second import in a test does not
        // overwrite the first file.
        const QString path = m_files.filePath(QStringLiteral("arquivo%1.csv").arg(++m_count));
        QFile file(path);
        // EXPECT rather than ASSERT, since gtest's fatal assertions only work in functions
        // returning void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The data is flushed when `file` goes out of scope on return, before the import opens the
        // path.
        file.write(bytes);
        return path;
    }

    QuestionnaireImport::Result import(const QString& path, QuestionnaireImport::ProgressSink progress = {})
    {
        log.clear();
        QuestionnaireImport job(db(), QStringLiteral("2024"), workstation());
        // The lambda writes to the fixture's list, which outlives the job, so the log can be read
        // after run() returns.
        job.setLog([this](const QString& line) { log << line; });
        job.setProgress(std::move(progress));
        return job.run(path);
    }
    QuestionnaireImport::Result importLines(const QStringList& lines) { return import(writeLines(lines)); }

    Database& db() { return test.db(); }
    QVariant value(const QString& table, const QString& root, const QString& column)
    {
        // Table and column names cannot be bound as parameters and are put into the text; the root
        // is bound.
        const ResultSet rows = db().select(QStringLiteral("select %1 from %2 where EMPRESA = :e").arg(column, table),
                                           {{QStringLiteral("e"), root}});
        // A company without a row gives this marker, so a missing row is not mistaken for a null
        // or empty column.
        return rows.isEmpty() ? QVariant(QStringLiteral("<sem linha>")) : rows.rows.front().front();
    }
    QVariant cad(const QString& root, const QString& column) { return value(QStringLiteral("InfCad"), root, column); }
    QVariant eco(const QString& root, const QString& column) { return value(QStringLiteral("InfEco"), root, column); }
    // Without a root it counts the whole table. count(*) gives one row even when nothing matches,
    // so front() has a row to read.
    int rows(const QString& table, const QString& root = {})
    {
        const ResultSet result = root.isEmpty()
            ? db().select(QStringLiteral("select count(*) from %1").arg(table))
            : db().select(QStringLiteral("select count(*) from %1 where EMPRESA = :e").arg(table), {{QStringLiteral("e"), root}});
        return result.rows.front().front().toInt();
    }
    // Log lines that are messages of a failed position or of a refused record (not "Posição:" lines).
    QStringList messages() const
    {
        QStringList found;
        for (const QString& line : log) {
            // Lines indented by 29 blanks also start with three, so they need their own exclusion;
            // they are the notes built by indented().
            if (line.startsWith(QLatin1String("   ")) && !line.startsWith(QStringLiteral("   Posição: "))
                && !line.trimmed().isEmpty() && !line.startsWith(QString(29, QLatin1Char(' '))))
                found << line;
        }
        return found;
    }
    QString lastLine() const { return log.isEmpty() ? QString() : log.last(); }
    // Must use the same 29 blanks as the filter in messages(), or these lines would be counted as
    // failures of a position.
    static QString indented(const QString& text) { return QString(29, QLatin1Char(' ')) + text; }

    TestDatabase test;
    QStringList log;

private:
    QTemporaryDir m_files;
    int m_count = 0;
};
