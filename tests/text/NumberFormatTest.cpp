/*
 * Checks NumberFormat in both directions: a number rendered through a display pattern, and typed
 * text read back as a number. The pattern tests run one body over two tables of value, pattern and
 * expected text, with a point for thousands and a comma for decimals. Parsing has its own table,
 * where an absent result marks text that must be refused. The last test joins the two directions,
 * so a change to the output of format that parse cannot read shows up there.
 */
#include "text/NumberFormat.h"

#include <gtest/gtest.h>

namespace {
struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

class NumberFormatPatterns : public testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatPatterns, RendersWithPointForThousandsAndCommaForDecimals)
{
    // The table texts are plain char pointers, decoded as UTF-8 here for both pattern and
    // expectation.
    const FormatCase& c = GetParam();
    EXPECT_EQ(NumberFormat::format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
        << c.value << " with " << c.pattern;
}

// A zero shows nothing when the pattern has just optional digits: 0 with "##,###" gives empty
// text, while the third section of "#,###;;0" supplies "0". That section also serves 0.4, which
// rounds to zero. The empty second section leaves negatives to the first one, with a minus sign:
// -1500 gives "-1.500".
INSTANTIATE_TEST_SUITE_P(
    DataModulePatterns, NumberFormatPatterns,
    testing::Values(
        // money display: whole reais with thousands points, even when a value carries decimals
        FormatCase{1234567, "###,###,###,##0", "1.234.567"}, FormatCase{0, "###,###,###,##0", "0"},
        FormatCase{999, "###,###,###,##0", "999"}, FormatCase{1000, "###,###,###,##0", "1.000"},
        FormatCase{1234.6, "###,###,###,##0", "1.235"}, FormatCase{-1234, "###,###,###,##0", "-1.234"},
        FormatCase{123456789012345, "###,###,###,##0", "123.456.789.012.345"},
        // head counts: nothing for zero, unless the zero section says "0"
        FormatCase{0, "##,###", ""}, FormatCase{12345, "##,###", "12.345"}, FormatCase{1234567, "##,###", "1.234.567"},
        FormatCase{0, "#,###;;0", "0"}, FormatCase{5, "#,###;;0", "5"}, FormatCase{-1500, "#,###;;0", "-1.500"},
        FormatCase{0.4, "#,###;;0", "0"},
        // edit patterns: no thousands points
        FormatCase{123456789012, "###########0", "123456789012"}, FormatCase{0, "###########0", "0"},
        FormatCase{42, "####0", "42"}, FormatCase{0, "####0", "0"}, FormatCase{1234567, "####0", "1234567"}));

// Halves round away from zero: 2.5 gives "3" and -2.5 gives "-3". The case 2.675 to "2,68" needs
// rounding on the decimal digits, because the nearest double lies slightly below 2.675 and plain
// binary rounding would give "2,67". Digits fill the places from the right around literals, so 5
// in "00-00" becomes "00-05".
INSTANTIATE_TEST_SUITE_P(
    GeneralPatterns, NumberFormatPatterns,
    testing::Values(FormatCase{1.5, "\"R$ \"##,###,##0.00", "R$ 1,50"},
                    FormatCase{1000000, "\"R$ \"##,###,##0.00", "R$ 1.000.000,00"},
                    FormatCase{-1.5, "\"R$ \"##,###,##0.00", "-R$ 1,50"},
                    FormatCase{0.005, "0.00", "0,01"}, FormatCase{2.675, "0.00", "2,68"},
                    FormatCase{2.5, "0", "3"}, FormatCase{-2.5, "0", "-3"}, FormatCase{0.5, "#", "1"},
                    FormatCase{9.999, "0.00", "10,00"}, FormatCase{1.25, "0.##", "1,25"}, FormatCase{1, "0.##", "1"},
                    FormatCase{12.5, "#.00", "12,50"}, FormatCase{0.5, "#.##", ",5"}, FormatCase{5, "00-00", "00-05"},
                    FormatCase{1234, "00-00", "12-34"}, FormatCase{-1, "0;(0)", "(1)"},
                    FormatCase{0, "0.00;-0.00;'zero'", "zero"}, FormatCase{7, "0 'kg'", "7 kg"}));

TEST(NumberFormat, ParsesWhatTheUserTyped)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Points are accepted just as separators of full groups of three, so "1.5" and "12.34.567" are
    // refused instead of being read as decimals or repaired.
    const Case cases[] = {
        {"1.234.567", 1234567}, {"1234567", 1234567}, {"  42 ", 42}, {"-12,5", -12.5}, {"+3", 3}, {",5", 0.5},
        {"1.234,56", 1234.56}, {"0", 0},
        // blank and malformed text is not a number
        {"", std::nullopt}, {"   ", std::nullopt}, {"-", std::nullopt}, {"1.5", std::nullopt}, {"12.34.567", std::nullopt},
        {"1,2,3", std::nullopt}, {"abc", std::nullopt}, {"12a", std::nullopt}, {"1 000", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = NumberFormat::parse(QString::fromUtf8(c.text));
        // Stops the test on a mismatch, so that the dereference below never meets an empty
        // expectation.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed)
            EXPECT_DOUBLE_EQ(*parsed, *c.expected) << c.text;
    }
}

TEST(NumberFormat, DisplayedTextReadsBackToTheSameValue)
{
    // Whole values, because these patterns drop decimals: 1234.6 would come back as 1235. Each
    // pattern also prints "0" for zero; one that printed nothing would fail, since parse refuses
    // empty text.
    for (const double value : {0.0, 7.0, 1234.0, 1234567890.0, -98765.0}) {
        for (const char* pattern : {"###,###,###,##0", "###########0", "#,###;;0"}) {
            const auto parsed = NumberFormat::parse(NumberFormat::format(value, QString::fromLatin1(pattern)));
            ASSERT_TRUE(parsed.has_value()) << value << " " << pattern;
            EXPECT_DOUBLE_EQ(*parsed, value);
        }
    }
}
}
