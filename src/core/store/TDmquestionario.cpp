/*
 * Creates the shared datasets with their SQL, then opens, saves and closes the ones that follow
 * the current company. The constructor makes the datasets before it attaches calculated columns,
 * formats and change handlers, and makes itself reachable through instance() last. AbreEmpresa
 * opens the company views, postAll saves them, and FechaEmpresa saves and closes them. An edit in
 * a live answer view raises fieldChanged, and itemChanged then recomputes the totals that count
 * that field. Some methods turn a DbError into a message or a false result, while others let it
 * reach the caller.
 */
#include "TDmquestionario.h"

#include "Database.h"
#include "DbError.h"
#include "DbUtils.h"
#include "UnidadesFederacao.h"
#include "context/IContextoQari.h"
#include "context/Interaction.h"
#include "context/SurveyEdition.h"
#include "questionnaire/QuestionnaireDictionary.h"
#include "text/TextRoutines.h"

#include <QRegularExpression>

namespace {
// The instance built last; null until a constructor has run to its end.
TDmquestionario* g_instance = nullptr;

const QString kMoneyDisplay = QStringLiteral("###,###,###,##0");
const QString kMoneyEdit = QStringLiteral("###########0");
const QString kCountDisplay = QStringLiteral("##,###");
const QString kCountEdit = QStringLiteral("####0");
// Has a section of its own for zero, which kCountDisplay lacks; both go with kCountEdit for
// editing.
const QString kCountZeroDisplay = QStringLiteral("#,###;;0");
}

TDmquestionario* TDmquestionario::instance()
{
    return g_instance;
}

// Each dataset becomes a child of this module, so Qt deletes it along with the module and the
// destructor has no list of datasets to keep up.
Dataset* TDmquestionario::make(const QString& name, const QString& sql, bool live)
{
    auto* dataset = new Dataset(m_database, name, this);
    dataset->setSql(sql);
    dataset->setLive(live);
    return dataset;
}

