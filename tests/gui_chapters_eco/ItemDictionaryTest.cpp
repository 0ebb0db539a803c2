/*
 * Checks the chapter windows against two descriptions of the questionnaire: a table of expected
 * titles, headings and items written out below, and the program's own QuestionnaireDictionary. The
 * parameterised test takes an index into the table, makes that window without showing it, and
 * compares texts, field names, enabled states and bound columns. The plain fixture tests walk
 * ecoChapterRegistrations() for names, codes and arrival fields, make the windows again through
 * ChapterRegistry, and click a radio group to see what reaches the data module. Windows from
 * open() are deleted by the fixture, while those from ChapterRegistry belong to the test that made
 * them.
 */
#include "ChapterFixture.h"

#include "ChapterRegistry.h"
#include "dbaware/TDBEdit.h"
#include "dbaware/TDBMemo.h"
#include "dbaware/TDBRadioGroup.h"
#include "chapters/AccessibleName.h"
#include "questionnaire/QuestionnaireDictionary.h"

#include <QGroupBox>
#include <QLabel>

namespace {
// One expected field of a window. An absent number or label is the empty string and must not be
// null, because the test reads the first character without a null check. An item with both empty,
// such as db0C3VC065A1, is checked only for its name, its enabled state and its column.
struct Item {
    const char* number;  // "" when the field has no number of its own
    const char* label;   // "" when the field has no label of its own (grids)
    const char* field;   // the field's name, spelled as the error list spells it
    // True means the field must be disabled, false that it must be enabled; either way the state
    // is checked. Totals such as db00AVA004 are marked, but so are fields that are not sums by
    // their caption: db0C1VC040, which repeats item 8 of chapter A, and db00AVA020 for December.
    // The two results db00DVD068 and db00DVD069 are left false, so both must be enabled.
    bool derived = false;
};

// What one window must contain. The test looks for these things and does not object to extra texts
// or fields, so an entry left out of the lists goes unchecked rather than failing.
struct Chapter {
    // Used twice: open() finds the registration by it, and it becomes the suffix of the test's
    // name. It therefore has to be unique in the table and made of letters, digits or underscores,
    // as GoogleTest demands of parameter names.
    const char* className;
    // Not an identifier: the three B chapters share one title, for example.
    const char* title;
    // May be empty, as for TmdiEcoD. For TmdiEcoE1 it carries the captions of the grid, whose
    // items have no label of their own.
    QList<const char*> headings;  // group headings, sub-headings and notes shown
    QList<Item> items;
};

// The questionnaire's item dictionary for these chapters.
const QList<Chapter>& dictionary()
{
    // Texts are compared whole, so odd spacing is part of the expectation: " B1 - Receita Líquida
    // " starts and ends with a space, and "C- CUSTOS" has none before the hyphen. Adjacent
    // literals join without a separator, so a caption split over two lines needs its space inside
    // the quotes. Field names keep their mixed case, dB0C1VC041 next to db0C1VC043, because
    // findChild() distinguishes case. Being a function-local static, the list is built on the
    // first call and references into it stay valid for the rest of the tests.
    static const QList<Chapter> chapters = {
        {"TmdiEcoA",
         "A - PESSOAL OCUPADO E SALÁRIOS, RETIRADAS E OUTRAS REMUNERAÇÕES NO ANO",
         {"Pessoal ocupado em 31/12/2024", "Salários, Retiradas e Outras Remunerações no Ano",
          " Número de pessoas ocupadas no último dia de cada mês ", "Pessoal assalariado:",
          "Inclusive 13º salário, férias, gratificações, participação nos lucros, etc. Não inclua indenizações trabalhistas, "
          "rescisões contratuais e por dispensa incentivada."},
         {{"01", "Ligado à construção", "db00AVA001"},
          {"02", "Não ligado à construção", "db00AVA002"},
          {"03", "Proprietários, sócios, inclusive membros da família sem remuneração", "db00AVA003"},
          {"04", "Total", "db00AVA004", true},
          {"05", "Ligado à construção", "db00AVA005"},
          {"06", "Não ligado à construção", "db00AVA006"},
          {"07", "Proprietários, sócios, inclusive membros da família sem remuneração", "db00AVA007"},
          {"08", "Total", "db00AVA008", true},
          {"", "09 - Janeiro", "db00AVA009"},
          {"", "10 - Fevereiro", "db00AVA010"},
          {"", "11 - Março", "db00AVA011"},
          {"", "12 - Abril", "db00AVA012"},
          {"", "13 - Maio", "db00AVA013"},
          {"", "14 - Junho", "db00AVA014"},
          {"", "15 - Julho", "db00AVA015"},
          {"", "16 - Agosto", "db00AVA016"},
          {"", "17 - Setembro", "db00AVA017"},
          {"", "18 - Outubro", "db00AVA018"},
          {"", "19 - Novembro", "db00AVA019"},
          {"", "20 - Dezembro", "db00AVA020", true}}},
        {"TmdiEcoB1",
         "B - DEMONSTRATIVO DA RECEITA NO ANO",
         {" B1 - Receita Líquida ", "Esta empresa optou pelo Simples Nacional?", "Receita bruta:", "Deduções:"},
         {{"22", "Obras e/ou serviços da construção", "db0B1VB022"},
          {"22A", "Incorporação de imóveis construído(s) por outra(s) empresa(s)", "db0B1VB022A"},
          {"23", "Serviços técnicos de escritório, de campo e de laboratório", "db0B1VB023"},
          {"24", "Venda de materiais de construção e de demolição", "db0B1VB024"},
          {"25", "Revenda de imóveis", "db0B1VB025"},
          {"26", "Locação de mão de obra", "db0B1VB026"},
          {"27", "Outras atividades (comércio, indústria, etc.)", "db0B1VB027"},
          {"28", "(-) Vendas canceladas, abatimentos e descontos incondicionais (não incluir vendas canceladas de exercício "
                 "anteriores, informar no item 66)", "db0B1VB028"},
          {"29", "(-) Impostos e contribuições incidentes sobre os serviços e vendas (Cofins, ICMS, ISS, IPI, Simples Nacional)",
           "db0B1VB029"},
          {"29A", "(-) PIS/Pasep", "db0B1VB029A"},
          {"30", "Total da receita líquida: (22+22A+23+24+25+26+27-28-29-29A)", "db0B1VB030", true}}},
        {"TmdiEcoB2",
         "B - DEMONSTRATIVO DA RECEITA NO ANO",
         {" B2 - Demais Receitas "},
         {{"31", "Receita de aluguéis e arrendamentos (imóveis, veículos, máquinas e equipamentos sem operador, etc)", "db0B2VB031"},
          {"32", "Receitas financeiras (juros, descontos obtidos, etc.)", "db0B2VB032"},
          {"33", "Variações monetárias ativas", "db0B2VB033"},
          {"34", "Resultados positivos de participações societárias em sociedade em conta de participação", "db0B2VB034"},
          {"35", "Demais receitas operacionais (franquias, recuperação de despesas operacionais etc)", "db0B2VB035"},
          {"36", "Outras receitas (lucro na alienação do ativo imobilizado etc.)", "db0B2VB036"},
          {"37", "Total: (31+32+33+34+35+36)", "db0B2VB037", true}}},
        {"TmdiEcoB3",
         "B - DEMONSTRATIVO DA RECEITA NO ANO",
         {" B3 - Receitas da Construção no Exterior",
          "Caso a empresa execute incorporação, obras e/ou serviços da construção no exterior, informe as receitas dos:"},
         {{"38", "Países do MERCOSUL", "db0B3VB038"}, {"39", "Outros Países", "db0B3VB039"}}},
        {"TmdiEcoC1",
         "C- CUSTOS E DESPESAS NO ANO",
         {" C1 - Gastos de Pessoal ", "Valores em Reais"},
         {{"40", "Salários, retiradas e outras remunerações (inclusive 13º salário, férias, gratificações, horas extras, participações "
                 "nos lucros, etc.) - valor igual ao Capítulo A, item 8", "db0C1VC040", true},
          {"41", "Contribuições para previdência social (parte do empregador)", "dB0C1VC041"},
          {"42", "FGTS", "dB0C1VC042"},
          {"43", "Contribuições para previdência privada (parte do empregador)", "db0C1VC043"},
          {"44", "Indenizações trabalhistas e por dispensa incentivada", "dB0C1VC044"},
          {"45", "Benefícios concedidos aos empregados (transporte, alimentação, auxílio-educação, auxílio-doença, plano de saúde, "
                 "seguro de vida em grupo, etc.)", "dB0C1VC045"},
          {"46", "Total: (40 + 41 + 42 + 43 + 44 + 45)", "dB0C1VC046", true}}},
        {"TmdiEcoC2",
         "C- CUSTOS E DESPESAS NO ANO",
         {" C2 - Custos das Obras e/ou Serviços da Construção ",
          " (Não inclua custos de incorporações de imóveis construidos por outra(s) empresa(s).)"},
         {{"47", "Consumo de combustíveis e lubrificantes", "db0C2VC047"},
          {"48", "Consumo de materiais de construção (incluir fretes referentes às compras)", "db0C2VC048"},
          {"49", "Obras e/ou serviços contratados a terceiros", "db0C2VC049"},
          {"50", "Serviços de manutenção e reparação de máquinas e equipamentos ligados à atividade, prestados por terceiros (incluir "
                 "peças e acessórios)", "db0C2VC050"},
          {"51", "Terrenos (informar somente a parte proporcional as obras executadas no ano)", "db0C2VC051"},
          {"52", "Total: (47 + 48 + 49 + 50 + 51)", "db0C2VC052", true}}},
        {"TmdiEcoC2A",
         "C- CUSTOS E DESPESAS NO ANO",
         {" C2A - Custos de Incorporação de Imóveis Construídos por Terceiros ",
          "(Inclua somente os custos referentes as incorporações de imóveis construídos por outra(s) empresa(s).)"},
         {{"52A", "Materiais de construção (incluir fretes)", "dbC2AVC052A"},
          {"52B", "Obras contratadas (inclusive legalizações dos projetos)", "dbC2AVC052B"},
          {"52C", "Serviços de engenharia e arquitetura (topografia, sondagem, controle tecnológico, etc.)", "dbC2AVC052C"},
          {"52D", "Custos dos terrenos (informar somente a parte proporcional às obras executadas por terceiros no ano)", "dbC2AVC052D"},
          {"52E", "Total: (52A + 52B + 52C + 52D)", "dbC2AVC052E", true}}},
        {"TmdiEcoC3",
         "C- CUSTOS E DESPESAS NO ANO",
         {" C3 - Demais Custos e Despesas ",
          "Descreva os principais custos e despesas e seus respectivos valores que compõem o item 65, quando este for superior a 30% do "
          "item 67."},
         {{"53", "Aluguéis de imóveis (incluir cotas de condomínio)", "db0C3VC053"},
          {"54", "Aluguéis de máquinas, equipamentos e veículos.", "db0C3VC054"},
          {"55", "Depreciação, amortização e exaustão (valores relativos ao ano - não inclua depreciação e amortização acumulada. Não "
                 "incluir parcelas de amortização de arrendamento mercantil operacional (leasing operacional))", "db0C3VC055"},
          {"55A", "Depreciação e amortização de ativos decorrentes de arrendamento operacional", "db0C3VC055A"},
          {"56", "Despesas com propaganda pagas ou creditadas a terceiros", "db0C3VC056"},
          {"57", "Fretes e carretos pagos ou creditados a terceiros", "db0C3VC057"},
          {"58", "Impostos e Taxas (IPTU, IPVA, ITR, ITBI, IOF etc. - Não inclua os impostos e contribuições do Capítulo B1, itens 29 e "
                 "29A)", "db0C3VC058"},
          {"59", "Prêmios de seguros (imóveis, veículos, etc. )", "db0C3VC059"},
          {"60", "Royalties e assistência técnica", "db0C3VC060"},
          {"61", "Variações monetárias passivas", "db0C3VC061"},
          {"62", "Despesas financeiras (incluir factoring)", "db0C3VC062"},
          {"62A", "Custos da aquisição de imóveis para revenda", "db0C3VC062A"},
          {"63", "Resultados negativos de participações societárias e em sociedade em conta de participação", "db0C3VC063"},
          {"63A", "Comissões pagas a terceiros (corretor de imóveis, imobiliárias, etc.)", "db0C3VC063A"},
          {"64", "Serviços prestados por terceiros (informática, auditoria, advocacia, consultoria, limpeza, manutenção de imóveis e "
                 "equipamentos não ligados à atividade, etc.)", "db0C3VC064"},
          {"65", "Demais custos e despesas operacionais (correios, telefone, material de expediente, água e esgoto, energia elétrica, "
                 "etc.). Não inclua gastos de pessoal, provisões e recolhimento para IRPJ", "db0C3VC065"},
          {"", "", "db0C3VC065A1"}, {"", "", "db0C3VC065B1"},
          {"", "", "db0C3VC065A2"}, {"", "", "db0C3VC065B2"},
          {"", "", "db0C3VC065A3"}, {"", "", "db0C3VC065B3"},
          {"66", "Outras despesas - Inclua despesas com impairment, despesas com vendas canceladas de exercícios anteriores etc",
           "db0C3VC066"},
          {"67", "Total: (soma dos itens 53 a 66)", "db0C3VC067", true}}},
        {"TmdiEcoD",
         "D - RESULTADO DO EXERCÍCIO ANTES DAS PARTICIPAÇÕES, DAS PROVISÕES PARA O IMPOSTO DE RENDA E CONTRIBUIÇÃO SOCIAL SOBRE O "
         "LUCRO LÍQUIDO.",
         {},
         {{"68", "Lucro (30 + 37) > (46 + 52 + 52E + 67)", "db00DVD068"},
          {"69", "Prejuízo (30 + 37) < (46 + 52 + 52E + 67)", "db00DVD069"}}},
        {"TmdiEcoE1",
         "E- AQUISIÇÕES E BAIXAS DO ATIVO IMOBILIZADO REALIZADAS NO ANO E ATIVO",
         {"Aquisições  de Terceiros ", "Produção própria realizada para o ativo imobilizado", "Melhorias", "Terrenos", "Edificações",
          "Máquinas e equipamentos", "Meios de transporte", "Outras aquisições (móveis, microcomputadores, etc.)", "Total"},
         {{"70", "", "db0E1VE070"}, {"70A", "", "db0E1VE070A"}, {"71", "", "db0E1VE071"}, {"72", "", "db0E1VE072"},
          {"73", "", "db0E1VE073"}, {"74", "", "db0E1VE074", true}, {"75", "", "db0E1VE075"}, {"76", "", "db0E1VE076"},
          {"77", "", "db0E1VE077"}, {"78", "", "db0E1VE078", true}, {"79", "", "db0E1VE079"}, {"79A", "", "db0E1VE079A"},
          {"80", "", "db0E1VE080"}, {"81", "", "db0E1VE081"}, {"82", "", "db0E1VE082"}, {"83", "", "db0E1VE083", true}}},
        {"TmdiEcoE2",
         "E- AQUISIÇÃO E BAIXAS DE ATIVOS TANGÍVEIS REALIZADAS NO ANO E TOTAL     DO ATIVO",
         {"Baixas:"},
         {{"84", "Terrenos", "db0E2VE084"},
          {"84A", "Edificações", "db0E2VE084A"},
          {"85", "Máquinas e equipamentos", "db0E2VE085"},
          {"86", "Meios de transporte", "db0E2VE086"},
          {"87", "Outras baixas (móveis, microcomputadores, etc. )", "db0E2VE087"},
          {"88", "Total: (84 + 84A +85 + 86 + 87)", "db0E2VE088", true}}},
        {"TmdiEcoE3",
         "E- AQUISIÇÃO E BAIXAS DE ATIVOS TANGÍVEIS REALIZADAS NO ANO E TOTAL     DO ATIVO",
         {},
         {{"89A", "Ativo Imobilizado", "db0E3VE089A"}, {"89", "Total do Ativo (Circulante + Não Circulante)", "db0E3VE089"}}},
        {"TmdiEcoF",
         "F - TERCEIRIZAÇÃO DE MÃO DE OBRA - em 31/12/2024",
         {},
         {{"321", "Informe o número de pessoas terceirizadas, na atividade de construção, na empresa (coloque 0 (zero) caso não haja "
                  "informação)", "db00FVF321"},
          {"322", "Informe o número de pessoas terceirizadas, não ligadas a atividade de construção, na empresa (coloque 0 (zero) caso "
                  "não haja informação)", "db00FVF322"}}},
        {"TmdiAtvG",
         "G - MATERIAIS DE CONSTRUÇÃO CONSUMIDOS",
         {},
         {{"92", "Asfalto", "db00GVG092"},
          {"93", "Cimento", "db00GVG093"},
          {"94", "Concreto Usinado (adquirido de terceiros)", "db00GVG094"},
          {"95", "Tijolos", "db00GVG095"},
          {"96", "Vergalhões", "db00GVG096"},
          {"97", "Total: (92 + 93 + 94 + 95 + 96)", "db00GVG097", true}}},
        {"TmdiAtvH",
         "H - VALOR DAS OBRAS E/OU SERVIÇOS DA CONSTRUÇÃO EXECUTADOS NO ANO, POR TIPO DE CLIENTE",
         {},
         {{"98", "Entidades públicas", "db00HVH098"},
          {"99", "Entidades privadas e/ou pessoas físicas", "db00HVH099"},
          {"100", "Total: (98 + 99)", "db00HVH100", true}}},
        {"TmdiAut",
         "IDENTIFICAÇÃO DO INFORMANTE",
         {" Dados do responsável pelo preenchimento "},
         {{"", "Nome", "dbAUTNRESP"},
          {"", "Cargo ", "dbAUTCARGORESP"},
          {"", "", "dbAUTDDDRESP"},
          {"", "", "dbAUTTELRESP"},
          {"", "", "dbAUTRAMALRESP"},
          {"", "E-mail", "dbAUTEMAILRESP"}}},
        {"TmdiObs", "OBSERVAÇÕES", {"Observações (limitado a 500 caracteres)"}, {{"", "", "dbOBSOBSGERAL"}}},
    };
    return chapters;
}

// Every text the window shows: labels and group headings.
QStringList textsOf(QWidget* window)
{
    QStringList texts;
    // findChildren() descends through all levels, so labels inside group boxes are included, and
    // it takes no account of visibility, so the window need not have been shown.
    for (QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    // A group box draws its title itself, without a QLabel, so titles have to be collected
    // separately.
    for (QGroupBox* group : window->findChildren<QGroupBox*>())
        texts << group->title();
    return texts;
}

// WithParamInterface adds only the parameter. ChapterFixture already derives from ::testing::Test,
// and TestWithParam would bring in a second copy of that base.
class ItemDictionaryTest : public ChapterFixture, public ::testing::WithParamInterface<int> {};
}

// Runs once per table entry. Mismatched texts, states and columns are recorded with EXPECT so that
// one run lists them together, while a missing window or field ends the test for that chapter,
// since the later checks would dereference it.
TEST_P(ItemDictionaryTest, ShowsEveryItemWithItsNumberLabelAndNamedField)
{
    const Chapter& chapter = dictionary().at(GetParam());
    // Child lookup, texts, enabled states and column names can be read from a hidden window, which
    // spares each chapter the wait for activation.
    EcoChapterWindow* window = open(QString::fromLatin1(chapter.className), false);
    ASSERT_NE(window, nullptr);
    const QStringList texts = textsOf(window);
    // contains() on a string list matches whole elements, not substrings, so the title has to be
    // the complete text of one label or group box.
    EXPECT_TRUE(texts.contains(QString::fromUtf8(chapter.title))) << chapter.className;
    // Headings are UTF-8 literals with accents, hence fromUtf8(); class names, field names and
    // item numbers are plain ASCII, for which fromLatin1() is enough.
    for (const char* heading : chapter.headings)
        EXPECT_TRUE(texts.contains(QString::fromUtf8(heading))) << chapter.className << ": " << heading;

    for (const Item& item : chapter.items) {
        const QString name = QString::fromLatin1(item.field);
        // Spelled exactly as the rules spell it.
        QWidget* field = window->findChild<QWidget*>(name);
        // findChild() compares names case-sensitively, so dB0C1VC041 is not found if the window
        // calls it db0C1VC041.
        ASSERT_NE(field, nullptr) << chapter.className << ": " << item.field;
        // The lowered name must lead to the very same widget, which shows that fieldNamed()
        // ignores case and that no other field answers to the name first.
        EXPECT_EQ(window->fieldNamed(name.toLower()), field) << "found without regard to case";
        // isEnabled() is also false when a parent widget is disabled, so an editable field must
        // not sit in a disabled group.
        EXPECT_EQ(field->isEnabled(), !item.derived) << item.field;
        // The number is looked for among all texts of the window; the tie between a caption and
        // its own field is checked through the label's buddy below.
        if (*item.number)
            EXPECT_TRUE(texts.contains(QString::fromLatin1(item.number))) << chapter.className << ": item " << item.number;
        if (*item.label) {
            const QString label = QString::fromUtf8(item.label);
            bool labelled = false;
            // The same caption can occur twice in a window: "Ligado à construção" belongs to items
            // 01 and 05. For numbered items the label must therefore also have the field as its
            // buddy, so that db00AVA001 and db00AVA005 each need their own label. An item without
            // a number, such as "09 - Janeiro", is accepted on its text alone. One matching label
            // is enough.
            for (QLabel* l : window->findChildren<QLabel*>())
                labelled = labelled || (l->text() == label && (l->buddy() == field || !*item.number));
            EXPECT_TRUE(labelled) << chapter.className << ": " << item.field << " labelled \"" << item.label << "\"";
        }
        // Bound to the column its name ends with.
        const QString column = name.mid(5);
        // Edits and memos are tried one after the other because each is cast to its own class
        // before field() is called. A widget of another kind fails the test, so a new kind of
        // field in the table needs a branch here.
        if (auto* edit = qobject_cast<TDBEdit*>(field))
            EXPECT_EQ(edit->field(), column) << item.field;
        else if (auto* memo = qobject_cast<TDBMemo*>(field))
            EXPECT_EQ(memo->field(), column) << item.field;
        else
            ADD_FAILURE() << item.field << " is not a data-aware field";
    }
}

// Range() excludes its upper end, so the parameters are exactly the valid indexes of the table,
// and a chapter added there gets its test without a change here. The cast gives both ends the same
// type, as Range() requires.
INSTANTIATE_TEST_SUITE_P(EveryChapter, ItemDictionaryTest, ::testing::Range(0, static_cast<int>(dictionary().size())), [](const auto& info) {
    // Names each test after its class, as in TmdiEcoA, instead of after a bare index that would
    // shift when entries are inserted.
    return std::string(dictionary().at(info.param).className);
});

// Holds the registrations to the naming scheme the windows rely on: the window is named after its
// class, and the chapter code sits in the third to fifth characters of its field names.
TEST_F(ChapterFixture, RegistrationsNameEveryChapterAndItsArrivalField)
{
    // Comes first because the loop below would pass without checking a thing if the list were
    // empty. Registering another chapter means raising this number.
    ASSERT_EQ(ecoChapterRegistrations().size(), 18);
    for (const EcoChapterRegistration& r : ecoChapterRegistrations()) {
        EcoChapterWindow* window = open(r.className, false);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), r.className);
        // mid(2, 3) drops the "db" and takes the chapter part: db0C1VC046 gives 0C1. Both sides
        // are put in upper case, so only the letters themselves have to agree.
        EXPECT_EQ(r.focusControl.mid(2, 3).toUpper(), r.code.toUpper()) << r.className.toStdString();
        QWidget* arrival = window->fieldNamed(r.focusControl);
        ASSERT_NE(arrival, nullptr) << r.focusControl.toStdString();
        // The arrival field has to be able to take the focus, so a disabled total or a widget with
        // no focus policy cannot serve as one.
        EXPECT_TRUE(arrival->isEnabled() && arrival->focusPolicy() != Qt::NoFocus) << r.focusControl.toStdString();
        // Goes through the widgets at every depth. The prefix is matched without regard to case so
        // that names starting with dB are checked too; widgets with other names, or none, are
        // passed over.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->objectName().startsWith(QLatin1String("db"), Qt::CaseInsensitive))
                EXPECT_EQ(w->objectName().mid(2, 3).toUpper(), r.code.toUpper()) << w->objectName().toStdString();
        }
    }
}

