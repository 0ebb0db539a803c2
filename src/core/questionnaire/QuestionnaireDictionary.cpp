/*
 * Turns the tab-separated text of a questionnaire into a row list with indexes, and answers
 * lookups from them. Loading runs in a fixed order: parse fills the rows, index records where each
 * row stands, and check verifies formulas and import positions while building the lists derived
 * from them. The indexes hold row numbers or pointers into the row list, so rows must not be
 * added, removed or moved once loading is over. A rule broken on the way throws DictionaryError,
 * and no half-built dictionary reaches the caller. One dictionary is shared by the whole process,
 * and a replacement for it is kept under a mutex.
 */
#include "QuestionnaireDictionary.h"

#include "context/SurveyEdition.h"

#include <QFile>
#include <QMap>
#include <QMutex>
#include <QSet>

#include <array>

namespace {
using Kind = QuestionnaireItem::Kind;
using ImportRule = QuestionnaireItem::ImportRule;

// Matching is exact, capitals included: parse trims the field and refuses a word that is not a key
// here. A new Kind needs an entry here before a dictionary can use it.
const QHash<QString, Kind>& kindNames()
{
    static const QHash<QString, Kind> names = {
        {QStringLiteral("key"), Kind::Key},
        {QStringLiteral("money"), Kind::Money},
        {QStringLiteral("count"), Kind::Count},
        {QStringLiteral("count0"), Kind::CountShowingZero},
        {QStringLiteral("percent"), Kind::Percent},
        {QStringLiteral("number"), Kind::Number},
        {QStringLiteral("integer"), Kind::Integer},
        {QStringLiteral("text"), Kind::Text},
        {QStringLiteral("description"), Kind::Description},
        {QStringLiteral("phone"), Kind::Phone},
        {QStringLiteral("choice"), Kind::Choice},
        {QStringLiteral("heading"), Kind::Heading},
        {QStringLiteral("sub"), Kind::SubHeading},
        {QStringLiteral("note"), Kind::Note},
        {QStringLiteral("values"), Kind::ValuesCaption},
        {QStringLiteral("column"), Kind::ColumnHeading},
    };
    return names;
}

// A blank import field finds the rule None through its own entry, so parse needs no special case
// and can treat a failed lookup as an error.
const QHash<QString, ImportRule>& importNames()
{
    static const QHash<QString, ImportRule> names = {
        {QString(), ImportRule::None},
        {QStringLiteral("text"), ImportRule::Text},
        {QStringLiteral("capitals"), ImportRule::Capitals},
        {QStringLiteral("nullable"), ImportRule::NullableText},
        {QStringLiteral("street-number"), ImportRule::StreetNumber},
        {QStringLiteral("number"), ImportRule::Number},
    };
    return names;
}

// Decides which set of rules parse applies to a row. A new layout kind must be added here, or its
// rows will be asked for a table and a column.
bool isLayout(Kind kind)
{
    return kind == Kind::Heading || kind == Kind::SubHeading || kind == Kind::Note || kind == Kind::ValuesCaption
        || kind == Kind::ColumnHeading;
}

// The columns a dictionary may have, in the order of Field.
enum Field { FieldTable, FieldColumn, FieldNumber, FieldSection, FieldKind, FieldCaption, FieldPrintCaption, FieldSize, FieldFormula, FieldCsv, FieldImport, FieldFocus, FieldCell, FieldOptions };

// Must keep the order of Field, because parse uses an index in this list as a Field value and the
// other way round. A new column changes the enum, this list and the size of the array in parse
// together.
const QStringList kColumns = {QStringLiteral("table"),  QStringLiteral("column"),  QStringLiteral("number"),
                              QStringLiteral("section"), QStringLiteral("kind"),   QStringLiteral("caption"),
                              QStringLiteral("print_caption"), QStringLiteral("size"), QStringLiteral("formula"),
                              QStringLiteral("csv"),    QStringLiteral("import"),  QStringLiteral("focus"),
                              QStringLiteral("cell"),   QStringLiteral("options")};

// A null replaced means that the edition's own dictionary is in use. The list kept only grows,
// because current() hands out plain references that do not hold the dictionary alive.
struct Current {
    QMutex mutex;
    std::shared_ptr<const QuestionnaireDictionary> replaced;
    QList<std::shared_ptr<const QuestionnaireDictionary>> kept;  // references handed out stay valid
};

Current& currentState()
{
    static Current state;
    return state;
}

// A table's place among the questionnaire tables and the column: one short string.
QString key(const QString& table, const QString& column)
{
    // The prefix is one digit, the table's index: column "q5" of InfEco gives "1Q5". An unknown
    // table gets the index after the last one, a prefix no stored row has, so looking it up finds
    // nothing.
    const QStringList& tables = QuestionnaireDictionary::tables();
    qsizetype index = 0;
    while (index < tables.size() && tables[index].compare(table, Qt::CaseInsensitive) != 0)
        ++index;
    return QChar(char16_t(u'0' + index)) + column.toUpper();
}
}

