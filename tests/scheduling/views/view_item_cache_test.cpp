// Item cache: overlap regions and stack indexes as items arrive in a lane, the stacking order of
// equal starts, rejected items, the slot queries, the lane-order queries, and the assertion that
// guards the lane index.
#include "item_cache_fixture.h"

#include <gtest/gtest.h>

using namespace Scheduling::Views;

namespace ItemCacheTests {

namespace {

struct Region
{
    int begin, end, count;
    bool operator==(const Region& o) const
    {
        return begin == o.begin && end == o.end && count == o.count;
    }
};

std::ostream& operator<<(std::ostream& out, const Region& r)
{
    return out << "[" << r.begin << ", " << r.end << ") " << r.count;
}

// The regions of a lane without the empty ones.
std::vector<Region> regions(const ItemCache& cache, int lane)
{
    std::vector<Region> result;
    for (const OverlapRegion& r : cache.regionsOfLane(lane)) {
        if (r.end > r.begin)
            result.push_back({r.begin, r.end, r.count});
    }
    return result;
}

} // namespace

class ItemCacheTest : public ::testing::Test
{
protected:
    ItemCacheTest() { cache.reset(columnLayout(7)); }

    Item* add(int lane, int begin, int end, int id = 1)
    {
        auto item = day.item(lane, begin, end, id);
        Item* raw = item.get();
        const std::size_t before = cache.allItems().size();
        cache.addItem(std::move(item));
        return cache.allItems().size() > before ? raw : nullptr;
    }