// The stored value is not the button's index: button 0, "Sim", stores 1 and button 1, "Não",
// stores 0. Both buttons write the one column VB320, although their captions carry the numbers 319
// and 320.
TEST_F(ChapterFixture, SimplesNacionalStoresOneOrZero)
{
    // Shown and activated, unlike in the other tests, because real mouse clicks are sent to its
    // buttons.
    EcoChapterWindow* window = open(QStringLiteral("TmdiEcoB1"));
    auto* group = field<TDBRadioGroup>(window, QStringLiteral("db0B1VB320"));
    ASSERT_EQ(group->count(), 2);
    EXPECT_EQ(group->button(0)->text(), QStringLiteral("319 - Sim"));
    EXPECT_EQ(group->button(1)->text(), QStringLiteral("320 - Não"));
    QTest::mouseClick(group->button(0), Qt::LeftButton);
    // Read straight after the click with no saving step between, so the choice must reach the
    // query at once.
    EXPECT_EQ(dm->qryEco->text(QStringLiteral("VB320")), QStringLiteral("1"));
    // The second click starts from a stored 1, so the 0 expected next proves that the value was
    // overwritten and not merely left at a default.
    QTest::mouseClick(group->button(1), Qt::LeftButton);
    EXPECT_EQ(dm->qryEco->text(QStringLiteral("VB320")), QStringLiteral("0"));
}

