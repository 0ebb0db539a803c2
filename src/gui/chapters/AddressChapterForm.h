#pragma once

#include "AddressFormTable.h"
#include "AddressRules.h"
#include "ChapterServices.h"
#include "ChapterWindow.h"

class Dataset;
class TDmquestionario;

// The window of the two address chapters, the head office's and the collection unit's: one form, built from
// the chapter's column of AddressFormTable, with the address rules of AddressRules on its controls. The
// chapters add their own rules on top.
class AddressChapterForm : public ChapterWindow {
    Q_OBJECT
public:
    AddressRules* address() const { return m_address; }

protected:
    AddressChapterForm(AddressRules::Kind chapter, const ChapterServices& services, QWidget* parent);

    // Makes the chapter's controls in the table's order, which is their tab order, then the address rules.
    // The chapter's constructor calls it, so that a field with the chapter's own key rule gets it (ownKeyRule).
    void buildForm();
    virtual void ownKeyRule(QWidget* field);

    const ChapterServices& services() const { return m_services; }
    TDmquestionario& dm() const { return *m_services.dataModule; }
    Dataset* cad() const;

    AddressFormControls controls;

private:
    QWidget* make(const AddressFormRow& row, const AddressFormSide& side);
    QWidget* parentOf(const AddressFormSide& side);
    void attachKeys(QWidget* field, const AddressFormSide& side);
    void keep(const AddressFormRow::Slot& slot, QWidget* control);

    ChapterServices m_services;
    AddressRules::Kind m_chapter;
    AddressRules* m_address = nullptr;
};
