#include "ChapterControls.h"

#include "InputRules.h"
#include "dbaware/TDBCheckBox.h"
#include "dbaware/TDBComboBox.h"

#include <QLabel>

void ChapterControls::setActive(QWidget* control, bool active)
{
    if (!control)
        return;
    if (auto* combo = qobject_cast<TDBComboBox*>(control))
        combo->setDataReadOnly(!active);
    else if (auto* check = qobject_cast<TDBCheckBox*>(control))
        check->setDataReadOnly(!active);
    else
        control->setEnabled(active);
}

bool ChapterControls::isActive(const QWidget* control)
{
    return control && control->isEnabled();
}

void ChapterControls::place(QWidget* control, int x, int y, int w, int h)
{
    control->setGeometry(x, y, w, h);
}

QLabel* ChapterControls::label(QWidget* parent, const QString& text, int x, int y, int w, bool bold)
{
    auto* caption = new QLabel(text, parent);
    if (bold) {
        QFont font = caption->font();
        font.setBold(true);
        caption->setFont(font);
    }
    caption->adjustSize();
    caption->move(x, y);
    if (w > 0) {
        caption->setWordWrap(true);
        caption->resize(w, caption->heightForWidth(w));
    }
    return caption;
}

QLabel* ChapterControls::title(QWidget* parent, const QString& text, int width)
{
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("lblTitulo"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    heading->setFont(font);
    heading->setFrameShape(QFrame::Panel);
    heading->setFrameShadow(QFrame::Raised);
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(0, 0, width, 28);
    return heading;
}

void ChapterControls::lockClipboard(QWidget* field)
{
    InputRules::attachCopyLock(field);
}