TEST_F(ChapterFixture, NavigatorTableMakesEveryChapterWindow)
{
    // The registry is reached through static calls and outlives a single test. Resetting it first
    // keeps entries left by an earlier test from satisfying the checks, and the reset at the end
    // leaves none of these for later ones.
    ChapterRegistry::reset();
    registerEcoChapters();
    for (const EcoChapterRegistration& r : ecoChapterRegistrations()) {
        const ChapterRegistry::Entry& entry = ChapterRegistry::entry(r.item);
        EXPECT_EQ(entry.className, r.className);
        EXPECT_EQ(entry.code, r.code);
        EXPECT_EQ(entry.focusControl, r.focusControl);
        // Made with a null parent and not recorded by the fixture, so the unique_ptr is the sole
        // owner. It deletes the window at the end of each turn, well before TearDown() releases
        // the data module the window was given.
        std::unique_ptr<ChapterWindow> window(ChapterRegistry::create(r.item, {dm.get(), nullptr, &context, &context}, nullptr));
        ASSERT_NE(window, nullptr) << r.className.toStdString();
        EXPECT_EQ(window->objectName(), r.className);
        EXPECT_NE(window->findControl(r.focusControl), nullptr) << r.focusControl.toStdString();
    }
    // The expected 14 is a registry item, not the questionnaire's number 46. The field table above
    // spells this name dB0C1VC046, so the lookup also has to work when the case differs.
    EXPECT_EQ(ChapterRegistry::itemOfControl(QStringLiteral("db0C1VC046")), 14);
    ChapterRegistry::reset();
}

