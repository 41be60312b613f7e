#include "zelkor_core/natural_compare.h"

#include "support/quoted_text.h"

#include <gtest/gtest.h>

using namespace Zelkor;

namespace {

struct CompareCase
{
    int mode;
    const char* a;
    const char* b;
    int expected;
};

// Names the case in the test's name by its mode and its two strings.
void PrintTo(const CompareCase& c, std::ostream* os)
{
    *os << "mode " << c.mode << ' ';
    printQuoted(c.a, os);
    *os << ' ';
    printQuoted(c.b, os);
}

class NaturalCompareTable : public ::testing::TestWithParam<CompareCase>
{
};

} // namespace

TEST_P(NaturalCompareTable, ComparesBothWays)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(naturalCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b), c.mode), c.expected)
        << c.a << " vs " << c.b << " mode " << c.mode;
    EXPECT_EQ(naturalCompare(QString::fromUtf8(c.b), QString::fromUtf8(c.a), c.mode), -c.expected)
        << c.b << " vs " << c.a << " mode " << c.mode;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NaturalCompareTable,
    ::testing::Values(
        // Case modes.
        CompareCase{0, "abc", "ABC", 0}, CompareCase{1, "ABC", "abc", -1},
        CompareCase{1, "Zebra", "apple", -1}, CompareCase{0, "Zebra", "apple", 1},
        CompareCase{2, "Ab", "aa", -1}, CompareCase{2, "ab", "Ab", 1},
        CompareCase{2, "abc", "abc", 0}, CompareCase{7, "ABC", "abc", -1},
        // Digit runs as integers.
        CompareCase{1, "file2", "file10", -1}, CompareCase{1, "file10", "file10a", -1},
        CompareCase{1, "x", "x1", -1}, CompareCase{1, "Item 9", "Item 10", -1},
        CompareCase{1, "a12b", "a12b", 0}, CompareCase{1, "a19", "a21", -1},
        CompareCase{1, "v1.10", "v1.9", 1},
        // Leading zeros read like fractions.
        CompareCase{1, "0.5", "0.50", -1}, CompareCase{1, "item010", "item09", -1},
        CompareCase{1, "a01", "a010", -1},
        // Whitespace is skipped only where both strings have it.
        CompareCase{1, "a  b", "a b", 1}, CompareCase{1, "a b", "ab", -1},
        CompareCase{1, "a\tb", "a b", 0},
        CompareCase{1,
                    "a\xc2\xa0"
                    "b",
                    "a b", 0},
        CompareCase{1, "", "", 0}, CompareCase{1, "", "a", -1}));

TEST(NaturalCompare, FixedModeEntryPoints)
{
    EXPECT_EQ(naturalCompareMode0("abc", "ABC"), 0);
    EXPECT_EQ(naturalCompareMode1("ABC", "abc"), -1);
    EXPECT_EQ(naturalCompareMode2("Ab", "aa"), -1);
    EXPECT_EQ(naturalCompareMode2("aB", "Ab"), 1);
}

TEST(NaturalCompare, EmbeddedNulDoesNotEndTheCompare)
{
    const QString a = QString("a") + QChar(0) + "x";
    const QString b = QString("a") + QChar(0) + "y";
    EXPECT_EQ(naturalCompareMode1(a, b), -1);
    EXPECT_EQ(naturalCompareMode1(a, a), 0);
}