std::shared_ptr<const QuestionnaireDictionary> QuestionnaireDictionary::fromFile(const QString& path)
{
    // The whole file is read as UTF-8. The part of the path after the last slash becomes the
    // dictionary's name, which starts each message about a bad line.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DictionaryError(QStringLiteral("Não foi possível ler o dicionário do questionário %1: %2").arg(path, file.errorString()));
    const QString name = path.section(QLatin1Char('/'), -1);
    return fromText(QString::fromUtf8(file.readAll()), name);
}

std::shared_ptr<const QuestionnaireDictionary> QuestionnaireDictionary::fromText(const QString& text, const QString& name)
{
    // The constructor is private, so std::make_shared could not call it. The object is created
    // non-const, which is what lets check() write through its const_cast.
    std::shared_ptr<QuestionnaireDictionary> dictionary(new QuestionnaireDictionary);
    // The name comes first because fail() puts it in its messages. index() needs the full row
    // list, and check() finds operands through the index, so these calls cannot change places.
    dictionary->m_name = name;
    dictionary->parse(text);
    dictionary->index();
    dictionary->check();
    return dictionary;
}

const QuestionnaireDictionary& QuestionnaireDictionary::current()
{
    Current& state = currentState();
    {
        // The lock covers only the look at the replacement and is released before the edition's
        // file is read below. The returned reference outlives the lock because setCurrent keeps
        // each replacement.
        QMutexLocker lock(&state.mutex);
        if (state.replaced)
            return *state.replaced;
    }
    // The language runs this initializer once, even if several threads arrive together. The survey
    // year is therefore read at the first call that gets this far, and a later change of year does
    // not load another file.
    static const std::shared_ptr<const QuestionnaireDictionary> edition = [] {
        const QString path = QStringLiteral(":/questionnaire/QARI%1.tsv").arg(SurveyEdition::year());
        try {
            return fromFile(path);
        } catch (const DictionaryError& error) {
            // The dictionary is built into the program and tested with it: this is a defect of the build.
            qFatal("%s", qPrintable(error.message()));
        }
    }();
    return *edition;
}

void QuestionnaireDictionary::setCurrent(std::shared_ptr<const QuestionnaireDictionary> dictionary)
{
    Current& state = currentState();
    QMutexLocker lock(&state.mutex);
    // The copy for the kept list has to be taken before the pointer is moved away below. Passing
    // null adds nothing to the list and simply clears the replacement.
    if (dictionary)
        state.kept.append(dictionary);
    state.replaced = std::move(dictionary);
}

// The order matters beyond display: key() builds its prefix from a table's index here, and check()
// and differencesFrom() go through the tables in this order.
const QStringList& QuestionnaireDictionary::tables()
{
    static const QStringList names = {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"),
                                      QStringLiteral("InfReg")};
    return names;
}

