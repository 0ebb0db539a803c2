#include "TmdiCad03B.h"

#include "AccessibleName.h"
#include "AddressRules.h"
#include "CadShellHooks.h"
#include "ChapterControls.h"
#include "FieldKeyFilter.h"
#include "InputRules.h"
#include "TSelectComboBox.h"
#include "chapters/CadastralCopies.h"
#include "context/Interaction.h"
#include "dbaware/TDBComboBox.h"
#include "dbaware/TDBEdit.h"
#include "dbaware/TDBRadioGroup.h"
#include "register/Cnpj.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QTimer>

#include <stdexcept>

namespace {
QPointer<TmdiCad03B> g_instance;

TDmquestionario* dm()
{
    return TDmquestionario::instance();
}

Dataset* cad()
{
    return dm()->QryCad;
}

QString col(const char* name)
{
    return cad()->text(QLatin1String(name));
}

bool canTakeFocus(const QWidget* control)
{
    return control && control->isVisible() && control->isEnabled();
}

// The check digits of root + suffix; empty when they cannot be computed (a root that is not digits).
QString checkDigits(const QString& rootAndSuffix)
{
    try {
        return Cnpj::DigitosVerificadores(rootAndSuffix);
    } catch (const std::invalid_argument&) {
        return {};
    }
}

const QStringList kMudLog3 = {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Empresa NOVA na Pesquisa")};
const QStringList kMudLog3Values = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
}

TmdiCad03B* TmdiCad03B::instance()
{
    return g_instance;
}

QString TmdiCad03B::msgGravacao(const QString& query, const QString& message)
{
    return QStringLiteral("Não foi possível efetuar a gravação de: ") + query + QStringLiteral("\r\n") + QStringLiteral("com a seguinte mensagem: ")
           + QStringLiteral("\r\n") + message;
}

TmdiCad03B::TmdiCad03B(QWidget* parent) : ChapterWindow(parent)
{
    setObjectName(QStringLiteral("mdiCad03B"));
    const QString title = QStringLiteral("03A - DADOS CADASTRAIS DA UNIDADE DE COLETA");
    setWindowTitle(title);
    setMinimumSize(880, 610);
    Dataset* row = cad();
    ChapterControls::title(this, title, 880);

    ChapterControls::label(this, QStringLiteral("Endereço da Unidade da Empresa (Sede/Filial/Grupo Empresarial) designada a preencher o questionário."),
                           10, 36, -1, true);
    ChapterControls::redLabel(this, QStringLiteral("Não informar endereço do contador terceirizado/contratado"), 10, 56);

    ChapterControls::itemNumber(this, QStringLiteral("02A"), 10, 102);
    ChapterControls::label(this, QStringLiteral("Sufixo/DV da Unidade de Coleta"), 40, 80);
    db03bUCALT = new TDBEdit(row, QStringLiteral("UCALT"), this);
    db03bUCALT->setObjectName(QStringLiteral("db03bUCALT"));
    ChapterControls::place(db03bUCALT, 40, 98, 56, 24);
    ChapterControls::digitField(db03bUCALT);
    db03bDVUCALT = new TDBEdit(row, QStringLiteral("DVUCALT"), this);
    db03bDVUCALT->setObjectName(QStringLiteral("db03bDVUCALT"));
    ChapterControls::place(db03bDVUCALT, 102, 98, 36, 24);
    ChapterControls::digitField(db03bDVUCALT);
    db03bDVUCALT->setEnabled(false);
    ChapterControls::label(this,
                           QStringLiteral("(Preencha com o sufixo correspondente a Unidade designada para preencher o questionário. Se o endereço for de "
                                          "outra empresa de Grupo Empresarial, preencha com o Sufixo 9999 e o DV será calculado automaticamente pelo sistema)"),
                           240, 78, 620);

    chkcopend = new QCheckBox(QStringLiteral("Marque para copiar o endereço da empresa se for o mesmo da Unidade de Coleta"), this);
    chkcopend->setObjectName(QStringLiteral("chkcopend"));
    ChapterControls::place(chkcopend, 40, 134, 620, 22);
    chkgrupoemp = new QCheckBox(QStringLiteral("Marque se o endereço pertence a Grupo Empresarial"), this);
    chkgrupoemp->setObjectName(QStringLiteral("chkgrupoemp"));
    ChapterControls::place(chkgrupoemp, 40, 158, 620, 22);

    grbxEndereco = new QGroupBox(QStringLiteral(" Endereço da Unidade de Coleta "), this);
    grbxEndereco->setObjectName(QStringLiteral("grbxEndereco"));
    ChapterControls::place(grbxEndereco, 10, 188, 860, 336);
    QWidget* g = grbxEndereco;
    ChapterControls::itemNumber(g, QStringLiteral("09A"), 8, 44);
    ChapterControls::label(g, QStringLiteral("Sigla UF / Município"), 40, 22);
    db03bSGLUFUC = new TDBComboBox(row, QStringLiteral("SGLUFUC"), g);
    db03bSGLUFUC->setObjectName(QStringLiteral("db03bSGLUFUC"));
    db03bSGLUFUC->setItems(AddressRules::ufList());
    ChapterControls::place(db03bSGLUFUC, 40, 40, 60, 24);
    ChapterControls::itemNumber(g, QStringLiteral("07A"), 106, 44);
    db03BNMUNUC = new TDBComboBox(row, QStringLiteral("NMUNUC"), g);
    db03BNMUNUC->setObjectName(QStringLiteral("db03BNMUNUC"));
    db03BNMUNUC->setMaxVisibleItems(20);
    ChapterControls::place(db03BNMUNUC, 140, 40, 290, 24);
    ChapterControls::label(g, QStringLiteral("(Nome do Município da Unidade de Coleta)"), 140, 66);
    ChapterControls::redLabel(QStringLiteral("( * )"), ChapterControls::label(g, QStringLiteral("Nome do Distrito"), 446, 22));
    db03BNDISTRUC = new TDBComboBox(row, QStringLiteral("NDISTRUC"), g);
    db03BNDISTRUC->setObjectName(QStringLiteral("db03BNDISTRUC"));
    ChapterControls::place(db03BNDISTRUC, 446, 40, 250, 24);
    ChapterControls::redLabel(g, QStringLiteral("(*) Esse campo só será habilitado se o município selecionado for \"São Paulo\", \"Brasília\" ou \"Goiânia\""), 446,
             66, 400);

    panEnderecoUC = new QWidget(g);
    panEnderecoUC->setObjectName(QStringLiteral("panEnderecoUC"));
    ChapterControls::place(panEnderecoUC, 0, 104, 860, 166);
    QWidget* p = panEnderecoUC;
    ChapterControls::itemNumber(p, QStringLiteral("03A"), 8, 22);
    ChapterControls::labelAfter(ChapterControls::label(p, QStringLiteral("Tipo de Logradouro"), 40, 0),
                                QStringLiteral("(rua, avenida, rodovia, etc.)"), 8);
    DB03BDESC_LOG_UC = new TDBComboBox(row, QStringLiteral("DESC_LOG_UC"), p);
    DB03BDESC_LOG_UC->setObjectName(QStringLiteral("DB03BDESC_LOG_UC"));
    ChapterControls::place(DB03BDESC_LOG_UC, 40, 18, 200, 24);
    ChapterControls::redLabel(QStringLiteral("( * )"), ChapterControls::label(p, QStringLiteral("Tipo de Logradouro"), 360, 0));
    DB03BDESC_LOGDF_UC = new TDBComboBox(row, QStringLiteral("DESC_LOG_UC"), p);
    DB03BDESC_LOGDF_UC->setObjectName(QStringLiteral("DB03BDESC_LOGDF_UC"));
    ChapterControls::place(DB03BDESC_LOGDF_UC, 360, 18, 200, 24);
    ChapterControls::redLabel(p, QStringLiteral("( * )  Esse campo só será habilitado se a UF selecionada for \"DF\"."), 574, 6, 280);
    lblAvisoLogradouro = ChapterControls::redLabel(p, QStringLiteral("ATENÇÃO: Informe o tipo e o nome do logradouro "), 40, 44);
    lblAvisoLogradouro->setObjectName(QStringLiteral("lblAvisoLogradouro"));
    lblAvisoLogradouro->hide();

    ChapterControls::label(p, QStringLiteral("Nome do Logradouro"), 40, 62);
    db03bNOMLOGUC = new TDBEdit(row, QStringLiteral("NOMLOGUC"), p);
    db03bNOMLOGUC->setObjectName(QStringLiteral("db03bNOMLOGUC"));
    db03bNOMLOGUC->setCharCase(TDBEdit::CharCase::Upper);
    ChapterControls::place(db03bNOMLOGUC, 40, 80, 440, 24);
    InputRules::attachTeclaEnter(db03bNOMLOGUC);
    ChapterControls::itemNumber(p, QStringLiteral("04A"), 488, 84);
    ChapterControls::label(p, QStringLiteral("Número"), 520, 62);
    db03bNUMLOGUC = new TDBEdit(row, QStringLiteral("NUMLOGUC"), p);
    db03bNUMLOGUC->setObjectName(QStringLiteral("db03bNUMLOGUC"));
    ChapterControls::place(db03bNUMLOGUC, 520, 80, 70, 24);
    FieldKeyFilter::attach(db03bNUMLOGUC, [this](QWidget* control, QChar& key) { numberKey(control, key); });
    ChapterControls::lockClipboard(db03bNUMLOGUC);
    ChapterControls::itemNumber(p, QStringLiteral("05A"), 596, 84);
    ChapterControls::label(p, QStringLiteral("Complemento"), 630, 62);
    db03bCOMPLUC = new TDBEdit(row, QStringLiteral("COMPLUC"), p);
    db03bCOMPLUC->setObjectName(QStringLiteral("db03bCOMPLUC"));
    db03bCOMPLUC->setCharCase(TDBEdit::CharCase::Upper);
    ChapterControls::place(db03bCOMPLUC, 630, 80, 200, 24);
    InputRules::attachTeclaEnter(db03bCOMPLUC);

    ChapterControls::itemNumber(p, QStringLiteral("06A"), 8, 132);
    ChapterControls::label(p, QStringLiteral("Bairro/Distrito/Localidade"), 40, 110);
    cbxBairros = new TSelectComboBox(p);
    cbxBairros->setObjectName(QStringLiteral("cbxBairros"));
    cbxBairros->setAutoSeek(true);
    ChapterControls::place(cbxBairros, 40, 128, 290, 24);
    ChapterControls::lockClipboard(cbxBairros->lineEdit());
    db03bBAIRROUC = new TDBEdit(row, QStringLiteral("BAIRROUC"), p);
    db03bBAIRROUC->setObjectName(QStringLiteral("db03bBAIRROUC"));
    db03bBAIRROUC->setCharCase(TDBEdit::CharCase::Upper);
    ChapterControls::place(db03bBAIRROUC, 40, 128, 250, 24);
    InputRules::attachTeclaEnter(db03bBAIRROUC);
    ChapterControls::itemNumber(p, QStringLiteral("08A"), 344, 132);
    ChapterControls::label(p, QStringLiteral("CEP"), 378, 110);
    db03bCEPUC = new TDBEdit(row, QStringLiteral("CEPUC"), p);
    db03bCEPUC->setObjectName(QStringLiteral("db03bCEPUC"));
    ChapterControls::place(db03bCEPUC, 378, 128, 90, 24);
    ChapterControls::digitField(db03bCEPUC);
    imgBairro = new QLabel(p);
    imgBairro->setObjectName(QStringLiteral("imgBairro"));
    imgBairro->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(16, 16));
    ChapterControls::place(imgBairro, 476, 132, 16, 16);
    lblNomeBairro = ChapterControls::label(p, QStringLiteral("(Nome do Bairro)"), 552, 110);
    lblNomeBairro->setObjectName(QStringLiteral("lblNomeBairro"));

