#pragma once

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TDBComboBox;
class TDBEdit;
class TDBRadioGroup;
class TSelectComboBox;

// Every control an address chapter may have, by what it is for; a chapter holds those that its column of
// the table names, the others stay null.
struct AddressFormControls {
    // Both chapters.
    TDBComboBox* uf = nullptr;
    TDBComboBox* municipio = nullptr;
    TDBComboBox* distrito = nullptr;
    QWidget* painel = nullptr;   // street to CEP: enabled once UF and municipality are filled
    TDBComboBox* tipo = nullptr;
    TDBComboBox* tipoDF = nullptr;
    QLabel* avisoLogradouro = nullptr;
    TDBEdit* logradouro = nullptr;
    TDBEdit* numero = nullptr;
    TDBEdit* complemento = nullptr;
    TSelectComboBox* bairros = nullptr;
    TDBEdit* bairro = nullptr;
    TDBEdit* cep = nullptr;
    QLabel* pictureBairro = nullptr;
    QLabel* hintBairro = nullptr;   // "(Nome do Bairro)"
    TDBEdit* ddd = nullptr;
    TDBEdit* telefone = nullptr;
    TDBRadioGroup* mudouEndereco = nullptr;
    // Head office.
    QLabel* importado = nullptr;
    TDBEdit* razao = nullptr;
    QLineEdit* cnpj = nullptr;
    TDBEdit* cnae = nullptr;
    TDBEdit* dvCnae = nullptr;
    QPushButton* botaoCnae = nullptr;
    QLineEdit* cnaeSelecao = nullptr;
    QLineEdit* dvCnaeSelecao = nullptr;
    QLineEdit* descricaoCnaeSelecao = nullptr;
    TDBEdit* site = nullptr;
    // Collection unit.
    TDBEdit* sufixo = nullptr;
    TDBEdit* dvSufixo = nullptr;
    QCheckBox* copiaSede = nullptr;
    QCheckBox* grupoEmpresarial = nullptr;
    QGroupBox* grupoEndereco = nullptr;
    TDBRadioGroup* mudouEnderecoSimNao = nullptr;
};
