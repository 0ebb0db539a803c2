/*
 * Gives the shared address form's controls the names this chapter uses and declares the head
 * office's own handlers. The aliases and the base's controls structure are the same pointers, so a
 * change through one is seen through the other.
 */
#pragma once

#include "AddressChapterForm.h"

// "03 - DADOS CADASTRAIS DA SEDE DA EMPRESA": the head office's address with its look-ups, telephone,
// CNAE and internet address. Its controls are the head office's column of the address form.
class TmdiCad003 : public AddressChapterForm {
    Q_OBJECT
public:
    explicit TmdiCad003(const ChapterServices& services, QWidget* parent = nullptr);
    ~TmdiCad003() override;

    void FormClose() override;

    // The controls, by the names that the error list focuses.
    QLabel*& lblImportado = controls.importado;
    // These are references to the base's pointers, not copies. They are bound before the
    // constructor body runs, so they follow the pointers that buildForm assigns later; a plain
    // pointer copied here would miss them. Use them only after buildForm.
    TDBEdit*& db003RAZAOALT = controls.razao;
    QLineEdit*& db003CnpjAlt = controls.cnpj;
    TDBComboBox*& db003SIGLAUF = controls.uf;
    TDBComboBox*& db003MUNICIP = controls.municipio;
    TDBComboBox*& db003NDISTR = controls.distrito;
    QWidget*& panEndereco = controls.painel;
    TDBComboBox*& db003DESC_LOG = controls.tipo;
    TDBComboBox*& db003DESC_LOGDF = controls.tipoDF;
    QLabel*& lblAvisoLogradouro = controls.avisoLogradouro;
    TDBEdit*& db003LOGRAD = controls.logradouro;
    TDBEdit*& db003NUMLOG = controls.numero;
    TDBEdit*& db003COMPLEM = controls.complemento;
    TSelectComboBox*& cbxBairros = controls.bairros;
    TDBEdit*& db003BAIRRO = controls.bairro;
    QLabel*& lblNomeBairro = controls.hintBairro;
    QLabel*& imgBairro = controls.pictureBairro;
    TDBEdit*& db003CEP = controls.cep;
    TDBEdit*& db003DDD = controls.ddd;
    TDBEdit*& db003TELEFONE = controls.telefone;
    TDBEdit*& db003CNAE = controls.cnae;
    TDBEdit*& db003DVCNAE = controls.dvCnae;
    QPushButton*& btnCnae = controls.botaoCnae;
    QLineEdit*& edtCnaeSel = controls.cnaeSelecao;
    QLineEdit*& edtDvCnaeSel = controls.dvCnaeSelecao;
    QLineEdit*& edtDscCnaeSel = controls.descricaoCnaeSelecao;
    TDBEdit*& db003SITE = controls.site;
    TDBRadioGroup*& DBC03AMudLogEmp = controls.mudouEndereco;

    void DBC03AMudLogEmpClick();
    // Called from the event loop after the field has lost the focus; asks only when the row's SITE
    // is blank.
    void db003SITEExit();
    void btnCnaeClick();
    void db003CNAEChange();
    void db003DVCNAEChange();

    static QString msgSite() { return QStringLiteral("O site não foi informado. A empresa possui site ?"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCnaeSelection();

    // True while the site question is open, so that a second exit is ignored.
    bool m_inExit = false;
};