    ChapterControls::itemNumber(g, QStringLiteral("10A"), 8, 296);
    ChapterControls::label(g, QStringLiteral("DDD/Telefone"), 40, 274);
    db03BDDDUC = new TDBEdit(row, QStringLiteral("DDDUC"), g);
    db03BDDDUC->setObjectName(QStringLiteral("db03BDDDUC"));
    ChapterControls::place(db03BDDDUC, 40, 292, 40, 24);
    ChapterControls::digitField(db03BDDDUC, true);
    db03BTELUC = new TDBEdit(row, QStringLiteral("TELUC"), g);
    db03BTELUC->setObjectName(QStringLiteral("db03BTELUC"));
    ChapterControls::place(db03BTELUC, 86, 292, 110, 24);
    ChapterControls::digitField(db03BTELUC);

    const QString question = QStringLiteral("O endereço atual da UNIDADE DE COLETA é diferente do informado no ano anterior?");
    DB03BMudLogUC = new TDBRadioGroup(question, row, QStringLiteral("MUDLOGUC"), this);
    DB03BMudLogUC->setObjectName(QStringLiteral("DB03BMudLogUC"));
    DB03BMudLogUC->setItems(kMudLog3, kMudLog3Values);
    DB03BMudLogUC->setColumns(3);
    ChapterControls::place(DB03BMudLogUC, 10, 532, 760, 56);
    DB03BMudLogUC1 = new TDBRadioGroup(question, row, QStringLiteral("MUDLOGUC"), this);
    DB03BMudLogUC1->setObjectName(QStringLiteral("DB03BMudLogUC1"));
    DB03BMudLogUC1->setItems(kMudLog3.mid(0, 2), kMudLog3Values.mid(0, 2));
    DB03BMudLogUC1->setColumns(2);
    ChapterControls::place(DB03BMudLogUC1, 10, 532, 760, 56);

