#pragma once

#include "ImportLayout.h"
#include "QuestionnairePositions.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CsvFieldReader;
class Database;
class GroupedTransaction;
class ImportFieldProcessor;
class ImportLookups;
struct ProcessedField;

// Imports whole questionnaires and product lines from a semicolon-separated file: each line is read
// field by field against the layout stored in the database (T_DEF_INF, T_DEF_INF_PRODUTO), checked,
// converted and written whole (a savepoint per record inside transactions committed about every 250 ms),
// and every step is told to the log as a line of text.
// The file is read line by line, so its size does not change the memory the import needs.
class QuestionnaireImport {
public:
    struct Progress {
        qint64 bytesRead = 0;
        qint64 fileSize = 0;
        int questionnairesRead = 0;
        int questionnairesImported = 0;
        int linesRead = 0;
    };

    enum class Outcome {
        Finished,     // the whole file was read
        Cancelled,    // the user stopped it; what was written stays
        Unreadable,   // the file could not be opened, or reading it failed half way
        NoLayout,     // the database's layout tables are missing or incomplete
        Stopped,      // the database could not be written (a full disk): what was written stays
    };

    struct Result {
        Outcome outcome = Outcome::Finished;
        int questionnairesRead = 0;       // q
        int questionnairesImported = 0;   // j
        bool restrictions = false;        // a field of a product record failed its processing
        QString summary;                  // the closing line, without its indentation
        QString stopReason;               // why the import stopped (Stopped), for a message outside the log

        // Every questionnaire of a fully read file was imported and no product field failed.
        bool complete() const
        {
            return outcome == Outcome::Finished && questionnairesRead > 0
                && questionnairesImported == questionnairesRead && !restrictions;
        }
    };

    using LogSink = std::function<void(const QString& line)>;
    // Called after every line; answering false cancels the import before the next line.
    using ProgressSink = std::function<bool(const Progress& progress)>;

    // `workstation` is stored in NOMEMAQ of every imported questionnaire (cut to 60 characters).
    QuestionnaireImport(Database& db, const QString& surveyYear, const QString& workstation);
    ~QuestionnaireImport();

    void setLog(LogSink log) { m_log = std::move(log); }
    void setProgress(ProgressSink progress) { m_progress = std::move(progress); }
    // How long a group of records may stay uncommitted (250 ms unless told).
    void setCommitInterval(int milliseconds) { m_commitIntervalMs = milliseconds; }

    // Imports one file. One object may import several files: what it learnt of the reference tables
    // serves them all.
    Result run(const QString& path);

    // The closing line for q questionnaires read and j imported.
    static QString summaryLine(int read, int imported, bool restrictions);

private:
    enum class Kind { Questionnaire, Product };

    void log(const QString& line);
    void logField(const ProcessedField& field);
    static Kind kindOf(const QString& value);
    static bool isZero(const QString& value);
    bool companyExists(const QString& root);
    void importQuestionnaire(CsvFieldReader& reader, const ProcessedField& kind);
    void importProduct(CsvFieldReader& reader, const ProcessedField& kind);
    void writeQuestionnaire(const QString& root, const QStringList& values);
    void logFailure(const QString& heading, const QString& error);
    template <typename Work>
    void inRecordTransaction(Work&& work);
    void afterFailedRecord();
    // Commits the group when its time has come (or `now`); false when the commit failed, its records lost.
    bool keepGroup(GroupedTransaction& group, int& keptImported, bool now);
    bool loadLayouts();

    Database& m_db;
    QString m_surveyYear;
    QString m_workstation;
    // The questionnaire dictionary in use when the import was made: positions, columns and totals.
    const QuestionnairePositions::Layout& m_positions;
    LogSink m_log;
    ProgressSink m_progress;
    int m_commitIntervalMs = 250;
    bool m_layoutsLoaded = false;
    ImportLayout m_questionnaireLayout;
    ImportLayout m_productLayout;
    std::unique_ptr<ImportLookups> m_lookups;
    std::unique_ptr<ImportFieldProcessor> m_processor;
    int m_read = 0;
    int m_imported = 0;
    bool m_restrictions = false;
    // The engine's message when a record failed because the database cannot be written; the import
    // stops there, since every later record would fail the same way.
    QString m_storageFailure;
};
