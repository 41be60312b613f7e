// Static-scene looks: their timeline rebuild points, the rebuild of every look through the
// scene editor's value table, and the exchanges that undo them.
#include "operations/look_value_table.h"
#include "operations/static_scene_looks.h"

#include "operations_project.h"

#include "model/fixture_element.h"
#include "model/programming/static_scene.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using OperationsTest::timeCode;

// The editor's table as the tests need it: one slot per (fixture element, parameter) that
// exists now; loading keeps the look's elements whose slot exists, storing clears the look and
// writes them back.
class SlotKeepingValueTable : public LookValueTable
{
public:
    void rebuild() override
    {
        ++rebuilds;
        existing.clear();
        Archive::ObjectIterator<FixtureElement> elements =
            Archive::ObjectIterator<FixtureElement>::withPendingEdits();
        while (elements.next())
            existing.insert(elements.id());
    }
    void loadLook(const Look& look) override
    {
        for (const Lkel& lkel : look.lkels)
            if (existing.count(lkel.getElementId()))
                values.push_back(lkel);
    }
    void storeLook(Look& look) override
    {
        look.clear();
        for (const Lkel& lkel : values)
            look.appendLkel(lkel);
    }
    void clearValues() override
    {
        ++clears;
        values.clear();
    }

    std::set<std::uint32_t> existing;
    std::vector<Lkel> values;
    int rebuilds = 0;
    int clears = 0;
};

Lkel levelOf(std::uint32_t elementId, std::uint8_t parameter)
{
    Lkel lkel;
    lkel.setType(LKEL_LEVEL);
    lkel.setElementId(std::uint16_t(elementId));
    lkel.setParamIndex(parameter);
    return lkel;
}

class StaticSceneLooksTest : public OperationsTest::ProjectTest
{
protected:
    Archive::ObjectId addScene(const Look& look)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto scene = Archive::ObjectPtr<StaticScene>::create();
            scene->setLook(look);
            Archive::addObject(6, id, scene);
        });
        return id;
    }
    // An element on the timeline that plays the scene, recorded as the element operations do.
    void playScene(Archive::ObjectId timelineId, Archive::ObjectId sceneId, std::int32_t start,
                   std::int32_t end)
    {
        const std::uint32_t index = addElement(timelineId, TimelineEl(), start, end);
        edit([&] {
            editUsageRecord<TimelineUsage>(TimelineUsage::recordId)
                ->staticSceneElements[sceneId][timelineId]
                .insert(index);
        });
    }
    Look lookOf(Archive::ObjectId sceneId)
    {
        return Archive::ConstObjectPtr<StaticScene>::findCurrent(sceneId)->look();
    }
};

TEST_F(StaticSceneLooksTest, SceneThatNoTimelinePlaysAddsNoEntry)
{
    const auto scene = addScene(Look());
    TimelineBuilder::OperationsMap operations;
    edit([&] { PendaxOperations::collectStaticSceneTimelineOperations(scene, operations); });
    EXPECT_TRUE(operations.empty());
}

TEST_F(StaticSceneLooksTest, ThreeElementsGiveSixTaggedPointsFewerWhenShared)
{
    const auto scene = addScene(Look());
    const auto timeline = addTimeline();
    playScene(timeline, scene, 1000, 2000);
    playScene(timeline, scene, 3000, 4000);
    playScene(timeline, scene, 5000, 6000);
    const auto shared = addTimeline();
    playScene(shared, scene, 0, 500);
    playScene(shared, scene, 500, 900);

    TimelineBuilder::OperationsMap operations;
    edit([&] { PendaxOperations::collectStaticSceneTimelineOperations(scene, operations); });
    ASSERT_EQ(operations.size(), 2u);
    EXPECT_EQ(operations[timeline].codes(),
              (std::set<std::uint32_t>{timeCode(2, 1000), timeCode(2, 2000), timeCode(2, 3000),
                                       timeCode(2, 4000), timeCode(2, 5000), timeCode(2, 6000)}));
    EXPECT_EQ(operations[shared].codes(),
              (std::set<std::uint32_t>{timeCode(2, 0), timeCode(2, 500), timeCode(2, 900)}));
}