    for (TDBComboBox* list : {db03BNMUNUC, db03BNDISTRUC})
        InputRules::attachTeclaLetra(list);
    for (QWidget* list : {static_cast<QWidget*>(db03bSGLUFUC), static_cast<QWidget*>(DB03BDESC_LOG_UC),
                          static_cast<QWidget*>(DB03BDESC_LOGDF_UC)})
        ChapterControls::lockClipboard(list);

    AddressRules::Controls controls;
    controls.uf = db03bSGLUFUC;
    controls.municipio = db03BNMUNUC;
    controls.distrito = db03BNDISTRUC;
    controls.tipo = DB03BDESC_LOG_UC;
    controls.tipoDF = DB03BDESC_LOGDF_UC;
    controls.logradouro = db03bNOMLOGUC;
    controls.bairro = db03bBAIRROUC;
    controls.cep = db03bCEPUC;
    controls.bairros = cbxBairros;
    controls.painel = panEnderecoUC;
    controls.hintBairro = lblNomeBairro;
    controls.pictureBairro = imgBairro;
    controls.avisoLogradouro = lblAvisoLogradouro;
    m_address = new AddressRules(AddressRules::Kind::Unit, controls, this);

    connect(db03bUCALT, &QLineEdit::textEdited, this, &TmdiCad03B::db03bUCALTChange);
    connect(chkgrupoemp, &QCheckBox::clicked, this, &TmdiCad03B::chkgrupoempClick);
    connect(chkcopend, &QCheckBox::clicked, this, &TmdiCad03B::chkcopendClick);
    connect(db03bCEPUC, &QLineEdit::textEdited, this, [this] { cepOrDddEdited(db03bCEPUC); });
    connect(db03BDDDUC, &QLineEdit::textEdited, this, [this] { cepOrDddEdited(db03BDDDUC); });
    // Enter in the lists goes where the unit's address continues; it is seen before the key rule.
    for (QWidget* watched : {static_cast<QWidget*>(db03bSGLUFUC), static_cast<QWidget*>(db03BNMUNUC),
                             static_cast<QWidget*>(db03BNDISTRUC), static_cast<QWidget*>(db03bNOMLOGUC)})
        watched->installEventFilter(this);

