#pragma once

#include "ChapterWindow.h"

class AddressRules;
class QCheckBox;
class QGroupBox;
class QLabel;
class TDBComboBox;
class TDBEdit;
class TDBRadioGroup;
class TSelectComboBox;

// "03A - DADOS CADASTRAIS DA UNIDADE DE COLETA": which establishment fills in the questionnaire and its
// address. It may be the head office (its address copied), another establishment of the company, or,
// with the suffix "9999", an address of another company of the business group.
class TmdiCad03B : public ChapterWindow {
    Q_OBJECT
public:
    explicit TmdiCad03B(QWidget* parent = nullptr);
    ~TmdiCad03B() override;

    static TmdiCad03B* instance();

    // The navigator has bound the lists: the suffix, CEP and DDD rules act from now on.
    void chapterShown() override;
    void FormClose() override;
    bool isReady() const { return m_ready; }
    void setReady(bool ready) { m_ready = ready; }
    AddressRules* address() const { return m_address; }

    TDBEdit* db03bUCALT;
    TDBEdit* db03bDVUCALT;
    QCheckBox* chkcopend;
    QCheckBox* chkgrupoemp;
    QGroupBox* grbxEndereco;
    TDBComboBox* db03bSGLUFUC;
    TDBComboBox* db03BNMUNUC;
    TDBComboBox* db03BNDISTRUC;
    QWidget* panEnderecoUC;
    TDBComboBox* DB03BDESC_LOG_UC;
    TDBComboBox* DB03BDESC_LOGDF_UC;
    QLabel* lblAvisoLogradouro;
    TDBEdit* db03bNOMLOGUC;
    TDBEdit* db03bNUMLOGUC;
    TDBEdit* db03bCOMPLUC;
    TSelectComboBox* cbxBairros;
    TDBEdit* db03bBAIRROUC;
    QLabel* lblNomeBairro;
    QLabel* imgBairro;
    TDBEdit* db03bCEPUC;
    TDBEdit* db03BDDDUC;
    TDBEdit* db03BTELUC;
    TDBRadioGroup* DB03BMudLogUC;
    TDBRadioGroup* DB03BMudLogUC1;

    void db03bUCALTChange();
    void chkgrupoempClick();
    void chkcopendClick();
    // Checks or unchecks a box as the program; a change of state runs its click rule.
    void setCopyChecked(bool checked);
    void setGroupChecked(bool checked);

    static QString msgGravacao(const QString& query, const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> unitAddressControls() const;
    void setUnitSuffix(const QString& suffix);
    void clearUnitColumns();
    void numberKey(QWidget* control, QChar& key);
    void cepOrDddEdited(TDBEdit* field);

    AddressRules* m_address;
    bool m_ready = false;
    bool m_creating = true;
};
