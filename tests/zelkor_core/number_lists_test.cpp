#include "zelkor_core/number_lists.h"

#include <gtest/gtest.h>

using namespace Zelkor;

using Ranges = std::vector<NumberRange>;

TEST(NumberLists, ParsesRangesInTextOrder)
{
    bool ok = false;
    EXPECT_EQ(parseNumberRanges("5-3, 7", &ok), (Ranges{{3, 5}, {7, 7}}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(parseNumberRanges(",,4", &ok), (Ranges{{4, 4}}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(parseNumberRanges(" 9 - 12 ,2,2", &ok), (Ranges{{9, 12}, {2, 2}, {2, 2}}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(parseNumberRanges("", &ok), Ranges{});
    EXPECT_TRUE(ok);
    EXPECT_EQ(parseNumberRanges("0-65535", &ok), (Ranges{{0, 65535}}));
    EXPECT_TRUE(ok);
}

TEST(NumberLists, StopsAtTheFirstBadPart)
{
    struct Case
    {
        const char* text;
        Ranges kept;
    };
    const Case cases[] = {
        {"1-2-3", {}}, {"1, x-3, 4", {{1, 1}}},     {"2, 65536", {{2, 2}}}, {"-5", {}},
        {"3-", {}},    {"1,2,a", {{1, 1}, {2, 2}}}, {"1, -2", {{1, 1}}},    {"4 5", {}}};
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_EQ(parseNumberRanges(c.text, &ok), c.kept) << c.text;
        EXPECT_FALSE(ok) << c.text;
    }
    EXPECT_EQ(parseNumberRanges("1-2-3", nullptr), Ranges{});
}

TEST(NumberLists, ExpandsAndCollapsesDuplicates)
{
    EXPECT_EQ(expandNumberRanges({{3, 5}, {4, 6}, {9, 9}}),
              (std::set<std::uint16_t>{3, 4, 5, 6, 9}));
    EXPECT_TRUE(expandNumberRanges({{5, 3}}).empty());
    EXPECT_EQ(expandNumberRanges({{65534, 65535}}).size(), 2u);
}

TEST(NumberLists, PrintsRuns)
{
    EXPECT_EQ(numberListText({}), "");
    EXPECT_EQ(numberListText({1}), "1");
    EXPECT_EQ(numberListText({4, 5}), "4-5");
    EXPECT_EQ(numberListText({1, 2, 3, 5}), "1-3, 5");
    EXPECT_EQ(numberListText({1, 3, 4, 5, 9}), "1, 3-5, 9");
    EXPECT_EQ(numberListText({0, 2, 65535}), "0, 2, 65535");
}

TEST(NumberLists, TextParsesBackToTheSameSet)
{
    const std::set<std::uint16_t> numbers{1, 2, 3, 10, 12, 13, 100};
    bool ok = false;
    EXPECT_EQ(expandNumberRanges(parseNumberRanges(numberListText(numbers), &ok)), numbers);
    EXPECT_TRUE(ok);
}