    // What a screen reader says for each field: the item number printed beside it and its caption.
    AccessibleName::set(db03bUCALT, QStringLiteral("02A"), QStringLiteral("Sufixo da Unidade de Coleta"));
    AccessibleName::set(db03bDVUCALT, QStringLiteral("02A"), QStringLiteral("Dígitos verificadores da Unidade de Coleta"));
    AccessibleName::set(db03bSGLUFUC, QStringLiteral("09A"), QStringLiteral("Sigla da UF da Unidade de Coleta"));
    AccessibleName::set(db03BNMUNUC, QStringLiteral("07A"), QStringLiteral("Nome do Município da Unidade de Coleta"));
    AccessibleName::set(db03BNDISTRUC, {}, QStringLiteral("Nome do Distrito"));
    AccessibleName::set(DB03BDESC_LOG_UC, QStringLiteral("03A"), QStringLiteral("Tipo de Logradouro"));
    AccessibleName::set(DB03BDESC_LOGDF_UC, QStringLiteral("03A"), QStringLiteral("Tipo de Logradouro no DF"));
    AccessibleName::set(db03bNOMLOGUC, QStringLiteral("03A"), QStringLiteral("Nome do Logradouro"));
    AccessibleName::set(db03bNUMLOGUC, QStringLiteral("04A"), QStringLiteral("Número"));
    AccessibleName::set(db03bCOMPLUC, QStringLiteral("05A"), QStringLiteral("Complemento"));
    AccessibleName::set(cbxBairros, QStringLiteral("06A"), QStringLiteral("Bairro/Distrito/Localidade"));
    AccessibleName::set(db03bBAIRROUC, QStringLiteral("06A"), QStringLiteral("Nome do Bairro"));
    AccessibleName::set(db03bCEPUC, QStringLiteral("08A"), QStringLiteral("CEP"));
    AccessibleName::set(db03BDDDUC, QStringLiteral("10A"), QStringLiteral("DDD"));
    AccessibleName::set(db03BTELUC, QStringLiteral("10A"), QStringLiteral("Telefone"));

