#pragma once

#include "QuestionnaireItem.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

// A dictionary that cannot be used: the message names the file and the line.
class DictionaryError : public std::runtime_error {
public:
    explicit DictionaryError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The questionnaire of one survey year described once, as data (data/questionnaire/QARI<year>.tsv): every
// item with its table and column, number, captions, kind, size, formula, import position and focus name,
// and the layout lines of the form's sections. The chapter windows, the derived totals, the CSV import
// and the printed form are all built from it, so a yearly revision is a new file, not a hunt through the
// code. Reading checks it whole: an unknown kind, a duplicate item, an operand that is no item of the
// same table, a cycle of formulas or a gap in the import positions is refused, naming the line.
class QuestionnaireDictionary {
public:
    using Item = QuestionnaireItem;

    static std::shared_ptr<const QuestionnaireDictionary> fromFile(const QString& path);
    static std::shared_ptr<const QuestionnaireDictionary> fromText(const QString& text, const QString& name);

    QuestionnaireDictionary(const QuestionnaireDictionary&) = delete;
    QuestionnaireDictionary& operator=(const QuestionnaireDictionary&) = delete;

    // The dictionary of this edition's survey year, read once from the program's resources.
    static const QuestionnaireDictionary& current();
    // Puts a revised questionnaire in the edition's place (tests of the yearly revision); null restores it.
    static void setCurrent(std::shared_ptr<const QuestionnaireDictionary> dictionary);

    // The questionnaire tables the dictionary describes, in their usual order.
    static const QStringList& tables();

    QString name() const { return m_name; }
    const QList<Item>& rows() const { return m_rows; }
    // The item shown by this column (any table but the keys, which every table has), or null.
    const Item* item(const QString& column) const;
    const Item* item(const QString& table, const QString& column) const;
    // The item whose window control is named so (without regard to case), or null.
    const Item* itemFocused(const QString& focus) const;
    // The lines of a section of the form, in order; its heading (if any) first.
    QList<const Item*> section(const QString& name) const;
    // The heading line of a section, or null.
    const Item* heading(const QString& section) const;
    // The items of a table (keys included), in the dictionary's order.
    QList<const Item*> itemsOf(const QString& table) const;
    // The computed items of a table, each after every computed item it uses.
    const QList<const Item*>& computedItems(const QString& table) const;
    // The computed items that use this column directly.
    QList<const Item*> dependents(const QString& column) const;
    // The items read from the CSV import's positions, by position (the first is position 3).
    const QList<const Item*>& importPositions() const { return m_positions; }
    // The number of positions of a questionnaire record: the record kind, the company root and the items.
    int importPositionCount() const { return m_positions.size() + 2; }

    // The value of a computed item from the values of its operands.
    static double evaluate(const Item& item, const std::function<double(const QString& column)>& valueOf);

    // What differs between these tables' columns and the dictionary's items, one message a difference.
    QStringList differencesFrom(const QHash<QString, QStringList>& tableColumns) const;

private:
    QuestionnaireDictionary() = default;
    void parse(const QString& text);
    void index();
    void check() const;
    [[noreturn]] void fail(int line, const QString& message) const;

    QString m_name;
    QList<Item> m_rows;
    QHash<QString, int> m_byColumn;            // non-key columns
    QHash<QString, int> m_byTableColumn;       // "TABLE.COLUMN", upper case
    QHash<QString, int> m_byFocus;             // upper case
    QHash<QString, QList<int>> m_sections;
    QHash<QString, QList<const Item*>> m_computed;
    QHash<QString, QList<const Item*>> m_dependents;
    QList<const Item*> m_positions;
};
