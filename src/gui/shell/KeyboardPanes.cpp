#include "KeyboardPanes.h"

#include "ChapterWindow.h"
#include "TFrmQariInf.h"
#include "TmForm.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QTreeWidget>
#include <QWidget>

namespace {
bool takesFocus(const QWidget* widget)
{
    return widget && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}
}

KeyboardPanes::KeyboardPanes(TFrmQariInf* mainWindow)
    : QObject(mainWindow)
    , m_main(mainWindow)
{
    auto* forward = new QShortcut(QKeySequence(Qt::Key_F6), mainWindow);
    auto* backward = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), mainWindow);
    forward->setContext(Qt::WindowShortcut);
    backward->setContext(Qt::WindowShortcut);
    connect(forward, &QShortcut::activated, this, &KeyboardPanes::next);
    connect(backward, &QShortcut::activated, this, &KeyboardPanes::previous);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { remember(now); });
}

QWidget* KeyboardPanes::chapterPane() const
{
    // The navigator's host panel, where the chapter windows sit.
    TmForm* navigator = m_main->mForm();
    return navigator ? navigator->Panel3 : nullptr;
}

QList<QWidget*> KeyboardPanes::panes() const
{
    QList<QWidget*> list;
    // In reading order: the error list above, the outline on the left, the chapter on the right.
    TmForm* navigator = m_main->mForm();
    for (QWidget* pane : {static_cast<QWidget*>(m_main->lstListErros),
                          static_cast<QWidget*>(navigator ? navigator->Outline1 : nullptr), chapterPane()}) {
        if (pane && pane->isVisible() && pane->isEnabled() && focusTarget(pane))
            list.append(pane);
    }
    return list;
}

QWidget* KeyboardPanes::focusTarget(QWidget* pane) const
{
    if (pane != chapterPane())
        return takesFocus(pane) ? pane : nullptr;
    if (m_lastChapterField && takesFocus(m_lastChapterField) && pane->isAncestorOf(m_lastChapterField))
        return m_lastChapterField;
    // The chapter's first control in Tab order: the focus chain is a ring through the whole window.
    QWidget* start = pane->nextInFocusChain();
    for (QWidget* widget = start; widget;) {
        if (pane->isAncestorOf(widget) && takesFocus(widget))
            return widget;
        widget = widget->nextInFocusChain();
        if (widget == start)
            break;
    }
    return nullptr;
}

void KeyboardPanes::move(int step)
{
    const QList<QWidget*> list = panes();
    if (list.isEmpty())
        return;
    QWidget* focus = QApplication::focusWidget();
    qsizetype current = -1;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (focus && (focus == list.at(i) || list.at(i)->isAncestorOf(focus)))
            current = i;
    }
    const qsizetype count = list.size();
    const qsizetype target = current < 0 ? (step > 0 ? 0 : count - 1) : ((current + step) % count + count) % count;
    if (QWidget* widget = focusTarget(list.at(target)))
        widget->setFocus(Qt::ShortcutFocusReason);
}

void KeyboardPanes::remember(QWidget* now)
{
    // Walk up from the new focus instead of asking the window: focus also moves while the window and
    // its navigator are being destroyed. A field of a chapter window sits in the chapter pane.
    for (QWidget* up = now; up; up = up->parentWidget()) {
        if (qobject_cast<ChapterWindow*>(up)) {
            m_lastChapterField = now;
            return;
        }
    }
}
