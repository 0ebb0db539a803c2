/*
 * Keeps the outline table in memory and answers lookups on it by item number, chapter code or
 * field name. The fixed rows are copied into a list on first use, and registration then fills in
 * the factories that build the windows. create and hasWindow first resolve a heading to the item
 * it shows, then look at that item's factory. The list is shared, changeable state without a lock,
 * so registration and lookup belong on one thread.
 */
#include "ChapterRegistry.h"

#include "TFPainel.h"

namespace {
// The rows must stay in item order without gaps, because the lookups take item n from position n -
// 1.
QList<ChapterRegistry::Entry> buildTable()
{
    struct Row {
        int item;
        const char* text;
        int level;
        const char* code;
        const char* className;
        int showsItem;
        const char* focus;
    };
    // A heading has no code and no class and names in its sixth column the item it shows; a row
    // with its own window has 0 there.
    static const Row rows[] = {
        {1, "Informações Gerais do Sistema", 0, "", "TFPainel", 0, ""},
        {2, "I - Informações Cadastrais", 0, "", "", 3, ""},
        {3, "02 - Identificação da Empresa", 1, "002", "TmdiCad002", 0, ""},
        {4, "03 - Dados Cadastrais da Sede da Empresa", 1, "003", "TmdiCad003", 0, "db003SIGLAUF"},
        {5, "03A - Dados Cadastrais da Unidade de Coleta", 1, "03B", "TmdiCad03B", 0, "db03bSGLUFUC"},
        {6, "04 - Dados Cadastrais Complementares", 1, "004", "TmdiCad004", 0, "db004SITCAD"},
        {7, "II - Informações Econômicas da Empresa", 0, "", "", 8, ""},
        {8, "A - Pessoal Ocupado e Salários, Retiradas e Outras Remunerações no Ano", 1, "00A", "TmdiEcoA", 0, "db00AVA001"},
        {9, "B - Demonstrativo da Receita no Ano", 1, "", "", 10, ""},
        {10, "B1 - Receita Líquida", 2, "0B1", "TmdiEcoB1", 0, "db0B1VB022"},
        {11, "B2 - Demais Receitas", 2, "0B2", "TmdiEcoB2", 0, "db0B2VB031"},
        {12, "B3 - Receitas da Construção no Exterior", 2, "0B3", "TmdiEcoB3", 0, "db0B3VB038"},
        {13, "C - Custos e Despesas no Ano", 1, "", "", 14, ""},
        {14, "C1  - Gastos de Pessoal", 2, "0C1", "TmdiEcoC1", 0, "dB0C1VC041"},
        {15, "C2  - Custos das Obras e/ou Serviços da Construção  (Não inclua custos de incorporações de imóveis "
             "construidos por outra(s) empresa(s).)", 2, "0C2", "TmdiEcoC2", 0, "db0C2VC047"},
        {16, "C2A - Custos de Incorporação de Imóveis construídos por Terceiros  (Inclua somente os custos referentes "
             "as incorporações de imóveis construídos por outra(s) empresa(s).)", 2, "C2A", "TmdiEcoC2A", 0, "dbC2AVC052A"},
        {17, "C3  - Demais Custos e Despesas", 2, "0C3", "TmdiEcoC3", 0, "db0C3VC053"},
        {18, "D - Resultado do Exercício antes das Participações, das Provisões para o Imposto de Renda e Contribuição "
             "Social sobre o Lucro Líquido", 1, "00D", "TmdiEcoD", 0, "db00DVD068"},
        {19, "E - Aquisições e Baixas do Ativo Imobilizado realizadas no Ano e  Ativo", 1, "", "", 20, ""},
        {20, "E1 - Aquisições, Produção Própria e Melhorias", 2, "0E1", "TmdiEcoE1", 0, "db0E1VE070"},
        {21, "E2 - Baixas", 2, "0E2", "TmdiEcoE2", 0, "db0E2VE084"},
        {22, "E3 - Ativo", 2, "0E3", "TmdiEcoE3", 0, "db0E3VE089A"},
        {23, "F - Terceirização da Mão de obra", 1, "00F", "TmdiEcoF", 0, "db00FVF321"},
        {24, "III - Informações das Obras e/ou serviços da construção executados no país", 0, "", "", 25, ""},
        {25, "G - Materiais de Construção Consumidos", 1, "00G", "TmdiAtvG", 0, "db00GVG092"},
        {26, "H - Valor das Obras e/ou Serviços da Construção Executados no Ano, por Tipo de Cliente", 1, "00H", "TmdiAtvH", 0, "db00HVH098"},
        {27, "I  - Tipos de Obras e/ou Serviços da Construção Executados no Ano", 1, "00I", "TmdiAtvI", 0, ""},
        {28, "IV - Regionalização das Informações", 0, "REG", "TmdiReg", 0, "dbREGVR211"},
        {29, "V - Identificação e Observações", 0, "", "", 30, ""},
        {30, "Identificação do Informante", 1, "AUT", "TmdiAut", 0, "dbAUTNRESP"},
        {31, "Observações", 1, "OBS", "TmdiObs", 0, "dbOBSOBSGERAL"},
        {32, "Justificativas dos erros da Pesquisa", 0, "", "TMdiJust", 0, "LvJust"},
    };
    QList<ChapterRegistry::Entry> table;
    for (const Row& row : rows) {
        ChapterRegistry::Entry entry;
        entry.item = row.item;
        // The titles hold accented letters and are read as UTF-8; the codes, class names and
        // control names are plain ASCII, for which Latin-1 is enough.
        entry.text = QString::fromUtf8(row.text);
        entry.level = row.level;
        entry.code = QString::fromLatin1(row.code);
        entry.className = QString::fromLatin1(row.className);
        entry.showsItem = row.showsItem;
        entry.focusControl = QString::fromLatin1(row.focus);
        table.append(entry);
    }
    return table;
}

// Built on the first call, so a registration made during static initialisation elsewhere still
// finds a complete table.
QList<ChapterRegistry::Entry>& table()
{
    static QList<ChapterRegistry::Entry> entries = buildTable();
    return entries;
}

// Stands in for an item out of range: its number is 0 and it has no factory, so callers get a
// valid reference and need no check of their own.
const ChapterRegistry::Entry& invalidEntry()
{
    static const ChapterRegistry::Entry none;
    return none;
}
}

