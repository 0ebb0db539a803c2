#pragma once

#include <QString>
#include <QStringList>

class Database;
class Interaction;

// The backup of chosen companies into one archive in a folder the user picks: working copies of the
// seven questionnaire tables holding only those companies' rows ("BkpRst" + table, each also dumped as JSON)
// are packed into "BkpQari" + yy + "_" + root + ".dat", built in the work folder and then copied to
// the destination. Every outcome removes the working copies; a failure leaves no new archive at the
// destination and an archive already there untouched.
class TBackup {
public:
    TBackup(Database& db, Interaction& ui, const QString& surveyYear);
    ~TBackup();
    TBackup(const TBackup&) = delete;
    TBackup& operator=(const TBackup&) = delete;

    // Where the archive is built; BackupFiles::workFolder by default.
    void setWorkFolder(const QString& folder) { m_workFolder = folder; }
    QString workFolder() const { return m_workFolder; }

    // Asks for the destination folder and writes the archive of the companies there; the user is told
    // the outcome. True when the archive was written.
    bool Executa(const QStringList& roots);

    // The archive written by the last successful run, and its size in bytes.
    QString archivePath() const { return m_archivePath; }
    qint64 archiveSize() const { return m_archiveSize; }

    static QString destinationCaption();   // the folder chooser's title
    static QString successText();          // "Copia de segurança concluída com sucesso."

private:
    bool makeWorkingCopies(const QStringList& roots);
    bool buildArchive(const QString& buildPath);
    bool deliver(const QString& buildPath, const QString& destinationFolder, const QString& target);
    bool cancelled();

    Database& m_db;
    Interaction& m_ui;
    QString m_surveyYear;
    QString m_workFolder;
    QString m_archivePath;
    qint64 m_archiveSize = 0;
    int m_step = 0;
};
