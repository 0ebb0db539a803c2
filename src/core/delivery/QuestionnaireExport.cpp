/*
 * Exports one company's questionnaire as a package file that is delivered only after it has been
 * read back and tested. Grava runs the checks, copies the company's rows into working tables
 * prefixed with "G" and hands over to geraPacote. That builds the package in a work folder,
 * deletes the working files, unpacks the package in their place and tests the result before moving
 * it to the chosen folder. The stages share the database folder and the working names, so their
 * order is fixed, and Grava clears those names before and after them.
 */
#include "QuestionnaireExport.h"

#include "JsonTableDump.h"
#include "PackerCancelled.h"
#include "PackerError.h"
#include "RemovableDrive.h"
#include "StagedFiles.h"
#include "TPacker.h"
#include "Transmitter.h"
#include "context/Interaction.h"
#include "context/SurveyEdition.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"
#include "store/UnidadesFederacao.h"
#include "validation/CheckLog.h"
#include "validation/ValidationRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kCR = QStringLiteral("\r");
const QString kGravacaoFalhou = QStringLiteral(
    "Não foi possível gerar o arquivo de transmissão. Verifique se tem autorização para utilizar a unidade escolhida, "
    "ou no caso de gravação em disquete, este pode estar danificado ou protegido!");

// The package is built and tested here, the work folder beside the database folder that the backup
// uses too, and reaches the destination only when it has passed every test.
QString pastaDeTrabalho(const Database& db)
{
    QDir pasta(db.folder());
    pasta.cdUp();
    return pasta.absoluteFilePath(QStringLiteral("TMP"));
}