// Every item of the questionnaire dictionary that has a focus name is a field of a chapter window: named
// so, read aloud with its number and caption, and closed to typing exactly when the program computes it.
TEST_F(ChapterFixture, EveryWindowedItemOfTheDictionaryIsItsField)
{
    // Hides the fixture's member of the same name. These plain pointers own nothing: open() has
    // also added each window to the member list, from which TearDown() deletes it.
    QList<EcoChapterWindow*> windows;
    for (const EcoChapterRegistration& r : ecoChapterRegistrations())
        windows << open(r.className, false);
    int found = 0;
    for (const QuestionnaireItem& item : QuestionnaireDictionary::current().rows()) {
        // Without a focus name there is no field to look for, so the item is skipped and not
        // counted.
        if (item.focus.isEmpty())
            continue;
        QWidget* field = nullptr;
        // The windows are all made beforehand because an item does not say here which one holds
        // it. They are asked in registration order and the first hit is kept.
        for (EcoChapterWindow* window : std::as_const(windows)) {
            if (!field)
                field = window->fieldNamed(item.focus);
        }
        ASSERT_NE(field, nullptr) << item.focus.toStdString();
        // fieldNamed() has already matched without regard to case, so this comparison is what
        // enforces the exact spelling.
        EXPECT_EQ(field->objectName(), item.focus) << "spelled as the checks spell it";
        // For items of kind Choice only the existence and the spelling of the field are checked.
        if (item.kind != QuestionnaireItem::Kind::Choice) {
            EXPECT_EQ(field->isEnabled(), !item.isComputed()) << item.focus.toStdString();
            // Only the beginning is fixed, so a field may add more to its accessible name after
            // the number and caption.
            EXPECT_TRUE(field->accessibleName().startsWith(AccessibleName::of(item.number, item.caption)))
                << item.focus.toStdString() << ": " << field->accessibleName().toStdString();
        }
        ++found;
    }
    // Keeps the test from passing on nothing: with an empty dictionary, or one that had lost its
    // focus names, the loop would make no check at all.
    EXPECT_GE(found, 110);
}