// The dataset pointers have no initial values in the class, so each one has to be made here before
// anything uses it.
TDmquestionario::TDmquestionario(Database* database, Interaction* ui, QObject* parent)
    : QObject(parent), m_database(database), m_ui(ui)
{
    // These five texts are each used by several datasets, so a change to one alters the live view
    // and its print or import counterparts together.
    const QString cadSql = QStringLiteral("Select * From InfCad Where Empresa=:pEmpresa ");
    const QString ecoSql = QStringLiteral("Select * from InfEco Where Empresa=:pEmpresa");
    const QString atvSql = QStringLiteral("Select * from InfAtv Where Empresa=:pEmpresa ");
    const QString regSql = QStringLiteral("Select * from InfReg Where Empresa=:pEmpresa ");
    const QString justSql = QStringLiteral("Select * from InfJust Where Empresa=:pEmpresa   order by coderro");

    QryCad = make(QStringLiteral("QryCad"), cadSql, true);
    qryEco = make(QStringLiteral("qryEco"), ecoSql, true);
    QryAtv = make(QStringLiteral("QryAtv"), atvSql, true);
    QryReg = make(QStringLiteral("QryReg"), regSql, true);
    QryJust = make(QStringLiteral("QryJust"), justSql, true);

    // InfProdNovo is read with an empty DESATIVIDADE so that both halves of the UNION have the
    // same eight columns in the same order. UNION also drops identical rows, and ORDER BY sorts
    // the combined result.
    qryInfProd = make(QStringLiteral("qryInfProd"),
                      QStringLiteral("SELECT INFPRODNOVO.ANOPESQ, INFPRODNOVO.EMPRESA, INFPRODNOVO.CODPROD, INFPRODNOVO.NPRODUTO, "
                                     "INFPRODNOVO.VCONTRATANTE, INFPRODNOVO.VSUBCONTRATADA, '' as DESATIVIDADE, INFPRODNOVO.IND_IMPORTADO "
                                     "FROM INFPRODNOVO WHERE INFPRODNOVO.ANOPESQ = :pAno   AND INFPRODNOVO.EMPRESA = :pEmp "
                                     "UNION "
                                     "SELECT INFPRODZENA.ANOPESQ, INFPRODZENA.EMPRESA, INFPRODZENA.CODPROD, INFPRODZENA.NPRODUTO, "
                                     "INFPRODZENA.VCONTRATANTE, INFPRODZENA.VSUBCONTRATADA, INFPRODZENA.DESATIVIDADE, INFPRODZENA.IND_IMPORTADO "
                                     "FROM INFPRODZENA WHERE INFPRODZENA.ANOPESQ = :pAno       AND INFPRODZENA.EMPRESA = :pEmp "
                                     "ORDER BY CODPROD"),
                      false);
    qryProdNovo = make(QStringLiteral("qryProdNovo"),
                       QStringLiteral("SELECT ANOPESQ, EMPRESA, CODPROD, NPRODUTO, VCONTRATANTE, VSUBCONTRATADA FROM INFPRODNOVO "
                                      "WHERE ANOPESQ = :pAno AND EMPRESA = :pEmp"),
                       false);
    // Takes NPRODUTO from PRODLIST and not from the answer row, so rows whose code is not in that
    // list do not appear.
    qryProdZENA = make(QStringLiteral("qryProdZENA"),
                       QStringLiteral("SELECT INFPRODZENA.ANOPESQ, INFPRODZENA.EMPRESA, INFPRODZENA.CODPROD, PRODLIST.NPRODUTO, "
                                      "INFPRODZENA.VCONTRATANTE, INFPRODZENA.VSUBCONTRATADA, INFPRODZENA.DESATIVIDADE, INFPRODZENA.IND_IMPORTADO "
                                      "FROM INFPRODZENA, PRODLIST WHERE INFPRODZENA.CODPROD = PRODLIST.CODPROD "
                                      "AND INFPRODZENA.ANOPESQ = :pAno AND INFPRODZENA.EMPRESA = :pEmp ORDER BY INFPRODZENA.CODPROD"),
                       false);
    // Reads the table without the join, so it also returns rows whose code PRODLIST lacks.
    qryProdZENABkp = make(QStringLiteral("qryProdZENABkp"),
                          QStringLiteral("SELECT * FROM INFPRODZENA WHERE ANOPESQ = :pAno AND EMPRESA = :pEmp ORDER BY CODPROD"), false);

    qryMunic = make(QStringLiteral("qryMunic"), QStringLiteral("select uf,codmunic, dscmunic from municipios where uf=:puf "), false);
    const QString districts = QStringLiteral("select * from distritos where uf=:puf and codmunic=:pcodmunic order by dscdistrito");
    // Three datasets share the statement so that the company's list, the unit's list and the check
    // in ExistemDistritos can stand on different municipalities at once.
    qryDistEmp = make(QStringLiteral("qryDistEmp"), districts, false);
    qrydistUC = make(QStringLiteral("qrydistUC"), districts, false);
    qryADist = make(QStringLiteral("qryADist"), districts, false);
    qryBairroNor = make(QStringLiteral("qryBairroNor"),
                        QStringLiteral("Select * From v_bairro Where coduf = :pcoduf and codmunic = :pcodmunic order by   bairro"), true);
    qryCnae = make(QStringLiteral("qryCnae"), QStringLiteral("select * from Cnae order by Cnae"), false);
    qryCnaeSel = make(QStringLiteral("qryCnaeSel"), QStringLiteral("Select * From cnaesel Where Empresa=:pEmpresa and Anopesq = :pAno"), false);
    qryDetProdList = make(QStringLiteral("qryDetProdList"),
                          QStringLiteral("SELECT DETPRODLIST.CODPROD, DETPRODLIST.NDETPRODUTO, DETPRODLIST.CNAE, CNAE.DSCCNAE "
                                         "FROM DETPRODLIST, CNAE WHERE DETPRODLIST.CNAE = CNAE.CNAE"),
                          false);
    qryProdlist = make(QStringLiteral("qryProdlist"),
                       QStringLiteral("SELECT *  FROM PRODLIST WHERE CODPROD = :CODPROD  AND ANOPESQ = :ANOPESQ"), false);
    qryLograd = make(QStringLiteral("qryLograd"), QStringLiteral("select desc_log from lograd order by desc_log"), false);
    qryLogradDF = make(QStringLiteral("qryLogradDF"), QStringLiteral("select desc_lograd from lograd_DF order by desc_lograd"), false);

    QryGravaJust = make(QStringLiteral("QryGravaJust"),
                        QStringLiteral("Update InfJust  set Justerro =:pjust  Where empresa =:Pempresa  And Coderro = :perro"), false);
    QryInsereJust = make(QStringLiteral("QryInsereJust"), QStringLiteral("Select * from InfJust"), true);
    // ApagaJustificativa takes only the SQL text from this dataset and runs it through the
    // database itself.
    qryDeleteJust = make(QStringLiteral("qryDeleteJust"),
                         QStringLiteral("delete from InfJust where anopesq=:pano and empresa=:pempresa and coderro=:perro"), false);

    qryCadPrint = make(QStringLiteral("qryCadPrint"), cadSql, true);
    qryEcoPrint = make(QStringLiteral("qryEcoPrint"), ecoSql, true);
    qryAtvPrint = make(QStringLiteral("qryAtvPrint"), atvSql, true);
    qryRegPrint = make(QStringLiteral("qryRegPrint"), regSql, true);
    qryJustPrint = make(QStringLiteral("qryJustPrint"), justSql, true);
    qryInfProdPrint = make(QStringLiteral("qryInfProdPrint"), justSql, true);

    qryInsereCad = make(QStringLiteral("qryInsereCad"), cadSql, true);
    qryInsereEco = make(QStringLiteral("qryInsereEco"), ecoSql, true);
    qryInsereAtv = make(QStringLiteral("qryInsereAtv"), atvSql, true);
    qryInsereReg = make(QStringLiteral("qryInsereReg"), regSql, true);
    qryInsereProdNovo = make(QStringLiteral("qryInsereProdNovo"),
                             QStringLiteral("Select * from InfProdNovo Where Anopesq = :pAno and Empresa = :pEmp"), true);
    qryInsereProdZena = make(QStringLiteral("qryInsereProdZena"),
                             QStringLiteral("Select * from InfProdZena Where Anopesq = :pAno and Empresa = :pEmp"), true);

    // These two start with no SQL; a statement has to be set before either is opened.
    QryBkpRst = make(QStringLiteral("QryBkpRst"), QString(), false);
    QryBkpRstAux = make(QStringLiteral("QryBkpRstAux"), QString(), false);

    // Calculated columns.
    for (Dataset* cad : {QryCad, qryCadPrint, qryInsereCad}) {
        // A null UF gives an empty text without asking SiglaDaUF.
        cad->addCalculatedField(QStringLiteral("DSCUF"), [](const Dataset& d) {
            return d.isNull(QStringLiteral("UF")) ? QVariant(QString()) : QVariant(UnidadesFederacao::SiglaDaUF(d.text(QStringLiteral("UF"))));
        });
    }
    for (Dataset* reg : {QryReg, qryRegPrint, qryInsereReg}) {
        // Each block adds 27 columns, here VR211 to VR237; the next one starts right after it, at
        // VR238.
        reg->addCalculatedField(QStringLiteral("VRSUM211237"), [](const Dataset& d) { return SomaCampos(d, QStringLiteral("VR"), 211, 237, 3); });
        reg->addCalculatedField(QStringLiteral("VRSUM238264"), [](const Dataset& d) { return SomaCampos(d, QStringLiteral("VR"), 238, 264, 3); });
        reg->addCalculatedField(QStringLiteral("VRSUM265291"), [](const Dataset& d) { return SomaCampos(d, QStringLiteral("VR"), 265, 291, 3); });
        reg->addCalculatedField(QStringLiteral("VRSUM292318"), [](const Dataset& d) { return SomaCampos(d, QStringLiteral("VR"), 292, 318, 3); });
    }
    // A null or non-numeric IND_IMPORTADO becomes 0 in toInt and so reads as "Não".
    qryInfProd->addCalculatedField(QStringLiteral("DSC_IMPORTADO"), [](const Dataset& d) {
        return QVariant(d.value(QStringLiteral("IND_IMPORTADO")).toInt() == 1 ? QStringLiteral("Sim") : QStringLiteral("Não"));
    });

    // Formats, set once: the fields of a view are the columns of its table.
    for (Dataset* eco : {qryEco, qryEcoPrint, qryInsereEco})
        applyFormats(*eco, QStringLiteral("InfEco"), m_database->columnNames(QStringLiteral("InfEco")));
    for (Dataset* atv : {QryAtv, qryAtvPrint, qryInsereAtv})
        applyFormats(*atv, QStringLiteral("InfAtv"), m_database->columnNames(QStringLiteral("InfAtv")));
    for (Dataset* reg : {QryReg, qryRegPrint, qryInsereReg})
        applyFormats(*reg, QStringLiteral("InfReg"), m_database->columnNames(QStringLiteral("InfReg")));
    // The product grid draws on two tables, so its amounts are formatted by name and not through
    // the dictionary.
    for (const QString field : {QStringLiteral("VCONTRATANTE"), QStringLiteral("VSUBCONTRATADA")})
        qryInfProd->setDisplayFormat(field, kMoneyDisplay);

    // Derived totals follow their parts; the state code follows the head office's state.
    const std::pair<Dataset*, QString> answers[] = {
        {qryEco, QStringLiteral("InfEco")}, {QryAtv, QStringLiteral("InfAtv")}, {QryReg, QStringLiteral("InfReg")}};
    // Named copies rather than structured bindings: clang 14 (the fuzz build) cannot capture those.
    for (const auto& answer : answers) {
        Dataset* view = answer.first;
        const QString table = answer.second;
        // Only the three live views are connected: writing to the print or import views of these
        // tables does not recompute totals here.
        connect(view, &Dataset::fieldChanged, this, [this, view, table](const QString& field) { itemChanged(view, table, field); });
    }
    // The import view is included, so an imported CODUFEMP sets UF as well.
    for (Dataset* cad : {QryCad, qryInsereCad})
        connect(cad, &Dataset::fieldChanged, this, [this, cad](const QString& field) { cadastralFieldChanged(cad, field); });

    // First look at InfCad decides which company commands start enabled.
    QryCad->setSql(QStringLiteral("Select * from InfCad"));
    // The signal sent during construction comes before other objects can connect to this one, so
    // the first state has to be read through hasCompanies().
    refreshCompanyCommands();
    // Brings back the one-company filter that AbreEmpresa fills in.
    QryCad->setSql(QStringLiteral("Select * from InfCad Where Empresa =:pempresa "));

    DbUtils::RegistraDatabaseDefault(m_database);
    // Set last, so that instance() does not hand out a module whose datasets are still being made.
    g_instance = this;
}

