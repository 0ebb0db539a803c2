#pragma once

#include "AddressChapterForm.h"

// "03A - DADOS CADASTRAIS DA UNIDADE DE COLETA": which establishment fills in the questionnaire and its
// address. It may be the head office (its address copied), another establishment of the company, or,
// with the suffix "9999", an address of another company of the business group. Its controls are the
// collection unit's column of the address form.
class TmdiCad03B : public AddressChapterForm {
    Q_OBJECT
public:
    explicit TmdiCad03B(const ChapterServices& services, QWidget* parent = nullptr);
    ~TmdiCad03B() override;

    // The navigator has bound the lists: the suffix, CEP and DDD rules act from now on.
    void chapterShown() override;
    void FormClose() override;
    bool isReady() const { return m_ready; }
    void setReady(bool ready) { m_ready = ready; }

    // The controls, by the names that the error list focuses.
    TDBEdit*& db03bUCALT = controls.sufixo;
    TDBEdit*& db03bDVUCALT = controls.dvSufixo;
    QCheckBox*& chkcopend = controls.copiaSede;
    QCheckBox*& chkgrupoemp = controls.grupoEmpresarial;
    QGroupBox*& grbxEndereco = controls.grupoEndereco;
    TDBComboBox*& db03bSGLUFUC = controls.uf;
    TDBComboBox*& db03BNMUNUC = controls.municipio;
    TDBComboBox*& db03BNDISTRUC = controls.distrito;
    QWidget*& panEnderecoUC = controls.painel;
    TDBComboBox*& DB03BDESC_LOG_UC = controls.tipo;
    TDBComboBox*& DB03BDESC_LOGDF_UC = controls.tipoDF;
    QLabel*& lblAvisoLogradouro = controls.avisoLogradouro;
    TDBEdit*& db03bNOMLOGUC = controls.logradouro;
    TDBEdit*& db03bNUMLOGUC = controls.numero;
    TDBEdit*& db03bCOMPLUC = controls.complemento;
    TSelectComboBox*& cbxBairros = controls.bairros;
    TDBEdit*& db03bBAIRROUC = controls.bairro;
    QLabel*& lblNomeBairro = controls.hintBairro;
    QLabel*& imgBairro = controls.pictureBairro;
    TDBEdit*& db03bCEPUC = controls.cep;
    TDBEdit*& db03BDDDUC = controls.ddd;
    TDBEdit*& db03BTELUC = controls.telefone;
    TDBRadioGroup*& DB03BMudLogUC = controls.mudouEndereco;
    TDBRadioGroup*& DB03BMudLogUC1 = controls.mudouEnderecoSimNao;

    void db03bUCALTChange();
    void chkgrupoempClick();
    void chkcopendClick();
    // Checks or unchecks a box as the program; a change of state runs its click rule.
    void setCopyChecked(bool checked);
    void setGroupChecked(bool checked);

    static QString msgGravacao(const QString& query, const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The street number: "S" makes it "S/N"; any other letter moves on.
    void ownKeyRule(QWidget* field) override;

private:
    QString col(const char* name) const;
    QList<QWidget*> unitAddressControls() const;
    void setUnitSuffix(const QString& suffix);
    void clearUnitColumns();
    void numberKey(QWidget* control, QChar& key);
    void cepOrDddEdited(TDBEdit* field);

    bool m_ready = false;
    bool m_creating = true;
};
