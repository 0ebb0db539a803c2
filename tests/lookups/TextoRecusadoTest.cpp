#include "TestDatabase.h"
#include "store/TextoRecusado.h"
#include "text/Windows1252.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using RefusedText::TextoRecusado;

namespace {
QString u(const char* text)
{
    return QString::fromUtf8(text);
}
}

TEST(TextoRecusado, ShortTextsAndMeaninglessRepeatsAreRefusedWithoutAList)
{
    QTemporaryDir folder;  // no list file in it
    const std::pair<const char*, bool> cases[] = {
        {"abc", true},                      // fewer than four characters
        {"aaaa", true},                     // three equal letters
        {"obra    parada", true},           // three blanks
        {"ok---fim", true},                 // three hyphens
        {"111 obras concluídas", false},    // three equal digits read as a number
        {"valor de 1000 reais", false},
        {"abcd", false},
        {"a b c d e", false},
    };
    for (const auto& [text, refused] : cases)
        EXPECT_EQ(TextoRecusado(u(text), u("srcjcomum.dat"), folder.path()), refused) << text;
}

TEST(TextoRecusado, TextsOfTheInstalledListsAreRefused)
{
    TestDatabase database;  // the lists travel into the database folder
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"Sem comentários", "srcjcomum.dat", true},
        {"SEM COMENTARIOS", "srcjcomum.dat", true},
        {"  sem comentários.  ", "srcjcomum.dat", true},
        {"Sem comentários!", "srcjcomum.dat", true},  // punctuation folds to a blank, as the full stop does
        {"Nada a declarar", "srcjcomum.dat", true},
        {"Sem comentários sobre o item", "srcjcomum.dat", false},
        {"Obra concluída em março de 2024", "srcjcomum.dat", false},
        {"Sem comentários", "naoexiste.dat", false},
    };
    for (const auto& [text, list, refused] : cases)
        EXPECT_EQ(TextoRecusado(u(text), u(list), database.folder()), refused) << text << " " << list;
}

TEST(TextoRecusado, ListLinesAreWindows1252AndNotTrimmed)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("lista.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Windows1252::encode(u("Justificativa padrão\r\nPeço desculpas \r\nAção (ver item 5), conforme: anexo\r\n")));
    file.close();

    const std::pair<const char*, bool> cases[] = {
        {"justificativa padrao", true},
        {"JUSTIFICATIVA PADRÃO", true},
        {"Peço desculpas", false},     // the line keeps its trailing blank, the text is trimmed
        {"Peço desculpas.", true},     // the full stop becomes that blank
        {"Ação (ver item 5), conforme: anexo", true},
        {"Acao [ver item 5], conforme; anexo", false},
    };
    for (const auto& [text, refused] : cases)
        EXPECT_EQ(TextoRecusado(u(text), u("lista.dat"), folder.path()), refused) << text;
}

TEST(TextoRecusado, Normalisation)
{
    EXPECT_EQ(RefusedText::normalise(u("Ação é ótima, Ñandu (ok): 1ª!")), u("ACAO E OTIMA, NANDU (OK): 1  "));
}