// An item outside 1 to 32 is ignored without notice. An empty class name keeps the present one,
// but the factory is always replaced, even by an empty one, which leaves the item without a
// window.
void ChapterRegistry::registerChapter(int item, const QString& className, Factory factory, const QString& focusControl)
{
    if (item < 1 || item > kItemCount)
        return;
    Entry& entry = table()[item - 1];
    if (!className.isEmpty())
        entry.className = className;
    entry.factory = std::move(factory);
    if (!focusControl.isEmpty())
        entry.focusControl = focusControl;
}

// Wraps the simpler factory in one that drops the services, so the table stores a single kind. The
// parameters the callable accepts decide which overload is chosen.
void ChapterRegistry::registerChapter(int item, const QString& className, std::function<ChapterWindow*(QWidget* parent)> factory,
                                      const QString& focusControl)
{
    registerChapter(
        item, className,
        [factory = std::move(factory)](const ChapterServices&, QWidget* parent) { return factory(parent); }, focusControl);
}

void ChapterRegistry::registerBuiltIns()
{
    // The check keeps a window registered earlier for item 1 and makes repeated calls harmless.
    if (!table()[0].factory)
        registerChapter(1, QStringLiteral("TFPainel"), [](QWidget* parent) { return new TFPainel(parent); });
}

// Class names and focus controls changed by registrations return to the table's own as well.
// References obtained from entry must not be kept across this call, since the list is replaced.
void ChapterRegistry::reset()
{
    table() = buildTable();
    registerBuiltIns();
}

const ChapterRegistry::Entry& ChapterRegistry::entry(int item)
{
    if (item < 1 || item > kItemCount)
        return invalidEntry();
    return table()[item - 1];
}

const QList<ChapterRegistry::Entry>& ChapterRegistry::entries()
{
    return table();
}

int ChapterRegistry::LocalizaFormulario(const QString& code)
{
    const QString wanted = code.trimmed();
    // Headings have empty codes, so an empty search must end here rather than count as a match.
    if (wanted.isEmpty())
        return 0;
    for (const Entry& entry : table()) {
        if (!entry.code.isEmpty() && entry.code.compare(wanted, Qt::CaseInsensitive) == 0)
            return entry.item;
    }
    return 0;
}

// Takes three characters after the first two: "db0B1VB022" gives "0B1", which is item 10. A name
// too short to hold a code gives 0.
int ChapterRegistry::itemOfControl(const QString& controlName)
{
    return LocalizaFormulario(controlName.mid(2, 3));
}

// Follows one step only, so a heading must point straight at an item with its own window: 7 gives
// 8, while 8 gives itself. A number out of range comes back unchanged.
int ChapterRegistry::chapterItem(int item)
{
    const Entry& e = entry(item);
    return e.showsItem > 0 ? e.showsItem : item;
}

// Returns null when the item has no factory or is out of range, so the caller must be ready for
// that. For example, item 9 is a heading that shows 10, and the factory of item 10 is the one
// called.
ChapterWindow* ChapterRegistry::create(int item, const ChapterServices& services, QWidget* parent)
{
    registerBuiltIns();
    const Entry& e = entry(chapterItem(item));
    return e.factory ? e.factory(services, parent) : nullptr;
}

// Resolves the item just as create does, so a heading counts as having a window when the item it
// shows has one.
bool ChapterRegistry::hasWindow(int item)
{
    registerBuiltIns();
    return static_cast<bool>(entry(chapterItem(item)).factory);
}
