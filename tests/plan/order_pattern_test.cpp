// The effect order patterns: the corner and scan-order table, the row and column binning, the
// twenty sort rules over one grid, the numbering from a first number, the comparisons as strict
// weak orderings over many ties, and positions that are not finite.
#include "plan/order_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

std::vector<std::uint32_t> idsOf(const std::vector<OrderItem>& items)
{
    std::vector<std::uint32_t> ids;
    for (const OrderItem& item : items)
        ids.push_back(item.fixtureId);
    return ids;
}

// A 3 x 3 grid, fixture 1 + 3 * row + column with row 0 at the top; the coordinates are nudged
// inside their unit bins so that the plain sweeps see no ties.
std::vector<OrderItem> grid3x3()
{
    std::vector<OrderItem> items;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            items.push_back({std::uint32_t(1 + 3 * row + column),
                             QPointF(10 * column + 0.1 * row, 10 * row + 0.1 * column)});
    std::shuffle(items.begin(), items.end(), std::mt19937(7));
    return items;
}

} // namespace

TEST(OrderPatternTest, CornerAndScanOrderGiveThePatternOfTheTable)
{
    const int expected[4][4] = {{4, 14, 2, 12}, {3, 19, 1, 17}, {9, 13, 7, 11}, {8, 18, 6, 16}};
    const std::uint32_t corners[] = {3, 6, 9, 12};
    for (int row = 0; row < 4; ++row)
        for (int scan = 0; scan < 4; ++scan) {
            const auto pattern = patternFor(Zelkor::Edge(corners[row]), ScanOrder(scan));
            ASSERT_TRUE(pattern.has_value()) << corners[row] << " " << scan;
            EXPECT_EQ(int(*pattern), expected[row][scan]) << corners[row] << " " << scan;
        }
    EXPECT_EQ(orderPatternName(*patternFor(Zelkor::Edge(6), RasterAlongRows)),
              "Left to Right Raster Upward");
    for (const std::uint32_t corner : {0u, 1u, 5u, 10u, 15u, 0xFFFFFFFFu})
        EXPECT_FALSE(patternFor(Zelkor::Edge(corner), RasterAlongRows)) << corner;
    EXPECT_FALSE(patternFor(Zelkor::Edge(3), ScanOrder(4)));
    EXPECT_FALSE(patternFor(Zelkor::Edge(3), ScanOrder(-1)));
}

TEST(OrderPatternTest, NamesCoverTheTwentyValuesOnly)
{
    EXPECT_EQ(orderPatternName(OrderPattern(0)), "Left to Right");
    EXPECT_EQ(orderPatternName(OrderPattern(19)), "Bottom to Top Snake Right");
    EXPECT_TRUE(orderPatternName(OrderPattern(20)).isEmpty());
    EXPECT_TRUE(orderPatternName(OrderPattern(-1)).isEmpty());
    EXPECT_GE(registerScanOrderMetaType(), 0);
    EXPECT_EQ(QMetaType::type("ScanOrder"), registerScanOrderMetaType());
}

TEST(OrderPatternTest, RowsAndColumnsBinWholeUnits)
{
    const OrderItem a{1, QPointF(0, 10.2)}, b{2, QPointF(0.5, 10.9)}, c{3, QPointF(-0.5, 11.1)};
    const OrderGrid grid({a, b, c});
    EXPECT_EQ(grid.rowCount(), 2u);
    EXPECT_EQ(grid.rowIndex(a), grid.rowIndex(b));
    EXPECT_NE(grid.rowIndex(b), grid.rowIndex(c));
    EXPECT_EQ(grid.rowIndex(c), 1u);
    EXPECT_EQ(grid.columnCount(), 2u) << "x -0.5 lies in the unit below 0";
    EXPECT_EQ(grid.columnIndex(c), 0u);
    EXPECT_EQ(grid.columnIndex(a), 1u);
}

