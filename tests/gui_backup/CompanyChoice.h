#pragma once

#include "TFrmAbreCnpj.h"
#include "UserScript.h"

#include <QTreeWidget>

// The company dialog's step: the company of `root` chosen in the list, then its action button.
inline UserScript::Step chooseCompany(const QString& root)
{
    return [root](QWidget* window) {
        auto* dialog = qobject_cast<TFrmAbreCnpj*>(window);
        ASSERT_NE(dialog, nullptr);
        const auto found = dialog->LstCnpjs->findItems(root, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1);
        dialog->LstCnpjs->setCurrentItem(found.first());
        QMetaObject::invokeMethod(dialog->BtnAvRest, &QAbstractButton::click, Qt::QueuedConnection);
    };
}