// Always throws, and callers rely on it: after a failed test they go on without a return, for
// example using a pointer just found not to be null.
void QuestionnaireDictionary::fail(int line, const QString& message) const
{
    throw DictionaryError(QStringLiteral("%1, linha %2: %3").arg(m_name).arg(line).arg(message));
}

void QuestionnaireDictionary::parse(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first().trimmed().isEmpty())
        fail(1, QStringLiteral("falta a linha de títulos das colunas."));
    const QStringList header = lines.first().trimmed().split(QLatin1Char('\t'));
    // Where each known column is in a row: found once, not for every field.
    std::array<int, 14> at;
    at.fill(-1);
    for (int i = 0; i < header.size(); ++i) {
        const int known = kColumns.indexOf(header[i]);
        if (known < 0)
            fail(1, QStringLiteral("coluna desconhecida \"%1\".").arg(header[i]));
        at[static_cast<size_t>(known)] = i;
    }
    // The other columns may be left out, and their fields then read as empty.
    for (const QString& required : {QStringLiteral("table"), QStringLiteral("column"), QStringLiteral("kind")}) {
        if (at[static_cast<size_t>(kColumns.indexOf(required))] < 0)
            fail(1, QStringLiteral("falta a coluna \"%1\".").arg(required));
    }
    for (int n = 1; n < lines.size(); ++n) {
        QString text = lines[n];
        // Only the carriage return is cut, not all white space, since trimming the row would also
        // remove tabs that mark empty fields at its ends.
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        if (text.trimmed().isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = text.split(QLatin1Char('\t'));
        const int line = n + 1;
        // A row may stop early: fields past its end read as empty, just like those of a column the
        // header lacks.
        const auto field = [&](Field column) {
            const int i = at[static_cast<size_t>(column)];
            return i >= 0 && i < fields.size() ? fields[i] : QString();
        };
        // Blank means 0, which the item's fields use for "none". Text such as "4a" or "-3" stops
        // the load instead of turning into 0.
        const auto whole = [&](Field column) {
            const QString value = field(column).trimmed();
            if (value.isEmpty())
                return 0;
            bool ok = false;
            const int number = value.toInt(&ok);
            if (!ok || number < 0)
                fail(line, QStringLiteral("\"%1\" não é um número válido para %2.").arg(value, kColumns[column]));
            return number;
        };
        Item item;
        item.line = line;
        item.table = field(FieldTable).trimmed();
        item.column = field(FieldColumn).trimmed().toUpper();
        item.number = field(FieldNumber).trimmed();
        item.section = field(FieldSection).trimmed();
        const QString kind = field(FieldKind).trimmed();
        if (!kindNames().contains(kind))
            fail(line, QStringLiteral("tipo desconhecido \"%1\".").arg(kind));
        item.kind = kindNames().value(kind);
        // Captions are taken as written, without the trimming other fields get, so spaces around
        // them are kept.
        item.caption = field(FieldCaption);
        item.printCaption = field(FieldPrintCaption);
        item.size = whole(FieldSize);
        const QString rule = field(FieldImport).trimmed();
        if (!importNames().contains(rule))
            fail(line, QStringLiteral("regra de importação desconhecida \"%1\".").arg(rule));
        item.importRule = importNames().value(rule);
        item.csvPosition = whole(FieldCsv);
        item.focus = field(FieldFocus).trimmed();
        item.cell = whole(FieldCell);
        // Spaces go and letters become capitals, so operands compare equal to the item columns,
        // which are stored in capitals too.
        const QString formula = field(FieldFormula).simplified().remove(QLatin1Char(' ')).toUpper();
        if (!formula.isEmpty()) {
            // The sign belongs to the operand being collected and is stored when the next sign or
            // the end is met. "A1+B2-C3" gives A1 with +1, B2 with +1 and C3 with -1.
            int sign = 1;
            QString operand;
            const auto flush = [&] {
                if (operand.isEmpty())
                    fail(line, QStringLiteral("fórmula malformada \"%1\".").arg(formula));
                item.formula.append({operand, sign});
                operand.clear();
            };
            for (int i = 0; i < formula.size(); ++i) {
                const QChar c = formula[i];
                if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
                    // A sign at the very start has no operand before it to store, so "-A1" is
                    // accepted. In "A1++B2" the second plus finds an empty operand and flush
                    // refuses the formula.
                    if (i > 0)
                        flush();
                    sign = c == QLatin1Char('-') ? -1 : 1;
                } else if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
                    operand += c;
                } else {
                    fail(line, QStringLiteral("fórmula malformada \"%1\".").arg(formula));
                }
            }
            // The last operand has no sign after it, so it is stored here. This also refuses a
            // formula ending in a sign.
            flush();
        }
        const QString options = field(FieldOptions).trimmed();
        if (!options.isEmpty()) {
            for (const QString& option : options.split(QLatin1Char('|'))) {
                // The first equals sign splits the option, so "1=A=B" stores the value 1 with the
                // caption "A=B". An option without the sign, or with nothing before it, is
                // refused.
                const int equals = option.indexOf(QLatin1Char('='));
                if (equals <= 0)
                    fail(line, QStringLiteral("opção malformada \"%1\" (valor=texto).").arg(option));
                item.options.append({option.left(equals), option.mid(equals + 1)});
            }
        }

        // These tests keep kind and table in agreement, and isItem() depends on that: it looks
        // only at whether the table is empty.
        if (isLayout(item.kind)) {
            if (!item.table.isEmpty() || !item.column.isEmpty())
                fail(line, QStringLiteral("uma linha de leiaute não tem tabela nem coluna."));
            if (item.section.isEmpty())
                fail(line, QStringLiteral("uma linha de leiaute pertence a uma seção."));
        } else {
            // The match respects case, so stored names are spelled as in tables(). itemsOf() and
            // the search for computed items compare them with plain equality.
            if (!tables().contains(item.table))
                fail(line, QStringLiteral("tabela desconhecida \"%1\".").arg(item.table));
            if (item.column.isEmpty())
                fail(line, QStringLiteral("falta a coluna do item."));
            if (item.kind == Kind::Choice && item.options.isEmpty())
                fail(line, QStringLiteral("o item %1 de escolha não tem opções.").arg(item.column));
        }
        if (item.cell > 0 && item.section.isEmpty())
            fail(line, QStringLiteral("só um item de uma seção tem célula."));
        m_rows.append(item);
    }
}

