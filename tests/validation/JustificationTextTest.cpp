/*
 * Fixes how justification texts are folded and which ones are refused. SimplificaTexto yields
 * unaccented capitals with blanks in place of some signs, JustificativaTrivial refuses texts that
 * are too short, repetitive or equal to a phrase in a list file, and JustificativaInvalida judges
 * the text given for one error code and can report the refusal through the interaction object.
 */
#include "context/ScriptedInteraction.h"
#include "validation/JustificationText.h"

#include <QFile>
#include <QTemporaryDir>

#include "QtPrinters.h"

#include <gtest/gtest.h>

TEST(JustificationText, FoldingKeepsTheLength)
{
    // The exclamation mark becomes a blank instead of vanishing, so 16 characters stay 16. That is
    // why the same phrase without a final sign, 15 characters long, compares as different below.
    EXPECT_EQ(SimplificaTexto(QStringLiteral("Sem comentários!")), QStringLiteral("SEM COMENTARIOS "));
    EXPECT_EQ(SimplificaTexto(QStringLiteral("sem comentarios.")), SimplificaTexto(QStringLiteral("Sem comentários!")));
    EXPECT_NE(SimplificaTexto(QStringLiteral("Sem comentários")), SimplificaTexto(QStringLiteral("sem comentarios.")));
    // Brackets, comma and colon survive, Æ becomes a single A, and ø, hyphen and ß each turn into
    // one blank, so 17 characters go in and 17 come out.
    EXPECT_EQ(SimplificaTexto(QStringLiteral("Ação (ÑÆ), ç: ø-ß")), QStringLiteral("ACAO (NA), C:    "));
}

TEST(JustificationText, DialogTestRefusesShortRepeatedAndListedTexts)
{
    QTemporaryDir dir;
    const QString lista = dir.filePath(QStringLiteral("srcjust.dat"));
    QFile file(lista);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The escapes are the single-byte Windows-1252 codes of ã and ç; UTF-8 bytes here would not
    // test the decoding of the list.
    file.write("Os dados est\xe3o corretos\r\nConforme balan\xe7o.\r\n");
    file.close();

    struct Case {
        const char* text;
        bool refused;
    };
    // Three characters are too few and four are enough. A run of four equal characters is refused,
    // blanks included, but the three zeros of "1000 m2" pass. Outer blanks do not hide a listed
    // phrase.
    const Case cases[] = {
        {"abc", true},
        {"abcd", false},
        {"Obra    parada", true},
        {"---- sem obra", true},
        {"1000 m2 de obra", false},
        {"  OS DADOS ESTÃO CORRETOS  ", true},
        {"os dados estão corretos!", false},   // the final sign folds to a blank the line lacks
        {"os dados estão corretos", true},
        {"conforme balanço!", true},
        {"conforme balanço", false},   // the line's final full stop folds to a blank
        {"Confirmada.", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JustificativaTrivial(QString::fromUtf8(c.text), lista), c.refused) << c.text;
    // With no list file to read, a phrase refused above is accepted and the call does not fail.
    EXPECT_FALSE(JustificativaTrivial(QStringLiteral("Os dados estão corretos"), dir.filePath(QStringLiteral("none.dat"))));
}

TEST(JustificationText, PageTestRefusesShortTextsAndThreeEqualFirstCharacters)
{
    ScriptedInteraction ui;
    EXPECT_TRUE(JustificativaInvalida(QStringLiteral("036"), QStringLiteral("aaa obra"), true, &ui));
    EXPECT_EQ(ui.lastText(), QStringLiteral("A justificativa informada para o Erro 036 é inválida."));
    // Emptied so that the later isEmpty checks prove that neither the silent refusals nor the
    // accepted texts add a message.
    ui.messages.clear();
    EXPECT_TRUE(JustificativaInvalida(QStringLiteral("036"), QStringLiteral("111 m2"), false, &ui));
    EXPECT_TRUE(JustificativaInvalida(QStringLiteral("036"), QStringLiteral("abc"), false, &ui));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(JustificativaInvalida(QStringLiteral("036"), QStringLiteral("aab obra"), true, &ui));
    EXPECT_FALSE(JustificativaInvalida(QStringLiteral("036"), QStringLiteral("Confirmada."), true, &ui));
    // Three blanks are also three equal first characters, yet a blank text is not refused here;
    // nor is any text when the error code is empty.
    EXPECT_FALSE(JustificativaInvalida(QStringLiteral("036"), QStringLiteral("   "), true, &ui));
    EXPECT_FALSE(JustificativaInvalida(QString(), QStringLiteral("aaa"), true, &ui));
    EXPECT_TRUE(ui.messages.isEmpty());
}
