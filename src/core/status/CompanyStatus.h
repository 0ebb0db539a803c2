#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// What the program knows of each registered company of a survey year, read in a few statements with
// no check run: identity and error mark, how many chapters hold answers, the last check a batch ran
// (CheckLog), the last package written (ExportLog) and the last backup (BackupLog). The companies'
// overview window and `qari-cli status` both list companies through it, so that they always agree.
class CompanyStatus {
public:
    struct Row {
        QString empresa;            // CNPJ root
        QString cnpj;               // the 14 digits
        QString razao;
        QString marcaErro;          // MARCAERRO, trimmed: "E" or empty
        int capitulos = 0;          // chapters that hold answers (of capitulosContados()); -1 not counted yet
        bool verificada = false;    // a last check is recorded
        bool verificacaoConcluida = true;
        int corrija = 0;
        int confirme = 0;
        int justifique = 0;
        // Times are local, as recorded: "yyyy-MM-ddTHH:mm:ss" (ISO 8601 without offset), empty when
        // none. Kept as text: ten thousand conversions to local time would cost more than the rest.
        QString verificadaEm;
        QString pacote;             // path of the last package, empty when none
        QString exportadaEm;
        QString copia;              // path of the last backup archive, empty when none
        QString copiadaEm;

        int pendencias() const { return corrija + confirme + justifique; }
        QString cnpjFormatado() const;   // 99.999.999/9999-99 (the digits as they are when not 14)
        QString nomePacote() const;      // file names
        QString nomeCopia() const;
    };

    // Every company registered for the survey year, in root order. Creates the program's own record
    // tables when missing; throws DbError when the database fails. Counting the chapters reads every
    // item of every company, the dearest part: without `comCapitulos` they are left at -1, for the
    // window to count them (Capitulos) once it shows the rest.
    static QList<Row> Lista(Database& db, const QString& ano, bool comCapitulos = true);
    // The chapters holding answers of each company (by root) that has any.
    static QHash<QString, int> Capitulos(Database& db, const QString& ano);

    // The chapters counted: the economic chapters A to F, the activity chapters G to I, the regional
    // distribution (R) and the product list. A chapter holds answers when one of its items is neither
    // empty nor zero (a zero is what a blank total leaves), the product list when it has a product.
    static QStringList capitulosContados();
};
