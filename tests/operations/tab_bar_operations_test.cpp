#include "operations/device_operations_fixture.h"

#include "operations/tab_bar_operations.h"

#include "model/programming/timeline_view_state.h"

namespace {

using DeviceOperationsTest::DeviceDatabaseTest;

class TabBarOperations : public DeviceDatabaseTest
{
protected:
    static constexpr std::uint32_t daliView = DaliViewState::singletonId;

    void setTabs(const std::vector<std::uint32_t>& tabs, std::uint32_t current)
    {
        edit([&] {
            auto state = Archive::editObject<DaliViewState>(daliView);
            state->setTabs(tabs);
            state->setCurrentTab(current);
        });
    }

    std::vector<std::uint32_t> tabs() { return committed<DaliViewState>(daliView)->tabs(); }
    std::uint32_t current() { return committed<DaliViewState>(daliView)->currentTab(); }

    std::int32_t close(std::uint32_t objectId)
    {
        std::int32_t index = 99;
        edit([&] { PendaxOperations::closeTab(daliView, objectId, index); });
        return index;
    }
};

TEST_F(TabBarOperations, OpenTabAppendsAndMakesItCurrent)
{
    setTabs({4, 2}, 4);
    edit([&] { PendaxOperations::openTab(daliView, 9); });
    EXPECT_EQ(tabs(), (std::vector<std::uint32_t>{4, 2, 9}));
    EXPECT_EQ(current(), 9u);
}

TEST_F(TabBarOperations, ClosingATabThatIsNotOpenGivesMinusOneAndReopeningDoesNothing)
{
    setTabs({4, 2}, 2);
    const Snapshot before = snapshot({35});
    EXPECT_EQ(close(7), -1);
    edit([&] { PendaxOperations::reopenTab(daliView, 7, -1); });
    EXPECT_EQ(snapshot({35}), before);
}

TEST_F(TabBarOperations, ClosingTheCurrentLastOfThreeMakesTheSecondCurrent)
{
    setTabs({1, 2, 3}, 3);
    const Snapshot before = snapshot({35});
    EXPECT_EQ(close(3), 2);
    EXPECT_EQ(tabs(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(current(), 2u);
    edit([&] { PendaxOperations::reopenTab(daliView, 3, 2); });
    EXPECT_EQ(tabs(), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(current(), 3u);
    EXPECT_EQ(snapshot({35}), before);
}

TEST_F(TabBarOperations, ClosingTheCurrentMiddleTabMakesTheNextCurrent)
{
    setTabs({1, 2, 3}, 2);
    EXPECT_EQ(close(2), 1);
    EXPECT_EQ(current(), 3u);
}

TEST_F(TabBarOperations, ClosingAnotherTabKeepsTheCurrentOne)
{
    setTabs({1, 2, 3}, 3);
    EXPECT_EQ(close(1), 0);
    EXPECT_EQ(current(), 3u);
    EXPECT_EQ(tabs(), (std::vector<std::uint32_t>{2, 3}));
}

TEST_F(TabBarOperations, ClosingTheOnlyTabLeavesNoCurrentTab)
{
    setTabs({5}, 5);
    EXPECT_EQ(close(5), 0);
    EXPECT_TRUE(tabs().empty());
    EXPECT_EQ(current(), AbstractTabBarState::noTab);
}

TEST_F(TabBarOperations, ReopeningBeyondTheEndAppends)
{
    setTabs({1}, 1);
    edit([&] { PendaxOperations::reopenTab(daliView, 8, 40); });
    EXPECT_EQ(tabs(), (std::vector<std::uint32_t>{1, 8}));
    EXPECT_EQ(current(), 8u);
}

// Several tabs closed in one edit and reopened in reverse order come back in their places.
TEST_F(TabBarOperations, TabsClosedInOneEditReopenInTheirPlaces)
{
    setTabs({1, 2, 3, 4}, 4);
    std::int32_t first = -1;
    std::int32_t second = -1;
    edit([&] {
        PendaxOperations::closeTab(daliView, 1, first);
        PendaxOperations::closeTab(daliView, 3, second);
    });
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(tabs(), (std::vector<std::uint32_t>{2, 4}));
    edit([&] {
        PendaxOperations::reopenTab(daliView, 3, second);
        PendaxOperations::reopenTab(daliView, 1, first);
    });
    EXPECT_EQ(tabs(), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    // Reopening makes the tab current; undo leaves the last reopened one current.
    EXPECT_EQ(current(), 1u);
}

TEST_F(TabBarOperations, OtherTabBarStatesWorkAlike)
{
    edit([] { addAt<TimelineViewState>(35, 8); });
    edit([] { PendaxOperations::openTab(8, 12); });
    EXPECT_EQ(committed<TimelineViewState>(8)->tabs(), std::vector<std::uint32_t>{12});
    EXPECT_EQ(committed<TimelineViewState>(8)->currentTab(), 12u);
}

TEST_F(TabBarOperations, AMissingStateChangesNothing)
{
    const Snapshot before = snapshot({35});
    std::int32_t index = 5;
    edit([&] {
        PendaxOperations::openTab(14, 1);
        PendaxOperations::closeTab(14, 1, index);
        PendaxOperations::reopenTab(14, 1, 0);
    });
    EXPECT_EQ(index, -1);
    EXPECT_EQ(snapshot({35}), before);
}

} // namespace