// Each global is cleared only while it still refers to this module or its database, so an older
// module going away does not unset a newer one's instance().
TDmquestionario::~TDmquestionario()
{
    if (g_instance == this)
        g_instance = nullptr;
    if (DbUtils::DatabaseDefault() == m_database)
        DbUtils::ClearDatabaseDefault();
}

// The context's year wins; SurveyEdition is the fallback when there is no context.
QString TDmquestionario::surveyYear() const
{
    if (IContextoQari* context = IContextoQari::instance())
        return context->AnoPesquisa();
    return SurveyEdition::year();
}

// Asks the database directly and not through QryCad, so the open company view is left as it is. A
// failure counts as having no companies, and the signal goes out on every call, even if the answer
// has not changed.
bool TDmquestionario::refreshCompanyCommands()
{
    try {
        m_hasCompanies = m_database->exists(QStringLiteral("Select 1 from InfCad"));
    } catch (const DbError&) {
        m_hasCompanies = false;
        if (m_ui)
            m_ui->MsgErro(QStringLiteral("Não foi possível abrir a tabela InfCad"));
    }
    emit companyCommandsChanged(m_hasCompanies);
    return m_hasCompanies;
}

// Each view is closed before its company changes and is then opened again. A DbError is not caught
// here, so it reaches the caller with the earlier views already open on the new company.
void TDmquestionario::AbreEmpresa(const QString& empresa)
{
    for (Dataset* view : {QryCad, qryEco, QryAtv, QryReg, QryJust}) {
        view->close();
        view->setParam(QStringLiteral("pEmpresa"), empresa);
        view->open();
        // QryJust can hold several rows and stays out of edit mode; an empty view has no row to
        // edit.
        if (view != QryJust && !view->isEmpty())
            view->edit();
    }
    qryInfProd->close();
    // Products are selected by survey year as well as by company, unlike the views above.
    qryInfProd->setParam(QStringLiteral("pAno"), surveyYear());
    qryInfProd->setParam(QStringLiteral("pEmp"), empresa);
    qryInfProd->open();
}

