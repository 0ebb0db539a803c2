#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Database;
class Interaction;

// The restore of companies from a backup archive: the archive's tables are unpacked into working
// copies ("BkpRst" + table) in the database folder, the user picks companies among those of the copy,
// and each chosen company's rows replace its rows in the seven questionnaire tables — after a question
// when the company exists already. Companies of another survey year are left out with a message.
//
// Each company is written in one transaction together with its registration-row normalisation, so a
// failure never leaves half a company. The working copies are removed in every outcome.
class TRestore {
public:
    // The companies chosen among those of the unpacked copy; empty when the user cancelled.
    using CompanyChooser = std::function<QStringList()>;

    TRestore(Database& db, Interaction& ui, const QString& surveyYear);
    ~TRestore();
    TRestore(const TRestore&) = delete;
    TRestore& operator=(const TRestore&) = delete;

    // The whole command: archive choice, unpacking, company choice, transfer. True when something was
    // restored (the caller refreshes its company commands either way).
    bool Executa(const CompanyChooser& chooseCompanies);

    // The steps, for callers that choose the archive and companies themselves.
    bool SetArquivo(const QString& archivePath);     // false (after a message) when the file is missing
    bool Descompacta();                              // unpacks and prepares the working copies
    // Unpacks and prepares only the working copies of `tables`; the other members are removed at once.
    bool Descompacta(const QStringList& tables);
    bool Restaura(const QStringList& roots);         // transfers the chosen companies; the outcome flag
    void removeWorkingCopies();

    bool restored() const { return m_restored; }
    // The roots in the working copy of InfCad, in its order (after Descompacta).
    QStringList companiesInBackup();

    static QString chooserCaption();          // "Escolha um arquivo"
    static QString successText();             // "Cópia de segurança foi restaurada com sucesso."
    static QString nothingRestoredText();     // "Nenhuma cópia de segurança foi restaurada."
    static QString notFoundText();            // "Arquivo de backup não encontrado"
    static QString otherYearText(const QString& formattedCnpj);
    static QString overwriteQuestion(const QString& formattedCnpj);

private:
    bool stageTable(const QString& table);
    bool stageFromDump(const QString& table);
    bool transferCompany(const QString& root, int& position, int maximum);

    Database& m_db;
    Interaction& m_ui;
    QString m_surveyYear;
    QString m_archivePath;
    bool m_restored = false;
};
