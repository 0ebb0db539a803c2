/*
 * Holds the registration rules of a check in two halves that are tied together by error code:
 * CatalogoCadastro supplies the title and explanation of each code, and CriticaCadastro tests the
 * company's row and reports. A rule builds a condition that is true when the data is wrong and
 * passes it on with a message and the names of the fields concerned. The method called sets the
 * kind: MostraErro, ConfirmeErro or JustifiqueErro. Codes 5 and 10 have so many tests that they
 * live in helper functions. Values are compared as text, so leading zeros and spaces matter.
 */
#include "TCriticaQARI.h"

#include "store/Dataset.h"

#include <algorithm>
#include "register/Cnpj.h"
#include "store/UnidadesFederacao.h"

// Registration-data rules: company identification, head office, collection unit, complementary
// registration data and the respondent. The first rule set of every run.

namespace {
const QString kNl = QStringLiteral("\r\n");

// Differs from branco for a text of spaces alone: "  " is filled for this test and blank for the
// other. Swapping one for the other in a rule changes which rows it reports.
bool vazio(const QString& s)
{
    return s.isEmpty();
}

bool branco(const QString& s)
{
    return s.trimmed().isEmpty();
}

// Spaces alone count as no change here, whereas vazioOuZeros below treats them as a value. The
// comparison with "00" is made on the untrimmed text.
bool nenhumaMudanca(const QString& s)   // blank or "00"
{
    return branco(s) || s == QStringLiteral("00");
}

bool vazioOuZeros(const QString& s)     // empty or "00"
{
    return s.isEmpty() || s == QStringLiteral("00");
}

// Codes are matched as stored, with the leading zero: "03" matches, "3" and " 03" do not. Rules 7,
// 123, 124 and 125 share this test, so another code added here affects all four.
bool paralisadaOuExtinta(const QString& sitcad)
{
    return sitcad == QStringLiteral("03") || sitcad == QStringLiteral("04");
}

// Municipalities whose head office or collection unit must name a district.
bool exigeDistrito(const QString& uf, const QString& municipio)
{
    // The state and the municipality must match as a pair, since the municipality code is compared
    // without its state prefix. "53" with "00108" asks for a district; "53" with "108" or "35"
    // with "00108" does not.
    return (uf == QStringLiteral("35") && municipio == QStringLiteral("50308"))
        || (uf == QStringLiteral("53") && municipio == QStringLiteral("00108"))
        || (uf == QStringLiteral("52") && municipio == QStringLiteral("08707"));
}

bool classeDaConstrucao(const QString& cnae)
{
    // Built once, at the first call. An exact match on four characters is needed, so an empty CNAE
    // or one with its check digit attached is not a construction class.
    static const QStringList classes = {
        QStringLiteral("4110"), QStringLiteral("4120"), QStringLiteral("4211"), QStringLiteral("4212"),
        QStringLiteral("4213"), QStringLiteral("4221"), QStringLiteral("4222"), QStringLiteral("4223"),
        QStringLiteral("4291"), QStringLiteral("4292"), QStringLiteral("4299"), QStringLiteral("4311"),
        QStringLiteral("4312"), QStringLiteral("4313"), QStringLiteral("4319"), QStringLiteral("4321"),
        QStringLiteral("4322"), QStringLiteral("4329"), QStringLiteral("4330"), QStringLiteral("4391"),
        QStringLiteral("4399")};
    return classes.contains(cnae);
}

bool soDigitos(const QString& s)
{
    if (s.isEmpty())
        return false;
    // Compares with the ASCII range because QChar::isDigit would also accept digits of other
    // scripts, which the arithmetic on check digits and numbers is not meant for.
    for (const QChar c : s) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    }
    return true;
}

// The area code test for a state given by its abbreviation; an unknown state fails.
bool dddDaSigla(const QString& ddd, const QString& sigla)
{
    return UnidadesFederacao::DddDaUF(UnidadesFederacao::IndiceDaSigla(sigla), ddd);
}

QString raiz(const QString& cnpj)
{
    // A CNPJ has 14 digits: 8 for the company root, 4 for the establishment and 2 check digits.
    // "00000001000234" gives the root "00000001" here and "0002" in sufixo. Shorter texts yield
    // shorter or empty parts, not an error.
    return cnpj.left(8);
}

QString sufixo(const QString& cnpj)
{
    return cnpj.mid(8, 4);
}

// A linked or consortium CNPJ that the rules refuse: not a valid CNPJ, or a head-office suffix.
bool cnpjRecusado(const QString& cnpj)
{
    // Callers also pass fields that were not filled in. An empty text has an empty suffix, so its
    // result rests entirely on what CnpjValido answers for it.
    return !Cnpj::CnpjValido(cnpj) || sufixo(cnpj) == QStringLiteral("0000");
}

