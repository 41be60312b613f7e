#include "operations/timeline_element_operations.h"

#include "operations_project.h"

#include "model/programming/timeline_view_state.h"

namespace {

using namespace OperationsTest;

class TimelineElementOperationsTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        edit([] {
            Archive::ObjectId id = TimelineViewState::singletonId;
            Archive::addObject(35, id, Archive::ObjectPtr<TimelineViewState>::create());
        });
    }

    void setWindow(Archive::ObjectId timeline, std::int32_t first, std::int32_t second)
    {
        edit([&] {
            TimelineTransformData window;
            window.viewStart = first;
            window.viewEnd = second;
            Archive::editObject<TimelineViewState>(TimelineViewState::singletonId)
                ->setTimelineTransform(timeline, window);
        });
    }

    std::pair<std::int32_t, std::int32_t> windowOf(Archive::ObjectId timeline)
    {
        TimelineTransformData window;
        Archive::ConstObjectPtr<TimelineViewState>::find(TimelineViewState::singletonId)
            ->timelineTransform(timeline, &window);
        return {window.viewStart, window.viewEnd};
    }

    std::int32_t setLength(Archive::ObjectId timeline, std::int32_t length)
    {
        std::int32_t former = 0;
        edit([&] {
            former = PendaxOperations::setTimelineLength(*Archive::editObject<Timeline>(timeline),
                                                         length);
        });
        return former;
    }

    std::vector<std::uint32_t> rowsOf(Archive::ObjectId timeline)
    {
        return Archive::ConstObjectPtr<Timeline>::find(timeline)->rows();
    }

    // A timeline with the rows 0 ... count - 1.
    Archive::ObjectId timelineWithRows(std::uint32_t count)
    {
        const Archive::ObjectId id = addTimeline();
        edit([&] {
            auto timeline = Archive::editObject<Timeline>(id);
            for (std::uint32_t i = 0; i < count; ++i)
                timeline->addRow();
        });
        return id;
    }
};

// {length, stored window (none when first is 0 and second 0), new length, expected window}.
struct LengthCase
{
    std::int32_t length;
    bool stored;
    std::pair<std::int32_t, std::int32_t> window;
    std::int32_t newLength;
    std::int32_t storedLength;
    std::pair<std::int32_t, std::int32_t> expected;
};