// Stores row numbers rather than pointers, and refuses duplicates as it goes, so that each lookup
// has one answer. The message for a duplicate also gives the line of the earlier row.
void QuestionnaireDictionary::index()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const Item& item = m_rows[i];
        if (!item.section.isEmpty())
            m_sections[item.section].append(i);
        if (!item.isItem())
            continue;
        const QString tableColumn = key(item.table, item.column);
        if (m_byTableColumn.contains(tableColumn))
            fail(item.line, QStringLiteral("o item %1 da tabela %2 já foi descrito na linha %3.")
                                .arg(item.column, item.table)
                                .arg(m_rows[m_byTableColumn.value(tableColumn)].line));
        m_byTableColumn.insert(tableColumn, i);
        // Key columns may appear in several tables and so stay out of the index by column alone.
        // Any other column must be unique across all tables, or item(column) would be ambiguous.
        if (item.kind != Kind::Key) {
            if (m_byColumn.contains(item.column))
                fail(item.line, QStringLiteral("o item %1 já foi descrito na linha %2.")
                                    .arg(item.column)
                                    .arg(m_rows[m_byColumn.value(item.column)].line));
            m_byColumn.insert(item.column, i);
        }
        if (!item.focus.isEmpty()) {
            const QString focus = item.focus.toUpper();
            if (m_byFocus.contains(focus))
                fail(item.line, QStringLiteral("o nome de foco %1 já é de outro item (linha %2).")
                                    .arg(item.focus)
                                    .arg(m_rows[m_byFocus.value(focus)].line));
            m_byFocus.insert(focus, i);
        }
    }
}