    // On creation.
    const QString mudLogEmp = col("MUDLOGEMP");
    const bool ucaltNull = cad()->isNull(QStringLiteral("UCALT"));
    const bool threeAnswers = !(mudLogEmp == QLatin1String("1") || mudLogEmp == QLatin1String("2") || cad()->isNull(QStringLiteral("MUDLOGEMP")));
    DB03BMudLogUC->setVisible(threeAnswers);
    DB03BMudLogUC1->setVisible(!threeAnswers);
    if (threeAnswers)
        DB03BMudLogUC->setDataReadOnly(mudLogEmp == QLatin1String("3") || ucaltNull);
    else
        DB03BMudLogUC1->setDataReadOnly(ucaltNull);
    m_address->loadFromRow();
    const QString ucalt = col("UCALT");
    if (!ucalt.isEmpty() && ucalt == col("SUFXCNPJ") && col("DVUCALT") == col("DVCNPJ")) {
        setCopyChecked(true);
        for (QWidget* control : unitAddressControls())
            ChapterControls::setActive(control, false);
    }
    if (col("UCALT") == QLatin1String("9999")) {
        setGroupChecked(true);
        db03bUCALT->setEnabled(false);
    } else {
        setGroupChecked(false);
    }
    m_address->applyPanelRule();
    ChapterControls::setActive(db03bSGLUFUC, !col("UCALT").isEmpty() && !chkcopend->isChecked());
    g_instance = this;
    m_creating = false;
}

TmdiCad03B::~TmdiCad03B() = default;

QList<QWidget*> TmdiCad03B::unitAddressControls() const
{
    return {db03bNOMLOGUC, db03bNUMLOGUC, db03bCOMPLUC, db03bBAIRROUC, cbxBairros,    db03bCEPUC,        db03BDDDUC,
            db03BTELUC,    db03bSGLUFUC,  db03BNMUNUC,  db03BNDISTRUC, DB03BDESC_LOG_UC, DB03BDESC_LOGDF_UC};
}

void TmdiCad03B::chapterShown()
{
    m_ready = true;
}

void TmdiCad03B::setUnitSuffix(const QString& suffix)
{
    cad()->setValue(QStringLiteral("UCALT"), suffix.isEmpty() ? QVariant() : QVariant(suffix));
    if (m_ready && !chkcopend->isChecked())
        db03bUCALTChange();
}

void TmdiCad03B::clearUnitColumns()
{
    CadastralCopies::clear(*cad(), {QStringLiteral("DVUCALT")});
    CadastralCopies::clearUnitAddress(*cad(), false);
}