// Goes on after a failure so that one view that cannot be saved does not hold back the others.
// Views that are not in edit mode are passed over and do not affect the result.
bool TDmquestionario::postAll()
{
    bool ok = true;
    for (Dataset* view : {QryCad, qryEco, QryReg, QryAtv, QryJust}) {
        if (!view->isEditing())
            continue;
        try {
            // Posting ends the edit, so edit() follows at once to let typing go on. Both calls are
            // inside the try, so a failure of either is reported under the view's name.
            view->post();
            if (!view->isEmpty())
                view->edit();
        } catch (const DbError& error) {
            ok = false;
            if (m_ui)
                m_ui->MsgErro(QStringLiteral("Não foi possível efetuar a gravação de: %1\r\ncom a seguinte mensagem: \r\n%2")
                                  .arg(view->name(), error.message()));
        }
    }
    return ok;
}

void TDmquestionario::FechaEmpresa()
{
    // The result is not used: closing goes on even after a failed save, which postAll has already
    // reported.
    postAll();
    for (Dataset* view : {QryCad, qryEco, QryAtv, QryReg, QryJust, qryInfProd, qryProdNovo, qryProdZENA}) {
        // postAll puts the views it saved back in edit mode, so they are posted once more before
        // closing. A view that still cannot be posted loses its pending edit through cancel(),
        // without a second message.
        if (view->isEditing()) {
            try {
                view->post();
            } catch (const DbError&) {
                view->cancel();
            }
        }
        view->close();
    }
}

