#pragma once

#include "chapters/CompanyProducts.h"

#include <QString>

class QObject;

// What the product list (TfrmProdList) asks of the products chapter that opened it to declare a
// product: whether a row is being declared, the company's products, and taking or showing the product
// chosen. TmdiAtvI implements it; the list knows the chapter only through it.
class ProductRequester {
public:
    virtual ~ProductRequester() = default;

    // The chapter as an object, so that the list notices when it goes away.
    virtual QObject* requesterObject() = 0;
    virtual bool isEditingRow() const = 0;
    virtual QString codigo() const = 0;
    virtual CompanyProducts products() const = 0;
    virtual void recebeProduto(const QString& code, const QString& detail, const QString& name) = 0;
    virtual void posicionaProduto(const QString& code) = 0;
    virtual void btnCancelarClick() = 0;
};
