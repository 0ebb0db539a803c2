/*
 * Gives chapter windows their common background colour and a way to find a control by object name.
 * The constructor colours the window itself; AplicaCor can do the same for other panels, and a
 * null panel is ignored.
 */
#include "ChapterWindow.h"

#include <QPalette>

ChapterWindow::ChapterWindow(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    AplicaCor(this);
}

QWidget* ChapterWindow::findControl(const QString& name) const
{
    return findControlIn(this, name);
}

// Tests the root first, then its descendants at any depth, ignoring case and surrounding spaces. A
// blank name gives null, so unnamed widgets never match.
QWidget* ChapterWindow::findControlIn(const QWidget* root, const QString& name)
{
    if (!root || name.trimmed().isEmpty())
        return nullptr;
    const QString wanted = name.trimmed();
    if (root->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
        return const_cast<QWidget*>(root);
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

QColor ChapterWindow::panelColor()
{
    // The Windows colour 16509639 (0x00BBGGRR): red 199, green 235, blue 251.
    return QColor(199, 235, 251);
}

void ChapterWindow::AplicaCor(QWidget* panel)
{
    if (!panel)
        return;
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, panelColor());
    panel->setPalette(palette);
    // A child widget does not paint its palette's background unless this is on.
    panel->setAutoFillBackground(true);
}
