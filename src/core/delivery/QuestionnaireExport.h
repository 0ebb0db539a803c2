#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class Database;
class Interaction;
class TDmquestionario;
class TPacker;
class ValidationResult;

// Writes one company's questionnaire into a signed delivery package, as the "Gravar" button of the
// export window does and the command line repeats: the company is checked again and refused while
// errors are pending; the company's rows of the seven questionnaire tables are copied into working
// tables "G…" (which never hold another company's rows) and dumped as JSON beside them; these files and the header go into the package, which is then
// unpacked and tested again before success is reported. Every question and message goes through the
// interaction; nothing is left behind after a failure (neither the package nor the working files).
//
// The working tables are standalone files "G<table>.dat" in the database folder (SQLite keeps a table's
// indexes inside its file), so the package holds for each table "G<table>.dat" and "G<table>.json",
// fourteen files, plus the header item.
class QuestionnaireExport {
public:
    struct Result {
        bool gravado = false;
        QString pacote;      // path of the package written
        int tamanhoKb = 0;   // whole kilobytes + 1, as shown to the user
    };

    QuestionnaireExport(TDmquestionario& dm, Interaction* ui, const QString& anoPesquisa = {});

    // The check of the company that the data module holds open: true when errors are pending. By default
    // a plain run of the check; the program's main window runs its own (which fills its error list).
    void setCheck(std::function<bool()> check) { m_check = std::move(check); }
    // Whether a folder lies on a removable medium; the platform's test by default.
    void setRemovableTest(std::function<bool(const QString& folder)> test) { m_removable = std::move(test); }
    // Called between the stages of the package's read-back ("empacotado": written, not yet read back;
    // "desempacotado": read back into the working files, not yet checked), with the package being built
    // in the work folder, so that tests can make the checks that follow fail.
    void setStageHook(std::function<void(const QString& stage, const QString& package)> hook)
    {
        m_stageHook = std::move(hook);
    }
    // The folder that the folder chooser opens on.
    void setStartFolder(const QString& folder) { m_startFolder = folder; }

    // Exports the company (its CNPJ root). Refusals and failures are told through the interaction.
    Result Grava(const QString& empresa);

    // The questionnaire tables in their fixed order.
    static QStringList Tabelas();
    // The files each working table leaves in the database folder, by extension.
    static QStringList ExtensoesDeTrabalho();
    // Deletes every working file ("G<table>.dat", "G<table>.json") of the database folder.
    static void LimpaArquivosDeTrabalho(Database& db);

    // The package name without ".pck" from the company's registration row: state abbreviation, "QARIX",
    // short year, "00-", the 14-digit CNPJ ("SPQARIX2400-12345678000195").
    static QString NomeBase(const QVariantMap& cad, const QString& anoPesquisa);
    // The header lines of the package.
    static QStringList Cabecalho(const QVariantMap& cad, const QString& anoPesquisa);
    // Folder + separator (unless the folder already ends in one, as a drive root does) + name + ".pck".
    static QString CaminhoPacote(const QString& pasta, const QString& nomeBase);
    // The package's data files, in packing order.
    static QStringList ArquivosDoPacote();
    // The kilobytes shown for a size in bytes: whole part of size / 1024, plus one.
    static int TamanhoEmKb(qint64 bytes);
    // The working tables of InfCad, InfEco, InfReg and InfAtv each hold the same non-zero number of
    // rows, whose first row carries the year.
    static bool TabelasConsistentes(Database& db, const QString& ano);

    // Texts of the boxes, for the windows and tests.
    static QString TituloEscolhaDestino();
    static QString TextoPendencias(const QString& empresa);
    static QString TextoFalha(const QString& empresa);
    static QString TextoSucesso(const QString& empresa);

private:
    void recordCheck(const ValidationResult& result);
    bool abreTabelas(const QString& empresa);
    bool copiaTabelas(const QString& empresa, bool& abortar);
    bool reduzTabelas(const QString& empresa);
    bool geraPacote(const QString& empresa, const QVariantMap& cad, Result& result);
    bool empacota(TPacker& packer, const QString& caminho, const QVariantMap& cad);
    bool confereDestino(QString& pasta);
    void apagaPacote(TPacker& packer, const QString& caminho);
    QVariantMap linhaCadastral(const QString& empresa);

    TDmquestionario& m_dm;
    Database& m_db;
    Interaction* m_ui;
    QString m_ano;
    QString m_startFolder;
    std::function<bool()> m_check;
    std::function<bool(const QString&)> m_removable;
    std::function<void(const QString&, const QString&)> m_stageHook;
};