// The collection unit's check digits differ from those of the company root and the unit's suffix. A
// suffix that is not all digits has no check digits, so it never agrees.
bool dvUnidadeDiverge(const QString& empresa, const QString& ucalt, const QString& dvucalt)
{
    const QString base = empresa + ucalt;
    // Twelve is the 8 digits of the root plus the 4 of the suffix. The test must come before
    // CalculaDV, which is told to work on exactly 12 and then 13 positions.
    if (base.size() != 12 || !soDigitos(base))
        return true;
    const QString d1 = Cnpj::CalculaDV(base, 12);
    // The second check digit is computed over the first one as well, so the order of these two
    // lines cannot be changed. The stored pair is then compared as one text.
    const QString d2 = Cnpj::CalculaDV(base + d1, 13);
    return dvucalt != d1 + d2;
}

// Head-office checks of code 5.
void criticaSede(TCriticaQARI& c, Dataset& Cad)
{
    const auto f = [&Cad](const char* campo) { return Cad.text(QLatin1StringView(campo)); };
    const QString sigla = f("SIGLAUF");
    const QString ddd = f("DDD");
    const QString dddInvalido = QStringLiteral("Sede da Empresa - Código do DDD não é valido para UF informada");

    // The municipality is not among the fields of the completeness list below, so it has to be
    // tested before the early return. It is asked for when a state has been given.
    if (!branco(sigla) && branco(f("MUNICIP"))) {
        c.MostraErro(5, vazio(f("MUNICIP")), QStringLiteral("Sede da Empresa - Município requerido"), {},
                   {QStringLiteral("db003MUNICIP")});
    }

    // One blank field among these nine is enough to make the row incomplete and send it through
    // the separate tests further down.
    bool completo = true;
    for (const char* campo : {"RAZAOALT", "LOGRAD", "DESC_LOG", "NUMLOG", "BAIRRO", "DDD", "TELEFONE", "CEP", "CNAE"})
        completo = completo && !branco(f(campo));
    // With all nine filled, the area code is the one thing left to compare, against the state. The
    // return skips the tests below, including those on the length of the telephone and on a street
    // number of zero.
    if (completo) {
        if (!vazio(sigla) && !vazio(ddd))
            c.MostraErro(5, !dddDaSigla(ddd, sigla), dddInvalido, {}, {QStringLiteral("db003DDD")});
        return;
    }

    c.MostraErro(5, vazio(f("RAZAO")), QStringLiteral("Identificação da Empresa - Razão Social requerida"), {},
               {QStringLiteral("db002RAZAO")});
    c.MostraErro(5, vazio(f("LOGRAD")), QStringLiteral("Sede da Empresa - Nome do Logradouro requerido"), {},
               {QStringLiteral("db003LOGRAD")});
    // The street type has a separate input field for DF, so the reported field name must follow
    // the state or the user would be led to the wrong one.
    c.MostraErro(5, vazio(f("DESC_LOG")), QStringLiteral("Sede da Empresa - Tipo do Logradouro requerido"), {},
               {sigla.trimmed() == QStringLiteral("DF") ? QStringLiteral("db003DESC_LOGDF") : QStringLiteral("db003DESC_LOG")});
    const QString numlog = f("NUMLOG");
    const QString numeroRequerido = QStringLiteral("Sede da Empresa - Número do Logradouro requerido");
    c.MostraErro(5, vazio(numlog), numeroRequerido, {}, {QStringLiteral("db003NUMLOG")});
    if (!vazio(numlog) && numlog != QStringLiteral("S/N") && soDigitos(numlog.trimmed()))
        c.ErroSeZero(5, numeroRequerido, {}, {QStringLiteral("db003NUMLOG")}, numlog.trimmed().toDouble());
    c.MostraErro(5, vazio(ddd), QStringLiteral("Sede da Empresa - Código do DDD requerido"), {}, {QStringLiteral("db003DDD")});
    const QString telefone = f("TELEFONE");
    // Length is counted without surrounding spaces, and 8 or 9 characters pass: "33334444" does,
    // "3333444" with 7 does not. The characters themselves are not examined here.
    const int tamanho = static_cast<int>(telefone.trimmed().size());
    c.MostraErro(5, vazio(telefone) || (tamanho != 8 && tamanho != 9),
               QStringLiteral("Sede da Empresa - Número do Telefone em branco ou inválido"), {},
               {QStringLiteral("db003TELEFONE")});
    c.MostraErro(5, vazio(f("CNAE")), QStringLiteral("Sede da Empresa - Campo CNAE requerido"), {},
               {QStringLiteral("db003CNAE")});
    c.MostraErro(5, vazio(f("BAIRRO")), QStringLiteral("Sede da Empresa - Nome do Bairro/Distrito requerido"), {},
               {QStringLiteral("db003BAIRRO")});
    c.MostraErro(5, vazio(f("CEP")), QStringLiteral("Sede da Empresa - Código do CEP requerido"), {},
               {QStringLiteral("db003CEP")});
    // An address complement makes no sense without a street, so this is reported on the complement
    // in addition to the missing street name.
    c.MostraErro(5, branco(f("LOGRAD")) && !branco(f("COMPLEM")),
               QStringLiteral("Sede da Empresa - Campo \"Complemento\" informado sem \"Nome do Logradouro\"."), {},
               {QStringLiteral("db003COMPLEM")});
    // Repeats the area code test of the complete case, which has already returned, so one pass
    // reports the mismatch at most once. Both texts must be filled, as a missing area code has its
    // own report above.
    c.MostraErro(5, !vazio(sigla) && !vazio(ddd) && !dddDaSigla(ddd, sigla), dddInvalido, {}, {QStringLiteral("db003DDD")});
}

