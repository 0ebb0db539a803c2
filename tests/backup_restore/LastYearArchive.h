#pragma once

#include "TestDatabase.h"
#include "backup/TBackup.h"
#include "context/ScriptedInteraction.h"
#include "register/CompanyRegistration.h"
#include "store/Database.h"

#include <QList>
#include <QString>

// Archives as the previous edition of the program writes them: companies registered and answered in a
// database of that survey year, backed up by the program's own backup under that year.
namespace lastyear {

struct Company {
    QString root;
    QString razao;
    QString bairroUc = QStringLiteral("LIBERDADE");   // collection unit's neighbourhood (São Paulo, district Sé)
    QString ano = QStringLiteral("2023");              // the survey year of its rows
};

// Every registration column holds something, so that what is not carried over shows: text columns
// their own name (cut to their size), numbers 1; the addresses are real ones in São Paulo.
inline void fillRegistration(Database& db, const Company& company)
{
    QStringList assignments;
    SqlParams params{{QStringLiteral("e"), company.root}};
    for (const ColumnInfo& column : db.columns(QStringLiteral("InfCad"))) {
        const QString name = column.name.toUpper();
        if (name == QLatin1String("ANOPESQ") || name == QLatin1String("EMPRESA"))
            continue;
        const QString parameter = QStringLiteral("v%1").arg(assignments.size());
        assignments << column.name + QStringLiteral(" = :") + parameter;
        params.set(parameter, column.type == ColumnInfo::Type::Text ? QVariant(name.left(column.size)) : QVariant(1));
    }
    db.execute(QStringLiteral("update InfCad set %1 where EMPRESA = :e").arg(assignments.join(QStringLiteral(", "))), params);
    db.execute(QStringLiteral("update InfCad set SUFXCNPJ = '0001', DVCNPJ = '81', RAZAO = :r, "
                              "SIGLAUF = 'SP', CODUFEMP = '35', UF = '35', MUNICIP = 'São Paulo', CODMUNEMP = '50308', "
                              "DESC_LOG = 'Rua', NDISTREMP = 'Sé', CODDISTREMP = '05', BAIRRO = 'LIBERDADE', "
                              "CODBAIRROEMP = '3550308050000', "
                              "SGLUFUC = 'SP', CODUFUC = '35', NMUNUC = 'São Paulo', CODMUNUC = '50308', DESC_LOG_UC = 'Rua', "
                              "NDISTRUC = 'Sé', CODDISTRUC = '05', BAIRROUC = :b, CODBAIRROUC = '3550308050000', "
                              "MARCAERRO = ' ' where EMPRESA = :e"),
               {{QStringLiteral("e"), company.root}, {QStringLiteral("r"), company.razao}, {QStringLiteral("b"), company.bairroUc}});
}

// Writes the archive of `companies` into `folder` ("BkpQari" + short year + "_" + last root + ".dat").
inline QString writeArchive(const QString& folder, const QList<Company>& companies, const QString& year = QStringLiteral("2023"))
{
    TestDatabase previous;
    Database& db = previous.db();
    QStringList roots;
    for (const Company& company : companies) {
        ScriptedInteraction ui;
        CompanyRegistration registration(db, ui, company.ano);
        if (!registration.createRows(company.root, QStringLiteral("0001"), QStringLiteral("81")))
            return {};
        fillRegistration(db, company);
        const SqlParams e{{QStringLiteral("e"), company.root}, {QStringLiteral("a"), company.ano}};
        db.execute(QStringLiteral("update InfEco set VA001 = 12, VB320 = 'S' where EMPRESA = :e"), e);
        db.execute(QStringLiteral("update InfAtv set VG092 = 3, VIOUTD1 = 'Obras' where EMPRESA = :e"), e);
        db.execute(QStringLiteral("update InfReg set VR211 = 5 where EMPRESA = :e"), e);
        db.execute(QStringLiteral("insert into InfJust values (:a, :e, '016', 'Obra sazonal.')"), e);
        db.execute(QStringLiteral("insert into InfProdZena values (:a, :e, '4120.0001', 1000, 0, 'Edifícios', 'x', 0)"), e);
        db.execute(QStringLiteral("insert into InfProdNovo values (:a, :e, '9999.0001', 'Novo', 250, 0, 0)"), e);
        roots << company.root;
    }
    ScriptedInteraction ui;
    ui.paths = {folder};
    ui.defaultAnswer = true;
    TBackup backup(db, ui, year);
    return backup.Executa(roots) ? backup.archivePath() : QString();
}

}