TEST(OrderPatternTest, EveryPatternWalksTheGridItsWay)
{
    // Rows top to bottom: 1 2 3 / 4 5 6 / 7 8 9.
    const std::vector<std::uint32_t> expected[orderPatternCount] = {
        {1, 4, 7, 2, 5, 8, 3, 6, 9}, {7, 8, 9, 4, 5, 6, 1, 2, 3}, {1, 2, 3, 4, 5, 6, 7, 8, 9},
        {7, 8, 9, 6, 5, 4, 1, 2, 3}, {1, 2, 3, 6, 5, 4, 7, 8, 9}, {9, 6, 3, 8, 5, 2, 7, 4, 1},
        {9, 8, 7, 6, 5, 4, 3, 2, 1}, {3, 2, 1, 6, 5, 4, 9, 8, 7}, {9, 8, 7, 4, 5, 6, 3, 2, 1},
        {3, 2, 1, 4, 5, 6, 9, 8, 7}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {3, 6, 9, 2, 5, 8, 1, 4, 7},
        {1, 4, 7, 2, 5, 8, 3, 6, 9}, {3, 6, 9, 8, 5, 2, 1, 4, 7}, {1, 4, 7, 8, 5, 2, 3, 6, 9},
        {9, 8, 7, 6, 5, 4, 3, 2, 1}, {9, 6, 3, 8, 5, 2, 7, 4, 1}, {7, 4, 1, 8, 5, 2, 9, 6, 3},
        {9, 6, 3, 2, 5, 8, 7, 4, 1}, {7, 4, 1, 2, 5, 8, 9, 6, 3}};
    for (int pattern = 0; pattern < orderPatternCount; ++pattern) {
        std::vector<OrderItem> items = grid3x3();
        sortByPattern(items, OrderPattern(pattern));
        EXPECT_EQ(idsOf(items), expected[pattern]) << pattern;
    }
}

TEST(OrderPatternTest, AnUpwardSnakeStartsLeftToRightAtTheBottomWhateverTheRowCount)
{
    // Two rows: bottom 3 4, top 1 2.
    std::vector<OrderItem> items = {
        {1, QPointF(0, 0)}, {2, QPointF(5, 0)}, {3, QPointF(0, 5)}, {4, QPointF(5, 5)}};
    sortByPattern(items, OrderPattern::LeftToRightSnakeUpward);
    EXPECT_EQ(idsOf(items), (std::vector<std::uint32_t>{3, 4, 2, 1}));
    sortByPattern(items, OrderPattern::LeftToRightSnakeDownward);
    EXPECT_EQ(idsOf(items), (std::vector<std::uint32_t>{1, 2, 4, 3}));
}

TEST(OrderPatternTest, NumberingStartsAtTheFirstNumberAndStopsAt2000)
{
    const std::vector<OrderItem> three = {
        {5, QPointF(0, 0)}, {6, QPointF(10, 0)}, {7, QPointF(20, 0)}};
    struct Case
    {
        int first;
        std::map<std::uint32_t, int> numbers;
    };
    const Case cases[] = {{1999, {{5, 1999}, {6, 2000}, {7, 2000}}},
                          {0, {{5, 1}, {6, 2}, {7, 3}}},
                          {-4, {{5, 1}, {6, 2}, {7, 3}}},
                          {5000, {{5, 2000}, {6, 2000}, {7, 2000}}},
                          {10, {{5, 10}, {6, 11}, {7, 12}}}};
    for (const Case& c : cases) {
        const OrderNumbering numbering = numberByPattern(three, OrderPattern::LeftToRight, c.first);
        EXPECT_EQ(numbering.numbers, c.numbers) << c.first;
        EXPECT_EQ(numbering.fixtures.count(), 3u);
        EXPECT_TRUE(numbering.fixtures.test(6));
    }
    EXPECT_TRUE(numberByPattern({}, OrderPattern::LeftToRight, 1).numbers.empty());
}