void TmdiCad03B::db03bUCALTChange()
{
    if (!m_ready || chkcopend->isChecked())
        return;
    const QString suffix = col("UCALT").trimmed();
    if (suffix.size() == 4) {
        db03bSGLUFUC->setFocus();
        const QString digits = checkDigits(col("EMPRESA") + suffix);
        cad()->setValue(QStringLiteral("DVUCALT"), digits.isEmpty() ? QVariant() : QVariant(digits));
        setCopyChecked(false);
        ChapterControls::setActive(db03bSGLUFUC, true);
        if (col("MUDLOGUC") != QLatin1String("3")) {
            DB03BMudLogUC->setDataReadOnly(false);
            DB03BMudLogUC1->setDataReadOnly(false);
        }
        m_address->applyPanelRule();
    } else if (suffix.isEmpty()) {
        setCopyChecked(false);
        ChapterControls::setActive(db03bSGLUFUC, false);
        DB03BMudLogUC->setDataReadOnly(true);
        DB03BMudLogUC1->setDataReadOnly(true);
        CadastralCopies::clearUnitChangeAnswer(*cad());
        CadastralCopies::clear(*cad(), {QStringLiteral("UCALT")});
        clearUnitColumns();
        cbxBairros->clear();
        m_address->bairrosChanged();
        m_address->syncUf();
    }
    if (col("UCALT").trimmed().isEmpty())
        db03bDVUCALT->clear();
    // The head office's own suffix is the head office's address.
    const QString ucalt = col("UCALT");
    setCopyChecked(!ucalt.isEmpty() && ucalt == col("SUFXCNPJ"));
}

void TmdiCad03B::setCopyChecked(bool checked)
{
    if (chkcopend->isChecked() == checked)
        return;
    {
        const QSignalBlocker blocker(chkcopend);
        chkcopend->setChecked(checked);
    }
    chkcopendClick();
}

void TmdiCad03B::setGroupChecked(bool checked)
{
    if (chkgrupoemp->isChecked() == checked)
        return;
    {
        const QSignalBlocker blocker(chkgrupoemp);
        chkgrupoemp->setChecked(checked);
    }
    chkgrupoempClick();
}

void TmdiCad03B::chkgrupoempClick()
{
    const bool group = chkgrupoemp->isChecked();
    chkcopend->setEnabled(!group);
    if (group) {
        const QString digits = checkDigits(col("EMPRESA") + QStringLiteral("9999"));
        cad()->setValue(QStringLiteral("DVUCALT"), digits.isEmpty() ? QVariant() : QVariant(digits));
        if (col("UCALT") != QLatin1String("9999")) {
            CadastralCopies::clearUnitAddress(*cad(), false);
            CadastralCopies::clearUnitChangeAnswer(*cad());
            setUnitSuffix(QStringLiteral("9999"));
            m_address->syncUf();
            if (canTakeFocus(db03bSGLUFUC))
                db03bSGLUFUC->setFocus();
            db03bUCALT->setEnabled(false);
        }
    } else {
        CadastralCopies::clear(*cad(), {QStringLiteral("DVUCALT")});
        CadastralCopies::clearUnitAddress(*cad(), false);
        CadastralCopies::clearUnitChangeAnswer(*cad());
        db03bUCALT->setEnabled(true);
        setUnitSuffix(QString());
        m_address->syncUf();
    }
    m_address->applyPanelRule();
}

void TmdiCad03B::chkcopendClick()
{
    const bool copy = chkcopend->isChecked();
    const bool df = col("SGLUFUC").trimmed() == QLatin1String("DF");
    ChapterControls::setActive(DB03BDESC_LOGDF_UC, df);
    chkgrupoemp->setEnabled(!copy);
    for (QWidget* control : unitAddressControls())
        ChapterControls::setActive(control, !copy);
    DB03BMudLogUC->setDataReadOnly(col("MUDLOGEMP") == QLatin1String("3") && copy);
    m_address->setKeepFirstTypeListOpen(copy);
    if (copy) {
        CadastralCopies::copyHeadOfficeToUnit(*cad());
        DB03BMudLogUC->show();
        DB03BMudLogUC1->hide();
        m_address->loadFromRow();
        const QString bairro = col("BAIRROUC");
        const int listed = cbxBairros->findText(bairro, Qt::MatchFixedString);
        {
            const QSignalBlocker blocker(cbxBairros);
            if (listed >= 0)
                cbxBairros->setCurrentIndex(listed);
            else if (!cad()->isNull(QStringLiteral("BAIRROUC")) && cbxBairros->count() > 0)
                cbxBairros->setCurrentIndex(0);
        }
        m_address->setDistrictListActive(false);
        ChapterControls::setActive(db03BNDISTRUC, false);
        if (!col("NDISTRUC").trimmed().isEmpty())
            m_address->refillChooser();
        m_address->bairrosChanged();
        for (QWidget* control : unitAddressControls())
            ChapterControls::setActive(control, false);
    } else {
        CadastralCopies::clear(*cad(), {QStringLiteral("DVUCALT")});
        CadastralCopies::clearUnitAddress(*cad(), true);
        CadastralCopies::clearUnitChangeAnswer(*cad());
        if (col("MUDLOGEMP") != QLatin1String("3")) {
            DB03BMudLogUC->hide();
            DB03BMudLogUC1->show();
        }
        {
            const QSignalBlocker blocker(cbxBairros);
            cbxBairros->setCurrentIndex(-1);
            cbxBairros->setEditText(QString());
        }
        m_address->applyStreetTypeLists();
        setUnitSuffix(QString());
        m_address->syncUf();
        if (canTakeFocus(db03bUCALT))
            db03bUCALT->setFocus();
    }
    m_address->applyPanelRule();
    if (!m_creating && g_instance == this && CadShellHooks::reselectTopic) {
        // The navigator rebuilds this chapter: never under the handler that is still running.
        QTimer::singleShot(0, qApp, [] {
            CadShellHooks::reselectTopic();
            CadShellHooks::reselectTopic();
        });
    }
}

