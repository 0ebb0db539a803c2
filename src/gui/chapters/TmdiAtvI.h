#pragma once

#include "ChapterServices.h"
#include "ChapterWindow.h"
#include "chapters/CompanyProducts.h"
#include "chapters/ProductRequester.h"

class Interaction;
class TDmquestionario;
class DatasetGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "I - TIPOS DE OBRAS E/OU SERVIÇOS DA CONSTRUÇÃO EXECUTADOS NO ANO": the company's declared products
// in a grid with their totals, and an edit panel to declare new products or products of the list,
// change their values and delete them.
class TmdiAtvI : public ChapterWindow, public ProductRequester {
    Q_OBJECT
public:
    enum class State { Browsing, Appending, Editing };

    explicit TmdiAtvI(const ChapterServices& services, QWidget* parent = nullptr);
    ~TmdiAtvI() override;

    void chapterShown() override;
    void FormClose() override;

    State state() const { return m_state; }
    // A row is being appended or edited.
    bool isEditingRow() const override { return m_state != State::Browsing; }
    QString codigo() const override;
    CompanyProducts products() const override;
    QObject* requesterObject() override { return this; }

    // True when at least two declared products share the largest non-zero value; the product list
    // stays where the walk stopped.
    bool EmpateMaiorValor();
    // Whether the current product asks for the description of an activity: never in this edition.
    bool PedeDescricaoAtividade() const { return false; }

    // The product search hands over the product chosen.
    void recebeProduto(const QString& code, const QString& detail, const QString& name) override;
    // Positions the product list on a code.
    void posicionaProduto(const QString& code) override;

    void btnInsereNovoClick();
    void btnInsereZENAClick();
    void btnEditarClick();
    void btnSalvarClick();
    void btnExcluirClick();
    void btnCancelarClick() override;

    DatasetGrid* dbgInfProd;
    QLineEdit* db00ICodProd;
    QPlainTextEdit* db00INProduto;
    QLineEdit* db00IVContratante;
    QLineEdit* db00IVsubContratada;
    QLabel* lblDescAtividade;
    QLineEdit* db00IDescAtividade;
    QPushButton* btnEditar;
    QPushButton* btnExcluir;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    QPushButton* btnInsereNovo;
    QPushButton* btnInsereZENA;
    QLineEdit* edtTotalContratante;
    QLineEdit* edtTotalSubcontratada;

    static QString msgSalvar() { return QStringLiteral("Deseja salvar as informações do produto?"); }
    static constexpr int kDescriptionLength = 500;
    static constexpr int kValueLength = 12;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Interaction* ui() const;
    QString currentCompany() const;
    TDmquestionario* dm() const { return m_services.dataModule; }
    Dataset* list() const;
    void openList();
    void reselect(const QString& code);
    void showTotals();
    void showCurrentRow();
    void clearPanel();
    void setState(State state);
    void applyBrowsingButtons();
    void valueEntered(QLineEdit* field);
    void descriptionChanged();
    void updateDescAtividade();
    ProductEntry panelEntry() const;
    void abreBusca();

    State m_state = State::Browsing;
    bool m_saving = false;
    bool m_checkingValue = false;
    bool m_searching = false;
    ChapterServices m_services;
};
