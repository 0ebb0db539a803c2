#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

// Binds the input rules to one field: its key filter (run on every typed character, as the character
// codes of the keyboard: 8 backspace, 9 Tab, 13 Enter, 3 Ctrl+C, 22 Ctrl+V …) and the copy lock
// (Ctrl+C or Ctrl+V empties the clipboard's text before the key is handled). The filter is a child
// of the field, so the clipboard commands can find the rule of a field and run it on pasted text.
class FieldKeyFilter : public QObject {
    Q_OBJECT
public:
    using KeyRule = std::function<void(QWidget* control, QChar& key)>;

    // Installs (or replaces) the key rule of a field. Tab reaches the rule only when it asks for it.
    static FieldKeyFilter* attach(QWidget* field, KeyRule rule, bool ruleSeesTab = false);
    // Installs the copy lock and the empty context menu on a field.
    static FieldKeyFilter* attachCopyLock(QWidget* field);
    // The filter of a field, or null.
    static FieldKeyFilter* of(const QWidget* field);

    bool hasRule() const { return static_cast<bool>(m_rule); }
    // Runs the rule on one character; the character becomes null when discarded. Throws KeyRuleError.
    void runRule(QChar& key);
    bool copyLock() const { return m_copyLock; }

    // The character a key press produces, as the rules see it; null for keys that type nothing.
    static QChar characterOf(const QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FieldKeyFilter(QWidget* field);

    QWidget* m_field;
    KeyRule m_rule;
    bool m_ruleSeesTab = false;
    bool m_copyLock = false;
};
