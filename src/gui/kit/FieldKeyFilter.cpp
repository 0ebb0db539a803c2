/*
 * Puts an event filter on one field so that a key rule can pass, drop or refuse a key press before
 * the field handles it. The attach functions reuse a filter already on the field, so the key rule
 * and the copy lock share one object and can be attached in either order. Each press is turned
 * into a character code for the rule, and a refusal thrown by the rule ends here as an error box.
 */
#include "FieldKeyFilter.h"

#include "KeyRuleError.h"
#include "QariMessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QWidget>

FieldKeyFilter::FieldKeyFilter(QWidget* field) : QObject(field), m_field(field)
{
    setObjectName(QStringLiteral("qariFieldKeyFilter"));
    field->installEventFilter(this);
}

FieldKeyFilter* FieldKeyFilter::of(const QWidget* field)
{
    // Finds the filter by the object name set in the constructor; looking at direct children only
    // keeps the filter of a nested widget from being taken for this field's own.
    return field ? field->findChild<FieldKeyFilter*>(QStringLiteral("qariFieldKeyFilter"), Qt::FindDirectChildrenOnly) : nullptr;
}

FieldKeyFilter* FieldKeyFilter::attach(QWidget* field, KeyRule rule, bool ruleSeesTab)
{
    FieldKeyFilter* filter = of(field);
    if (!filter)
        filter = new FieldKeyFilter(field);
    filter->m_rule = std::move(rule);
    filter->m_ruleSeesTab = ruleSeesTab;
    return filter;
}

FieldKeyFilter* FieldKeyFilter::attachCopyLock(QWidget* field)
{
    FieldKeyFilter* filter = of(field);
    if (!filter)
        filter = new FieldKeyFilter(field);
    filter->m_copyLock = true;
    // An empty menu of its own: neither the field's clipboard menu nor a parent's menu appears.
    field->setContextMenuPolicy(Qt::PreventContextMenu);
    return filter;
}

void FieldKeyFilter::runRule(QChar& key)
{
    if (m_rule)
        m_rule(m_field, key);
}

QChar FieldKeyFilter::characterOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Tab: return QChar(9);
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    default: break;
    }
    // The keypad flag is dropped so that Ctrl combinations from the numeric pad compare like the
    // others.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return QChar(event->key() - Qt::Key_A + 1);   // Ctrl+A = 1 … Ctrl+C = 3, Ctrl+V = 22
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = event->text();
    // Delete and the arrow keys give no printable text, so they yield null and never reach the
    // rule.
    if (text.isEmpty() || !text.at(0).isPrint())
        return {};
    return text.at(0);
}

bool FieldKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (m_copyLock && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier
        && (key->key() == Qt::Key_C || key->key() == Qt::Key_V)) {
        QApplication::clipboard()->setText(QString());
    }
    if (!m_rule)
        return false;
    QChar character = characterOf(key);
    if (character.isNull() || (character == QChar(9) && !m_ruleSeesTab))
        return false;
    try {
        m_rule(m_field, character);
    } catch (const KeyRuleError& error) {
        QariMessageBox::ErroAplicacao(error.message());
        if (m_field->isVisible() && m_field->isEnabled())
            m_field->setFocus();
        return true;
    }
    // Only null is looked at: a rule that swaps the character for another one still lets the
    // original key through.
    return character.isNull();
}
