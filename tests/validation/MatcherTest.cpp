/*
 * Follows a free-text description through the pattern search, from splitting list lines to
 * recording hits. TParseStr cuts a line into pattern, product and code; the matcher normalises the
 * description, turns the pattern into a regular expression and tries the lines in order. A hit is
 * stored under the current tag, so the counts and entries a test reads depend on the last
 * LimpaMarca or setTagCorrente call. Range errors, empty lists and list files are tested at the
 * end.
 */
#include "validation/THelpCatch.h"
#include "validation/TParseStr.h"

#include <QTemporaryDir>
#include <QFile>

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(ParseStr, SplitsAtTheSeparatorOutsideQuotes)
{
    struct Case {
        const char* text;
        QStringList fields;
    };
    // An empty field between two separators is kept, but a trailing separator adds none, and empty
    // text gives no fields at all. Within quotes a semicolon is plain text and a doubled quote
    // stands for one; a lone quote is returned as it is.
    const Case cases[] = {
        {"", {}},
        {"pint*;Pintura;Item 10", {"pint*", "Pintura", "Item 10"}},
        {" a ; b ;", {"a", "b"}},
        {"a;;c", {"a", "", "c"}},
        {"x;\"Obras; reformas\";c", {"x", "Obras; reformas", "c"}},
        {"x;\"Tubo de 2\"\" polegadas\";c", {"x", "Tubo de 2\" polegadas", "c"}},
        {"\"", {"\""}},
    };
    for (const Case& c : cases) {
        TParseStr parser;
        parser.setTexto(QString::fromUtf8(c.text));
        EXPECT_EQ(parser.Campos(), c.fields) << c.text;
    }
    TParseStr parser;
    parser.setTexto(QStringLiteral("a;b"));
    // An index outside the fields gives an empty string, unlike the matcher's entries, which
    // throw.
    EXPECT_EQ(parser.Campo(-1), QString());
    EXPECT_EQ(parser.Campo(2), QString());
    EXPECT_EQ(parser.Campo(1), QStringLiteral("b"));
}