TEST(OrderPatternTest, AFixtureTakesTheNumberOfItsFirstInstance)
{
    // Fixture 1 has instances at both ends; fixture 2 sits between them.
    const std::vector<OrderItem> items = {
        {1, QPointF(100, 0)}, {2, QPointF(50, 0)}, {1, QPointF(0, 0)}};
    EXPECT_EQ(numberByPattern(items, OrderPattern::LeftToRight, 1).numbers,
              (std::map<std::uint32_t, int>{{1, 1}, {2, 2}}));
    EXPECT_EQ(numberByPattern(items, OrderPattern::RightToLeft, 1).numbers,
              (std::map<std::uint32_t, int>{{1, 1}, {2, 2}}));
    EXPECT_EQ(numberByPattern({{1, QPointF(100, 0)}, {2, QPointF(50, 0)}, {1, QPointF(0, 0)}},
                              OrderPattern::TopToBottom, 7)
                  .numbers.size(),
              2u);
}

// Many items on few positions, several inside one unit bin: every comparison must be a strict
// weak ordering (irreflexive, asymmetric, transitive, with transitive ties), or std::sort may
// run past its range.
TEST(OrderPatternTest, EveryComparisonIsAStrictWeakOrderingOverManyTies)
{
    std::mt19937 random(11);
    const double places[] = {0.0, 0.25, 0.75, 1.0, 2.5, -0.5, -1.0, 3.0};
    std::vector<OrderItem> items;
    for (std::uint32_t id = 0; id < 36; ++id)
        items.push_back({id, QPointF(places[random() % 8], places[random() % 8])});
    const OrderGrid grid(items);
    for (int p = 0; p < orderPatternCount; ++p) {
        const auto pattern = OrderPattern(p);
        const auto less = [&](const OrderItem& a, const OrderItem& b) {
            return orderPatternLess(grid, pattern, a, b);
        };
        const auto tied = [&](const OrderItem& a, const OrderItem& b) {
            return !less(a, b) && !less(b, a);
        };
        int failures = 0;
        for (const OrderItem& a : items) {
            failures += less(a, a);
            for (const OrderItem& b : items) {
                failures += less(a, b) && less(b, a);
                for (const OrderItem& c : items) {
                    failures += less(a, b) && less(b, c) && !less(a, c);
                    failures += tied(a, b) && tied(b, c) && !tied(a, c);
                }
            }
        }
        EXPECT_EQ(failures, 0) << p;
        std::vector<OrderItem> sorted = items;
        sortByPattern(sorted, pattern);
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), less));
    }
}

TEST(OrderPatternTest, PositionsThatAreNotFiniteAreLeftOutAndGoLast)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<OrderItem> items = {
        {1, QPointF(nan, 0)}, {2, QPointF(5, 0)}, {3, QPointF(0, inf)}, {4, QPointF(1, 0)}};
    for (int p = 0; p < orderPatternCount; ++p) {
        std::vector<OrderItem> sorted = items;
        sortByPattern(sorted, OrderPattern(p));
        EXPECT_EQ(sorted[2].fixtureId, 1u);
        EXPECT_EQ(sorted[3].fixtureId, 3u);
        const OrderNumbering numbering = numberByPattern(items, OrderPattern(p), 1);
        EXPECT_EQ(numbering.numbers.size(), 2u);
        EXPECT_FALSE(numbering.fixtures.test(1));
    }
    std::vector<OrderItem> unchanged = items;
    sortByPattern(unchanged, OrderPattern(20));
    EXPECT_EQ(idsOf(unchanged), idsOf(items));
    EXPECT_TRUE(numberByPattern(items, OrderPattern(-3), 1).numbers.empty());
    EXPECT_TRUE(numberByPattern({{2500, QPointF(0, 0)}}, OrderPattern(0), 1).numbers.empty())
        << "a fixture id beyond the capacity is stale";
}
