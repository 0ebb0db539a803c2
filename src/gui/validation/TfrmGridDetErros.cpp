/*
 * Lists the matches of rule 152 or 192 in a read-only two-column table, one row per match. All the
 * work is done in the constructor, so the grid shows the matcher's state at that moment and does
 * not follow later changes.
 */
#include "TfrmGridDetErros.h"

#include "validation/THelpCatch.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmGridDetErros::TfrmGridDetErros(const QString& codigo, THelpCatch* matcher, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGridDetErros"));
    setWindowTitle(QStringLiteral("Detalhes"));
    strgrd = new QTableWidget(this);
    strgrd->setObjectName(QStringLiteral("strgrd"));
    strgrd->setColumnCount(2);
    strgrd->setHorizontalHeaderLabels({QStringLiteral("Produto"), QStringLiteral("Informar o código ")});
    strgrd->setColumnWidth(0, 300);
    strgrd->setColumnWidth(1, 500);
    strgrd->verticalHeader()->hide();
    strgrd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(strgrd);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btOK);
    layout->addLayout(buttons);
    resize(840, 300);
    move(290, 350);

    // For another code or a null matcher the table keeps its headers and has no rows.
    if (matcher && (codigo == QLatin1String("152") || codigo == QLatin1String("192"))) {
        matcher->setTagCorrente(codigo.toInt());
        const int count = matcher->Quantidade();
        // The rows must exist before setItem can place a cell: 3 matches give rows 0 to 2.
        strgrd->setRowCount(count);
        for (int i = 0; i < count; ++i) {
            // The table takes ownership of the items.
            strgrd->setItem(i, 0, new QTableWidgetItem(matcher->Produto(i)));
            strgrd->setItem(i, 1, new QTableWidgetItem(matcher->CodigoProduto(i)));
        }
    }
}
