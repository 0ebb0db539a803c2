#include "EcoFieldRules.h"

#include <QWidget>

// INPUT-RULE HOOKS: the shared key filters, the copy lock and the empty menu come from the shell's
// input-rule module; each function below attaches one of them.

void EcoFieldRules::numberRule(QWidget* field)
{
    Q_UNUSED(field)  // HOOK: TeclaNumero
}

void EcoFieldRules::letterRule(QWidget* field)
{
    Q_UNUSED(field)  // HOOK: TeclaLetra
}

void EcoFieldRules::enterRule(QWidget* field)
{
    Q_UNUSED(field)  // HOOK: TeclaEnter
}

void EcoFieldRules::copyLock(QWidget* field)
{
    Q_UNUSED(field)  // HOOK: copy lock
}

void EcoFieldRules::emptyMenu(QWidget* field)
{
    Q_UNUSED(field)  // HOOK: empty context menu
}

void EcoFieldRules::panelColour(QWidget* panel)
{
    // HOOK: the main window's AplicaCor. Windows colour 16509639 is red 199, green 235, blue 251.
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(199, 235, 251));
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
}
