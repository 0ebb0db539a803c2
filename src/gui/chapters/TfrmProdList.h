#pragma once

#include "chapters/ProductSearch.h"

#include <QDialog>
#include <QPointer>

class TDmquestionario;
class Interaction;
class Dataset;
class DatasetGrid;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ProductRequester;

// "Lista de Produtos do Capítulo I": the modal search of the product list by code, name or CNAE class.
// Opened by the products chapter while it declares a product (OK hands the chosen product over), or by
// the main window for consultation only (OK stays disabled).
class TfrmProdList : public QDialog {
    Q_OBJECT
public:
    // `produtos` is the products chapter that asks for a product, or null for consultation.
    // `dm` holds the search query and answers the messages; null for a query of its own and no messages.
    explicit TfrmProdList(TDmquestionario* dm, ProductRequester* produtos, QWidget* parent = nullptr);
    ~TfrmProdList() override;

    static void Executa(QWidget* parent, TDmquestionario* dm, ProductRequester* produtos, ProductSearch::Field campo);

    void setCampo(ProductSearch::Field campo);
    ProductSearch::Field campo() const;

    QLineEdit* edtFind;
    QGroupBox* cbofield;
    QPushButton* btnFind;
    QPushButton* btnOK;
    DatasetGrid* dbgProdList;
    QPlainTextEdit* NDETPRODUTO;
    QPlainTextEdit* DSCCNAE;

    void btnFindClick();
    void btnOKClick();

    static QString msgConfirma() { return QStringLiteral("Você confirma que o código selecionado reflete o PRODUTO FINAL contratado?"); }
    static QString msgJaDeclarado() { return QStringLiteral("O produto selecionado já foi declarado."); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Interaction* ui() const;
    bool productsWindowEditing() const;
    void showCurrentDetails();
    void searchClosed();

    // The requesting chapter, while it exists.
    ProductRequester* produtos() const { return m_produtosObject ? m_produtos : nullptr; }

    TDmquestionario* m_dm;
    ProductRequester* m_produtos;
    QPointer<QObject> m_produtosObject;
    Dataset* m_query;
    QButtonGroup* m_fields;
};
