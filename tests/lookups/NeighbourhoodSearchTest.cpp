/*
 * Checks a type-ahead search that completes the text of a box to an entry of a list, and the
 * accent folding that goes with it. Each table row holds the box's text, its selection and one
 * key, followed by the outcome expected from seek. The call receives everything it needs as
 * arguments, so the rows do not depend on one another.
 */
#include "store/NeighbourhoodSearch.h"

#include <gtest/gtest.h>

namespace {
// The order matters, because found indexes are positions in this list. NAZARÉ at 2 stands before
// NAVEGANTES at 3, so a lone "n" stops at 2.
const QStringList kEntries = {
    QStringLiteral("OUTRO BAIRRO"), QStringLiteral("BATISTA CAMPOS"), QStringLiteral("NAZARÉ"),
    QStringLiteral("NAVEGANTES"),   QStringLiteral("SÃO BRÁS"),       QStringLiteral("ÁGUA BOA"),
};
const QChar kBackspace(NeighbourhoodSearch::kBackspace);

struct Case {
    const char* label;
    const char* text;
    int selectionStart;
    int selectionLength;
    QChar key;
    // expected
    bool normalHandling;
    const char* shown;
    // For a found entry, caret and selection add up to its length: "n" gives caret 1 and 5
    // selected characters over the six of NAZARÉ.
    int caret;
    int selectionLength2;
    int found;
    bool beep;
};

class IncrementalSearch : public testing::TestWithParam<Case> {};

TEST_P(IncrementalSearch, ShowsTheFirstEntryBeginningWithWhatWasTyped)
{
    const Case& c = GetParam();
    const auto outcome = NeighbourhoodSearch::seek(kEntries, QString::fromUtf8(c.text), c.selectionStart, c.selectionLength, c.key);
    EXPECT_EQ(outcome.normalHandling, c.normalHandling);
    EXPECT_EQ(outcome.text, QString::fromUtf8(c.shown));
    // When the key is left to the box, the remaining fields are not compared, so their values in
    // those rows are mere fillers.
    if (!c.normalHandling) {
        EXPECT_EQ(outcome.caret, c.caret);
        EXPECT_EQ(outcome.selectionLength, c.selectionLength2);
        EXPECT_EQ(outcome.foundIndex, c.found);
        EXPECT_EQ(outcome.beep, c.beep);
    }
}

// What precedes the selection counts as typed. NAZARÉ with 2 typed and "v" pressed seeks NAV,
// giving NAVEGANTES with caret 3 and 7 selected; backspace there seeks N and stays on NAZARÉ with
// caret 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, IncrementalSearch,
    testing::Values(
        Case{"first letter", "", 0, 0, QLatin1Char('n'), false, "NAZARÉ", 1, 5, 2, false},
        Case{"second letter over the selection", "NAZARÉ", 1, 5, QLatin1Char('a'), false, "NAZARÉ", 2, 4, 2, false},
        Case{"letter that moves to a later entry", "NAZARÉ", 2, 4, QLatin1Char('v'), false, "NAVEGANTES", 3, 7, 3, false},
        Case{"nothing begins with it", "NAZARÉ", 2, 4, QLatin1Char('x'), false, "NAZARÉ", 2, 4, -1, true},
        Case{"accents ignored on the second look", "", 0, 0, QLatin1Char('a'), false, "ÁGUA BOA", 1, 7, 5, false},
        Case{"accents typed against plain entries", "", 0, 0, QChar(0x00D4), false, "OUTRO BAIRRO", 1, 11, 0, false},
        Case{"plain prefix finds an accented entry", "SÃ", 2, 0, QLatin1Char('o'), false, "SÃO BRÁS", 3, 5, 4, false},
        Case{"sao finds SÃO", "SA", 2, 0, QLatin1Char('o'), false, "SÃO BRÁS", 3, 5, 4, false},
        Case{"backspace over the selection", "NAZARÉ", 2, 4, kBackspace, false, "NAZARÉ", 1, 5, 2, false},
        Case{"backspace without selection", "NAZ", 3, 0, kBackspace, false, "NAZARÉ", 2, 4, 2, false},
        Case{"backspace back to nothing typed", "NAZARÉ", 1, 0, kBackspace, true, "", 0, 0, -1, false},
        Case{"backspace in an empty box", "", 0, 0, kBackspace, true, "", 0, 0, -1, false},
        Case{"backspace removing the whole selection", "NAZARÉ", 0, 6, kBackspace, true, "NAZARÉ", 0, 0, -1, false},
        Case{"Enter is the box's own", "NAZARÉ", 2, 4, QChar(13), true, "NAZARÉ", 0, 0, -1, false}),
    [](const testing::TestParamInfo<Case>& info) {
        // GoogleTest allows only letters, digits and underscores in these names and rejects
        // duplicates, so labels must still differ after the replacement.
        std::string name;
        for (const char ch : std::string(info.param.label))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(NeighbourhoodSearch, AccentsRemoved)
{
    EXPECT_EQ(NeighbourhoodSearch::withoutAccents(QStringLiteral("ÀÁÂÃÄÅ Ç ÈÉÊË ÌÍÎÏ ÒÓÔÕÖ ÙÚÛÜ àç ñ")),
              QStringLiteral("AAAAAA C EEEE IIII OOOOO UUUU ac ñ"));
}
}
