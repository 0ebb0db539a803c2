/*
 * Holds the layout of both address chapters as constant data: one table of rows, each with an
 * office side and a unit side, plus the window settings and the answers to the yearly question. A
 * form asks window() for its frame, then walks rows() from top to bottom, takes the side of its
 * own chapter and skips a side with neither name nor text. Each slot tells which
 * AddressFormControls member receives the finished control, which is how AddressRules later
 * reaches it. A row that creates a container has to stand before the rows that name it as their
 * parent.
 */
#include "AddressFormTable.h"

#include <QStringList>

namespace {
using Kind = AddressFormRow::Kind;
using Parent = AddressFormSide::Parent;
using Letters = AddressFormSide::Letters;
using Keys = AddressFormSide::Keys;
using C = AddressFormControls;

// Texts both chapters show.
constexpr const char* kTipo = "Tipo de Logradouro";
// Read aloud in place of the caption for the second street-type list. On screen both lists carry
// the caption kTipo, so without this text a listener could not tell the DF list from the general
// one. Both lists edit the same column within a chapter, DESC_LOG for the office and DESC_LOG_UC
// for the unit.
constexpr const char* kTipoDF = "Tipo de Logradouro no DF";
// Text of the warning between street type and street name. Both sides of its row start hidden, and
// AddressRules::tipoLeft shows or hides it once the focus leaves the general street-type list.
// Like the other accented texts here it is a plain char string, so it has to be turned into a
// QString as UTF-8.
constexpr const char* kAviso = "ATENÇÃO: Informe o tipo e o nome do logradouro ";
// Caption of the street name in both chapters. The field shares item 03 or 03A with the two
// street-type lists, so only the first of these rows prints the number; the others leave itemAt
// unset and use the item just for the spoken name.
constexpr const char* kLogradouro = "Nome do Logradouro";
// Same caption, different key handling: the office row uses Keys::NoNumber, while the unit row
// uses Keys::Own and so depends on the key rule its chapter supplies. A change to one side's
// typing rule does not reach the other.
constexpr const char* kNumero = "Número";
// The fields under this caption differ in letter case: the unit turns what is typed into capitals,
// while the office leaves it as typed. The same split holds for the street name and the
// neighbourhood.
constexpr const char* kComplemento = "Complemento";
// Printed once, above the chooser, yet it serves two controls. The free-text field has no caption
// of its own and starts on the chooser's corner, (34, 128) in the office and (40, 128) in the
// unit, so the caption also fits when that field takes the chooser's place. Moving the chooser
// means moving the caption and the free-text box with it.
constexpr const char* kBairros = "Bairro/Distrito/Localidade";
// Spoken name of the free-text neighbourhood field. It is needed because that row has no caption
// to read, and the caption above it belongs to the chooser's row.
constexpr const char* kNomeBairro = "Nome do Bairro";
// Printed counterpart of the spoken name. AddressRules shows this label only while the chooser and
// the free-text field are both visible, because the field then stands away from the caption
// kBairros. In the unit the label sits at x = 552, the very x the field is moved to.
constexpr const char* kNomeBairroHint = "(Nome do Bairro)";
// The CEP box is more than a field position: AddressRules::placeFreeText measures from its right
// edge and top to place the free-text neighbourhood. Changing its x or width therefore shifts that
// field too, and the hint and picture rows have to be moved to match.
constexpr const char* kCep = "CEP";
// One caption spans two fields, so the telephone row has none. The office numbers them apart, 10
// and 11, and prints both; in the unit both belong to 10A, which is printed only before the area
// code.
constexpr const char* kDddTelefone = "DDD/Telefone";
// Spoken name of the area code, since the printed caption covers the telephone as well. The office
// accepts the digits 0 to 9 here, the unit only 1 to 9, so a zero typed in the unit's field is
// refused.
constexpr const char* kDdd = "DDD";
// Spoken name of the number itself, for the same reason. Here both chapters take the digits 0 to
// 9.
constexpr const char* kTelefone = "Telefone";
// The unit's marks and question.
constexpr const char* kUnitMark = "( * )";
// Used by two rows with the same box and the same column, MUDLOGUC: one offers three answers, the
// other two. They cover each other exactly, so just one of them should be visible at a time, and a
// change of position has to be made in both rows.
constexpr const char* kUnitQuestion = "O endereço atual da UNIDADE DE COLETA é diferente do informado no ano anterior?";
// Red mark the office puts after the captions of the district and of the DF street type. In each
// case the next row of the table is the red note that explains when the list is enabled, so mark
// and note belong together.
constexpr const char* kOfficeMark = "(*)";

// The minimum size has to hold the lowest and widest rows, as their places are fixed. The office's
// address panel starts at x = 0 and is 880 wide, and its question ends at y = 520 + 56 = 576,
// inside the 590 given here.
const AddressFormTable::Window kOfficeWindow{"mdiCad003", "03 - DADOS CADASTRAIS DA SEDE DA EMPRESA", 880, 590};
// The unit needs more height: its group box ends at y = 188 + 336 = 524, the question follows at
// 532 and ends at 588, within 610. The group reaches x = 10 + 860 = 870. A row added below the
// question calls for a larger minimum.
const AddressFormTable::Window kUnitWindow{"mdiCad03B", "03A - DADOS CADASTRAIS DA UNIDADE DE COLETA", 880, 610};

// clang-format off
const AddressFormRow kRows[] = {
    // The unit: which establishment it is.
    {.kind = Kind::BoldCaption,
     .unit = {.box = {10, 36}, .text = "Endereço da Unidade da Empresa (Sede/Filial/Grupo Empresarial) designada a preencher o questionário."}},
    {.kind = Kind::RedCaption, .unit = {.box = {10, 56}, .text = "Não informar endereço do contador terceirizado/contratado"}},
    {.kind = Kind::Edit, .slot = &C::sufixo,
     .unit = {.name = "db03bUCALT", .column = "UCALT", .item = "02A", .itemAt = {10, 102}, .caption = "Sufixo/DV da Unidade de Coleta",
              .captionAt = {40, 80}, .box = {40, 98, 56, 24}, .keys = Keys::Digits, .spoken = "Sufixo da Unidade de Coleta"}},
    {.kind = Kind::Edit, .slot = &C::dvSufixo,
     .unit = {.name = "db03bDVUCALT", .column = "DVUCALT", .item = "02A", .box = {102, 98, 36, 24}, .keys = Keys::Digits,
              .spoken = "Dígitos verificadores da Unidade de Coleta"}},
    {.kind = Kind::Caption,
     .unit = {.box = {240, 78, 620},
              .text = "(Preencha com o sufixo correspondente a Unidade designada para preencher o questionário. Se o endereço for de outra "
                      "empresa de Grupo Empresarial, preencha com o Sufixo 9999 e o DV será calculado automaticamente pelo sistema)"}},
    {.kind = Kind::Check, .slot = &C::copiaSede,
     .unit = {.name = "chkcopend", .box = {40, 134, 620, 22}, .text = "Marque para copiar o endereço da empresa se for o mesmo da Unidade de Coleta"}},
    {.kind = Kind::Check, .slot = &C::grupoEmpresarial,
     .unit = {.name = "chkgrupoemp", .box = {40, 158, 620, 22}, .text = "Marque se o endereço pertence a Grupo Empresarial"}},
    {.kind = Kind::Group, .slot = &C::grupoEndereco,
     .unit = {.name = "grbxEndereco", .box = {10, 188, 860, 336}, .text = " Endereço da Unidade de Coleta "}},

    // The head office: the identity copies.
    {.kind = Kind::Flag, .slot = &C::importado, .office = {.name = "lblImportado", .box = {760, 60}, .text = "IMPORTADO"}},
    {.kind = Kind::Edit, .slot = &C::razao,
     .office = {.name = "db003RAZAOALT", .column = "RAZAOALT", .item = "01", .itemAt = {10, 62}, .caption = "Firma ou Razão Social",
                .captionAt = {34, 40}, .box = {34, 58, 440, 24}, .keys = Keys::Enter}},
    {.kind = Kind::Line, .slot = &C::cnpj,
     .office = {.name = "db003CnpjAlt", .item = "02", .itemAt = {490, 62}, .caption = "CNPJ ", .captionAt = {514, 40},
                .box = {514, 58, 150, 24}, .text = "99.999.999/9999-99;_", .keys = Keys::Number}},

    // UF, municipality, district.
    {.kind = Kind::UfList, .slot = &C::uf,
     .office = {.name = "db003SIGLAUF", .column = "SIGLAUF", .item = "09", .itemAt = {10, 118}, .caption = "Silga UF / Município",
                .captionAt = {34, 96}, .box = {34, 114, 60, 24}, .keys = Keys::Locked, .spoken = "Sigla da UF da sede"},
     .unit = {.name = "db03bSGLUFUC", .column = "SGLUFUC", .parent = Parent::Group, .item = "09A", .itemAt = {8, 44},
              .caption = "Sigla UF / Município", .captionAt = {40, 22}, .box = {40, 40, 60, 24}, .keys = Keys::Locked,
              .spoken = "Sigla da UF da Unidade de Coleta"}},
    {.kind = Kind::List, .slot = &C::municipio,
     .office = {.name = "db003MUNICIP", .column = "MUNICIP", .item = "07", .itemAt = {102, 118}, .box = {126, 114, 300, 24},
                .keys = Keys::Locked, .count = 20, .spoken = "Nome do Município da Sede"},
     .unit = {.name = "db03BNMUNUC", .column = "NMUNUC", .parent = Parent::Group, .item = "07A", .itemAt = {106, 44},
              .box = {140, 40, 290, 24}, .keys = Keys::Letter, .count = 20, .spoken = "Nome do Município da Unidade de Coleta"}},
    {.kind = Kind::Caption,
     .office = {.box = {126, 140}, .text = "(Nome do Município da Sede)"},
     .unit = {.parent = Parent::Group, .box = {140, 66}, .text = "(Nome do Município da Unidade de Coleta)"}},
    {.kind = Kind::List, .slot = &C::distrito,
     .office = {.name = "db003NDISTR", .column = "NDISTREMP", .caption = "Nome do Distrito ", .captionAt = {450, 96}, .mark = kOfficeMark,
                .box = {450, 114, 260, 24}, .keys = Keys::Locked},
     .unit = {.name = "db03BNDISTRUC", .column = "NDISTRUC", .parent = Parent::Group, .caption = "Nome do Distrito", .captionAt = {446, 22},
              .mark = kUnitMark, .box = {446, 40, 250, 24}, .keys = Keys::Letter}},
    {.kind = Kind::RedCaption,
     .office = {.box = {450, 140, 410},
                .text = "(*)  Esse campo só será habilitado se o município selecionado for \"São Paulo\", \"Brasília\", ou \"Goiânia\""},
     .unit = {.parent = Parent::Group, .box = {446, 66, 400},
              .text = "(*) Esse campo só será habilitado se o município selecionado for \"São Paulo\", \"Brasília\" ou \"Goiânia\""}},

    // The address panel: street type to CEP.
    {.kind = Kind::Panel, .slot = &C::painel,
     .office = {.name = "panEndereco", .box = {0, 180, 880, 170}},
     .unit = {.name = "panEnderecoUC", .parent = Parent::Group, .box = {0, 104, 860, 166}}},
    {.kind = Kind::List, .slot = &C::tipo,
     .office = {.name = "db003DESC_LOG", .column = "DESC_LOG", .parent = Parent::Panel, .item = "03", .itemAt = {10, 22},
                .caption = "Tipo de Logradouro        (rua, avenida, rodovia, etc..)", .captionAt = {34, 0}, .box = {34, 18, 200, 24},
                .keys = Keys::Locked, .spoken = "Tipo de Logradouro (rua, avenida, rodovia, etc.)"},
     .unit = {.name = "DB03BDESC_LOG_UC", .column = "DESC_LOG_UC", .parent = Parent::Panel, .item = "03A", .itemAt = {8, 22},
              .caption = kTipo, .captionAt = {40, 0}, .aside = "(rua, avenida, rodovia, etc.)", .box = {40, 18, 200, 24},
              .keys = Keys::Locked}},
    {.kind = Kind::List, .slot = &C::tipoDF,
     .office = {.name = "db003DESC_LOGDF", .column = "DESC_LOG", .parent = Parent::Panel, .item = "03", .caption = kTipo,
                .captionAt = {360, 0}, .mark = kOfficeMark, .box = {360, 18, 200, 24}, .keys = Keys::Locked, .spoken = kTipoDF},
     .unit = {.name = "DB03BDESC_LOGDF_UC", .column = "DESC_LOG_UC", .parent = Parent::Panel, .item = "03A", .caption = kTipo,
              .captionAt = {360, 0}, .mark = kUnitMark, .box = {360, 18, 200, 24}, .keys = Keys::Locked, .spoken = kTipoDF}},
    {.kind = Kind::RedCaption,
     .office = {.parent = Parent::Panel, .box = {574, 6, 290}, .text = "(*)  Esse campo só será habilitado se a UF selecionada for \"DF\"."},
     .unit = {.parent = Parent::Panel, .box = {574, 6, 280}, .text = "( * )  Esse campo só será habilitado se a UF selecionada for \"DF\"."}},
    {.kind = Kind::RedCaption, .slot = &C::avisoLogradouro,
     .office = {.name = "lblAvisoLogradouro", .parent = Parent::Panel, .box = {34, 44}, .text = kAviso, .hidden = true},
     .unit = {.name = "lblAvisoLogradouro", .parent = Parent::Panel, .box = {40, 44}, .text = kAviso, .hidden = true}},
    {.kind = Kind::Edit, .slot = &C::logradouro,
     .office = {.name = "db003LOGRAD", .column = "LOGRAD", .parent = Parent::Panel, .item = "03", .caption = kLogradouro,
                .captionAt = {34, 62}, .box = {34, 80, 440, 24}, .keys = Keys::Enter},
     .unit = {.name = "db03bNOMLOGUC", .column = "NOMLOGUC", .parent = Parent::Panel, .item = "03A", .caption = kLogradouro,
              .captionAt = {40, 62}, .box = {40, 80, 440, 24}, .letters = Letters::Upper, .keys = Keys::Enter}},
    {.kind = Kind::Edit, .slot = &C::numero,
     .office = {.name = "db003NUMLOG", .column = "NUMLOG", .parent = Parent::Panel, .item = "04", .itemAt = {490, 84}, .caption = kNumero,
                .captionAt = {514, 62}, .box = {514, 80, 70, 24}, .keys = Keys::NoNumber},
     .unit = {.name = "db03bNUMLOGUC", .column = "NUMLOGUC", .parent = Parent::Panel, .item = "04A", .itemAt = {488, 84},
              .caption = kNumero, .captionAt = {520, 62}, .box = {520, 80, 70, 24}, .keys = Keys::Own}},
    {.kind = Kind::Edit, .slot = &C::complemento,
     .office = {.name = "db003COMPLEM", .column = "COMPLEM", .parent = Parent::Panel, .item = "05", .itemAt = {598, 84},
                .caption = kComplemento, .captionAt = {622, 62}, .box = {622, 80, 230, 24}, .keys = Keys::Enter},
     .unit = {.name = "db03bCOMPLUC", .column = "COMPLUC", .parent = Parent::Panel, .item = "05A", .itemAt = {596, 84},
              .caption = kComplemento, .captionAt = {630, 62}, .box = {630, 80, 200, 24}, .letters = Letters::Upper, .keys = Keys::Enter}},
    {.kind = Kind::Chooser, .slot = &C::bairros,
     .office = {.name = "cbxBairros", .parent = Parent::Panel, .item = "06", .itemAt = {10, 132}, .caption = kBairros,
                .captionAt = {34, 110}, .box = {34, 128, 300, 24}},
     .unit = {.name = "cbxBairros", .parent = Parent::Panel, .item = "06A", .itemAt = {8, 132}, .caption = kBairros,
              .captionAt = {40, 110}, .box = {40, 128, 290, 24}}},
    {.kind = Kind::Edit, .slot = &C::bairro,
     .office = {.name = "db003BAIRRO", .column = "BAIRRO", .parent = Parent::Panel, .item = "06", .box = {34, 128, 250, 24},
                .keys = Keys::Enter, .spoken = kNomeBairro},
     .unit = {.name = "db03bBAIRROUC", .column = "BAIRROUC", .parent = Parent::Panel, .item = "06A", .box = {40, 128, 250, 24},
              .letters = Letters::Upper, .keys = Keys::Enter, .spoken = kNomeBairro}},
    {.kind = Kind::Edit, .slot = &C::cep,
     .office = {.name = "db003CEP", .column = "CEP", .parent = Parent::Panel, .item = "08", .itemAt = {350, 132}, .caption = kCep,
                .captionAt = {374, 110}, .box = {374, 128, 90, 24}, .keys = Keys::Digits},
     .unit = {.name = "db03bCEPUC", .column = "CEPUC", .parent = Parent::Panel, .item = "08A", .itemAt = {344, 132}, .caption = kCep,
              .captionAt = {378, 110}, .box = {378, 128, 90, 24}, .keys = Keys::Digits}},
    {.kind = Kind::Picture, .slot = &C::pictureBairro,
     .office = {.name = "imgBairro", .parent = Parent::Panel, .box = {470, 132, 16, 16}},
     .unit = {.name = "imgBairro", .parent = Parent::Panel, .box = {476, 132, 16, 16}}},
    {.kind = Kind::Caption, .slot = &C::hintBairro,
     .office = {.name = "lblNomeBairro", .parent = Parent::Panel, .box = {488, 132}, .text = kNomeBairroHint},
     .unit = {.name = "lblNomeBairro", .parent = Parent::Panel, .box = {552, 110}, .text = kNomeBairroHint}},

    // Telephone.
    {.kind = Kind::Edit, .slot = &C::ddd,
     .office = {.name = "db003DDD", .column = "DDD", .item = "10", .itemAt = {10, 374}, .caption = kDddTelefone, .captionAt = {34, 352},
                .box = {34, 370, 40, 24}, .keys = Keys::Digits, .spoken = kDdd},
     .unit = {.name = "db03BDDDUC", .column = "DDDUC", .parent = Parent::Group, .item = "10A", .itemAt = {8, 296}, .caption = kDddTelefone,
              .captionAt = {40, 274}, .box = {40, 292, 40, 24}, .keys = Keys::Digits1to9, .spoken = kDdd}},
    {.kind = Kind::Edit, .slot = &C::telefone,
     .office = {.name = "db003TELEFONE", .column = "TELEFONE", .item = "11", .itemAt = {80, 374}, .box = {102, 370, 110, 24},
                .keys = Keys::Digits, .spoken = kTelefone},
     .unit = {.name = "db03BTELUC", .column = "TELUC", .parent = Parent::Group, .item = "10A", .box = {86, 292, 110, 24},
              .keys = Keys::Digits, .spoken = kTelefone}},

    // The head office: CNAE, the selection's CNAE shown only, internet address.
    {.kind = Kind::Edit, .slot = &C::cnae,
     .office = {.name = "db003CNAE", .column = "CNAE", .item = "13", .itemAt = {240, 374}, .caption = "CNAE", .captionAt = {264, 352},
                .box = {264, 370, 60, 24}, .keys = Keys::Digits}},
    {.kind = Kind::Edit, .slot = &C::dvCnae,
     .office = {.name = "db003DVCNAE", .column = "DVCNAE", .item = "13", .box = {330, 370, 28, 24}, .keys = Keys::Digits,
                .spoken = "Dígito verificador do CNAE"}},
    {.kind = Kind::Button, .slot = &C::botaoCnae, .office = {.name = "btnCnae", .box = {368, 368, 140, 28}, .text = "&Códigos CNAE"}},
    {.kind = Kind::Line, .slot = &C::cnaeSelecao,
     .office = {.name = "edtCnaeSel", .caption = "Código CNAE Seleção", .captionAt = {34, 408}, .box = {34, 426, 60, 24}, .keys = Keys::Shown}},
    {.kind = Kind::Line, .slot = &C::dvCnaeSelecao,
     .office = {.name = "edtDvCnaeSel", .box = {100, 426, 28, 24}, .keys = Keys::Shown, .spoken = "Dígito verificador do CNAE Seleção"}},
    {.kind = Kind::Line, .slot = &C::descricaoCnaeSelecao,
     .office = {.name = "edtDscCnaeSel", .caption = "Descrição CNAE Seleção", .captionAt = {210, 408}, .box = {210, 426, 560, 24},
                .keys = Keys::Shown}},
    {.kind = Kind::Edit, .slot = &C::site,
     .office = {.name = "db003SITE", .column = "SITE", .item = "14", .itemAt = {10, 486},
                .caption = "Endereço virtual (site, Facebook, Instagram ou outro)", .captionAt = {34, 464}, .box = {34, 482, 520, 24},
                .letters = Letters::Lower, .keys = Keys::Enter}},

    // Has the address changed since last year?
    {.kind = Kind::Question, .slot = &C::mudouEndereco,
     .office = {.name = "DBC03AMudLogEmp", .column = "MUDLOGEMP", .box = {10, 520, 760, 56},
                .text = "O endereço atual da SEDE da empresa é diferente do informado no ano anterior?", .count = 3},
     .unit = {.name = "DB03BMudLogUC", .column = "MUDLOGUC", .box = {10, 532, 760, 56}, .text = kUnitQuestion, .count = 3}},
    {.kind = Kind::Question, .slot = &C::mudouEnderecoSimNao,
     .unit = {.name = "DB03BMudLogUC1", .column = "MUDLOGUC", .box = {10, 532, 760, 56}, .text = kUnitQuestion, .count = 2}},
};
// clang-format on
}

