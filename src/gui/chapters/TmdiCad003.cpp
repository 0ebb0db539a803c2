#include "TmdiCad003.h"

#include "AccessibleName.h"
#include "AddressRules.h"
#include "ChapterControls.h"
#include "InputRules.h"
#include "QariMessageBox.h"
#include "TSelectComboBox.h"
#include "TfrmCnae.h"
#include "chapters/CadastralCopies.h"
#include "context/IContextoQari.h"
#include "context/Interaction.h"
#include "dbaware/TDBComboBox.h"
#include "dbaware/TDBEdit.h"
#include "dbaware/TDBRadioGroup.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"
#include "text/TextRoutines.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {
QPointer<TmdiCad003> g_instance;

TDmquestionario* dm()
{
    return TDmquestionario::instance();
}

}

TmdiCad003* TmdiCad003::instance()
{
    return g_instance;
}


TmdiCad003::TmdiCad003(QWidget* parent) : ChapterWindow(parent)
{
    g_instance = this;
    setObjectName(QStringLiteral("mdiCad003"));
    const QString title = QStringLiteral("03 - DADOS CADASTRAIS DA SEDE DA EMPRESA");
    setWindowTitle(title);
    setMinimumSize(880, 590);
    Dataset* cad = dm()->QryCad;
    ChapterControls::title(this, title, 880);

    lblImportado = ChapterControls::redLabel(this, QStringLiteral("IMPORTADO"), 760, 60);
    lblImportado->setObjectName(QStringLiteral("lblImportado"));
    QFont bold = lblImportado->font();
    bold.setBold(true);
    lblImportado->setFont(bold);

    // 01, 02: the identity copies, shown only.
    ChapterControls::itemNumber(this, QStringLiteral("01"), 10, 62);
    ChapterControls::label(this, QStringLiteral("Firma ou Razão Social"), 34, 40);
    db003RAZAOALT = new TDBEdit(cad, QStringLiteral("RAZAOALT"), this);
    db003RAZAOALT->setObjectName(QStringLiteral("db003RAZAOALT"));
    ChapterControls::place(db003RAZAOALT, 34, 58, 440, 24);
    InputRules::attachTeclaEnter(db003RAZAOALT);
    ChapterControls::itemNumber(this, QStringLiteral("02"), 490, 62);
    ChapterControls::label(this, QStringLiteral("CNPJ "), 514, 40);
    db003CnpjAlt = new QLineEdit(this);
    db003CnpjAlt->setObjectName(QStringLiteral("db003CnpjAlt"));
    db003CnpjAlt->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    ChapterControls::place(db003CnpjAlt, 514, 58, 150, 24);
    InputRules::attachTeclaNumero(db003CnpjAlt);   // the mask keeps it to digits

    // 09, 07: UF and municipality; the district.
    ChapterControls::itemNumber(this, QStringLiteral("09"), 10, 118);
    ChapterControls::label(this, QStringLiteral("Silga UF / Município"), 34, 96);
    db003SIGLAUF = new TDBComboBox(cad, QStringLiteral("SIGLAUF"), this);
    db003SIGLAUF->setObjectName(QStringLiteral("db003SIGLAUF"));
    db003SIGLAUF->setItems(AddressRules::ufList());
    ChapterControls::place(db003SIGLAUF, 34, 114, 60, 24);
    ChapterControls::itemNumber(this, QStringLiteral("07"), 102, 118);
    db003MUNICIP = new TDBComboBox(cad, QStringLiteral("MUNICIP"), this);
    db003MUNICIP->setObjectName(QStringLiteral("db003MUNICIP"));
    db003MUNICIP->setMaxVisibleItems(20);
    ChapterControls::place(db003MUNICIP, 126, 114, 300, 24);
    ChapterControls::label(this, QStringLiteral("(Nome do Município da Sede)"), 126, 140);
    ChapterControls::redLabel(QStringLiteral("(*)"), ChapterControls::label(this, QStringLiteral("Nome do Distrito "), 450, 96));
    db003NDISTR = new TDBComboBox(cad, QStringLiteral("NDISTREMP"), this);
    db003NDISTR->setObjectName(QStringLiteral("db003NDISTR"));
    ChapterControls::place(db003NDISTR, 450, 114, 260, 24);
    ChapterControls::redLabel(this,
             QStringLiteral("(*)  Esse campo só será habilitado se o município selecionado for \"São Paulo\", \"Brasília\", ou \"Goiânia\""),
             450, 140, 410);

    // The address panel: street type to CEP.
    panEndereco = new QWidget(this);
    panEndereco->setObjectName(QStringLiteral("panEndereco"));
    ChapterControls::place(panEndereco, 0, 180, 880, 170);
    ChapterControls::itemNumber(panEndereco, QStringLiteral("03"), 10, 22);
    ChapterControls::label(panEndereco, QStringLiteral("Tipo de Logradouro        (rua, avenida, rodovia, etc..)"), 34, 0);
    db003DESC_LOG = new TDBComboBox(cad, QStringLiteral("DESC_LOG"), panEndereco);
    db003DESC_LOG->setObjectName(QStringLiteral("db003DESC_LOG"));
    ChapterControls::place(db003DESC_LOG, 34, 18, 200, 24);
    ChapterControls::redLabel(QStringLiteral("(*)"), ChapterControls::label(panEndereco, QStringLiteral("Tipo de Logradouro"), 360, 0));
    db003DESC_LOGDF = new TDBComboBox(cad, QStringLiteral("DESC_LOG"), panEndereco);
    db003DESC_LOGDF->setObjectName(QStringLiteral("db003DESC_LOGDF"));
    ChapterControls::place(db003DESC_LOGDF, 360, 18, 200, 24);
    ChapterControls::redLabel(panEndereco, QStringLiteral("(*)  Esse campo só será habilitado se a UF selecionada for \"DF\"."), 574, 6, 290);
    lblAvisoLogradouro = ChapterControls::redLabel(panEndereco, QStringLiteral("ATENÇÃO: Informe o tipo e o nome do logradouro "), 34, 44);
    lblAvisoLogradouro->setObjectName(QStringLiteral("lblAvisoLogradouro"));
    lblAvisoLogradouro->hide();

    ChapterControls::label(panEndereco, QStringLiteral("Nome do Logradouro"), 34, 62);
    db003LOGRAD = new TDBEdit(cad, QStringLiteral("LOGRAD"), panEndereco);
    db003LOGRAD->setObjectName(QStringLiteral("db003LOGRAD"));
    ChapterControls::place(db003LOGRAD, 34, 80, 440, 24);
    InputRules::attachTeclaEnter(db003LOGRAD);
    ChapterControls::itemNumber(panEndereco, QStringLiteral("04"), 490, 84);
    ChapterControls::label(panEndereco, QStringLiteral("Número"), 514, 62);
    db003NUMLOG = new TDBEdit(cad, QStringLiteral("NUMLOG"), panEndereco);
    db003NUMLOG->setObjectName(QStringLiteral("db003NUMLOG"));
    ChapterControls::place(db003NUMLOG, 514, 80, 70, 24);
    InputRules::attachTeclaSemNumero(db003NUMLOG, cad, QStringLiteral("NUMLOG"));
    ChapterControls::itemNumber(panEndereco, QStringLiteral("05"), 598, 84);
    ChapterControls::label(panEndereco, QStringLiteral("Complemento"), 622, 62);
    db003COMPLEM = new TDBEdit(cad, QStringLiteral("COMPLEM"), panEndereco);
    db003COMPLEM->setObjectName(QStringLiteral("db003COMPLEM"));
    ChapterControls::place(db003COMPLEM, 622, 80, 230, 24);
    InputRules::attachTeclaEnter(db003COMPLEM);

    ChapterControls::itemNumber(panEndereco, QStringLiteral("06"), 10, 132);
    ChapterControls::label(panEndereco, QStringLiteral("Bairro/Distrito/Localidade"), 34, 110);
    cbxBairros = new TSelectComboBox(panEndereco);
    cbxBairros->setObjectName(QStringLiteral("cbxBairros"));
    cbxBairros->setAutoSeek(true);
    ChapterControls::place(cbxBairros, 34, 128, 300, 24);
    ChapterControls::lockClipboard(cbxBairros->lineEdit());
    db003BAIRRO = new TDBEdit(cad, QStringLiteral("BAIRRO"), panEndereco);
    db003BAIRRO->setObjectName(QStringLiteral("db003BAIRRO"));
    ChapterControls::place(db003BAIRRO, 34, 128, 250, 24);
    InputRules::attachTeclaEnter(db003BAIRRO);
    ChapterControls::itemNumber(panEndereco, QStringLiteral("08"), 350, 132);
    ChapterControls::label(panEndereco, QStringLiteral("CEP"), 374, 110);
    db003CEP = new TDBEdit(cad, QStringLiteral("CEP"), panEndereco);
    db003CEP->setObjectName(QStringLiteral("db003CEP"));
    ChapterControls::place(db003CEP, 374, 128, 90, 24);
    ChapterControls::digitField(db003CEP);
    imgBairro = new QLabel(panEndereco);
    imgBairro->setObjectName(QStringLiteral("imgBairro"));
    imgBairro->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(16, 16));
    ChapterControls::place(imgBairro, 470, 132, 16, 16);
    lblNomeBairro = ChapterControls::label(panEndereco, QStringLiteral("(Nome do Bairro)"), 488, 132);
    lblNomeBairro->setObjectName(QStringLiteral("lblNomeBairro"));

    // 10, 11: telephone; 13: CNAE; the selection CNAE shown only.
    ChapterControls::itemNumber(this, QStringLiteral("10"), 10, 374);
    ChapterControls::label(this, QStringLiteral("DDD/Telefone"), 34, 352);
    db003DDD = new TDBEdit(cad, QStringLiteral("DDD"), this);
    db003DDD->setObjectName(QStringLiteral("db003DDD"));
    ChapterControls::place(db003DDD, 34, 370, 40, 24);
    ChapterControls::digitField(db003DDD);
    ChapterControls::itemNumber(this, QStringLiteral("11"), 80, 374);
    db003TELEFONE = new TDBEdit(cad, QStringLiteral("TELEFONE"), this);
    db003TELEFONE->setObjectName(QStringLiteral("db003TELEFONE"));
    ChapterControls::place(db003TELEFONE, 102, 370, 110, 24);
    ChapterControls::digitField(db003TELEFONE);

    ChapterControls::itemNumber(this, QStringLiteral("13"), 240, 374);
    ChapterControls::label(this, QStringLiteral("CNAE"), 264, 352);
    db003CNAE = new TDBEdit(cad, QStringLiteral("CNAE"), this);
    db003CNAE->setObjectName(QStringLiteral("db003CNAE"));
    ChapterControls::place(db003CNAE, 264, 370, 60, 24);
    ChapterControls::digitField(db003CNAE);
    db003DVCNAE = new TDBEdit(cad, QStringLiteral("DVCNAE"), this);
    db003DVCNAE->setObjectName(QStringLiteral("db003DVCNAE"));
    ChapterControls::place(db003DVCNAE, 330, 370, 28, 24);
    ChapterControls::digitField(db003DVCNAE);
    btnCnae = new QPushButton(QStringLiteral("&Códigos CNAE"), this);
    btnCnae->setObjectName(QStringLiteral("btnCnae"));
    btnCnae->setAutoDefault(false);
    ChapterControls::place(btnCnae, 368, 368, 140, 28);

    ChapterControls::label(this, QStringLiteral("Código CNAE Seleção"), 34, 408);
    edtCnaeSel = new QLineEdit(this);
    edtCnaeSel->setObjectName(QStringLiteral("edtCnaeSel"));
    ChapterControls::place(edtCnaeSel, 34, 426, 60, 24);
    edtDvCnaeSel = new QLineEdit(this);
    edtDvCnaeSel->setObjectName(QStringLiteral("edtDvCnaeSel"));
    ChapterControls::place(edtDvCnaeSel, 100, 426, 28, 24);
    ChapterControls::label(this, QStringLiteral("Descrição CNAE Seleção"), 210, 408);
    edtDscCnaeSel = new QLineEdit(this);
    edtDscCnaeSel->setObjectName(QStringLiteral("edtDscCnaeSel"));
    ChapterControls::place(edtDscCnaeSel, 210, 426, 560, 24);
    for (QLineEdit* shown : {edtCnaeSel, edtDvCnaeSel, edtDscCnaeSel}) {
        shown->setReadOnly(true);
        ChapterControls::lockClipboard(shown);
    }

    ChapterControls::itemNumber(this, QStringLiteral("14"), 10, 486);
    ChapterControls::label(this, QStringLiteral("Endereço virtual (site, Facebook, Instagram ou outro)"), 34, 464);
    db003SITE = new TDBEdit(cad, QStringLiteral("SITE"), this);
    db003SITE->setObjectName(QStringLiteral("db003SITE"));
    db003SITE->setCharCase(TDBEdit::CharCase::Lower);
    ChapterControls::place(db003SITE, 34, 482, 520, 24);
    InputRules::attachTeclaEnter(db003SITE);

    DBC03AMudLogEmp = new TDBRadioGroup(QStringLiteral("O endereço atual da SEDE da empresa é diferente do informado no ano anterior?"), cad,
                                        QStringLiteral("MUDLOGEMP"), this);
    DBC03AMudLogEmp->setObjectName(QStringLiteral("DBC03AMudLogEmp"));
    DBC03AMudLogEmp->setItems({QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Empresa NOVA na Pesquisa")},
                              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    DBC03AMudLogEmp->setColumns(3);
    ChapterControls::place(DBC03AMudLogEmp, 10, 520, 760, 56);

    for (QWidget* list : {static_cast<QWidget*>(db003SIGLAUF), static_cast<QWidget*>(db003MUNICIP), static_cast<QWidget*>(db003NDISTR),
                          static_cast<QWidget*>(db003DESC_LOG), static_cast<QWidget*>(db003DESC_LOGDF)})
        ChapterControls::lockClipboard(list);

    AddressRules::Controls controls;
    controls.uf = db003SIGLAUF;
    controls.municipio = db003MUNICIP;
    controls.distrito = db003NDISTR;
    controls.tipo = db003DESC_LOG;
    controls.tipoDF = db003DESC_LOGDF;
    controls.logradouro = db003LOGRAD;
    controls.bairro = db003BAIRRO;
    controls.cep = db003CEP;
    controls.bairros = cbxBairros;
    controls.painel = panEndereco;
    controls.hintBairro = lblNomeBairro;
    controls.pictureBairro = imgBairro;
    controls.avisoLogradouro = lblAvisoLogradouro;
    m_address = new AddressRules(AddressRules::Kind::HeadOffice, controls, this);

    connect(DBC03AMudLogEmp, &TDBRadioGroup::itemChosen, this, &TmdiCad003::DBC03AMudLogEmpClick);
    connect(btnCnae, &QPushButton::clicked, this, &TmdiCad003::btnCnaeClick);
    connect(db003CNAE, &QLineEdit::textEdited, this, &TmdiCad003::db003CNAEChange);
    connect(db003DVCNAE, &QLineEdit::textEdited, this, &TmdiCad003::db003DVCNAEChange);
    connect(db003CnpjAlt, &QLineEdit::textEdited, this, [this] { CadastralCopies::setAlternativeCnpj(*dm()->QryCad, db003CnpjAlt->text()); });
    db003SITE->installEventFilter(this);
    db003SIGLAUF->installEventFilter(this);

    // What a screen reader says for each field: the item number printed beside it and its caption.
    AccessibleName::set(db003RAZAOALT, QStringLiteral("01"), QStringLiteral("Firma ou Razão Social"));
    AccessibleName::set(db003CnpjAlt, QStringLiteral("02"), QStringLiteral("CNPJ"));
    AccessibleName::set(db003SIGLAUF, QStringLiteral("09"), QStringLiteral("Sigla da UF da sede"));
    AccessibleName::set(db003MUNICIP, QStringLiteral("07"), QStringLiteral("Nome do Município da Sede"));
    AccessibleName::set(db003NDISTR, {}, QStringLiteral("Nome do Distrito"));
    AccessibleName::set(db003DESC_LOG, QStringLiteral("03"), QStringLiteral("Tipo de Logradouro (rua, avenida, rodovia, etc.)"));
    AccessibleName::set(db003DESC_LOGDF, QStringLiteral("03"), QStringLiteral("Tipo de Logradouro no DF"));
    AccessibleName::set(db003LOGRAD, QStringLiteral("03"), QStringLiteral("Nome do Logradouro"));
    AccessibleName::set(db003NUMLOG, QStringLiteral("04"), QStringLiteral("Número"));
    AccessibleName::set(db003COMPLEM, QStringLiteral("05"), QStringLiteral("Complemento"));
    AccessibleName::set(cbxBairros, QStringLiteral("06"), QStringLiteral("Bairro/Distrito/Localidade"));
    AccessibleName::set(db003BAIRRO, QStringLiteral("06"), QStringLiteral("Nome do Bairro"));
    AccessibleName::set(db003CEP, QStringLiteral("08"), QStringLiteral("CEP"));
    AccessibleName::set(db003DDD, QStringLiteral("10"), QStringLiteral("DDD"));
    AccessibleName::set(db003TELEFONE, QStringLiteral("11"), QStringLiteral("Telefone"));
    AccessibleName::set(db003CNAE, QStringLiteral("13"), QStringLiteral("CNAE"));
    AccessibleName::set(db003DVCNAE, QStringLiteral("13"), QStringLiteral("Dígito verificador do CNAE"));
    AccessibleName::set(edtCnaeSel, {}, QStringLiteral("Código CNAE Seleção"));
    AccessibleName::set(edtDvCnaeSel, {}, QStringLiteral("Dígito verificador do CNAE Seleção"));
    AccessibleName::set(edtDscCnaeSel, {}, QStringLiteral("Descrição CNAE Seleção"));
    AccessibleName::set(db003SITE, QStringLiteral("14"), QStringLiteral("Endereço virtual (site, Facebook, Instagram ou outro)"));

    // On creation.
    lblImportado->setVisible(cad->value(QStringLiteral("IND_IMPORTADO")).toInt() == 1);
    if (cad->isOpen() && cad->currentRow() >= 0) {
        CadastralCopies::copyIdentity(*cad);
        db003CnpjAlt->setText(CadastralCopies::alternativeCnpj(*cad));
    }
    m_address->loadFromRow();
    db003CnpjAlt->setEnabled(false);
    db003RAZAOALT->setEnabled(false);
    showCnaeSelection();
}

TmdiCad003::~TmdiCad003() = default;

void TmdiCad003::showCnaeSelection()
{
    Dataset* selection = dm()->qryCnaeSel;
    try {
        selection->close();
        selection->setParam(QStringLiteral("pEmpresa"), dm()->QryCad->text(QStringLiteral("EMPRESA")));
        selection->setParam(QStringLiteral("pAno"), dm()->QryCad->text(QStringLiteral("ANOPESQ")));
        selection->open();
    } catch (const DbError&) {
        return;
    }
    const bool row = selection->currentRow() >= 0;
    edtCnaeSel->setText(row ? selection->text(QStringLiteral("CNAESEL")) : QString());
    edtDvCnaeSel->setText(row ? selection->text(QStringLiteral("DVCNAESEL")) : QString());
    edtDscCnaeSel->setText(row ? selection->text(QStringLiteral("DSCCNAESEL")) : QString());
    edtDscCnaeSel->setCursorPosition(0);
}

void TmdiCad003::DBC03AMudLogEmpClick()
{
    Dataset* cad = dm()->QryCad;
    if (DBC03AMudLogEmp->value() == QLatin1String("3"))
        cad->setValue(QStringLiteral("MUDLOGUC"), QStringLiteral("3"));
    else if (cad->text(QStringLiteral("MUDLOGUC")) == QLatin1String("3"))
        cad->setValue(QStringLiteral("MUDLOGUC"), QVariant());
}

void TmdiCad003::db003SITEExit()
{
    Dataset* cad = dm()->QryCad;
    if (m_inExit || cad->currentRow() < 0 || !cad->text(QStringLiteral("SITE")).trimmed().isEmpty())
        return;
    m_inExit = true;
    // Yes puts the focus back into the field; No leaves it where the user was going.
    if (!QariMessageBox::PerguntaUsuario(msgSite(), QStringLiteral("SN"), db003SITE)) {
        cad->setValue(QStringLiteral("SITE"), QStringLiteral("N/T"));
    }
    m_inExit = false;
}

void TmdiCad003::btnCnaeClick()
{
    QString chosen;
    if (!TfrmCnae::Executa(this, chosen))
        return;
    Dataset* cad = dm()->QryCad;
    const QString code = chosen.left(4);
    const QString digit = chosen.mid(4, 2);
    cad->setValue(QStringLiteral("CNAE"), code.isEmpty() ? QVariant() : QVariant(code));
    cad->setValue(QStringLiteral("DVCNAE"), digit.isEmpty() ? QVariant() : QVariant(digit));
}

void TmdiCad003::db003CNAEChange()
{
    if (!db003CNAE->text().isEmpty())
        return;
    Dataset* cad = dm()->QryCad;
    cad->setValue(QStringLiteral("CNAE"), QVariant());
    cad->setValue(QStringLiteral("DVCNAE"), QVariant());
}

void TmdiCad003::db003DVCNAEChange()
{
    if (db003DVCNAE->text().isEmpty())
        dm()->QryCad->setValue(QStringLiteral("DVCNAE"), QVariant());
}

void TmdiCad003::FormClose()
{
    Dataset* cad = dm()->QryCad;
    if (cad->isOpen() && cad->currentRow() >= 0 && !TextRoutines::ApenasDigitos(db003CnpjAlt->text()).isEmpty())
        CadastralCopies::setAlternativeCnpj(*cad, db003CnpjAlt->text());
}

bool TmdiCad003::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == db003SITE && ChapterControls::isLeave(event) && isVisible()) {
        QTimer::singleShot(0, this, &TmdiCad003::db003SITEExit);
    } else if (watched == db003SIGLAUF && ChapterControls::isEnter(event)) {
        db003MUNICIP->setFocus();
        return true;
    }
    return ChapterWindow::eventFilter(watched, event);
}