// The company comes from the current row of QryCad, so that view has to be open on the right
// company first.
void TDmquestionario::AbreJustificativas()
{
    try {
        QryJust->close();
        // A longer EMPRESA is shortened to its first eight characters: 12345678901 becomes
        // 12345678.
        QryJust->setParam(QStringLiteral("pEmpresa"), QryCad->text(QStringLiteral("EMPRESA")).left(8));
        QryJust->open();
    } catch (const DbError&) {
        if (m_ui)
            m_ui->MsgErro(QStringLiteral("Erro na abertura da Query InfJust"));
    }
}

// True means that the statement ran, not that a row was deleted. A failure shows no message, and
// QryJust is not reopened, so a caller that displays the list has to call AbreJustificativas
// afterwards.
bool TDmquestionario::ApagaJustificativa(const QString& ano, const QString& empresa, const QString& erro)
{
    try {
        m_database->execute(qryDeleteJust->sql(), {{QStringLiteral("pAno"), ano}, {QStringLiteral("pEmpresa"), empresa}, {QStringLiteral("pErro"), erro}});
        return true;
    } catch (const DbError&) {
        return false;
    }
}

namespace {
// Opens a municipality or district list; false (after the message) when the statement failed.
bool openList(Dataset* list, const SqlParams& params, Interaction* ui, const QString& failure)
{
    try {
        list->close();
        // The parameters are set between close and open so that this opening already uses the new
        // values.
        for (const auto& [name, value] : params.values())
            list->setParam(name, value);
        list->open();
        return true;
    } catch (const DbError&) {
        // ExistemDistritos passes a null ui so that its check fails without a message.
        if (ui)
            ui->MsgErro(failure);
        return false;
    }
}
}

// The list is filtered by the state's code, so the abbreviation is converted first and the code
// cut to two characters. The result of openList is dropped, so the caller learns of a failure only
// from the message.
void TDmquestionario::AbreMunicipios(const QString& sigla)
{
    openList(qryMunic, {{QStringLiteral("pUf"), UnidadesFederacao::CodigoDaUF(sigla).left(2)}}, m_ui,
             QStringLiteral("Erro na query de Municípios"));
}

void TDmquestionario::AbreDistritosEmpresa(const QString& sigla, const QString& codMunicipio)
{
    openList(qryDistEmp, {{QStringLiteral("pUf"), UnidadesFederacao::CodigoDaUF(sigla).left(2)}, {QStringLiteral("pCodMunic"), codMunicipio}},
             m_ui, QStringLiteral("Erro na query de Distritos"));
}

void TDmquestionario::AbreDistritosUnidade(const QString& sigla, const QString& codMunicipio)
{
    openList(qrydistUC, {{QStringLiteral("pUf"), UnidadesFederacao::CodigoDaUF(sigla).left(2)}, {QStringLiteral("pCodMunic"), codMunicipio}},
             m_ui, QStringLiteral("Erro na query de Distritos"));
}

// Works on qryADist, which no other method here opens, so the two district lists keep their rows.
// A failed query gives the same false as a municipality without districts.
bool TDmquestionario::ExistemDistritos(const QString& sigla, const QString& codMunicipio)
{
    if (!openList(qryADist, {{QStringLiteral("pUf"), UnidadesFederacao::CodigoDaUF(sigla).left(2)}, {QStringLiteral("pCodMunic"), codMunicipio}},
                  nullptr, QString()))
        return false;
    return !qryADist->isEmpty();
}