// Returns a reference to a constant that lives as long as the program, so a caller may keep it.
// The kind is tested in the same way as in AddressFormRow::side, so window and rows agree:
// whatever is not HeadOffice gets the unit's version.
const AddressFormTable::Window& AddressFormTable::window(AddressRules::Kind chapter)
{
    return chapter == AddressRules::Kind::HeadOffice ? kOfficeWindow : kUnitWindow;
}

// Gives the rows of both chapters, unfiltered, as a view on static storage; nothing is copied and
// the view stays valid. The caller picks side(chapter) and tests present(). For the suffix row,
// say, the office side has neither name nor text and is absent, while a plain caption counts as
// present through its text alone. Since creation order is also tab order, moving a row changes how
// the user travels through the form.
std::span<const AddressFormRow> AddressFormTable::rows()
{
    return kRows;
}

// Paired by position with changeValues, so both lists must keep the same length and order: Sim
// goes with 1, Não with 2 and the new-company answer with 3. Sim and Não come first, which suits
// the unit's question that has a count of 2.
QStringList AddressFormTable::changeAnswers()
{
    return {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Empresa NOVA na Pesquisa")};
}

// These are the texts for the answer column, kept apart from the wording so that an answer can be
// reworded without touching stored data. Reordering them alone would give existing rows another
// meaning.
QStringList AddressFormTable::changeValues()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
}