// Linked-CNPJ checks of code 10.
void criticaCnpjLigacao(TCriticaQARI& c, Dataset& Cad)
{
    const QString empresa = Cad.text(QStringLiteral("EMPRESA"));
    const QString lig1 = Cad.text(QStringLiteral("CNPJLIG1"));
    const QString lig2 = Cad.text(QStringLiteral("CNPJLIG2"));
    const QString lig3 = Cad.text(QStringLiteral("CNPJLIG3"));
    const QString foco1 = QStringLiteral("db004medCnpjLig1");
    const QString foco2 = QStringLiteral("db004medCnpjLig2");
    const QString foco3 = QStringLiteral("db004medCnpjLig3");
    const QString prefixo = QStringLiteral("Dados Cadastrais Complementares - ");

    // EMPRESA is compared with the 8-digit root, so another establishment of the same company is
    // refused too, not just an identical CNPJ. One match among the three is enough, and the first
    // field is named whichever it was.
    c.MostraErro(10, raiz(lig1) == empresa || raiz(lig2) == empresa || raiz(lig3) == empresa, c.TituloErro(10), {}, {foco1});
    // Two fields left empty are equal as text, so without the emptiness tests a row with no links
    // would be reported as having repeated ones.
    const auto repetidos = [](const QString& a, const QString& b) { return !a.isEmpty() && !b.isEmpty() && a == b; };
    c.MostraErro(10, repetidos(lig1, lig2) || repetidos(lig1, lig3) || repetidos(lig2, lig3),
               prefixo + QStringLiteral("CNPJ de ligação  repetido"), {}, {foco1});
    c.MostraErro(10, cnpjRecusado(lig1), prefixo + QStringLiteral("CNPJ de ligação(1) com preenchimento inválido"), {}, {foco1});
    c.MostraErro(10, cnpjRecusado(lig2), prefixo + QStringLiteral("CNPJ de ligação(2) com preenchimento inválido"), {}, {foco2});
    c.MostraErro(10, cnpjRecusado(lig3), prefixo + QStringLiteral("CNPJ de ligação(3) com preenchimento inválido"), {}, {foco3});
    // A field that was typed in and cleared again holds an empty text: it counts as not filled.
    c.MostraErro(10, lig1.isEmpty() && !lig2.isEmpty(),
               prefixo + QStringLiteral("É necessário preencher o primeiro campo de CNPJ de ligação para preencher o segundo."),
               {}, {foco1});
    // The fields must be filled without gaps. With the first and third filled and the second
    // empty, this report fires and the previous one does not; with the second alone filled, it is
    // the other way round.
    c.MostraErro(10, lig2.isEmpty() && !lig3.isEmpty(),
               prefixo
                   + QStringLiteral("É necessário preencher os dois primeiros campos de CNPJ de ligação para preencher o terceiro."),
               {}, {foco2});
}
}

