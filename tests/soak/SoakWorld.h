#pragma once

#include "CompanyModel.h"

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <random>

class Database;

// One real database and the operations the command line and the windows run on it, each followed by a
// check of every company against the model of what it must hold. Steps are drawn from a seeded
// generator, so that a seed and a step number replay a failure exactly.
class SoakWorld {
public:
    explicit SoakWorld(quint64 seed);
    ~SoakWorld();

    // False with a reason when the starting database could not be built.
    bool ready() const { return m_failure.isEmpty(); }
    QString failure() const { return m_failure; }

    // Draws one operation, runs it and checks the whole database; the operation's name and what it did.
    QString step();

    // How often each operation ran, and how each ended ("export: 12 written, 30 refused").
    QStringList figures() const;

private:
    struct Archive {
        QMap<QString, CompanyModel> companies;
    };
    using Work = std::function<void(Database&)>;

    void build();
    void run(const Work& work);
    QString pick(const QStringList& from);
    QStringList existing() const;
    int randomInt(int low, int high);
    void count(const QString& operation, const QString& outcome);

    QString doRegister();
    QString doType();
    QString doImport();
    QString doCheck();
    QString doAcknowledge(bool confirm);
    QString doExport();
    QString doBackup();
    QString doRestore();
    QString doDelete();
    QString doRepair();

    // After a run of the check on the company (and an acknowledgement `added`, when not empty): its
    // acknowledgements as the model foresees them.
    void settleAcknowledgements(const QString& root, const QString& added);
    // Reads a company as it stands in the database.
    CompanyModel observe(Database& db, const QString& root) const;
    // Compares every company with the model; `adopt` are the companies the step changed in ways the model
    // does not foresee to the byte (their digest is taken as it stands once the rest agrees); `renormalised`
    // those whose registration row was brought in line with the reference tables (a restore).
    void verify(const QSet<QString>& adopt, const QSet<QString>& renormalised = {});

    std::mt19937_64 m_random;
    QTemporaryDir m_dir;
    QString m_folder;     // the database folder
    QString m_exports;    // where packages are written
    QString m_backups;    // where archives are written
    QStringList m_roots;  // the companies the soak may register
    QStringList m_databaseFiles;   // what the database folder holds between operations
    QMap<QString, CompanyModel> m_model;
    QMap<QString, Archive> m_archives;   // archive file name -> what it holds
    QSet<QString> m_packages;            // package file names written
    double m_cleanJanuary = 0;           // VA009 of a filled company, which passes the check
    QMap<QString, double> m_cleanValues; // "table.field" -> the typed fields of that company
    QMap<QString, QMap<QString, int>> m_figures;
    QString m_failure;
};