// Beyond verifying, this fills the dependents, the evaluation order and the import positions,
// which is why it casts away const. The lists point at elements of m_rows.
void QuestionnaireDictionary::check() const
{
    auto* self = const_cast<QuestionnaireDictionary*>(this);
    // Formulas: every operand a numeric item of the same table, no item computed from itself.
    for (const Item& item : m_rows) {
        if (!item.isComputed())
            continue;
        if (!item.isNumeric())
            fail(item.line, QStringLiteral("o item calculado %1 não é numérico.").arg(item.column));
        // A total gets its value from its formula, so it cannot also take one from an import
        // record.
        if (item.csvPosition > 0)
            fail(item.line, QStringLiteral("o item calculado %1 não pode ter posição de importação.").arg(item.column));
        for (const Item::Operand& operand : item.formula) {
            const Item* used = this->item(item.table, operand.column);
            if (!used)
                fail(item.line, QStringLiteral("a fórmula de %1 usa %2, que não é item da tabela %3.")
                                    .arg(item.column, operand.column, item.table));
            if (!used->isNumeric())
                fail(item.line, QStringLiteral("a fórmula de %1 usa %2, que não é numérico.").arg(item.column, operand.column));
            // The column alone is enough as a key: operands are numeric, hence not key columns,
            // and index() made the other columns unique across tables.
            self->m_dependents[operand.column].append(&item);
        }
    }
    // Evaluation order, operands first; a cycle is refused, naming an item on it.
    for (const QString& table : tables()) {
        QList<const Item*>& order = self->m_computed[table];
        QHash<const Item*, int> state;  // 1 being visited, 2 done
        // Depth-first visit that appends an item after its operands. If T1 = A + T2 and T2 = B +
        // C, visiting T1 first visits T2, and the order becomes T2, T1. Were T2 to use T1, the
        // visit would meet T1 still in state 1 and fail. It is a std::function because it calls
        // itself.
        std::function<void(const Item*)> visit = [&](const Item* item) {
            const int seen = state.value(item);
            if (seen == 2)
                return;
            if (seen == 1)
                fail(item->line, QStringLiteral("a fórmula de %1 depende de si mesma.").arg(item->column));
            state.insert(item, 1);
            for (const Item::Operand& operand : item->formula) {
                // Cannot be null here, because the loop above has already refused operands missing
                // from the table. That loop must stay first.
                const Item* used = this->item(table, operand.column);
                if (used->isComputed())
                    visit(used);
            }
            state.insert(item, 2);
            order.append(item);
        };
        for (const Item& item : m_rows) {
            if (item.table == table && item.isComputed())
                visit(&item);
        }
    }
    // Import positions: 3, 4, … without a gap or a repeat.
    QMap<int, const Item*> positions;
    for (const Item& item : m_rows) {
        if (item.csvPosition == 0) {
            if (item.importRule != ImportRule::None)
                fail(item.line, QStringLiteral("o item %1 tem regra de importação mas não tem posição.").arg(item.column));
            continue;
        }
        if (item.csvPosition < 3)
            fail(item.line, QStringLiteral("as posições 1 e 2 são o tipo do registro e a raiz do CNPJ."));
        if (item.importRule == ImportRule::None)
            fail(item.line, QStringLiteral("o item %1 tem posição de importação mas não tem regra.").arg(item.column));
        if (positions.contains(item.csvPosition))
            fail(item.line, QStringLiteral("a posição %1 já é do item %2.").arg(item.csvPosition).arg(positions.value(item.csvPosition)->column));
        positions.insert(item.csvPosition, &item);
    }
    // The map is sorted by position, so counting along with it exposes a gap: with 3, 4 and 6 the
    // third entry meets expected 5 and the load fails. Afterwards element i of m_positions is
    // position i + 3.
    int expected = 3;
    for (auto it = positions.cbegin(); it != positions.cend(); ++it, ++expected) {
        if (it.key() != expected)
            fail(it.value()->line, QStringLiteral("falta a posição de importação %1.").arg(expected));
        self->m_positions.append(it.value());
    }
}