// Appends to the list, so entries already in it are kept. Each entry holds the code, a short title
// and a longer explanation. The codes are the same ones that CriticaCadastro asks ErroExiste
// about, so a new rule needs an entry here and a test there.
void TCriticaQARI::CatalogoCadastro(TArrRecErro& erros, const QString& ano)
{
    const QString& nl = kNl;
    erros.append({1, QStringLiteral("Sede da Empresa - Distrito do município requerido"),
        QStringLiteral("O nome do Município da Sede da empresa (capítulo 03 campo 07) é São Paulo ou Brasília. Neste caso, informe o nome do Distrito.")});
    erros.append({2, QStringLiteral("Sede da Empresa - CEP do Endereço inexistente na tabela de CEP do ZENA"),
        QStringLiteral("O código do CEP da Sede da Empresa (capítulo 03 campo 08) é inexistente na tabela de CEP utilizada pelo ZENA.")
            + nl
            + QStringLiteral("Caso a informação esteja correta, e o CEP informado constar na tabela dos Correios, clicar no botão \"JUSTIFIQUE\", e o sistema abrirá um campo específico para que seja feita a justificativa.")});
    erros.append({3, QStringLiteral("Sede da Empresa - CEP do Endereço divergente com o Nome do Município"),
        QStringLiteral("O código do CEP da Sede da empresa (capítulo 03 campo 08) é incompatível com o Nome do Município da Sede da empresa (capítulo 03 campo 07), conforme a tabela de CEP utilizada pelo ZENA.")
            + nl
            + QStringLiteral("Caso a informação esteja correta, e o CEP informado constar na tabela dos Correios, clicar no botão \"JUSTIFIQUE\", e o sistema abrirá um campo específico para que seja feita a justificativa.")});
    // One code covers the whole head office. criticaSede gives each report a message of its own
    // that names the field, so this title describes the group and not a single finding.
    erros.append({5, QStringLiteral("Sede da Empresa - Preenchimento dos dados cadastrais incompleto. Corrija"),
        QStringLiteral("Preenchimento obrigatório dos dados cadastrais da sede da empresa.")
            + nl
            + QStringLiteral("Capítulo 3 - campos: ")
            + nl
            + QStringLiteral("Razão Social (01)")
            + nl
            + QStringLiteral("UF (09)")
            + nl
            + QStringLiteral("Município (07)")
            + nl
            + QStringLiteral("Tipo de Logradouro")
            + nl
            + QStringLiteral("Nome do Logradouro (03)")
            + nl
            + QStringLiteral("Número do Logradouro (04).")
            + nl
            + QStringLiteral("Bairro/Distrito (06)")
            + nl
            + QStringLiteral("CEP ( 08)")
            + nl
            + QStringLiteral("DDD ( 10)")
            + nl
            + QStringLiteral("Telefone ( 11)")
            + nl
            + QStringLiteral("CNAE ( 13)")
            + nl
            + QStringLiteral("Nota: Quando não existir número, informar S/N.")});
    // This title goes with a CNAE outside the construction classes. The wrong check digit,
    // reported under the same code, brings its own message.
    erros.append({6, QStringLiteral("Sede da Empresa -Informou código de atividade da construção inválido ou mudou o tipo de atividade principal da empresa"),
        QStringLiteral("Consulte a Classificação Nacional de Atividades Econômicas, caso se confirme que a empresa tem atividade principal diferente de construção, comunique ao técnico de pesquisa a atividade exercida pela empresa.")});
    erros.append({7, QStringLiteral("Dados Cadastrais Complementares - Situação cadastral requerida"),
        QStringLiteral("Informe no capítulo 04 campo 01 o código referente à situação cadastral da atividade de construção, caso a empresa não tenha se identificado com as situações descritas, comunique ao técnico de pesquisa o motivo.")});
    erros.append({8, QStringLiteral("Dados Cadastrais Complementares - Informou a data de ocorrência e não informou o motivo. Corrija"),
        QStringLiteral("Informar se a empresa está paralisada ou extinta, ou se há mudança de estrutura.")});
    // The year becomes part of the text when the catalogue is built, while the rule compares with
    // AnoPesquisa(). Both must be the same year, or the explanation would name one year and the
    // test require another. Code 123 below depends on this too.
    erros.append({9, QStringLiteral("Dados Cadastrais Complementares - Informou mudança estrutural, mas não informou a data de ocorrência; ou informou a data inválida. Corrija"),
        QStringLiteral("Informe o mês no capítulo 04 campo 02.A informação deve se referir ao ano de ")
            + ano
            + QStringLiteral(".")});
    // The title fits the first of the tests in criticaCnpjLigacao, a link to the company itself.
    // The repeated, invalid and out-of-order cases pass their own messages under this code.
    erros.append({10, QStringLiteral("Dados Cadastrais Complementares -  CNPJ informado igual ao da empresa. Corrija"),
        QStringLiteral("Preencha somente com CNPJ válido, não informe o CNPJ igual da sua empresa.")
            + nl
            + QStringLiteral("Preencha somente uma vez cada CNPJ.")
            + nl
            + QStringLiteral("É necessário preencher o primeiro campo do CNPJ de ligação para preencher o segundo e assim sucessivamente.")});
    erros.append({122, QStringLiteral("Empresa Nova"),
        QStringLiteral("Atenção: caso a empresa tenha alterado o CNPJ, entre em contato com o técnico de pesquisa do ZENA. Caso seja erro no cadastro, confirme.")});
    erros.append({123, QStringLiteral("Dados Cadastrais Complementares - Empresa paralisada ou extinta com informação, sem data de ocorrência ou data inválida. Corrija"),
        QStringLiteral("A informação deve se referir ao ano de ")
            + ano
            + QStringLiteral(".")});
    erros.append({124, QStringLiteral("Dados Cadastrais Complementares - Empresa paralisada ou extinta em dezembro com pessoal ligado à construção"),
        QStringLiteral("Verifique a situação cadastral informada (3 ou 4), com a existência de pessoal ocupado ligado à construção (cap. A item 001), caso as informações estejam corretas, confirme.")});
    erros.append({125, QStringLiteral("Dados Cadastrais Complementares - Empresa paralisada ou extinta sem data de ocorrência. Corrija"),
        QStringLiteral("Preencher a data de ocorrência.")});
    erros.append({141, QStringLiteral("Dados Cadastrais Complementares - Informou CNPJ de ligação e não o tipo de mudança estrutural ou outras formas de ligação. Corrija"),
        QStringLiteral("Informe no capítulo 04 campo 03 o tipo de mudança estrutural ou no campo 03A, a outra forma de ligação.")});
    erros.append({142, QStringLiteral("Dados Cadastrais Complementares - Informou o tipo de mudança estrutural ou outras formas de ligação e não informou CNPJ de ligação. Corrija"),
        QStringLiteral("Informe o CNPJ de ligação no capítulo 04 campo 04.")});
    erros.append({144, QStringLiteral("Identificação - Não informou os dados de identificação do informante (nome, DDD e telefone e e-mail)."),
        QStringLiteral("Informe na parte V do questionário a identificação do informante: o nome, DDD, número do telefone e e-mail. Caso não tenha e-mail, informe n/t.")});
    erros.append({148, QStringLiteral("Dados Cadastrais Complementares - Não informou se participa de consórcio (cap. 04 campo 05). Corrija"),
        QStringLiteral("É obrigatório o preenchimento de uma opção.")});
    erros.append({149, QStringLiteral("Dados Cadastrais Complementares - Informou ser consorciada e não informou os dados do(s) consórcio(s). Discrimine no quadro \"justifique\" os CNPJ"),
        QStringLiteral("Justifique informando o(s) CNPJ, Razão(ões) Social(is) e percentual em relação ao valor das obras (item 100) que a empresa tem nesse(s) consórcio(s).")});
    erros.append({266, QStringLiteral("Unidade de Coleta - Sufixo ou DV em branco ou inválido"),
        QStringLiteral("Verifique os dados digitados no campo 02A.")});
    // Used as it stands for a missing street type; a missing street name is reported under the
    // same code with a separate message.
    erros.append({267, QStringLiteral("Unidade de Coleta - Tipo do logradouro requerido"),
        QStringLiteral("Preencha o tipo e o nome do logradouro no campo 03A. (*) No caso da UF - DF, o tipo poderá ser informado no campo acima.")});
    erros.append({268, QStringLiteral("Unidade de Coleta - Número do logradouro requerido"),
        QStringLiteral("Preencha o número do logradouro no campo 04A.")});
    erros.append({269, QStringLiteral("Unidade de Coleta - Nome do Bairro/Distrito requerido"),
        QStringLiteral("Preencha o nome do bairro no campo 06A.")});
    erros.append({270, QStringLiteral("Unidade de Coleta - Nome do município requerido"),
        QStringLiteral("Preencha o nome do município no campo 07A.")});
    erros.append({271, QStringLiteral("Unidade de Coleta - Código do CEP em branco ou inválido"),
        QStringLiteral("Preencha no campo 08A, o código do CEP válido.")});
    // The rule for this code also uses the title as the start of a longer message, adding the
    // words about the state of the unit, so the wording must still read well when continued.
    erros.append({272, QStringLiteral("Unidade de Coleta - Código do DDD em branco ou inválido"),
        QStringLiteral("Preencha no campo 10A, o código do DDD válido ou justifique.")});
    erros.append({273, QStringLiteral("Unidade de Coleta - Número do Telefone em branco ou inválido"),
        QStringLiteral("Preencha no campo 11A, com número do telefone válido ou justifique.")});
    erros.append({274, QStringLiteral("Unidade de Coleta - Código do DDD   sem telefone ou telefone sem código do DDD"),
        QStringLiteral("Preencha no campo10A, o código do DDD e no campo 11A, o número do telefone ou justifique.")});
    erros.append({275, QStringLiteral("Dados Cadastrais Complementares - Campo 03 ”Mudança Estrutural com código 06”"),
        QStringLiteral("Confirme ou altere o código assinalado no campo 03. Caso confirmado, justifique no campo apropriado.")});
    erros.append({276, QStringLiteral("Unidade de Coleta - Distrito do município requerido"),
        QStringLiteral("Preencha também no campo 09A o distrito correspondente ao município.")});
    erros.append({277, QStringLiteral("Unidade de Coleta - CEP do Endereço inexistente na tabela do CEP do ZENA"),
        QStringLiteral("O código do CEP da Unidade de Coleta da empresa (capítulo 03A item 08A) é incompatível com a tabela de CEP utilizada pelo ZENA.")
            + nl
            + QStringLiteral("Caso a informação esteja correta, e o CEP informado constar na tabela dos Correios, clicar no botão \"JUSTIFIQUE\", e o sistema abrirá um campo específico para que seja feita a justificativa.")});
    erros.append({278, QStringLiteral("Unidade de Coleta - CEP do Endereço divergente com o Nome do Município"),
        QStringLiteral("O código do CEP da Unidade de Coleta da empresa (capítulo 03A item 08A) é incompatível com o NOME do Município da Unidade de Coleta da empresa (capítulo 03A item 09A), conforme a tabela de CEP utilizada pelo ZENA.")
            + nl
            + QStringLiteral("Caso a informação esteja correta, e o CEP informado constar na tabela dos Correios, clicar no botão \"JUSTIFIQUE\", e o sistema abrirá um campo específico para que seja feita a justificativa.")});
    erros.append({279, QStringLiteral("Dados Cadastrais Complementares - CNPJ do consórcio com preenchimento invalido. Corrija"),
        QStringLiteral("O CNPJ do consórcio informado no campo 05 não é valido ou é igual ao da empresa.")});
    erros.append({285, QStringLiteral("Sede da Empresa - Endereço virtual em branco. Corrija"),
        QStringLiteral("Informe o site da empresa ou facebook ou instagram ou outros.")
            + nl
            + QStringLiteral("Informe a plataforma mais ativa da empresa.")
            + nl
            + QStringLiteral("Caso a empresa não tenha endereço virtual, informar N/T")});
}

