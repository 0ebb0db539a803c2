#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class TFrmQariInf;

// The main window's panes for the keyboard. Tab stays inside the chapter navigator (a child window of
// the frame), so F6 moves the focus to the next pane and Shift+F6 to the previous one: the error list
// while it is shown, the chapter outline, the chapter being filled (back to the field last used).
class KeyboardPanes : public QObject {
    Q_OBJECT
public:
    explicit KeyboardPanes(TFrmQariInf* mainWindow);

    void next() { move(+1); }
    void previous() { move(-1); }

private:
    QList<QWidget*> panes() const;
    QWidget* chapterPane() const;
    QWidget* focusTarget(QWidget* pane) const;
    void move(int step);
    void remember(QWidget* now);

    TFrmQariInf* m_main;
    QPointer<QWidget> m_lastChapterField;
};