TEST_F(StaticSceneLooksTest, VanishedTimelineIsSkippedAndMaskWalksEveryScene)
{
    const auto first = addScene(Look());
    const auto second = addScene(Look());
    const auto timeline = addTimeline();
    playScene(timeline, second, 100, 200);
    edit([&] {
        editUsageRecord<TimelineUsage>(TimelineUsage::recordId)
            ->staticSceneElements[first][321]
            .insert(0);
    });
    boost::dynamic_bitset<> mask(500);
    mask.set(first);
    mask.set(second);
    TimelineBuilder::OperationsMap operations;
    edit([&] { PendaxOperations::collectStaticScenesTimelineOperations(mask, operations); });
    EXPECT_EQ(operations.count(321), 0u);
    EXPECT_EQ(operations[timeline].codes(),
              (std::set<std::uint32_t>{timeCode(2, 100), timeCode(2, 200)}));
}

TEST_F(StaticSceneLooksTest, RebuildDropsVanishedValuesKeepsTimingAndUndoRestores)
{
    const auto model = addModel(FixtureModelKey(), QStringLiteral("Par"), 2);
    const auto fixture = addFixture(model);
    const auto elements = elementsOf(fixture);
    ASSERT_EQ(elements.size(), 2u);
    Look look;
    look.appendLkel(levelOf(elements[0], 0));
    look.appendLkel(levelOf(elements[1], 1));
    look.appendLkel(levelOf(1999, 0)); // an element that no longer exists
    look.setFadeTime(350);
    look.skewType = 2;
    look.skewDirection = 1;
    look.skewSteps = 4;
    look.skewGroupSize = 3;
    look.normalise();
    const auto scene = addScene(look);
    const auto empty = addScene(Look());
    const auto timeline = addTimeline();
    playScene(timeline, scene, 10, 20);
    const Look before = lookOf(scene);
    const Look emptyBefore = lookOf(empty);

    SlotKeepingValueTable table;
    TimelineBuilder::OperationsMap operations;
    PendaxOperations::StaticSceneLookStore store;
    edit([&] { store = PendaxOperations::rebuildStaticSceneLooks(table, operations); });

    EXPECT_EQ(table.rebuilds, 1);
    EXPECT_EQ(table.clears, 2);
    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(store.at(scene), before);
    EXPECT_EQ(store.at(empty), emptyBefore);
    const Look after = lookOf(scene);
    ASSERT_EQ(after.lkels.size(), 2u);
    EXPECT_EQ(after.lkels[0].getElementId(), elements[0]);
    EXPECT_EQ(after.lkels[1].getElementId(), elements[1]);
    EXPECT_EQ(after.fadeTime, before.fadeTime);
    EXPECT_EQ(after.getFadeTime(), before.getFadeTime());
    EXPECT_EQ(after.skewType, 2);
    EXPECT_EQ(after.skewDirection, 1);
    EXPECT_EQ(after.skewSteps, 4);
    EXPECT_EQ(after.skewGroupSize, 3);
    EXPECT_EQ(operations[timeline].codes(),
              (std::set<std::uint32_t>{timeCode(2, 10), timeCode(2, 20)}));

    // The undo exchanges the stored looks back; a second exchange redoes.
    TimelineBuilder::OperationsMap undoOperations;
    edit([&] { PendaxOperations::swapStaticSceneLooks(store, undoOperations); });
    EXPECT_EQ(lookOf(scene), before);
    EXPECT_EQ(store.at(scene), after);
    EXPECT_EQ(undoOperations[timeline].size(), 2u);
    edit([&] { PendaxOperations::swapStaticSceneLooks(store, undoOperations); });
    EXPECT_EQ(lookOf(scene), after);
}

TEST_F(StaticSceneLooksTest, SetLookCollectsOnlyWhenElementsChange)
{
    Look look;
    look.appendLkel(levelOf(3, 0));
    const auto scene = addScene(look);
    const auto timeline = addTimeline();
    playScene(timeline, scene, 40, 80);

    Look valuesOnly = look;
    valuesOnly.setFadeTime(900);
    PendaxOperations::StaticSceneLookRecord record{scene, valuesOnly};
    TimelineBuilder::OperationsMap operations;
    edit([&] { PendaxOperations::setStaticSceneLook(record, operations); });
    EXPECT_TRUE(operations.empty());
    EXPECT_EQ(lookOf(scene), valuesOnly);
    EXPECT_EQ(record.look, look);

    Look moreElements = look;
    moreElements.appendLkel(levelOf(9, 0));
    record.look = moreElements;
    edit([&] { PendaxOperations::setStaticSceneLook(record, operations); });
    EXPECT_EQ(operations[timeline].size(), 2u);
    EXPECT_EQ(lookOf(scene), moreElements);
    EXPECT_EQ(record.look, valuesOnly);
}

} // namespace