// A package being built and the temporaries of the zip library beside it, left by an interrupted export.
void removePacoteEmObra(const QString& obra)
{
    const QFileInfo info(obra);
    const QDir dir(info.path());
    // For "X.pck" the two patterns match "X.pck" itself and names such as "X.pck.tmp", hidden ones
    // included. Other packages in the folder do not match and stay.
    for (const QString& entry : dir.entryList({info.fileName(), info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(entry));
}

QString nativePath(const QString& folder, const QString& name)
{
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}

// Removes the files of `folder` named `name` without regard to case.
void removeFileNamed(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            QFile::remove(dir.filePath(entry));
    }
}

// The progress window of the packing, closed however the packing ends.
class ProgressScope {
public:
    // The packer is held by reference and must outlive this object. Without an interface no window
    // opens and the packer gets no handler.
    ProgressScope(Interaction* ui, TPacker& packer, const QString& title) : m_ui(ui), m_packer(packer)
    {
        if (!m_ui)
            return;
        m_ui->progressBegin(title, 0, 100);
        packer.OnProgress = [ui](TCustomPacker*, int, quint8 progress, bool& cancel) {
            ui->progressStep(progress, QString());
            cancel = ui->progressCancelled();
        };
    }
    ~ProgressScope()
    {
        if (!m_ui)
            return;
        // The handler goes before the window does, so that no later report from the packer, which
        // is used again for the read-back, reaches a closed window.
        m_packer.OnProgress = nullptr;
        m_ui->progressEnd();
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    Interaction* m_ui;
    TPacker& m_packer;
};
}

// The companies' overview shows the last check of each company, also the one an export runs.
void QuestionnaireExport::recordCheck(const ValidationResult& result)
{
    // The company is taken from the parameter that abreTabelas set on the view, so the outcome is
    // filed under the company just checked.
    const QString root = m_dm.QryCad->param(QStringLiteral("pEmpresa")).toString();
    if (root.isEmpty())
        return;
    try {
        CheckLog(m_db).Registra(m_ano, root, CheckLog::of(result));
    } catch (const DbError&) {
        // The record only feeds the overview; the check's outcome decides the export.
    }
}

// An empty year means this edition's year. The module must already have its database, as the
// pointer from DbQari() is dereferenced here.
QuestionnaireExport::QuestionnaireExport(TDmquestionario& dm, Interaction* ui, const QString& anoPesquisa)
    : m_dm(dm)
    , m_db(*dm.DbQari())
    , m_ui(ui)
    , m_ano(anoPesquisa.isEmpty() ? SurveyEdition::year() : anoPesquisa)
    , m_removable(&RemovableDrive::isRemovable)
{
    // The function answers true when the export must stop. It captures this, so it is usable only
    // while this object lives at the same address.
    m_check = [this] {
        ValidationRun run(m_dm, m_ui);
        const ValidationResult result = run.Executa();
        recordCheck(result);
        // A run that failed half way proves nothing: the company counts as having pending errors.
        return !result.isEmpty() || !result.completed;
    };
}

// ---------------------------------------------------------------------------------------------------
// Names, header and checks

QStringList QuestionnaireExport::Tabelas()
{
    return {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"), QStringLiteral("InfReg"),
            QStringLiteral("InfJust"), QStringLiteral("InfProdZena"), QStringLiteral("InfProdNovo")};
}

QStringList QuestionnaireExport::ExtensoesDeTrabalho()
{
    return {QStringLiteral(".dat"), QStringLiteral(".json")};
}

// Seven tables with two extensions make 14 names: "GInfCad.dat", "GInfCad.json", "GInfEco.dat" and
// so on. geraPacote compares the number of unpacked files with this list, so a table added to
// Tabelas() changes both sides together.
QStringList QuestionnaireExport::ArquivosDoPacote()
{
    QStringList files;
    for (const QString& table : Tabelas()) {
        for (const QString& extension : ExtensoesDeTrabalho())
            files << QStringLiteral("G") + table + extension;
    }
    return files;
}

// Touches only the "G" names, so the questionnaire tables themselves stay. A full export runs it
// three times: before the copies, after the packing and at the end.
void QuestionnaireExport::LimpaArquivosDeTrabalho(Database& db)
{
    for (const QString& table : Tabelas()) {
        const QString working = QStringLiteral("G") + table;
        try {
            db.dropExchangeTable(working);
        } catch (const DbError&) {
            // Removed by the file loop below when the store could not.
        }
        for (const QString& extension : ExtensoesDeTrabalho())
            removeFileNamed(db.folder(), working + extension);
    }
    // Files of the read-back that an interrupted export left half extracted.
    StagedFiles::removeLeftovers(db.folder());
}

// For the year "2024" the name is made of the state code, the survey code, "2400-" and the three
// parts of the CNPJ. The map needs upper-case keys, as linhaCadastral makes them; a CNPJ part it
// lacks adds nothing to the name.
QString QuestionnaireExport::NomeBase(const QVariantMap& cad, const QString& anoPesquisa)
{
    const QString sigla = UnidadesFederacao::SiglaDaUF(cad.value(QStringLiteral("UF")).toString());
    return sigla + Transmitter::surveyCode() + anoPesquisa.mid(2, 2) + QStringLiteral("00-")
           + cad.value(QStringLiteral("EMPRESA")).toString() + cad.value(QStringLiteral("SUFXCNPJ")).toString()
           + cad.value(QStringLiteral("DVCNPJ")).toString();
}

// The keys that end in 001 belong to the single company that COUNT=1 announces. ANO keeps two
// digits, "24" for 2024, and geraPacote puts "20" in front again when it tests the package.
QStringList QuestionnaireExport::Cabecalho(const QVariantMap& cad, const QString& anoPesquisa)
{
    const auto campo = [&cad](const char* name) { return cad.value(QString::fromLatin1(name)).toString(); };
    const QString sequencia = QStringLiteral("001");
    return {QStringLiteral("PESQ=") + Transmitter::surveyCode(),
            QStringLiteral("TIPO=") + Transmitter::questionnaireType(),
            QStringLiteral("UF=") + UnidadesFederacao::SiglaDaUF(campo("UF")),
            QStringLiteral("ANO=") + anoPesquisa.mid(2, 2),
            QStringLiteral("VER=") + SurveyEdition::version(),
            QStringLiteral("MODULO=INF"),
            QStringLiteral("COUNT=1"),
            QStringLiteral("MES") + sequencia + QStringLiteral("=00"),
            QStringLiteral("CNPJ") + sequencia + QLatin1Char('=') + campo("EMPRESA") + campo("SUFXCNPJ") + campo("DVCNPJ"),
            QStringLiteral("RAZAO") + sequencia + QLatin1Char('=') + campo("RAZAO"),
            QStringLiteral("MUNICIPIO") + sequencia + QLatin1Char('=') + campo("MUNICIP"),
            QStringLiteral("CODMUNEMP") + sequencia + QLatin1Char('=') + campo("CODMUNEMP"),
            QStringLiteral("DISTREMP") + sequencia + QLatin1Char('=') + campo("NDISTREMP"),
            QStringLiteral("CODDISTREMP") + sequencia + QLatin1Char('=') + campo("CODDISTREMP")};
}

QString QuestionnaireExport::CaminhoPacote(const QString& pasta, const QString& nomeBase)
{
    const bool separado = pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'));
    return pasta + (separado ? QString() : QString(QDir::separator())) + nomeBase + QStringLiteral(".pck");
}

// Whole kilobytes plus one, so that a small file does not show as 0: 1023 bytes give 1 and 1024
// give 2.
int QuestionnaireExport::TamanhoEmKb(qint64 bytes)
{
    return int(bytes / 1024) + 1;
}

// True only when these four tables hold the same number of rows, at least one, and the first row
// of each carries the year asked for. A query that fails counts as no rows, so a missing table
// makes the answer false. Counts of 1, 1, 1 and 0 fail at the last table.
bool QuestionnaireExport::TabelasConsistentes(Database& db, const QString& ano)
{
    int esperado = -1;
    for (const QString& table : {QStringLiteral("GINFCAD"), QStringLiteral("GINFECO"), QStringLiteral("GINFREG"),
                                 QStringLiteral("GINFATV")}) {
        int count = 0;
        try {
            const ResultSet rows = db.select(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE (EMPRESA IS NOT NULL)"));
            count = rows.size();
            if (count > 0) {
                const QString anoLinha = rows.value(0, QStringLiteral("ANOPESQ")).toString();
                if (anoLinha.trimmed().isEmpty() || anoLinha != ano)
                    count = 0;
            }
        } catch (const DbError&) {
            count = 0;
        }
        if (count == 0 || (esperado >= 0 && count != esperado))
            return false;
        esperado = count;
    }
    return true;
}

QString QuestionnaireExport::TituloEscolhaDestino()
{
    return QStringLiteral("Selecione o destino da gravação do questionário para transmissão via Internet e clique no botão Ok");
}

QString QuestionnaireExport::TextoPendencias(const QString& empresa)
{
    return QStringLiteral("Existem Pendências para o Cnpj Selecionado: ") + empresa + QStringLiteral(".") + kCR
           + QStringLiteral("Não foi possível efetuar a gravação!!");
}

QString QuestionnaireExport::TextoFalha(const QString& empresa)
{
    return QStringLiteral("Não foi possível efetuar a gravação do questionário do CNPJ ") + empresa;
}

QString QuestionnaireExport::TextoSucesso(const QString& empresa)
{
    return QStringLiteral("Questionário Qari, ") + empresa + QStringLiteral(", Gravado com Sucesso!");
}

// ---------------------------------------------------------------------------------------------------
// The export

QuestionnaireExport::Result QuestionnaireExport::Grava(const QString& empresa)
{
    Result result;
    if (empresa.trimmed().isEmpty()) {
        m_ui->MsgAviso(QStringLiteral("Nenhum CNPJ Selecionado!"));
        return result;
    }
    if (!abreTabelas(empresa))
        return result;

    if (m_check()) {
        m_ui->MsgAviso(TextoPendencias(empresa));
        return result;
    }
    QVariantMap cad;
    try {
        // Read from the table itself after the check, so the year and MARCAERRO tested below are
        // the stored values and not those of an open view.
        cad = linhaCadastral(empresa);
    } catch (const DbError& error) {
        m_ui->MsgErro(error.message());
        return result;
    }
    if (cad.isEmpty()) {
        m_ui->MsgAviso(QStringLiteral("Nenhum CNPJ Selecionado!"));
        return result;
    }
    // A stored "E" stops the export even when the check just run found nothing.
    if (cad.value(QStringLiteral("MARCAERRO")).toString() == QLatin1String("E")) {
        m_ui->MsgAviso(QStringLiteral("Existem pendências para o Cnpj selecionado: ") + empresa + QStringLiteral(".") + kCR
                       + QStringLiteral("Não será possível efetuar a Gravação."));
        return result;
    }
    const QString anoLinha = cad.value(QStringLiteral("ANOPESQ")).toString();
    if (anoLinha != m_ano) {
        m_ui->MsgAviso(QStringLiteral("Não será possível gravar questionário do CNPJ: ") + empresa + QStringLiteral(".") + kCR
                       + QStringLiteral("Ano da Pesquisa inválido. Ano=") + anoLinha);
        return result;
    }

    // Stale working files of an interrupted export must not mix with this one.
    LimpaArquivosDeTrabalho(m_db);
    // Only copiaTabelas sets abortar, after its own message, and the general failure text is then
    // left out. The && chain stops at the first stage that fails, so no package is made from
    // incomplete copies.
    bool abortar = false;
    bool ok = copiaTabelas(empresa, abortar) && reduzTabelas(empresa) && geraPacote(empresa, cad, result);
    if (!ok && !abortar)
        m_ui->MsgAviso(TextoFalha(empresa));
    LimpaArquivosDeTrabalho(m_db);
    result.gravado = ok;
    if (!ok) {
        // geraPacote fills these in before its read-back tests, so a later failure would otherwise
        // report a package that was not delivered.
        result.pacote.clear();
        result.tamanhoKb = 0;
    }
    return result;
}

QVariantMap QuestionnaireExport::linhaCadastral(const QString& empresa)
{
    QVariantMap cad;
    const ResultSet rows = m_db.select(QStringLiteral("Select * From InfCad Where Empresa = :pEmpresa"),
                                       {{QStringLiteral("pEmpresa"), empresa}});
    if (rows.isEmpty())
        return cad;
    // Keys are put in upper case because QVariantMap lookups distinguish case, and the callers ask
    // for "EMPRESA", "UF" and the like. Only the first row is used.
    for (int column = 0; column < rows.columns.size(); ++column)
        cad.insert(rows.columns.at(column).toUpper(), rows.rows.front().value(column));
    return cad;
}

// The company's live views are opened afresh, so that the check sees what is stored.
bool QuestionnaireExport::abreTabelas(const QString& empresa)
{
    // A view that fails to open gets its own message and the loop goes on to the next; an
    // exception from close() or setParam() ends the method with false. QryCad enters edit mode
    // last, after the loop, and QryJust is not put into it.
    const struct {
        Dataset* view;
        const char* table;
    } views[] = {{m_dm.QryCad, "InfCad"}, {m_dm.qryEco, "InfEco"}, {m_dm.QryAtv, "InfAtv"}, {m_dm.QryReg, "InfReg"},
                 {m_dm.QryJust, "InfJust"}};
    try {
        for (const auto& entry : views) {
            entry.view->close();
            entry.view->setParam(QStringLiteral("pEmpresa"), empresa);
            try {
                entry.view->open();
                if (entry.view != m_dm.QryCad && entry.view != m_dm.QryJust && !entry.view->isEmpty())
                    entry.view->edit();
            } catch (const DbError& error) {
                m_ui->MsgErro(QStringLiteral("Erro ao abrir a tabela %1.").arg(QString::fromLatin1(entry.table)) + error.message());
            }
        }
        if (!m_dm.QryCad->isEmpty())
            m_dm.QryCad->edit();
    } catch (const std::exception&) {
        m_ui->MsgErro(QStringLiteral("Erro de Abertura nas tabelas: Infcad, Infeco, InfAtv, InfReg ou InfJust"));
        return false;
    }
    return true;
}

// Stage 1: a working copy of every questionnaire table. A missing table or a copy that cannot be made
// ends the whole export after its own message. A copy holds only the company's rows from the start:
// no other company's bytes enter the package's files, whatever the engine does with deleted rows, and
// the cost does not grow with the number of companies in the database.
bool QuestionnaireExport::copiaTabelas(const QString& empresa, bool& abortar)
{
    for (const QString& table : Tabelas()) {
        const QString working = QStringLiteral("G") + table;
        bool existe = false;
        try {
            existe = m_db.tableExists(table);
        } catch (const DbError&) {
            existe = false;
        }
        if (!existe) {
            m_ui->MsgErro(QStringLiteral("ERRO! Tabela do Sistema não encontrada: ") + nativePath(m_db.folder(), table));
            abortar = true;
            return false;
        }
        try {
            m_db.dropExchangeTable(working);
            m_db.copyCompanyTable(table, working, {empresa});
        } catch (const DbError&) {
            m_ui->MsgErro(QStringLiteral("ERRO na criação da Tabela: ") + QDir::toNativeSeparators(m_db.exchangeFilePath(working)));
            abortar = true;
            return false;
        }
    }
    return true;
}

// Stage 2: every other company out of the working copies. As the copies are made with the company's
// rows only, this finds nothing left to delete; it stays as the guard it always was.
bool QuestionnaireExport::reduzTabelas(const QString& empresa)
{
    // A failed delete leaves abortar unset, so Grava shows its general failure text.
    try {
        for (const QString& table : Tabelas())
            m_db.execute(QStringLiteral("delete from G") + table + QStringLiteral(" where empresa<>:pEmpresa"),
                         {{QStringLiteral("pEmpresa"), empresa}});
    } catch (const DbError&) {
        return false;
    }
    return true;
}

// Stage 3: the package, written, read back and tested.
bool QuestionnaireExport::geraPacote(const QString& empresa, const QVariantMap& cad, Result& result)
{
    const QString nomeBase = NomeBase(cad, m_ano);
    // Repair and compaction are each worth trying on their own; a copy that stays damaged is caught by
    // the checks below.
    for (const QString& table : Tabelas()) {
        // A copy that is not there, or cannot be looked up, is passed over without a message;
        // TabelasConsistentes then refuses the export when one of its four tables is among them.
        const QString working = QStringLiteral("G") + table;
        try {
            if (!m_db.tableExists(working))
                continue;
        } catch (const DbError&) {
            continue;
        }
        try {
            m_db.repairTable(working);
        } catch (const DbError&) {
        }
        try {
            m_db.optimiseTable(working);
        } catch (const DbError&) {
        }
    }
    // Tested before the user is asked for a folder, so nobody chooses a destination for data that
    // cannot be sent.
    if (!TabelasConsistentes(m_db, m_ano)) {
        m_ui->MsgErro(QStringLiteral("Tabelas Inconsistentes!!"));
        return false;
    }

    QString pasta;
    if (!confereDestino(pasta))
        return false;
    const QString caminho = CaminhoPacote(pasta, nomeBase);
    // A package already there stays until the new one has passed every test.
    if (QFileInfo::exists(caminho)) {
        if (!m_ui->MsgQuestao(QStringLiteral("Já existe um arquivo gravado com o nome: ") + caminho + kCR
                              + QStringLiteral("Deseja sobrescrever?")))
            return false;
    }
    const QString obra = QDir(pastaDeTrabalho(m_db)).filePath(nomeBase + QStringLiteral(".pck"));
    if (!QDir().mkpath(QFileInfo(obra).path())) {
        m_ui->MsgErro(kGravacaoFalhou);
        return false;
    }
    removePacoteEmObra(obra);
    StagedFiles::removeLeftovers(pasta);

    TPacker packer;
    if (!empacota(packer, obra, cad))
        return false;
    // The size is taken from the work file now, since that file is gone once it has been
    // delivered.
    result.pacote = caminho;
    result.tamanhoKb = TamanhoEmKb(QFileInfo(obra).size());
    // The files that went into the package are deleted here, so that what the tests below find in
    // the database folder has come out of the package. Without this step the originals could hide
    // a file that was packed badly.
    LimpaArquivosDeTrabalho(m_db);

    // Read back: the package must give back every file, sound and equal to what was packed.
    if (m_stageHook)
        m_stageHook(QStringLiteral("empacotado"), obra);
    try {
        packer.UnpackAll();
    } catch (const std::exception&) {
        m_ui->MsgErro(QStringLiteral("Erro na geração do pacote. Repita a operação!!"));
        apagaPacote(packer, obra);
        return false;
    }
    if (m_stageHook)
        m_stageHook(QStringLiteral("desempacotado"), obra);
    packer.SetTempDirectory(packer.BaseDirectory());
    const QStringList arquivos = packer.Files();
    int itens = 0;
    // An archive that cannot be opened gives the count 0, which the next test rejects, as it asks
    // for one item more than the files: 15 for 14 files.
    try {
        packer.OpenArchive();
        itens = packer.ItemCount();
    } catch (const std::exception&) {
        itens = 0;
    }
    if (arquivos.size() != ArquivosDoPacote().size() || itens != arquivos.size() + 1) {
        m_ui->MsgErro(QStringLiteral("Erro na gravação do questionário para envio ao ZENA!!") + kCR
                      + QStringLiteral("Total de arquivos inválido."));
        apagaPacote(packer, obra);
        return false;
    }
    for (const QString& table : {QStringLiteral("GInfCad"), QStringLiteral("GInfReg"), QStringLiteral("GInfEco"),
                                 QStringLiteral("GInfAtv"), QStringLiteral("GInfJust"), QStringLiteral("GInfProdZena"),
                                 QStringLiteral("GInfProdNovo")}) {
        // A table that fails here ends the stage without a message of its own; Grava's general
        // failure text follows.
        if (!m_db.verifyTable(table)) {
            apagaPacote(packer, obra);
            return false;
        }
    }
    int integridade = -1;
    try {
        integridade = packer.TestIntegrity(true);
    } catch (const std::exception&) {
        integridade = -1;
    }
    if (integridade != TCustomPacker::Valid) {
        m_ui->MsgErro(QStringLiteral("Teste de Integridade: Erro na gravação do questionário para envio ao ZENA!!"));
        apagaPacote(packer, obra);
        return false;
    }
    // The year is taken from the package's own header, "ANO=24" giving "2024", so the last test
    // shows that header and unpacked tables agree. With no such line the year stays empty and the
    // test fails.
    QString anoCabecalho;
    for (const QString& line : packer.Header()) {
        if (line.startsWith(QLatin1String("ANO=")))
            anoCabecalho = QStringLiteral("20") + line.mid(4);
    }
    if (!TabelasConsistentes(m_db, anoCabecalho)) {
        m_ui->MsgErro(QStringLiteral("Tabelas Inconsistentes!!!"));
        apagaPacote(packer, obra);
        return false;
    }
    packer.CloseArchive();
    // A move is tried first and a copy second, which serves a destination on another drive, where
    // a file cannot simply be renamed. The archive was closed just before, as Windows normally
    // refuses to move a file that is still open.
    if (!StagedFiles::moveOnto(obra, caminho) && !StagedFiles::copyOnto(obra, caminho)) {
        m_ui->MsgErro(kGravacaoFalhou);
        QFile::remove(obra);
        return false;
    }
    QFile::remove(obra);
    m_ui->MsgAviso(TextoSucesso(empresa));
    return true;
}

// Steps 4 and 5 of the package stage: a folder chosen, existing, and on a removable medium the user's
// consent to join the files already there.
bool QuestionnaireExport::confereDestino(QString& pasta)
{
    pasta = m_ui->chooseFolder(TituloEscolhaDestino(), m_startFolder);
    if (pasta.isEmpty())
        return false;
    if (!QFileInfo(pasta).isDir()) {
        m_ui->MsgErro(QStringLiteral("Unidade ou diretório não disponível."));
        return false;
    }
    // The folder's drive is listed only when it is removable, so a fixed disk full of files raises
    // no question.
    if (m_removable && m_removable(pasta) && RemovableDrive::rootHasEntries(pasta)) {
        const QString pergunta = QStringLiteral("O disco de envio contem arquivos gravados. Deseja gravar assim mesmo? ") + kCR
                                 + QStringLiteral("Obs.: \"Caso haja espaço suficiente nesta mídia, o questionário será gravado.\"");
        if (!m_ui->MsgQuestao(pergunta))
            return false;
    }
    return true;
}

// JSON dumps, then the package itself. Any failure removes what was written.
bool QuestionnaireExport::empacota(TPacker& packer, const QString& caminho, const QVariantMap& cad)
{
    // The database folder is the base because the working tables' files and the dumps lie there.
    // The dumps must be written before Pack(), as the file list names them.
    packer.SetFileName(caminho);
    packer.SetBaseDirectory(m_db.folder());
    try {
        for (const QString& table : Tabelas()) {
            QString motivo;
            // Turned into an exception so that a dump that cannot be written takes the same way
            // out as a failed packing.
            if (!JsonTableDump::write(m_db, QStringLiteral("G") + table, m_db.folder(), &motivo))
                throw DbError(motivo);
        }
        if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
            throw DbError(caminho);
        packer.SetFiles(ArquivosDoPacote());
        packer.SetHeader(Cabecalho(cad, m_ano));
        // On an exception this object is destroyed before the handlers below run, so the progress
        // window is closed by the time an error message appears.
        ProgressScope progress(m_ui, packer, QStringLiteral("Gerando o pacote do questionário"));
        packer.Pack();
    } catch (const PackerCancelled&) {
        // The user stopped the packing: nothing to report but the export's own failure.
        apagaPacote(packer, caminho);
        // PackerCancelled is itself a std::exception, so its handler has to come first; the
        // general one would show an error message for the user's own cancellation.
        return false;
    } catch (const std::exception&) {
        packer.SetFiles({});
        apagaPacote(packer, caminho);
        m_ui->MsgErro(kGravacaoFalhou);
        return false;
    }
    return true;
}

void QuestionnaireExport::apagaPacote(TPacker& packer, const QString& caminho)
{
    // The archive is closed first, because on Windows an open file normally cannot be deleted. A
    // failure to close does not stop the rest of the clean-up.
    try {
        packer.CloseArchive();
    } catch (const std::exception&) {
    }
    packer.SetFiles({});
    QFile::remove(caminho);
}
