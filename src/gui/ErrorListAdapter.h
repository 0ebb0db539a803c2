#pragma once

#include "context/IListaErros.h"

class QTreeWidget;

// The error list of the main window as the check sees it: each entry a caption with the icon of its
// kind and its running number as data.
class ErrorListAdapter : public IListaErros {
public:
    explicit ErrorListAdapter(QTreeWidget* view) : m_view(view) {}

    void clear() override;
    void add(const QString& caption, int imageIndex) override;
    int count() const override;

    QTreeWidget* view() const { return m_view; }
    static constexpr int kImageRole = 0x0100 + 1;    // Qt::UserRole + 1: the entry's image index
    static constexpr int kNumberRole = 0x0100 + 2;   // the running number

private:
    QTreeWidget* m_view;
};