    DayOccurrences day;
    ItemCache cache;
};

TEST_F(ItemCacheTest, FreshCacheHasOneLaneOfOneCell)
{
    ItemCache fresh;
    EXPECT_EQ(fresh.orientation(), 2);
    EXPECT_EQ(fresh.length(), 1);
    ASSERT_EQ(fresh.laneCount(), 1);
    EXPECT_EQ(regions(fresh, 0), (std::vector<Region>{{0, 1, 0}}));
}

TEST_F(ItemCacheTest, OverlapsMergeAndStack)
{
    Item* first = add(2, 600, 660);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(regions(cache, 2), (std::vector<Region>{{0, 600, 0}, {600, 660, 1}, {660, 1440, 0}}));

    Item* second = add(2, 630, 700);
    EXPECT_EQ(regions(cache, 2), (std::vector<Region>{{0, 600, 0}, {600, 700, 2}, {700, 1440, 0}}));
    EXPECT_EQ(first->stackIndex, 0);
    EXPECT_EQ(second->stackIndex, 1);

    Item* third = add(2, 660, 720);
    EXPECT_EQ(regions(cache, 2), (std::vector<Region>{{0, 600, 0}, {600, 720, 2}, {720, 1440, 0}}));
    EXPECT_EQ(first->stackIndex, 0);
    EXPECT_EQ(second->stackIndex, 1);
    EXPECT_EQ(third->stackIndex, 0);
    EXPECT_EQ(cache.maxOverlapPerLane(), (std::vector<int>{0, 0, 2, 0, 0, 0, 0}));
    EXPECT_EQ(regions(cache, 1), (std::vector<Region>{{0, 1440, 0}}));
}

struct TieCase
{
    int longerBegin, longerEnd, longerId;
    int otherBegin, otherEnd, otherId;
};

class ItemCacheTieTest : public ItemCacheTest, public ::testing::WithParamInterface<TieCase>
{
};

// The first of each case gets slot 0 whichever arrives first.
TEST_P(ItemCacheTieTest, EqualStartsStackByDurationThenEventId)
{
    const TieCase& c = GetParam();
    Item* other = add(0, c.otherBegin, c.otherEnd, c.otherId);
    Item* winner = add(0, c.longerBegin, c.longerEnd, c.longerId);
    EXPECT_EQ(winner->stackIndex, 0);
    EXPECT_EQ(other->stackIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(Ties, ItemCacheTieTest,
                         ::testing::Values(TieCase{600, 720, 9, 600, 660, 1},
                                           TieCase{600, 660, 2, 600, 660, 5},
                                           TieCase{540, 600, 7, 570, 660, 1}));

TEST_F(ItemCacheTest, TouchingItemsShareARegionOnlyWhenTheLaterArrivesFirst)
{
    Item* late = add(0, 660, 700);
    Item* early = add(0, 600, 660);
    EXPECT_EQ(regions(cache, 0), (std::vector<Region>{{0, 600, 0}, {600, 700, 1}, {700, 1440, 0}}));
    EXPECT_EQ(late->stackIndex, 0);
    EXPECT_EQ(early->stackIndex, 0);

    add(1, 600, 660);
    add(1, 660, 700);
    EXPECT_EQ(regions(cache, 1),
              (std::vector<Region>{{0, 600, 0}, {600, 660, 1}, {660, 700, 1}, {700, 1440, 0}}));
}

struct RejectCase
{
    const char* name;
    int lane, begin, end;
};

class ItemCacheRejectTest : public ItemCacheTest, public ::testing::WithParamInterface<RejectCase>
{
};

TEST_P(ItemCacheRejectTest, RejectsItemsOutsideTheLanes)
{
    const RejectCase& c = GetParam();
    auto item = day.item(c.lane, c.begin, c.end);
    EXPECT_FALSE(cache.accepts(item.get()));
    cache.addItem(std::move(item));
    EXPECT_TRUE(cache.isEmpty());
    for (int lane = 0; lane < cache.laneCount(); ++lane)
        EXPECT_EQ(regions(cache, lane), (std::vector<Region>{{0, 1440, 0}}));
}

INSTANTIATE_TEST_SUITE_P(Bad, ItemCacheRejectTest,
                         ::testing::Values(RejectCase{"StartAtLength", 0, 1440, 1450},
                                           RejectCase{"EndPastLength", 0, 1400, 1441},
                                           RejectCase{"NegativeStart", 0, -10, 20},
                                           RejectCase{"NegativeSpan", 0, 700, 600},
                                           RejectCase{"LanePastCount", 7, 0, 60},
                                           RejectCase{"NegativeLane", -1, 0, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemCacheTest, RejectsItemsWithoutOccurrence)
{
    cache.addItem(nullptr);
    cache.addItem(std::make_unique<Item>(QPoint(0, 10), 20, nullptr));
    EXPECT_TRUE(cache.isEmpty());
}

TEST_F(ItemCacheTest, NoLanesRejectEverythingUntilTheNextReset)
{
    cache.reset(ViewLayout{QSize(0, 1440), 2, 0});
    EXPECT_EQ(cache.laneCount(), 0);
    EXPECT_EQ(add(0, 0, 60), nullptr);
    EXPECT_TRUE(cache.itemsAt(QPoint(0, 10)).empty());
    cache.reset(columnLayout(1));
    EXPECT_NE(add(0, 0, 60), nullptr);
}

TEST_F(ItemCacheTest, ItemsAtGivesOneEntryPerSlot)
{
    Item* a = add(3, 600, 640);
    Item* b = add(3, 610, 700);
    Item* c = add(3, 620, 640);
    EXPECT_EQ(cache.overlapCountAt(QPoint(3, 650)), 3);
    const std::vector<Item*> at = cache.itemsAt(QPoint(3, 650));
    EXPECT_EQ(at, (std::vector<Item*>{nullptr, b, nullptr}));
    EXPECT_EQ(cache.itemsAt(QPoint(3, 630)), (std::vector<Item*>{a, b, c}));
    EXPECT_TRUE(cache.itemsAt(QPoint(3, 700)).empty());
    EXPECT_TRUE(cache.itemsAt(QPoint(9, 630)).empty());
    // Into one vector kept from query to query: each answer replaces the one before.
    std::vector<Item*> kept;
    const std::pair<QPoint, std::vector<Item*>> answers[] = {
        {QPoint(3, 630), {a, b, c}}, {QPoint(3, 650), {nullptr, b, nullptr}},
        {QPoint(3, 700), {}},        {QPoint(3, 610), {a, b, nullptr}},
        {QPoint(9, 630), {}},        {QPoint(3, -1), {}},
        {QPoint(3, 1440), {}},       {QPoint(3, 599), {}}};
    for (const auto& [cell, expected] : answers) {
        cache.itemsAt(cell, kept);
        EXPECT_EQ(kept, expected) << cell.x() << ", " << cell.y();
        EXPECT_EQ(cache.itemsAt(cell), expected) << cell.x() << ", " << cell.y();
    }
    EXPECT_EQ(cache.itemsContaining(QPoint(3, 639)), (std::vector<Item*>{a, b, c}));
    EXPECT_EQ(cache.overflowingRegions(2)[3], (std::vector<std::pair<int, int>>{{600, 700}}));
    EXPECT_TRUE(cache.overflowingRegions(3)[3].empty());
}

TEST_F(ItemCacheTest, OccurrenceQueries)
{
    Item* a = add(0, 600, 1440, 4);
    auto next = std::make_unique<Item>(QPoint(1, 0), 60, a->occurrence);
    Item* b = next.get();
    cache.addItem(std::move(next));
    Item* c = add(2, 10, 20, 5);
    EXPECT_EQ(cache.itemsOfOccurrence(a->occurrence), (std::vector<Item*>{a, b}));
    EXPECT_EQ(cache.firstItemsOfOccurrences({c->occurrence, a->occurrence}),
              (std::vector<Item*>{a, c}));
    EXPECT_EQ(cache.itemsStartingAt(QPoint(1, 0)), (std::vector<Item*>{b}));
    EXPECT_EQ(cache.endCell(*a), QPoint(0, 1440));
    EXPECT_EQ(cache.itemsEndingAt(QPoint(0, 1440)), (std::vector<Item*>{a}));
    EXPECT_EQ(cache.itemsStartingBetween(QPoint(2, 10), QPoint(0, 601)),
              (std::vector<Item*>{b, c}));
    EXPECT_EQ(cache.itemsEndingBetween(QPoint(1, 60), QPoint(1, 60)), (std::vector<Item*>{b}));
    EXPECT_EQ(cache.orderedCells(QPoint(1, 0), QPoint(0, 1000)),
              std::make_pair(QPoint(0, 1000), QPoint(1, 0)));
}

TEST(ItemCacheGridTest, RowsAreLanesInAGrid)
{
    DayOccurrences day;
    ItemCache cache;
    cache.reset(ViewLayout{QSize(7, 6), 1, 6});
    EXPECT_EQ(cache.length(), 7);
    EXPECT_EQ(cache.stackingOrientation(), 2);
    auto item = std::make_unique<Item>(QPoint(2, 4), 3, day.occurrence(0, 60, 1));
    Item* raw = item.get();
    cache.addItem(std::move(item));
    EXPECT_EQ(raw->cellRect(1), QRect(2, 4, 3, 1));
    EXPECT_EQ(cache.laneOf(raw->position), 4);
    EXPECT_EQ(cache.itemsAt(QPoint(4, 4)), (std::vector<Item*>{raw}));
    EXPECT_TRUE(cache.itemsAt(QPoint(5, 4)).empty());
    EXPECT_EQ(cache.orderedCells(QPoint(0, 5), QPoint(6, 4)),
              std::make_pair(QPoint(6, 4), QPoint(0, 5)));
}

TEST(PartKindTest, ContinuationHoldsOnlyForItsOrientation)
{
    EXPECT_TRUE(continuesBefore<1>(Middle, 1));
    EXPECT_TRUE(continuesBefore<1>(Last, 1));
    EXPECT_FALSE(continuesBefore<1>(First, 1));
    EXPECT_FALSE(continuesBefore<1>(Last, 2));
    EXPECT_TRUE(continuesAfter<2>(First, 2));
    EXPECT_FALSE(continuesAfter<2>(Last, 2));
    EXPECT_FALSE(continuesAfter<2>(First, 1));
}

// The stacking as the passes describe it, recomputed for the region of every added item: each
// pass walks the region's items in stacking order (ties in insertion order) from the region's
// begin and takes every item starting at or after its cursor.
class StackingReferenceTest : public ::testing::TestWithParam<int>
{
protected:
    static void expectReferenceStacking(const ItemCache& cache, const Item& added)
    {
        const int lane = added.position.x();
        if (added.span == 0)
            return; // its region may be one of several empty ones at its start
        for (const OverlapRegion& region : cache.regionsOfLane(lane)) {
            if (!(region.begin <= added.position.y() && added.position.y() < region.end))
                continue;
            std::vector<const Item*> pending;
            for (const auto& item : cache.allItems()) {
                const int begin = item->position.y();
                if (item->position.x() == lane &&
                    (item.get() == &added || (begin >= region.begin && begin < region.end)))
                    pending.push_back(item.get());
            }
            std::stable_sort(pending.begin(), pending.end(), [](const Item* a, const Item* b) {
                if (a->startDateTime() != b->startDateTime())
                    return a->startDateTime() < b->startDateTime();
                if (a->duration() != b->duration())
                    return a->duration() > b->duration();
                return a->eventId < b->eventId;
            });
            int passes = 0;
            while (!pending.empty()) {
                int cursor = region.begin;
                std::vector<const Item*> waiting;
                for (const Item* item : pending) {
                    if (item->position.y() >= cursor) {
                        ASSERT_EQ(item->stackIndex, passes);
                        cursor = item->position.y() + item->span;
                    } else {
                        waiting.push_back(item);
                    }
                }
                pending = waiting;
                ++passes;
            }
            ASSERT_EQ(region.count, passes);
            return;
        }
    }
};

// Seeds: even ones place items at their occurrence's minute (positions follow the stacking
// order), odd ones at unrelated minutes; both in random arrival order and in start order.
TEST_P(StackingReferenceTest, MatchesThePassesForEveryArrivalOrder)
{
    unsigned seed = unsigned(GetParam()) * 7919u + 1u;
    const auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % range);
    };
    const bool consistent = GetParam() % 2 == 0;
    for (int sorted = 0; sorted < 2; ++sorted) {
        DayOccurrences day;
        ItemCache cache;
        cache.reset(columnLayout(1));
        std::vector<std::unique_ptr<Item>> items;
        for (int i = 0; i < 120; ++i) {
            const int begin = next(1400);
            const int span = next(5) == 0 ? 0 : 1 + next(std::min(120, 1440 - begin - 1));
            auto item = day.item(0, begin, begin + span, next(20));
            if (!consistent)
                item->position.setY(next(1400 - span));
            items.push_back(std::move(item));
        }
        if (sorted)
            std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
                return a->startDateTime() < b->startDateTime();
            });
        // The slots at a cell: the item of each stack index that covers it.
        const auto expectSlots = [&cache](int step) {
            for (int minute = 0; minute < 1440; minute += step) {
                const QPoint cell(0, minute);
                std::vector<Item*> expected(std::size_t(cache.overlapCountAt(cell)), nullptr);
                for (const auto& item : cache.allItems()) {
                    if (item->containsCell(cell, 2) && item->stackIndex < int(expected.size()))
                        expected[std::size_t(item->stackIndex)] = item.get();
                }
                ASSERT_EQ(cache.itemsAt(cell), expected) << "minute " << minute;
            }
        };
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item* raw = items[i].get();
            cache.addItem(std::move(items[i]));
            ASSERT_NO_FATAL_FAILURE(expectReferenceStacking(cache, *raw));
            // Queries between additions answer for the items filed so far.
            if (i % 10 == 0)
                ASSERT_NO_FATAL_FAILURE(expectSlots(61));
        }
        ASSERT_NO_FATAL_FAILURE(expectSlots(1));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, StackingReferenceTest, ::testing::Range(0, 8));

TEST(ItemCacheDeathTest, LaneOutsideTheCacheEndsTheProgram)
{
    ItemCache cache;
    EXPECT_DEATH(cache.mergeRegion(1, 0, 1),
                 "Assert: 'outer < narrow_cast<int>\\(overlapRegions.size\\(\\)\\)' is FALSE at "
                 "line [0-9]+ in file src/scheduling/views/view_item_cache");
}

} // namespace ItemCacheTests
