#include "EcoFieldRules.h"

#include "ChapterWindow.h"
#include "FieldKeyFilter.h"
#include "InputRules.h"

#include <QWidget>

// The rules are attached one by one, because these chapters differ in which protections their fields
// carry (the materials chapter has the empty menu but not the copy lock, the informant neither).

void EcoFieldRules::numberRule(QWidget* field)
{
    FieldKeyFilter::attach(field, &InputRules::TeclaNumero);
}

void EcoFieldRules::letterRule(QWidget* field)
{
    FieldKeyFilter::attach(field, &InputRules::TeclaLetra);
}

void EcoFieldRules::enterRule(QWidget* field)
{
    FieldKeyFilter::attach(field, &InputRules::TeclaEnter);
}

void EcoFieldRules::copyLock(QWidget* field)
{
    // The shared lock brings the empty menu with it.
    InputRules::attachCopyLock(field);
}

void EcoFieldRules::emptyMenu(QWidget* field)
{
    // Neither the field's own clipboard menu nor a parent's menu appears.
    field->setContextMenuPolicy(Qt::PreventContextMenu);
}

void EcoFieldRules::panelColour(QWidget* panel)
{
    ChapterWindow::AplicaCor(panel);
}
