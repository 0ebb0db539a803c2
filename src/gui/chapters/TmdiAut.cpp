/*
 * Builds the form with the name, position, phone and e-mail of the person answering, each field
 * bound to a column of the registration dataset. A local helper adds one labelled row at a time,
 * and finish() closes the construction after the last row.
 */
#include "TmdiAut.h"

#include "AccessibleName.h"

#include "dbaware/TDBEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

TmdiAut::TmdiAut(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("dbAUT"), QStringLiteral("V - Autenticação e Observações"),
                       QStringLiteral("IDENTIFICAÇÃO DO INFORMANTE"), Protection::None, services, parent)
{
    setObjectName(QStringLiteral("TmdiAut"));
    Dataset* cad = cadastral();
    QGridLayout* grid = gridOf(addGroup(QStringLiteral(" Dados do responsável pelo preenchimento "), QStringLiteral("grpResponsavel")));
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(2, 1);

    // Ties the label to its field three ways: as buddy, so a shortcut in the label would reach the
    // field, as the name a screen reader says, and by the shared row.
    const auto row = [&](const QString& label, QWidget* field) {
        const int r = nextRow(grid);
        QLabel* text = makeLabel(label);
        text->setBuddy(field);
        AccessibleName::set(field, QString(), label);
        grid->addWidget(text, r, 0);
        grid->addWidget(field, r, 1, 1, 2);
    };
    row(QStringLiteral("Nome"), makeField(cad, QStringLiteral("NRESP"), Kind::Text));
    row(QStringLiteral("Cargo "), makeField(cad, QStringLiteral("CARGORESP"), Kind::Text));

    // The three phone parts share one row, so they sit in a container that the helper treats as a
    // single field.
    auto* phone = new QWidget;
    auto* phoneLayout = new QHBoxLayout(phone);
    phoneLayout->setContentsMargins(0, 0, 0, 0);
    TDBEdit* ddd = makeField(cad, QStringLiteral("DDDRESP"), Kind::Phone);
    ddd->setFixedWidth(40);
    TDBEdit* telefone = makeField(cad, QStringLiteral("TELRESP"), Kind::Phone);
    telefone->setFixedWidth(110);
    TDBEdit* ramal = makeField(cad, QStringLiteral("RAMALRESP"), Kind::Phone);
    ramal->setFixedWidth(70);
    // The helper names only the container, so each part needs a name of its own.
    AccessibleName::set(ddd, QString(), QStringLiteral("DDD do responsável"));
    AccessibleName::set(telefone, QString(), QStringLiteral("Telefone do responsável"));
    AccessibleName::set(ramal, QString(), QStringLiteral("Ramal do responsável"));
    phoneLayout->addWidget(ddd);
    phoneLayout->addWidget(telefone);
    phoneLayout->addWidget(ramal);
    phoneLayout->addStretch(1);
    row(QStringLiteral("DDD/Telefone/Ramal "), phone);
    row(QStringLiteral("E-mail"), makeField(cad, QStringLiteral("EMAILRESP"), Kind::Text));
    finish();
}
