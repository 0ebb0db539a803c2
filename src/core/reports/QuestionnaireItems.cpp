/*
 * Supplies the texts and item lines of the printed questionnaire. Captions, numbers and columns of
 * the sections are read from the current QuestionnaireDictionary, while part and chapter titles,
 * regions and several option lists are fixed strings here. Most of the short functions only pass a
 * section code to section(), which turns dictionary entries into form lines; the others pick out
 * what section() leaves aside, such as headings, column headings and options. Results are returned
 * by value and nothing is cached.
 */
#include "QuestionnaireItems.h"

#include "questionnaire/QuestionnaireDictionary.h"

namespace {
// Asked for on each use and not stored, so the texts follow whatever current() returns at that
// moment.
const QuestionnaireDictionary& dictionary()
{
    return QuestionnaireDictionary::current();
}

// A column the dictionary does not know gives an empty caption, not an error.
QString captionOf(const char* column)
{
    const QuestionnaireItem* item = dictionary().item(QString::fromLatin1(column));
    return item ? item->printedCaption() : QString();
}
}

namespace QuestionnaireItems {
// The part and chapter titles are written out here, so a change of wording in the dictionary does
// not reach them.
QString parteI() { return QStringLiteral("I - INFORMAÇÕES CADASTRAIS"); }
QString parteII() { return QStringLiteral("II - INFORMAÇÕES ECONÔMICAS DA EMPRESA"); }
QString parteIII() { return QStringLiteral("III - INFORMAÇÕES DA ATIVIDADE DE CONSTRUÇÃO NO PAÍS"); }
QString parteV() { return QStringLiteral("V - AUTENTICAÇÃO E OBSERVAÇÕES"); }

QString capituloA() { return QStringLiteral("A - PESSOAL OCUPADO E SALÁRIOS, RETIRADAS E OUTRAS REMUNERAÇÕES NO ANO"); }
QString capituloB() { return QStringLiteral("B - DEMONSTRATIVO DA RECEITA NO ANO"); }
QString capituloC() { return QStringLiteral("C- CUSTOS E DESPESAS NO ANO"); }
QString capituloD()
{
    return QStringLiteral("D - RESULTADO DO EXERCÍCIO ANTES DAS PARTICIPAÇÕES, DAS PROVISÕES PARA O IMPOSTO DE RENDA E "
                          "CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO.");
}
QString capituloE() { return QStringLiteral("E- AQUISIÇÕES E BAIXAS DO ATIVO IMOBILIZADO REALIZADAS NO ANO E ATIVO"); }
QString capituloG() { return QStringLiteral("G - MATERIAIS DE CONSTRUÇÃO CONSUMIDOS"); }
QString capituloH() { return QStringLiteral("H - VALOR DAS OBRAS E/OU SERVIÇOS DA CONSTRUÇÃO EXECUTADOS NO ANO, POR TIPO DE CLIENTE"); }
QString capituloI() { return QStringLiteral("I - TIPOS DE OBRAS E/OU SERVIÇOS DA CONSTRUÇÃO EXECUTADOS NO ANO"); }

// Walks the dictionary's entries in their order and maps each kind to a form line. Only items keep
// their number, column and computed flag; the other lines carry just a caption.
FormSection section(const QString& name)
{
    FormSection lines;
    for (const QuestionnaireItem* line : dictionary().section(name)) {
        switch (line->kind) {
        case QuestionnaireItem::Kind::Heading:
        case QuestionnaireItem::Kind::ColumnHeading:
        case QuestionnaireItem::Kind::Choice:
            break;   // drawn by the page itself
        case QuestionnaireItem::Kind::SubHeading:
            lines.append({FormLine::Kind::SubHeading, {}, line->printedCaption(), {}, false});
            break;
        case QuestionnaireItem::Kind::Note:
            lines.append({FormLine::Kind::Note, {}, line->printedCaption(), {}, false});
            break;
        case QuestionnaireItem::Kind::ValuesCaption:
            lines.append({FormLine::Kind::Values, {}, line->printedCaption(), {}, false});
            break;
        // Every kind not named above becomes a numbered item, so a new kind that is not an item
        // needs a case of its own.
        default:
            lines.append({FormLine::Kind::Item, line->number, line->printedCaption(), line->column, line->isComputed()});
            break;
        }
    }
    return lines;
}

// Fetches the heading that section() skips; a section without one gives an empty string.
QString heading(const QString& section)
{
    const QuestionnaireItem* line = dictionary().heading(section);
    return line ? line->printedCaption() : QString();
}

FormSection pessoal() { return section(QStringLiteral("A1")); }

// The group line is added even when the A2 heading is empty, so the result has at least one line.
FormSection salarios()
{
    // The group's heading heads the printed section.
    return FormSection{{FormLine::Kind::Group, {}, heading(QStringLiteral("A2")), {}, false}} + section(QStringLiteral("A2"));
}

QStringList meses()
{
    QStringList months;
    // Entries are not filtered by kind: whatever section A3 holds is returned as a month, in
    // dictionary order.
    for (const QuestionnaireItem* item : dictionary().section(QStringLiteral("A3")))
        months << item->printedCaption();
    return months;
}

QString grupoMensal() { return QStringLiteral("Número de pessoas ocupadas no último dia de cada mês"); }

QString perguntaSimples() { return captionOf("VB320"); }

// Takes the second member of each option pair, in the item's order. The list is empty when VB320
// is not in the dictionary.
QStringList opcoesSimples()
{
    QStringList options;
    if (const QuestionnaireItem* item = dictionary().item(QStringLiteral("VB320"))) {
        for (const auto& option : item->options)
            options << option.second;
    }
    return options;
}

FormSection b1() { return section(QStringLiteral("B1")); }
FormSection b2() { return section(QStringLiteral("B2")); }
FormSection b3() { return section(QStringLiteral("B3")); }
FormSection c1() { return section(QStringLiteral("C1")); }
FormSection c2() { return section(QStringLiteral("C2")); }
FormSection c2a() { return section(QStringLiteral("C2A")); }
FormSection c3a() { return section(QStringLiteral("C3A")); }

// Returns the first note of section C3D and ignores later ones; without a note the text is empty.
QString notaDescricoes65()
{
    for (const QuestionnaireItem* line : dictionary().section(QStringLiteral("C3D"))) {
        if (line->kind == QuestionnaireItem::Kind::Note)
            return line->printedCaption();
    }
    return {};
}

FormSection c3b() { return section(QStringLiteral("C3B")); }
FormSection d() { return section(QStringLiteral("D")); }

// Collects the column headings that section() drops, left in dictionary order.
QStringList colunasE1()
{
    QStringList columns;
    for (const QuestionnaireItem* line : dictionary().section(QStringLiteral("E1"))) {
        if (line->kind == QuestionnaireItem::Kind::ColumnHeading)
            columns << line->printedCaption();
    }
    return columns;
}

// Builds the table by comparing each item with the last row only. Three items in a row with the
// same caption and cells 1, 2 and 3 fill cells[0], cells[1] and cells[2] of one row; the next
// different caption opens another. A caption that returns after a different one starts a new row,
// so the dictionary's order matters.
QList<AssetRow> e1()
{
    // Consecutive items of one caption make a row; each sits in its column.
    QList<AssetRow> rows;
    for (const QuestionnaireItem* item : dictionary().section(QStringLiteral("E1"))) {
        // Besides skipping headings and notes, this keeps the index below within 0 to 2.
        if (!item->isItem() || item->cell < 1 || item->cell > 3)
            continue;
        if (rows.isEmpty() || rows.last().caption != item->printedCaption())
            rows.append(AssetRow{item->printedCaption(), {}});
        // A cell with no item keeps its default value, and a second item for the same cell of a
        // row replaces the first.
        rows.last().cells[item->cell - 1] = AssetCell{item->number, item->column};
    }
    return rows;
}

FormSection e2() { return section(QStringLiteral("E2")); }
FormSection e3() { return section(QStringLiteral("E3")); }
FormSection f() { return section(QStringLiteral("F")); }
FormSection g() { return section(QStringLiteral("G")); }
FormSection h() { return section(QStringLiteral("H")); }

// The 27 federative units under their five regions, in fixed order: 7, 9, 4, 3 and 4.
QList<Region> regioes()
{
    return {
        {QStringLiteral("Região Norte"),
         {QStringLiteral("Rondônia"), QStringLiteral("Acre"), QStringLiteral("Amazonas"), QStringLiteral("Roraima"), QStringLiteral("Pará"),
          QStringLiteral("Amapá"), QStringLiteral("Tocantins")}},
        {QStringLiteral("Região Nordeste"),
         {QStringLiteral("Maranhão"), QStringLiteral("Piauí"), QStringLiteral("Ceará"), QStringLiteral("Rio Grande do Norte"),
          QStringLiteral("Paraíba"), QStringLiteral("Pernambuco"), QStringLiteral("Alagoas"), QStringLiteral("Sergipe"), QStringLiteral("Bahia")}},
        {QStringLiteral("Região Sudeste"),
         {QStringLiteral("Minas Gerais"), QStringLiteral("Espírito Santo"), QStringLiteral("Rio de Janeiro"), QStringLiteral("São Paulo")}},
        {QStringLiteral("Região Sul"), {QStringLiteral("Paraná"), QStringLiteral("Santa Catarina"), QStringLiteral("Rio Grande do Sul")}},
        {QStringLiteral("Região Centro Oeste"),
         {QStringLiteral("Mato Grosso do Sul"), QStringLiteral("Mato Grosso"), QStringLiteral("Goiás"), QStringLiteral("Distrito Federal")}},
    };
}

QStringList colunasRegionais()
{
    return {QStringLiteral("Salários, Retiradas e Outras Remunerações"),
            QStringLiteral("Custos de incorporação e das obras e/ou serviços da construção"),
            QStringLiteral("Valor da incorporação, obras e/ou serviços da construção executados no ano")};
}

// Four texts against the three of colunasRegionais, so the two lists cannot be paired index by
// index. The item numbers are part of the wording and do not follow a renumbering in the
// dictionary.
QStringList somasRegionais()
{
    return {QStringLiteral("Soma igual ao item 04"), QStringLiteral("Soma igual a 100% do item 08"),
            QStringLiteral("Soma igual a 100% dos itens 52 e 52E"), QStringLiteral("Soma igual a 100% dos itens 22A e 100")};
}

QString unidadePessoas() { return QStringLiteral("nº de pessoas"); }
QString unidadePercentual() { return QStringLiteral("percentual"); }

// The code is part of each text and is not its position: 03 stands second and 04 third, so a code
// cannot be used as an index. The same holds for the two lists after this one, where 00 comes
// last.
QStringList opcoesSituacao()
{
    return {QStringLiteral("01 - Em operação, com informação de construção"), QStringLiteral("03 - Paralisada, com informação de construção"),
            QStringLiteral("04 - Extinta, com informação de construção")};
}

QStringList opcoesMudancas()
{
    return {QStringLiteral("01 - Fusão ou cisão total"), QStringLiteral("02 - Cisão parcial"),
            QStringLiteral("03 - Incorporação de/por outra empresa"),
            QStringLiteral("06 - Alteração de CNPJ por outros motivos (esclareça em \"OBSERVAÇÕES\")"),
            QStringLiteral("00 - Não houve Mudanças")};
}

QStringList opcoesOutrasFormas()
{
    return {QStringLiteral("01 - A empresa fornece mão de obra que atua na atividade-fim de outra(s) empresa(s)"),
            QStringLiteral("02 - A empresa contrata mão de obra terceirizada que atua em sua atividade-fim"),
            QStringLiteral("03 - A empresa recebe/envia valores a título de compartilhamento ou concentração de custos e despesas"),
            QStringLiteral("00 - Não há outras formas de ligação entre empresas")};
}

QStringList opcoesConsorcio() { return {QStringLiteral("01 - Sim"), QStringLiteral("02 - Não")}; }
}