TEST(Matcher, NormalisesDescriptions)
{
    struct Case {
        const char* description;
        const char* normalised;
    };
    // In the first case "da", "e" and "do" disappear, as does "p/" further down, while the "de"
    // between wide gaps stays. Runs of blanks shrink to one, and brackets, the full stop and º are
    // dropped.
    const Case cases[] = {
        {"Pintura da parede e do teto.", "pintura parede teto"},
        {"pintou as paredes", "pintou paredes"},
        {"CONSTRUÇÃO   de  EDIFÍCIOS", "construcao de edificios"},
        {"a, e o", "a"},             // a stop word next to punctuation survives
        {"Reforma p/ escola", "reforma escola"},
        {"Obra (nº 2)", "obra n 2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCustomValidText::Normaliza(QString::fromUtf8(c.description)), QString::fromUtf8(c.normalised)) << c.description;
}

TEST(Matcher, TurnsPatternsIntoWordExpressions)
{
    // An asterisk and an apostrophe both become "[\w]*", so "d'agua" also finds "dagua". A run of
    // blanks becomes one, matching the single blanks that Normaliza leaves in a description.
    EXPECT_EQ(TCustomValidText::PadraoParaExpressao(QStringLiteral("pint* parede")), QStringLiteral("\\bpint[\\w]*\\b \\bparede\\b"));
    EXPECT_EQ(TCustomValidText::PadraoParaExpressao(QStringLiteral("d'agua")), QStringLiteral("\\bd[\\w]*agua\\b"));
    EXPECT_EQ(TCustomValidText::PadraoParaExpressao(QStringLiteral("muro   arrimo")), QStringLiteral("\\bmuro\\b \\barrimo\\b"));
}

TEST(Matcher, FindsTheFirstMatchingLineAndRecordsItUnderTheCurrentTag)
{
    THelpCatch matcher;
    matcher.setAceitaQualquer(true);
    // The comment and the blank lines must be passed over by the search. The last line has a
    // quoted separator and doubled quotes, so it also shows that list lines go through the same
    // quoting rules as TParseStr.
    matcher.setLinhas({QStringLiteral("// comentário"), QString(), QStringLiteral("   "),
                       QStringLiteral("pint*;Pintura;Informar no item 10"),
                       QStringLiteral("parede*;Alvenaria;Informar no item 11"),
                       QStringLiteral("instalaç* elétrica*;\"Elétrica; predial\";\"Item \"\"12\"\"\"")});
    // Empties the entries of tag 152 and makes it the current tag, under which the following hits
    // are stored.
    matcher.LimpaMarca(152);
    // The description normalises to "pintou paredes", which fits both pint* and parede*. The
    // earlier line wins, so Campo1 is Pintura and not Alvenaria.
    EXPECT_TRUE(matcher.Pesquisa(QStringLiteral("pintou as paredes")));
    EXPECT_EQ(matcher.Campo1(), QStringLiteral("Pintura"));
    EXPECT_TRUE(matcher.Pesquisa(QStringLiteral("Pintura de fachada")));
    EXPECT_TRUE(matcher.Pesquisa(QStringLiteral("Instalações elétricas")));
    EXPECT_FALSE(matcher.Pesquisa(QStringLiteral("Terraplenagem")));
    EXPECT_FALSE(matcher.Pesquisa(QStringLiteral("despintura")));   // a word boundary starts every word

    // Five searches ran and three matched. A miss adds nothing, and a product found twice is
    // recorded twice.
    ASSERT_EQ(matcher.Quantidade(), 3);
    EXPECT_EQ(matcher.Produto(0), QStringLiteral("Pintura"));
    EXPECT_EQ(matcher.Produto(1), QStringLiteral("Pintura"));
    EXPECT_EQ(matcher.Produto(2), QStringLiteral("Eletrica; predial"));   // accents leave the whole line
    EXPECT_EQ(matcher.CodigoProduto(2), QStringLiteral("Item \"12\""));

    matcher.LimpaMarca(192);
    EXPECT_TRUE(matcher.Pesquisa(QStringLiteral("parede de tijolos")));
    EXPECT_EQ(matcher.Quantidade(), 1);
    matcher.LimpaMarca(152);   // leaves the entries of tag 192
    EXPECT_EQ(matcher.Quantidade(), 0);
    // Switching the tag this way clears nothing, so the entry stored under 192 is visible again.
    matcher.setTagCorrente(192);
    EXPECT_EQ(matcher.Quantidade(), 1);
    EXPECT_EQ(matcher.CodigoProduto(0), QStringLiteral("Informar no item 11"));
}

TEST(Matcher, OutOfRangeEntriesFail)
{
    THelpCatch matcher;
    matcher.setAceitaQualquer(true);
    matcher.setLinhas({QStringLiteral("pint*;Pintura;10")});
    matcher.LimpaMarca(192);
    matcher.Pesquisa(QStringLiteral("pintura"));
    // Leaves one entry under tag 192 while the current tag 152 has none, the state in which index
    // 0 fails differently from -1 and 1. The two exception types are unrelated below
    // std::exception, so a handler for one does not catch the other.
    matcher.LimpaMarca(152);
    EXPECT_THROW(matcher.Produto(-1), std::out_of_range);
    EXPECT_THROW(matcher.Produto(1), std::out_of_range);
    EXPECT_THROW(matcher.CodigoProduto(0), std::runtime_error);   // no entry carries tag 152
}

TEST(Matcher, WithoutAcceptAnyTheMatchMustCoverTheDescription)
{
    THelpCatch matcher;
    // Accept-any is left at its default here. pint* covers the whole of "pintura" but not the rest
    // of "pintura de fachada"; turning the option on afterwards changes the answer without loading
    // the lines again.
    matcher.setLinhas({QStringLiteral("pint*;Pintura;10")});
    EXPECT_TRUE(matcher.Pesquisa(QStringLiteral("Pintura")));
    EXPECT_FALSE(matcher.Pesquisa(QStringLiteral("Pintura de fachada")));
    matcher.setAceitaQualquer(true);
    EXPECT_TRUE(matcher.Pesquisa(QStringLiteral("Pintura de fachada")));
}

TEST(Matcher, EmptyListsAndEmptyPatternsNeverMatch)
{
    THelpCatch matcher;
    matcher.setAceitaQualquer(true);
    EXPECT_FALSE(matcher.Pesquisa(QStringLiteral("pintura")));
    // An empty expression would match at the start of any text, so an empty pattern has to be
    // skipped explicitly.
    matcher.setLinhas({QStringLiteral(";Qualquer;coisa")});
    EXPECT_FALSE(matcher.Pesquisa(QStringLiteral("pintura")));
}

TEST(Matcher, LoadsAWindows1252FileAndFailsOnAMissingOne)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("srcReg152.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("// lista\r\nconstru\xe7\xe3o*;Constru\xe7\xe3o;Item 1\r\n");
    file.close();
    auto matcher = THelpCatch::DoArquivo(file.fileName());
    // A matcher loaded from a file accepts partial matches from the start, whereas one built by
    // hand needs setAceitaQualquer.
    EXPECT_TRUE(matcher->AceitaQualquer());
    // The comment line is counted, though it is never matched, and the final line break adds no
    // third line.
    EXPECT_EQ(matcher->Linhas().size(), 2);
    matcher->LimpaMarca(152);
    EXPECT_TRUE(matcher->Pesquisa(QStringLiteral("Construção de casas")));
    EXPECT_EQ(matcher->Produto(0), QStringLiteral("Construcao"));   // accents are removed from pattern lines
    EXPECT_THROW(THelpCatch::DoArquivo(dir.filePath(QStringLiteral("missing.dat"))), std::runtime_error);
}