// Runs the rules in order of code, each behind ErroExiste so that a code the run does not have is
// skipped. The fields that several rules share are read once at the top. Cad supplies all values
// but one: VA001, for rule 124, comes from Eco. The rules do not stop at the first error, so one
// wrong field can be reported under several codes.
void TCriticaQARI::CriticaCadastro(Dataset& Cad, Dataset& Eco)
{
    const auto f = [&Cad](const char* campo) { return Cad.text(QLatin1StringView(campo)); };
    const QString empresa = f("EMPRESA");
    const QString ano = AnoPesquisa();
    const QString sitcad = f("SITCAD");
    const QString mesocor = f("MESOCOR");
    const QString anocor = f("ANOCOR");
    const QString mudest = f("MUDEST");

    if (ErroExiste(1)) {
        MostraErro(1, exigeDistrito(f("CODUFEMP"), f("CODMUNEMP")) && vazio(f("NDISTREMP")), TituloErro(1), {},
                   {QStringLiteral("db003NDISTR")});
    }
    if (ErroExiste(2)) {
        // The lookup key joins state and municipality, for example "35" and "50308" into
        // "3550308". Rule 2 reacts to the answer "0" and rule 3 to "2", so one answer cannot set
        // off both. An empty CEP is left to the tests of code 5.
        const QString cep = f("CEP");
        JustifiqueErro(2, !vazio(cep) && ConsultaCep(cep, f("CODUFEMP") + f("CODMUNEMP")) == QStringLiteral("0"),
                       TituloErro(2), {}, {QStringLiteral("db003CEP")});
    }
    if (ErroExiste(3)) {
        // The state and municipality are tested first because the comparison needs them, and &&
        // then avoids the lookup when either is missing.
        const bool condicao = !vazio(f("SIGLAUF")) && !vazio(f("MUNICIP"))
            && ConsultaCep(f("CEP"), f("CODUFEMP") + f("CODMUNEMP")) == QStringLiteral("2");
        JustifiqueErro(3, condicao, TituloErro(3), {}, {QStringLiteral("db003CEP"), QStringLiteral("db003MUNICIP")});
    }
    if (ErroExiste(5))
        criticaSede(*this, Cad);
    if (ErroExiste(6)) {
        const QString cnae = f("CNAE");
        const bool construcao = classeDaConstrucao(cnae);
        // The expected check digit is the fifth character of what ConsultaCnae returns, at index
        // 4. The lookup is made for construction classes alone; other classes go to the report
        // below, so a row gets one of the two at most.
        MostraErro(6, construcao && ConsultaCnae(cnae).mid(4, 1) != f("DVCNAE"),
                   QStringLiteral("Informou o DV do código de atividade da construção inválido. DV não confere"), {},
                   {QStringLiteral("db003DVCnae")});
        MostraErro(6, !construcao, TituloErro(6), {}, {QStringLiteral("db003Cnae")});
    }
    if (ErroExiste(7)) {
        // Accepts "01", "03" and "04" and nothing else; an empty field or "02" is reported.
        MostraErro(7, sitcad != QStringLiteral("01") && !paralisadaOuExtinta(sitcad), TituloErro(7), {},
                   {QStringLiteral("db004SITCAD")});
    }
    if (ErroExiste(8)) {
        // A date of occurrence needs a reason, either a structural change or a situation other
        // than "01". Month or year alone is enough to count as a date.
        MostraErro(8, (!branco(mesocor) || !branco(anocor)) && nenhumaMudanca(mudest) && sitcad.trimmed() == QStringLiteral("01"),
                   TituloErro(8), {}, {QStringLiteral("db004MESOCOR")});
    }
    if (ErroExiste(9)) {
        const QString m = mudest.trimmed();
        // Once a change is given, the month must be filled and the year must be that of the
        // survey. With a survey year of 2022, change "06", month "05" and year "2021" is reported;
        // year "2022" is not.
        MostraErro(9, !m.isEmpty() && m != QStringLiteral("00") && !(!vazio(mesocor) && anocor.trimmed() == ano),
                   TituloErro(9), {}, {QStringLiteral("db004MESOCOR")});
    }
    if (ErroExiste(10))
        criticaCnpjLigacao(*this, Cad);
    if (ErroExiste(122)) {
        const QString raizalt = f("RAIZALT");
        // An empty RAIZALT means no other root was given and is not reported. A different root may
        // be legitimate, hence a confirmation and not a correction.
        ConfirmeErro(122, !vazio(raizalt) && raizalt != empresa, TituloErro(122), {}, {QStringLiteral("db003CnpjAlt")});
    }
    if (ErroExiste(123)) {
        // Covers stopped or extinct companies without a structural change. Rows with a change are
        // judged by rule 9, so the same bad date is not reported under both codes.
        MostraErro(123, paralisadaOuExtinta(sitcad) && (vazio(mesocor) || anocor.trimmed() != ano) && nenhumaMudanca(mudest),
                   TituloErro(123), {}, {QStringLiteral("db004MESOCOR")});
    }
    if (ErroExiste(124)) {
        const QString va001 = Eco.text(QStringLiteral("VA001"));
        // All parts must hold together: stopped or extinct, December of the survey year, no
        // structural change and a VA001 that is neither empty nor "0". The values are compared as
        // text, so the month has to be exactly "12".
        const bool condicao = paralisadaOuExtinta(sitcad) && mesocor == QStringLiteral("12") && anocor.trimmed() == ano
            && nenhumaMudanca(mudest) && !va001.isEmpty() && va001 != QStringLiteral("0");
        ConfirmeErro(124, condicao, TituloErro(124), {},
                     {QStringLiteral("db00AVA001"), QStringLiteral("db004SITCAD"), QStringLiteral("db004MESOCOR"),
                      QStringLiteral("db004ANOCOR"), QStringLiteral("db004MUDEST")});
    }
    if (ErroExiste(125)) {
        // Looks at whether a date is present, not at which year it names, and ignores MUDEST. An
        // empty month without a structural change therefore appears under both 123 and 125.
        MostraErro(125, paralisadaOuExtinta(sitcad) && (vazio(mesocor) || branco(anocor)), TituloErro(125), {},
                   {QStringLiteral("db004MESOCOR")});
    }
    const QStringList ligacoes = {f("CNPJLIG1"), f("CNPJLIG2"), f("CNPJLIG3")};
    // A stored "0" stands for an unfilled link just as an empty text does. The result is worked
    // out before the conditions because rules 141 and 142 both use it.
    const auto semLigacao = [](const QString& c) { return c.isEmpty() || c == QStringLiteral("0"); };
    const bool algumaLigacao = !std::all_of(ligacoes.begin(), ligacoes.end(), semLigacao);
    const QString outras = f("OUTFORMASLIG");
    if (ErroExiste(141)) {
        // Rules 141 and 142 are opposites and cannot both fire. Both kinds of link empty or "00"
        // with a CNPJ present gives 141; MUDEST "02" with no CNPJ gives 142. Either both sides are
        // filled or neither is.
        MostraErro(141, vazioOuZeros(mudest) && vazioOuZeros(outras) && algumaLigacao, TituloErro(141), {},
                   {QStringLiteral("db004medCnpjLig1")});
    }
    if (ErroExiste(142)) {
        MostraErro(142, (!vazioOuZeros(mudest) || !vazioOuZeros(outras)) && !algumaLigacao, TituloErro(142), {},
                   {QStringLiteral("db004medCnpjLig1")});
    }
    if (ErroExiste(144)) {
        // One missing item among name, area code, telephone and e-mail is enough, and a single
        // report covers them all.
        const bool condicao = vazio(f("NRESP")) || vazio(f("DDDRESP")) || vazio(f("TELRESP")) || vazio(f("EMAILRESP"));
        MostraErro(144, condicao, TituloErro(144), {},
                   {QStringLiteral("dbAUTNRESP"), QStringLiteral("dbAUTDDDRESP"), QStringLiteral("dbAUTTELRESP")});
    }
    if (ErroExiste(148))
        MostraErro(148, vazio(f("CONSORCIO")), TituloErro(148), {}, {QStringLiteral("db004rgConsorcio")});
    if (ErroExiste(149)) {
        // Applies when the answer is "01"; any of name, share and CNPJ left empty then calls for a
        // justification. Missing details are accepted this way because the user can write them in
        // the justification text.
        const bool condicao = f("CONSORCIO") == QStringLiteral("01")
            && (vazio(f("RAZAO_CONS")) || vazio(f("PART_CONS")) || vazio(f("CNPJ_CONS")));
        JustifiqueErro(149, condicao, TituloErro(149), {}, {QStringLiteral("db004rgConsorcio")});
    }
    if (ErroExiste(266)) {
        const QString ucalt = f("UCALT");
        // The length is tested first: "123" is refused without computing anything. Next, "0000" is
        // refused even if its check digits agree, and then the digits are compared with those of
        // EMPRESA followed by the suffix, 12 digits in all.
        const bool condicao = ucalt.size() != 4
            || (ucalt.trimmed().size() == 4
                && (ucalt == QStringLiteral("0000") || dvUnidadeDiverge(empresa, ucalt, f("DVUCALT"))));
        MostraErro(266, condicao, TituloErro(266), {}, {QStringLiteral("db03bUCALT")});
    }
    if (ErroExiste(267)) {
        MostraErro(267, branco(f("NOMLOGUC")), QStringLiteral("Unidade de Coleta - Nome do logradouro requerido"), {},
                   {QStringLiteral("db03bNOMLOGUC")});
        // As for the head office, DF has its own input field for the street type, so the field
        // name follows the state of the unit.
        const QString foco = f("SGLUFUC").trimmed() == QStringLiteral("DF") ? QStringLiteral("DB03BDESC_LOGDF_UC")
                                                                            : QStringLiteral("DB03BDESC_LOG_UC");
        MostraErro(267, vazio(f("DESC_LOG_UC")), TituloErro(267), {}, {foco});
    }
    if (ErroExiste(268))
        MostraErro(268, branco(f("NUMLOGUC")), TituloErro(268), {}, {QStringLiteral("db03bNUMLOGUC")});
    if (ErroExiste(269))
        MostraErro(269, branco(f("BAIRROUC")), TituloErro(269), {}, {QStringLiteral("db03bBAIRROUC")});
    if (ErroExiste(270))
        MostraErro(270, branco(f("NMUNUC")), TituloErro(270), {}, {QStringLiteral("db03BNMUNUC")});
    if (ErroExiste(271))
        MostraErro(271, vazio(f("CEPUC")), TituloErro(271), {}, {QStringLiteral("db03bCEPUC")});
    const QString ddduc = f("DDDUC");
    const QString teluc = f("TELUC");
    if (ErroExiste(272)) {
        JustifiqueErro(272, vazio(ddduc), TituloErro(272), {}, {QStringLiteral("db03BDDDUC")});
        // A blank area code is kept away from the length test, so that a missing value is not
        // reported again as one of the wrong length.
        if (!branco(ddduc))
            ErroTamanho(272, ddduc, 2, 2, TituloErro(272), {}, {QStringLiteral("db03BDDDUC")});
        const QString sgl = f("SGLUFUC");
        // Compares with the state when there are exactly two characters and a state is given. An
        // area code of another length is thus not also reported as belonging to the wrong state.
        JustifiqueErro(272, ddduc.size() == 2 && !vazio(sgl) && !dddDaSigla(ddduc, sgl),
                       TituloErro(272) + QStringLiteral(" para a UF da Unidade de Coleta informada"), {},
                       {QStringLiteral("db03BDDDUC"), QStringLiteral("db03bSGLUFUC")});
    }
    if (ErroExiste(273)) {
        const int tamanho = static_cast<int>(teluc.trimmed().size());
        // Uses the same lengths as the head office, 8 or 9 without surrounding spaces, but asks
        // for a justification, so an unusual number can stay.
        JustifiqueErro(273, branco(teluc) || (tamanho != 8 && tamanho != 9), TituloErro(273), {},
                       {QStringLiteral("db03BTELUC")});
    }
    if (ErroExiste(274)) {
        // True when exactly one of the two is blank. With both blank or both filled this rule is
        // silent, and the missing values are left to 272 and 273.
        JustifiqueErro(274, branco(teluc) != branco(ddduc), TituloErro(274), {},
                       {QStringLiteral("db03BDDDUC"), QStringLiteral("db03BTELUC")});
    }
    // Code "06" is not wrong in itself; the rule asks for a justification whenever it is chosen.
    if (ErroExiste(275))
        JustifiqueErro(275, mudest.trimmed() == QStringLiteral("06"), TituloErro(275), {}, {QStringLiteral("db004MESOCOR")});
    if (ErroExiste(276)) {
        // The district rule of code 1 applied to the collection unit, through the same list of
        // municipalities.
        MostraErro(276, exigeDistrito(f("CODUFUC"), f("CODMUNUC")) && vazio(f("NDISTRUC")), TituloErro(276), {},
                   {QStringLiteral("db03BNDISTRUC")});
    }
    if (ErroExiste(277)) {
        const QString cepuc = f("CEPUC");
        // Rules 277 and 278 repeat 2 and 3 with the address of the collection unit: "0" sets off
        // the first and "2" the second. A change in how ConsultaCep answers would affect all four.
        JustifiqueErro(277, !vazio(cepuc) && ConsultaCep(cepuc, f("CODUFUC") + f("CODMUNUC")) == QStringLiteral("0"),
                       TituloErro(277), {}, {QStringLiteral("db03bCEPUC")});
    }
    if (ErroExiste(278)) {
        const bool condicao = !vazio(f("SGLUFUC")) && !vazio(f("NMUNUC"))
            && ConsultaCep(f("CEPUC"), f("CODUFUC") + f("CODMUNUC")) == QStringLiteral("2");
        JustifiqueErro(278, condicao, TituloErro(278), {}, {QStringLiteral("db03bCEPUC"), QStringLiteral("db03BNMUNUC")});
    }
    if (ErroExiste(279)) {
        const QString cons = f("CNPJ_CONS");
        // The consortium must be another company, so an equal root is refused whatever the
        // establishment. The field is tested without looking at CONSORCIO first.
        MostraErro(279, cnpjRecusado(cons) || raiz(cons) == empresa, TituloErro(279), {}, {QStringLiteral("db004CnpjCons")});
    }
    // Just an empty field is refused, so the "N/T" that the explanation suggests for a company
    // without a site passes as an answer.
    if (ErroExiste(285))
        MostraErro(285, vazio(f("SITE")), TituloErro(285), {}, {QStringLiteral("db003SITE")});
}
