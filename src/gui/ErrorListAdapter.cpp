/*
 * Shows errors as top-level rows of a tree widget.
 */
#include "ErrorListAdapter.h"

#include "AppArt.h"

#include <QTreeWidget>

void ErrorListAdapter::clear()
{
    m_view->clear();
}

void ErrorListAdapter::add(const QString& caption, int imageIndex)
{
    auto* item = new QTreeWidgetItem(m_view, {caption});
    item->setIcon(0, AppArt::errorIcon(imageIndex));
    item->setData(0, kImageRole, imageIndex);
    // The constructor has already put the item in the view, so the first row gets number 0.
    item->setData(0, kNumberRole, m_view->topLevelItemCount() - 1);
}

int ErrorListAdapter::count() const
{
    return m_view->topLevelItemCount();
}
