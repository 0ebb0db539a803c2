#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// Small layout and state helpers shared by the cadastral and products chapters.
class ChapterControls {
public:
    // Enables or disables a control. Data-aware lists and check boxes decide their own enabled state
    // from their dataset, so for them the rule is kept as their read-only switch.
    static void setActive(QWidget* control, bool active);
    static bool isActive(const QWidget* control);

    static void place(QWidget* control, int x, int y, int w, int h);
    // A caption at (x, y); its width follows its text unless given.
    static QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = -1, bool bold = false);
    // A caption right after another one on the same line.
    static QLabel* labelAfter(QLabel* before, const QString& text, int gap = 4);
    // The title bar of a chapter: its bold heading across the window's top.
    static QLabel* title(QWidget* parent, const QString& text, int width);
    // The copy lock and the empty context menu of a text field.
    static void lockClipboard(QWidget* field);
    // The digit rule of a numeric text field (TeclaNumero, or TeclaNumero1a9), and whatever reaches
    // the field by another way (a paste with Shift+Insert, a selection paste) is cut to its digits
    // before it stays in the column.
    static void digitField(QLineEdit* field, bool oneToNine = false);
};
