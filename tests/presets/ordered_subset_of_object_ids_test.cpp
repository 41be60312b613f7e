#include "programming/presets/ordered_subset_of_object_ids.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Ids = OrderedSubsetOfObjectIds::Ids;

// A subset whose signals are written down in the order they come.
class OrderedSubsetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&ids, &OrderedSubsetOfObjectIds::reset,
                         [this] { log.push_back("reset"); });
        QObject::connect(&ids, &OrderedSubsetOfObjectIds::subsetChanged,
                         [this] { log.push_back("changed"); });
        QObject::connect(&ids, &OrderedSubsetOfObjectIds::subsetOrderChanged,
                         [this] { log.push_back("order"); });
    }

    void start(const Ids& available, const Ids& subset)
    {
        ids.setIds(available, subset);
        log.clear();
    }

    OrderedSubsetOfObjectIds ids;
    std::vector<std::string> log;
};

struct MoveCase
{
    unsigned int id;
    int target;
    Ids expected;
    std::vector<std::string> emitted;
};

TEST_F(OrderedSubsetTest, MovesToTheGapBeforeTheMove)
{
    const std::vector<MoveCase> cases = {
        {4, 3, {5, 6, 4}, {"order"}},
        {6, 0, {6, 4, 5}, {"order"}},
        {5, 1, {4, 5, 6}, {"order"}},
        {5, 2, {4, 5, 6}, {"order"}},
        {4, 2, {5, 4, 6}, {"order"}},
        {6, 1, {4, 6, 5}, {"order"}},
        // Gaps past the end are the end, gaps before the start the start.
        {4, 99, {5, 6, 4}, {"order"}},
        {5, INT_MAX, {4, 6, 5}, {"order"}},
        {6, -5, {6, 4, 5}, {"order"}},
        // Not chosen (though offered): nothing happens.
        {7, 0, {4, 5, 6}, {}},
        {9, 1, {4, 5, 6}, {}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " to " << c.target);
        start({4, 5, 6, 7}, {4, 5, 6});
        ids.moveInSubset(c.id, c.target);
        EXPECT_EQ(ids.subset(), c.expected);
        EXPECT_EQ(log, c.emitted);
    }
}

TEST_F(OrderedSubsetTest, IncludingTakesOfferedIdsOnceAndOnlyThen)
{
    start({1, 2, 3}, {});
    ids.setInSubset(7, true);
    EXPECT_TRUE(ids.subset().empty());
    EXPECT_TRUE(log.empty());

    ids.setInSubset(3, true);
    ids.setInSubset(3, true);
    ids.setInSubset(1, true);
    EXPECT_EQ(ids.subset(), (Ids{3, 1}));
    EXPECT_EQ(log, (std::vector<std::string>{"changed", "changed"}));
    EXPECT_TRUE(ids.isInSubset(1));
    EXPECT_FALSE(ids.isInSubset(2));
    EXPECT_EQ(ids.indexInSubset(1), 1);
    EXPECT_EQ(ids.indexInSubset(2), -1);
}

TEST_F(OrderedSubsetTest, ExcludingRemovesEveryOccurrenceAndSaysSoOnlyOnChange)
{
    start({1, 2, 3}, {2, 3});
    ids.setInSubset(1, false);
    EXPECT_TRUE(log.empty());
    ids.setInSubset(2, false);
    EXPECT_EQ(ids.subset(), (Ids{3}));
    EXPECT_EQ(log, (std::vector<std::string>{"changed"}));
    // The id stays offered and can be chosen again, now at the end.
    ids.setInSubset(2, true);
    EXPECT_EQ(ids.subset(), (Ids{3, 2}));
}

TEST_F(OrderedSubsetTest, SettingIdsKeepsEachIdOnceAndResets)
{
    QSignalSpy resets(&ids, &OrderedSubsetOfObjectIds::reset);
    ids.setIds({5, 6, 5, 7}, {7, 5, 7, 7, 6});
    EXPECT_EQ(ids.available(), (Ids{5, 6, 7}));
    EXPECT_EQ(ids.subset(), (Ids{7, 5, 6}));
    EXPECT_EQ(resets.count(), 1);

    // Its own lists handed back in are taken as they are.
    ids.setIds(ids.available(), ids.subset());
    EXPECT_EQ(ids.available(), (Ids{5, 6, 7}));
    EXPECT_EQ(ids.subset(), (Ids{7, 5, 6}));
    EXPECT_EQ(resets.count(), 2);

    // Excluding a chosen id that was repeated leaves none of it.
    ids.setInSubset(7, false);
    EXPECT_FALSE(ids.isInSubset(7));
}

TEST_F(OrderedSubsetTest, ClearEmptiesBothListsAndResets)
{
    start({1, 2}, {2});
    ids.clear();
    EXPECT_TRUE(ids.available().empty());
    EXPECT_TRUE(ids.subset().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"reset"}));
    ids.setInSubset(2, true);
    EXPECT_TRUE(ids.subset().empty());
}

} // namespace
