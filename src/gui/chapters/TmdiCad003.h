#pragma once

#include "ChapterWindow.h"

class AddressRules;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBComboBox;
class TDBEdit;
class TDBRadioGroup;
class TSelectComboBox;

// "03 - DADOS CADASTRAIS DA SEDE DA EMPRESA": the head office's address with its look-ups, telephone,
// CNAE and internet address.
class TmdiCad003 : public ChapterWindow {
    Q_OBJECT
public:
    explicit TmdiCad003(QWidget* parent = nullptr);
    ~TmdiCad003() override;

    static TmdiCad003* instance();

    void FormClose() override;
    AddressRules* address() const { return m_address; }

    QLabel* lblImportado;
    TDBEdit* db003RAZAOALT;
    QLineEdit* db003CnpjAlt;
    TDBComboBox* db003SIGLAUF;
    TDBComboBox* db003MUNICIP;
    TDBComboBox* db003NDISTR;
    QWidget* panEndereco;
    TDBComboBox* db003DESC_LOG;
    TDBComboBox* db003DESC_LOGDF;
    QLabel* lblAvisoLogradouro;
    TDBEdit* db003LOGRAD;
    TDBEdit* db003NUMLOG;
    TDBEdit* db003COMPLEM;
    TSelectComboBox* cbxBairros;
    TDBEdit* db003BAIRRO;
    QLabel* lblNomeBairro;
    QLabel* imgBairro;
    TDBEdit* db003CEP;
    TDBEdit* db003DDD;
    TDBEdit* db003TELEFONE;
    TDBEdit* db003CNAE;
    TDBEdit* db003DVCNAE;
    QPushButton* btnCnae;
    QLineEdit* edtCnaeSel;
    QLineEdit* edtDvCnaeSel;
    QLineEdit* edtDscCnaeSel;
    TDBEdit* db003SITE;
    TDBRadioGroup* DBC03AMudLogEmp;

    void DBC03AMudLogEmpClick();
    void db003SITEExit();
    void btnCnaeClick();
    void db003CNAEChange();
    void db003DVCNAEChange();

    static QString msgSite() { return QStringLiteral("O site não foi informado. A empresa possui site ?"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCnaeSelection();

    AddressRules* m_address;
    bool m_inExit = false;
};