// Shares qryProdlist with NomeProduto. The first close() covers a dataset left open, for instance
// by a call that an exception cut short, and the last one leaves it closed for the next user.
bool TDmquestionario::ExisteProduto(const QString& ano, const QString& codigo)
{
    qryProdlist->close();
    qryProdlist->setParam(QStringLiteral("ANOPESQ"), ano);
    qryProdlist->setParam(QStringLiteral("CODPROD"), codigo);
    qryProdlist->open();
    const bool found = !qryProdlist->isEmpty();
    qryProdlist->close();
    return found;
}

QString TDmquestionario::NomeProduto(const QString& ano, const QString& codigo)
{
    qryProdlist->close();
    qryProdlist->setParam(QStringLiteral("ANOPESQ"), ano);
    qryProdlist->setParam(QStringLiteral("CODPROD"), codigo);
    qryProdlist->open();
    // The name is copied out before close() gives up the row.
    const QString name = qryProdlist->text(QStringLiteral("NPRODUTO"));
    qryProdlist->close();
    return name;
}

// Builds each column name from the prefix and the zero-padded number: with prefix VR and width 3,
// 7 gives VR007 and 211 gives VR211. If first is above last the loop does not run and the sum is
// 0.
double TDmquestionario::SomaCampos(const Dataset& dataset, const QString& prefix, int first, int last, int width,
                                   const QString& suffix)
{
    double sum = 0.0;
    for (int n = first; n <= last; ++n) {
        QString number = QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
        // arg() treats the width as a minimum, so a longer number is cut here: 1000 at width 3
        // becomes 100.
        number.truncate(width);
        QString field = prefix + number;
        // A suffix made only of blanks counts as none; any other is added as given, with its
        // spaces.
        if (!suffix.trimmed().isEmpty())
            field += suffix;
        sum += dataset.number(field);
    }
    return sum;
}

// Looks up each name in the dictionary under the given table. Columns the dictionary does not
// know, and kinds without a pattern, keep the format they had.
void TDmquestionario::applyFormats(Dataset& dataset, const QString& table, const QStringList& fieldNames)
{
    const QuestionnaireDictionary& dictionary = QuestionnaireDictionary::current();
    for (const QString& field : fieldNames) {
        const QuestionnaireItem* item = dictionary.item(table, field);
        if (!item)
            continue;
        // Both pointers stay null for a kind without a pattern, and the test after the switch then
        // skips the column. Each case has to set the two together, because that test looks at
        // display alone.
        const QString* display = nullptr;
        const QString* edit = nullptr;
        switch (item->kind) {
        case QuestionnaireItem::Kind::Money:
            display = &kMoneyDisplay;
            edit = &kMoneyEdit;
            break;
        case QuestionnaireItem::Kind::Count:
            display = &kCountDisplay;
            edit = &kCountEdit;
            break;
        case QuestionnaireItem::Kind::CountShowingZero:
            display = &kCountZeroDisplay;
            edit = &kCountEdit;
            break;
        default:
            break;
        }
        if (display) {
            const QString upper = field.toUpper();
            dataset.setDisplayFormat(upper, *display);
            dataset.setEditFormat(upper, *edit);
        }
    }
}

void TDmquestionario::setTotal(Dataset* view, const QString& field, double value)
{
    // A total needs an open view, a current row and the column itself; if one is missing the
    // change is passed over silently.
    if (!view->isOpen() || view->currentRow() < 0 || !view->hasField(field))
        return;
    view->setValue(field, value);
}

void TDmquestionario::itemChanged(Dataset* view, const QString& table, const QString& field)
{
    // Each total that counts the item follows it; a total that is itself counted raises its own change.
    for (const QuestionnaireItem* total : QuestionnaireDictionary::current().dependents(field)) {
        // Dependents are looked up by column name alone, so this test drops totals that belong to
        // another table. The total is worked out anew from the view's present values and not
        // adjusted by a difference, so the order of the edits does not matter.
        if (total->table == table)
            setTotal(view, total->column,
                     QuestionnaireDictionary::evaluate(*total, [view](const QString& column) { return view->number(column); }));
    }
}

// Copying the code into UF also changes what the calculated DSCUF shows. The change raised for UF
// comes back here but does not match CODUFEMP, so it goes no further.
void TDmquestionario::cadastralFieldChanged(Dataset* view, const QString& field)
{
    if (field.compare(QLatin1String("CODUFEMP"), Qt::CaseInsensitive) == 0)
        view->setValue(QStringLiteral("UF"), view->value(QStringLiteral("CODUFEMP")));
}