class TimelineLengthTest : public TimelineElementOperationsTest,
                           public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(TimelineLengthTest, WindowKeepsItsWidthAndEndsAtTheNewLength)
{
    const LengthCase& c = GetParam();
    const Archive::ObjectId timeline = addTimeline(c.length);
    if (c.stored)
        setWindow(timeline, c.window.first, c.window.second);
    EXPECT_EQ(setLength(timeline, c.newLength), c.length);
    EXPECT_EQ(Archive::ConstObjectPtr<Timeline>::find(timeline)->getLength(), c.storedLength);
    EXPECT_EQ(windowOf(timeline), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, TimelineLengthTest,
    ::testing::Values(LengthCase{60000, true, {20000, 50000}, 40000, 40000, {10000, 40000}},
                      LengthCase{60000, true, {20000, 50000}, 70000, 70000, {20000, 50000}},
                      LengthCase{60000, true, {20000, 50000}, 50000, 50000, {20000, 50000}},
                      LengthCase{60000, true, {5000, 50000}, 30000, 30000, {0, 30000}},
                      LengthCase{60000, false, {0, 0}, 40000, 40000, {0, 40000}},
                      // Stored rounded and bounded; the window follows the requested length.
                      LengthCase{60000, true, {0, 1000}, 50, 100, {0, 50}},
                      LengthCase{60000, true, {0, 1000}, 1234, 1230, {0, 1000}},
                      LengthCase{60000, false, {0, 0}, 90000000, 86400000, {0, 90000000}}));

class ElementFeatureTest : public TimelineElementOperationsTest,
                           public ::testing::WithParamInterface<std::pair<std::int32_t, int>>
{
};

TEST_P(ElementFeatureTest, FeatureUseBalancesOverAddAndRemove)
{
    // Named apart: a lambda may not capture a structured binding before C++20 (clang refuses).
    const std::int32_t type = GetParam().first;
    const int feature = GetParam().second;
    const Archive::ObjectId timeline = addTimeline();
    const UsageSnapshot before = snapshotUsage();
    std::uint32_t index = 0;
    TimelineBuilder::Operations ops;
    edit([&] {
        index = PendaxOperations::addTimelineElement(
            *Archive::editObject<Timeline>(timeline), elementOn(type, {FixOrGroupKey::group(3)}), 0,
            1000, 0, 0, Timeline::noElement, 0xFFFFFFFFu, QString(), ops);
    });
    EXPECT_EQ(committedUsedFeature(feature), 1);
    edit([&] {
        PendaxOperations::removeTimelineElement(*Archive::editObject<Timeline>(timeline), index,
                                                ops);
    });
    EXPECT_EQ(committedUsedFeature(feature), 0);
    EXPECT_EQ(snapshotUsage(), before);
}

INSTANTIATE_TEST_SUITE_P(Features, ElementFeatureTest,
                         ::testing::Values(std::make_pair(205, 29), std::make_pair(15, 47),
                                           std::make_pair(14, 38)));

TEST_F(TimelineElementOperationsTest, PlainTypesCountNoFeature)
{
    const UsageSnapshot before = snapshotUsage();
    edit([] { PendaxOperations::updateElementGuiFeatureUsage(elementOn(plainType, {}), true); });
    EXPECT_EQ(snapshotUsage(), before);
}

TEST_F(TimelineElementOperationsTest, AddedElementKeepsItsUsageAndName)
{
    const Archive::ObjectId timeline = addTimeline();
    const UsageSnapshot before = snapshotUsage();
    const TimelineEl preset = elementOn(plainType, {FixOrGroupKey::group(3), keyOf(5, 2)});
    std::uint32_t index = 0;
    TimelineBuilder::Operations ops;
    edit([&] {
        index = PendaxOperations::addTimelineElement(*Archive::editObject<Timeline>(timeline),
                                                     preset, 1000, 2000, 100, 200, 40, 0xFFFFFFFFu,
                                                     QStringLiteral("Wash"), ops);
    });
    EXPECT_EQ(index, 40u);
    EXPECT_TRUE(ops.contains(timeCode(2, 1000)));
    EXPECT_TRUE(ops.contains(timeCode(2, 2000)));
    const auto stored = Archive::ConstObjectPtr<Timeline>::find(timeline);
    EXPECT_EQ(stored->getElementName(40), QStringLiteral("Wash"));
    EXPECT_EQ(stored->getElementTiming(40), Timeline::Span(100, 200));
    EXPECT_EQ(UsageTracker::getTargetElementsInTimeline(FixOrGroupKey::group(3), timeline),
              (std::set<std::uint32_t>{40}));
    EXPECT_FALSE(UsageTracker::isGroupUnusedInTimeline(timeline, 2));
    const UsageSnapshot added = snapshotUsage();
    EXPECT_EQ(added.targetElements, (std::map<std::uint64_t, TimelineElementSets>{
                                        {FixOrGroupKey::group(3).value(), {{timeline, {40}}}},
                                        {keyOf(5, 2).value(), {{timeline, {40}}}}}));
    EXPECT_EQ(
        added.groupUseCounts,
        (std::map<std::uint32_t, std::map<std::uint32_t, std::uint32_t>>{{timeline, {{2, 1}}}}));
    // The same records as an activation builds from the project.
    rebuildUsage();
    EXPECT_EQ(snapshotUsage(), added);

    edit([&] {
        PendaxOperations::removeTimelineElement(*Archive::editObject<Timeline>(timeline), 40, ops);
    });
    EXPECT_FALSE(Archive::ConstObjectPtr<Timeline>::find(timeline)->elementExists(40));
    EXPECT_EQ(snapshotUsage(), before);
}

TEST_F(TimelineElementOperationsTest, TrimAndRestoreRows)
{
    const Archive::ObjectId timeline = timelineWithRows(4);
    addElement(timeline, elementOn(plainType, {keyOf(5, 1)}), 0, 1000);
    std::vector<std::uint32_t> removed{99};
    edit([&] {
        PendaxOperations::trimTrailingRows(*Archive::editObject<Timeline>(timeline), removed);
    });
    EXPECT_EQ(removed, (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(rowsOf(timeline), (std::vector<std::uint32_t>{0, 1, 3}));
    edit([&] {
        PendaxOperations::restoreTimelineRows(*Archive::editObject<Timeline>(timeline), removed);
    });
    EXPECT_EQ(rowsOf(timeline), (std::vector<std::uint32_t>{0, 1, 2, 3}));
}

TEST_F(TimelineElementOperationsTest, TrimWithEveryRowUnusedKeepsTheFinalRow)
{
    const Archive::ObjectId timeline = timelineWithRows(4);
    std::vector<std::uint32_t> removed;
    edit([&] {
        PendaxOperations::trimTrailingRows(*Archive::editObject<Timeline>(timeline), removed);
    });
    EXPECT_EQ(removed, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(rowsOf(timeline), (std::vector<std::uint32_t>{3}));
}

TEST_F(TimelineElementOperationsTest, TrimLeavesShortAndFullyUsedListsAlone)
{
    const Archive::ObjectId single = timelineWithRows(1);
    const Archive::ObjectId used = timelineWithRows(3);
    addElement(used, elementOn(plainType, {keyOf(5, 2)}), 0, 1000);
    for (const Archive::ObjectId timeline : {single, used}) {
        const auto rows = rowsOf(timeline);
        std::vector<std::uint32_t> removed;
        edit([&] {
            PendaxOperations::trimTrailingRows(*Archive::editObject<Timeline>(timeline), removed);
        });
        EXPECT_TRUE(removed.empty());
        EXPECT_EQ(rowsOf(timeline), rows);
    }
}

TEST_F(TimelineElementOperationsTest, TrailingRow)
{
    const Archive::ObjectId empty = addTimeline();
    const Archive::ObjectId timeline = timelineWithRows(2);
    std::int32_t added = 0;
    const auto ensure = [&](Archive::ObjectId id) {
        edit([&] {
            added = PendaxOperations::ensureTrailingRow(*Archive::editObject<Timeline>(id));
        });
        return added;
    };
    EXPECT_EQ(ensure(empty), -1);
    EXPECT_TRUE(rowsOf(empty).empty());
    EXPECT_EQ(ensure(timeline), -1); // the last row is unused
    addElement(timeline, elementOn(plainType, {keyOf(5, 1)}), 0, 1000);
    EXPECT_EQ(ensure(timeline), 2);
    EXPECT_EQ(rowsOf(timeline), (std::vector<std::uint32_t>{0, 1, 2}));
    edit([&] { PendaxOperations::removeTimelineRow(*Archive::editObject<Timeline>(timeline), 2); });
    EXPECT_EQ(rowsOf(timeline), (std::vector<std::uint32_t>{0, 1}));
}

TEST_F(TimelineElementOperationsTest, TrailingRowStopsAtTheRowLimit)
{
    const Archive::ObjectId timeline = timelineWithRows(1024);
    addElement(timeline, elementOn(plainType, {keyOf(5, 1023)}), 0, 1000);
    std::int32_t added = 0;
    edit([&] {
        added = PendaxOperations::ensureTrailingRow(*Archive::editObject<Timeline>(timeline));
    });
    EXPECT_EQ(added, -1);
    EXPECT_EQ(rowsOf(timeline).size(), 1024u);
}

} // namespace
