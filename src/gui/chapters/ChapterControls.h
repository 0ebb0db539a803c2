#pragma once

#include <QString>

class QEvent;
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
    // An item's number in bold at (x, y).
    static QLabel* itemNumber(QWidget* parent, const QString& number, int x, int y);
    // A red caption at (x, y), or right after another caption (the "(*)" marks).
    static QLabel* redLabel(QWidget* parent, const QString& text, int x, int y, int w = -1);
    static QLabel* redLabel(const QString& text, QLabel* after);
    // The title bar of a chapter: its bold heading across the window's top.
    static QLabel* title(QWidget* parent, const QString& text, int width);
    // The copy lock and the empty context menu of a text field.
    static void lockClipboard(QWidget* field);
    // The digit rule of a numeric text field (TeclaNumero, or TeclaNumero1a9), and whatever reaches
    // the field by another way (a paste with Shift+Insert, a selection paste) is cut to its digits
    // before it stays in the column.
    static void digitField(QLineEdit* field, bool oneToNine = false);

    // For event filters: the focus leaves a field for another field of the window (not for a popup
    // or another window); Enter or Return is pressed.
    static bool isLeave(const QEvent* event);
    static bool isEnter(const QEvent* event);
};