const QuestionnaireItem* QuestionnaireDictionary::item(const QString& column) const
{
    const auto it = m_byColumn.constFind(column.toUpper());
    return it == m_byColumn.cend() ? nullptr : &m_rows[it.value()];
}

const QuestionnaireItem* QuestionnaireDictionary::item(const QString& table, const QString& column) const
{
    const auto it = m_byTableColumn.constFind(key(table, column));
    return it == m_byTableColumn.cend() ? nullptr : &m_rows[it.value()];
}

const QuestionnaireItem* QuestionnaireDictionary::itemFocused(const QString& focus) const
{
    const auto it = m_byFocus.constFind(focus.toUpper());
    return it == m_byFocus.cend() ? nullptr : &m_rows[it.value()];
}

QList<const QuestionnaireItem*> QuestionnaireDictionary::section(const QString& name) const
{
    // Layout lines and items come together in file order, and an unknown section gives an empty
    // list. The pointers are valid only while the dictionary lives.
    QList<const Item*> lines;
    for (const int i : m_sections.value(name))
        lines.append(&m_rows[i]);
    return lines;
}

const QuestionnaireItem* QuestionnaireDictionary::heading(const QString& section) const
{
    for (const int i : m_sections.value(section)) {
        if (m_rows[i].kind == Kind::Heading)
            return &m_rows[i];
    }
    return nullptr;
}

QList<const QuestionnaireItem*> QuestionnaireDictionary::itemsOf(const QString& table) const
{
    QList<const Item*> items;
    for (const Item& item : m_rows) {
        if (item.table == table)
            items.append(&item);
    }
    return items;
}

const QList<const QuestionnaireItem*>& QuestionnaireDictionary::computedItems(const QString& table) const
{
    // The function returns a reference, so an unknown table needs an empty list that outlives the
    // call.
    static const QList<const Item*> none;
    const auto it = m_computed.constFind(table);
    return it == m_computed.cend() ? none : it.value();
}

QList<const QuestionnaireItem*> QuestionnaireDictionary::dependents(const QString& column) const
{
    return m_dependents.value(column.toUpper());
}

// Goes one level deep: valueOf must already know the value of an operand that is itself computed,
// so totals are worked out in the order of computedItems(). For A - B with 10 and 4 the sum is 10
// - 4 = 6.
double QuestionnaireDictionary::evaluate(const Item& item, const std::function<double(const QString& column)>& valueOf)
{
    double sum = 0.0;
    for (const Item::Operand& operand : item.formula)
        sum += operand.sign * valueOf(operand.column);
    return sum;
}

QStringList QuestionnaireDictionary::differencesFrom(const QHash<QString, QStringList>& tableColumns) const
{
    QStringList differences;
    // Compares both ways: first columns that have no item, then items that have no column. A table
    // absent from the argument counts as having no columns, so every item of it is reported.
    for (const QString& table : tables()) {
        const QStringList columns = tableColumns.value(table);
        QSet<QString> seen;
        for (const QString& column : columns) {
            seen.insert(column.toUpper());
            if (!item(table, column))
                differences << QStringLiteral("%1.%2 não é item do dicionário %3.").arg(table, column, m_name);
        }
        for (const Item* item : itemsOf(table)) {
            if (!seen.contains(item->column))
                differences << QStringLiteral("o item %1 (linha %2) não é coluna da tabela %3.").arg(item->column).arg(item->line).arg(table);
        }
    }
    return differences;
}
