#pragma once

#include "Dataset.h"

#include <QObject>
#include <QString>

class Database;
class Interaction;

// The data module: owns the database connection and every dataset that several windows share — the
// open company's live views, the product views, the look-up lists, the print and import views and the
// work queries — plus the derived totals, the calculated columns and the number formats.
// One instance per program (instance()); the dataset members carry the names the windows know them by.
class TDmquestionario : public QObject {
    Q_OBJECT
public:
    // Opens the database as the program starts: a first look at InfCad, then registers the database
    // as the default. `ui` receives the failure messages.
    TDmquestionario(Database* database, Interaction* ui, QObject* parent = nullptr);
    ~TDmquestionario() override;

    static TDmquestionario* instance();

    Database* DbQari() const { return m_database; }
    Interaction* ui() const { return m_ui; }

    // Whether InfCad had rows at the last look; the main window enables its company commands from it.
    bool hasCompanies() const { return m_hasCompanies; }
    // Looks at InfCad again (after a restore or import); shows "Não foi possível abrir a tabela InfCad" on failure.
    bool refreshCompanyCommands();

    // Opens the company's live views (cadastral, economic, activity, regional, justifications and the
    // product grid) and puts the single-row views in edit mode.
    void AbreEmpresa(const QString& empresa);
    // Posts pending edits and closes the company's views.
    void FechaEmpresa();
    // Posts every company view that is being edited and puts it back in edit mode; false when one failed
    // (its message already shown).
    bool postAll();

    void AbreJustificativas();
    bool ApagaJustificativa(const QString& ano, const QString& empresa, const QString& erro);
    void AbreMunicipios(const QString& sigla);
    void AbreDistritosEmpresa(const QString& sigla, const QString& codMunicipio);
    void AbreDistritosUnidade(const QString& sigla, const QString& codMunicipio);
    bool ExistemDistritos(const QString& sigla, const QString& codMunicipio);
    bool ExisteProduto(const QString& ano, const QString& codigo);
    QString NomeProduto(const QString& ano, const QString& codigo);

    // The sum of the number fields prefix + number (width digits) + suffix for first..last, ascending.
    static double SomaCampos(const Dataset& dataset, const QString& prefix, int first, int last, int width,
                             const QString& suffix = {});

    // Number formats of a questionnaire table's view (patterns for NumberFormat), by the kinds of its items.
    static void applyFormats(Dataset& dataset, const QString& table, const QStringList& fieldNames);

    // Company views
    Dataset* QryCad;
    Dataset* qryEco;
    Dataset* QryAtv;
    Dataset* QryReg;
    Dataset* QryJust;
    // Products
    Dataset* qryInfProd;
    Dataset* qryProdNovo;
    Dataset* qryProdZENA;
    Dataset* qryProdZENABkp;
    // Look-ups
    Dataset* qryMunic;
    Dataset* qryDistEmp;
    Dataset* qrydistUC;
    Dataset* qryADist;
    Dataset* qryBairroNor;
    Dataset* qryCnae;
    Dataset* qryCnaeSel;
    Dataset* qryDetProdList;
    Dataset* qryProdlist;
    Dataset* qryLograd;
    Dataset* qryLogradDF;
    // Justifications
    Dataset* QryGravaJust;
    Dataset* QryInsereJust;
    Dataset* qryDeleteJust;
    // Printing
    Dataset* qryCadPrint;
    Dataset* qryEcoPrint;
    Dataset* qryAtvPrint;
    Dataset* qryRegPrint;
    Dataset* qryJustPrint;
    Dataset* qryInfProdPrint;
    // Import
    Dataset* qryInsereCad;
    Dataset* qryInsereEco;
    Dataset* qryInsereAtv;
    Dataset* qryInsereReg;
    Dataset* qryInsereProdNovo;
    Dataset* qryInsereProdZena;
    // Backup and restore
    Dataset* QryBkpRst;
    Dataset* QryBkpRstAux;

signals:
    void companyCommandsChanged(bool anyCompany);

private:
    Dataset* make(const QString& name, const QString& sql, bool live);
    void itemChanged(Dataset* view, const QString& table, const QString& field);
    void cadastralFieldChanged(Dataset* view, const QString& field);
    void setTotal(Dataset* view, const QString& field, double value);
    QString surveyYear() const;

    Database* m_database;
    Interaction* m_ui;
    bool m_hasCompanies = false;
};