void TmdiCad03B::cepOrDddEdited(TDBEdit* field)
{
    if (!m_ready)
        return;
    const int full = field == db03bCEPUC ? 8 : 2;
    if (field->text().trimmed().size() < full)
        return;
    QWidget* next = field == db03bCEPUC ? static_cast<QWidget*>(db03BDDDUC) : static_cast<QWidget*>(db03BTELUC);
    if (canTakeFocus(next))
        next->setFocus();
}

void TmdiCad03B::numberKey(QWidget* control, QChar& key)
{
    if (key == QLatin1Char('S') || key == QLatin1Char('s')) {
        cad()->setValue(QStringLiteral("NUMLOGUC"), QStringLiteral("S/N"));
        InputRules::setControlText(control, QStringLiteral("S/N"));
    } else if (key.isDigit() && InputRules::controlText(control).trimmed() == QLatin1String("S/N")) {
        // A number typed after "S/N" starts afresh instead of being appended to it.
        cad()->setValue(QStringLiteral("NUMLOGUC"), QVariant());
        InputRules::setControlText(control, QString());
    }
    if (InputRules::TeclaNaoNumero(control, key))
        InputRules::SelecionaProximo(control);
}

bool TmdiCad03B::eventFilter(QObject* watched, QEvent* event)
{
    if (ChapterControls::isEnter(event)) {
        if (watched == db03bSGLUFUC) {
            if (canTakeFocus(db03BNMUNUC))
                db03BNMUNUC->setFocus();
            else
                InputRules::SelecionaProximo(db03bSGLUFUC);
            return true;
        }
        if (watched == db03BNMUNUC) {
            if (db03BNDISTRUC->isEnabled())
                (canTakeFocus(db03BNDISTRUC) ? static_cast<QWidget*>(db03BNDISTRUC) : static_cast<QWidget*>(db03bUCALT))->setFocus();
            else if (canTakeFocus(db03bNOMLOGUC))
                db03bNOMLOGUC->setFocus();
            m_address->refillChooser();
            m_address->bairrosChanged();
            return true;
        }
        if (watched == db03BNDISTRUC) {
            (canTakeFocus(db03bNOMLOGUC) ? static_cast<QWidget*>(db03bNOMLOGUC) : static_cast<QWidget*>(db03bUCALT))->setFocus();
            return true;
        }
    }
    if (watched == db03bNOMLOGUC && ChapterControls::isLeave(event) && isVisible()) {
        QTimer::singleShot(0, this, [this] {
            if (InputRules::ApenasNumeros(db03bNOMLOGUC) && canTakeFocus(db03bNOMLOGUC))
                db03bNOMLOGUC->setFocus();
        });
    }
    return ChapterWindow::eventFilter(watched, event);
}

void TmdiCad03B::FormClose()
{
    m_ready = false;
    Dataset* row = cad();
    if (!row->isEditing())
        return;
    try {
        row->post();
        if (row->currentRow() >= 0)
            row->edit();
    } catch (const DbError& error) {
        if (Interaction* ui = dm()->ui())
            ui->MsgErro(msgGravacao(row->name(), error.message()));
    }
}
