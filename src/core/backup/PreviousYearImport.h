#pragma once

#include "TRestore.h"
#include "store/ResultSet.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class Database;
class Interaction;

// "Importar": last year's registrations brought into this survey year from a backup archive of the
// previous edition. Of each chosen company only the registration row is taken (the company's and the
// collection unit's data), made a registration of this year and marked for checking; its economic,
// activity and regional answers start empty, and no justification or product row comes along.
//
// A company already registered is replaced only when the user agrees, and then with the company part
// of the backup alone. Each company is written in one transaction after its question was answered,
// and a company of another survey year refuses the whole transfer before anything is written.
// The working copies unpacked from the archive are removed in every outcome.
class PreviousYearImport {
public:
    // The companies chosen among those of the unpacked copy; empty when the user cancelled.
    using CompanyChooser = std::function<QStringList()>;

    PreviousYearImport(Database& db, Interaction& ui, const QString& surveyYear);
    PreviousYearImport(const PreviousYearImport&) = delete;
    PreviousYearImport& operator=(const PreviousYearImport&) = delete;

    // The whole command: the notice on what to choose, the archive choice and check, the unpacking,
    // the company choice and the transfer, then the recovery notice. True when something was imported.
    bool Executa(const CompanyChooser& chooseCompanies);

    // The steps, for callers that choose the archive and the companies themselves.
    bool ConfereArquivo(const QString& archivePath);   // false (after a message) when not a backup file
    bool Descompacta();                                // unpacks the four tables the import reads
    QStringList companiesInBackup();                   // roots of the unpacked registration table
    bool ImportaAnoAnterior(const QStringList& roots); // the transfer; true when something was imported
    void removeWorkingCopies();

    // Outcome of the last transfer: it reached its end (not when cancelled half way); it imported something.
    bool Finished() const { return m_finished; }
    bool Imported() const { return m_imported; }
    // The companies whose registration was written (new or replaced), in the order of the backup.
    QStringList importedRoots() const { return m_importedRoots; }
    // The companies left as they were because the user declined to replace them.
    QStringList keptRoots() const { return m_keptRoots; }

    // The previous survey year ("2023" for 2024).
    static QString previousYear(const QString& surveyYear);
    // The archives offered: "BkpQari" + short previous year + "*.dat".
    static QString archivePattern(const QString& surveyYear);
    static QString chooserCaption();                          // "Escolha um arquivo"
    static QString instructionText(const QString& surveyYear); // the notice before the file choice
    static QString notFoundText();                            // "Cópia de segurança não encontrada."
    static QString otherYearText(const QString& ano);          // "Ano da pesquisa inválido. Ano = " + ano
    static QString overwriteQuestion(const QString& formattedCnpj);
    static QString successText();                             // "Importação efetuada com sucesso!"
    static QString cancelledText();                           // "Importação cancelada!"
    // The transfer stopped by the user half way, with the number of companies brought in before.
    static QString cancelledHalfWayText(int imported);
    static QString recoveredText(const QString& surveyYear);  // the notice after an import
    static QString notInBackupText();                         // "Empresa não consta da cópia de segurança!!"

private:
    enum class Registration { New, Replace, Keep };
    bool transferCompany(const ResultSet& backup, int row, Registration registration,
                         const QHash<QString, QSet<QString>>& answerCompanies);
    void insertRegistration(const ResultSet& backup, int row, Registration registration);

    Database& m_db;
    Interaction& m_ui;
    QString m_surveyYear;
    TRestore m_restore;
    bool m_finished = false;
    bool m_imported = false;
    int m_insertions = 0;
    QStringList m_importedRoots;
    QStringList m_keptRoots;
};
