#include "operations/device_operations_fixture.h"

#include "operations/dali_interface_operations.h"
#include "operations/timeline_clean_up.h"
#include "operations/timeline_rebuild_collection.h"
#include "operations/universe_operations.h"

#include "model/dali_interface.h"
#include "model/dali_scene_directory.h"
#include "model/fix_or_group_key.h"
#include "model/programming/timeline.h"

#include "archive/archive_exception.h"

#include <cmath>
#include <limits>

namespace {

using DeviceOperationsTest::DeviceDatabaseTest;

constexpr std::int32_t daliFeature = 5;

class DaliInterfaceOperations : public DeviceDatabaseTest
{
protected:
    std::uint32_t createInterface()
    {
        std::uint32_t id = 0;
        edit([&] { id = PendaxOperations::createDaliInterface(); });
        return id;
    }

    std::uint32_t universeOf(std::uint32_t interfaceId)
    {
        return UsageTracker::getDaliInterfaceUniverse(interfaceId);
    }

    std::vector<std::uint32_t> daliTabs()
    {
        return committed<DaliViewState>(DaliViewState::singletonId)->tabs();
    }

    std::uint32_t currentDaliTab()
    {
        return committed<DaliViewState>(DaliViewState::singletonId)->currentTab();
    }

    // Counts interfaces on the controller as the usage records do for its own DALI lines.
    void ownInterfaces(std::uint32_t controllerId, std::uint32_t count)
    {
        edit([&] {
            for (std::uint32_t line = 0; line < count; ++line)
                UsageTracker::addDaliInterface(1000 + controllerId * 200 + line,
                                               DaliInterfaceOwner{19, controllerId, line});
        });
    }

    Snapshot daliSnapshot() { return snapshot({0, 12, 13, 30, 35}); }
};

TEST_F(DaliInterfaceOperations, NewInterfacesTakeNumbersFromTheCounterWithUniverseAndTab)
{
    const std::int32_t usesBefore = featureUses(daliFeature);
    const std::uint32_t first = createInterface();
    const std::uint32_t second = createInterface();
    EXPECT_EQ(committed<DaliInterface>(first)->number(), 1u);
    EXPECT_EQ(committed<DaliInterface>(second)->number(), 2u);
    for (std::uint32_t id : {first, second}) {
        const auto universe = committed<Universe>(universeOf(id));
        ASSERT_TRUE(universe) << id;
        EXPECT_EQ(universe->address(), UniverseAddress(OutputDriverType::Dali, id));
        EXPECT_EQ(universe->controllerId(), Archive::INVALID_OBJECT);
    }
    EXPECT_EQ(daliTabs(), (std::vector<std::uint32_t>{first, second}));
    EXPECT_EQ(currentDaliTab(), second);
    EXPECT_GE(featureUses(daliFeature), usesBefore + 2);

    // A deleted interface's number is not handed out again.
    DaliInterfaceUndoData data;
    data.interfaceId = second;
    edit([&] { PendaxOperations::deleteDaliInterface(data); });
    EXPECT_EQ(committed<DaliInterface>(createInterface())->number(), 3u);
}

TEST_F(DaliInterfaceOperations, DeleteThenRestoreGivesEverythingBack)
{
    const std::uint32_t first = createInterface();
    const std::uint32_t middle = createInterface();
    createInterface();
    const std::uint32_t universe = universeOf(middle);
    const Snapshot before = snapshot({0, 12, 13, 30});
    const std::vector<std::uint32_t> tabsBefore = daliTabs();
    const UsageSnapshot usageBefore = usageSnapshot();
    const std::int32_t usesBefore = featureUses(daliFeature);

    DaliInterfaceUndoData data;
    data.interfaceId = middle;
    edit([&] { PendaxOperations::deleteDaliInterface(data); });
    EXPECT_FALSE(committed<DaliInterface>(middle));
    EXPECT_FALSE(committed<Universe>(universe));
    EXPECT_EQ(universeOf(middle), Archive::INVALID_OBJECT);
    EXPECT_EQ(data.tabIndex, 1);
    EXPECT_TRUE(data.interface);
    EXPECT_EQ(data.universe.universe->id, universe);
    EXPECT_EQ(featureUses(daliFeature), usesBefore - 1);
    EXPECT_EQ(daliTabs().size(), 2u);

    edit([&] { PendaxOperations::restoreDaliInterface(data); });
    EXPECT_EQ(snapshot({0, 12, 13, 30}), before);
    EXPECT_EQ(usageSnapshot(), usageBefore);
    // The tab is back in its place and, reopened, current.
    EXPECT_EQ(daliTabs(), tabsBefore);
    EXPECT_EQ(currentDaliTab(), middle);
    EXPECT_EQ(featureUses(daliFeature), usesBefore);
    EXPECT_EQ(universeOf(middle), universe);
    EXPECT_FALSE(data.interface);
    EXPECT_FALSE(data.universe.universe);
    (void)first;
}

TEST_F(DaliInterfaceOperations, DeletingAMissingInterfaceChangesNothing)
{
    createInterface();
    const Snapshot before = daliSnapshot();
    const UsageSnapshot usageBefore = usageSnapshot();
    for (std::uint32_t id : {9u, 17u, Archive::INVALID_OBJECT}) {
        DaliInterfaceUndoData data;
        data.interfaceId = id;
        edit([&] { PendaxOperations::deleteDaliInterface(data); });
        EXPECT_FALSE(data.interface);
        EXPECT_EQ(data.tabIndex, -1);
        edit([&] { PendaxOperations::restoreDaliInterface(data); });
    }
    EXPECT_EQ(daliSnapshot(), before);
    EXPECT_EQ(usageSnapshot(), usageBefore);
}

TEST_F(DaliInterfaceOperations, InterfaceUniverseMovesToAControllerAndBack)
{
    const std::uint32_t controller = addController(2);
    const std::uint32_t id = createInterface();
    const std::uint32_t bus = addBus({universeOf(id)});
    edit([&] { PendaxOperations::setDaliInterfaceController(id, std::int32_t(controller)); });
    EXPECT_EQ(committed<Universe>(universeOf(id))->controllerId(), controller);
    EXPECT_TRUE(committed<EdmxPassThroughBus>(bus)->universeIds().empty());
    EXPECT_EQ(UsageTracker::getControllerUniverses(controller),
              std::set<std::uint32_t>{universeOf(id)});
    edit([&] { PendaxOperations::setDaliInterfaceController(id, -1); });
    EXPECT_EQ(committed<Universe>(universeOf(id))->controllerId(), Archive::INVALID_OBJECT);
    EXPECT_TRUE(UsageTracker::getControllerUniverses(controller).empty());
    // An interface without universe changes nothing.
    edit([&] { PendaxOperations::setDaliInterfaceController(15, std::int32_t(controller)); });
}

TEST_F(DaliInterfaceOperations, LimitsByControllerTypeAndCapacity)
{
    struct Case
    {
        HardwareType kind;
        std::uint32_t capacity;
        std::uint32_t limit;
    };
    const Case cases[] = {{1, 2048, 64}, {1, 1024, 32}, {1, 512, 16}, {1, 4096, 16}, {2, 0, 100},
                          {4, 0, 100},   {5, 0, 100},   {3, 0, 16},   {0, 0, 0},     {6, 0, 0},
                          {7, 0, 0},     {8, 0, 0},     {9, 0, 0},    {10, 0, 0}};
    for (const Case& c : cases) {
        const std::uint32_t controller = addController(c.kind, c.capacity);
        EXPECT_TRUE(PendaxOperations::controllerHasDaliCapacity(controller, c.limit))
            << int(c.kind) << " " << c.capacity;
        EXPECT_FALSE(PendaxOperations::controllerHasDaliCapacity(controller, c.limit + 1))
            << int(c.kind) << " " << c.capacity;
        EXPECT_EQ(committed<Controller>(controller)->daliInterfaceLimit(), c.limit);
    }
    EXPECT_FALSE(PendaxOperations::controllerHasDaliCapacity(39, 0));
}

TEST_F(DaliInterfaceOperations, PresentInterfacesCountAgainstTheLimit)
{
    const std::uint32_t controller = addController(1, 1024);
    ownInterfaces(controller, 30);
    EXPECT_TRUE(PendaxOperations::controllerHasDaliCapacity(controller, 2));
    EXPECT_FALSE(PendaxOperations::controllerHasDaliCapacity(controller, 3));
    ownInterfaces(controller, 0);
    edit([&] {
        UsageTracker::addDaliInterface(5000, DaliInterfaceOwner{19, controller, 30});
        UsageTracker::addDaliInterface(5001, DaliInterfaceOwner{19, controller, 31});
        UsageTracker::addDaliInterface(5002, DaliInterfaceOwner{19, controller, 32});
    });
    // 33 present: a QDR of capacity 1024 takes 32, of 2048 takes 64; a type 7 none.
    EXPECT_FALSE(PendaxOperations::controllerFitsDaliInterfaces(controller, 1, 1024));
    EXPECT_TRUE(PendaxOperations::controllerFitsDaliInterfaces(controller, 1, 2048));
    EXPECT_TRUE(PendaxOperations::controllerFitsDaliInterfaces(controller, 2, 0));
    EXPECT_FALSE(PendaxOperations::controllerFitsDaliInterfaces(controller, 3, 0));
    EXPECT_FALSE(PendaxOperations::controllerFitsDaliInterfaces(controller, 7, 0));
    const std::uint32_t empty = addController(7);
    EXPECT_TRUE(PendaxOperations::controllerFitsDaliInterfaces(empty, 7, 0));
}

TEST_F(DaliInterfaceOperations, RebuildsCoverTheInterfaceRowAndItsParts)
{
    const std::uint32_t id = createInterface();
    edit([&] {
        auto daliInterface = Archive::editObject<DaliInterface>(id);
        daliInterface->setGroup(16, 3, DaliGroup());
        daliInterface->setGroup(16, 1, DaliGroup());
    });
    const std::set<std::uint8_t> expectedParts = [&] {
        std::set<std::uint8_t> parts;
        for (const auto& frameType : committed<DaliInterface>(id)->groupsByFrameType())
            for (const auto& group : frameType.second)
                parts.insert(std::uint8_t(group.first));
        return parts;
    }();
    EXPECT_TRUE(expectedParts.count(1) && expectedParts.count(3));

    // Record an element per row key on one timeline, as the element operations would.
    const FixOrGroupKey interfaceKey = PendaxOperations::rowKeyOfKind(6, id);
    const FixOrGroupKey partKey =
        FixOrGroupKey::fromValue(PendaxOperations::rowKeyOfKind(8, id).value() | (3ull << 24));
    const FixOrGroupKey otherPart =
        FixOrGroupKey::fromValue(PendaxOperations::rowKeyOfKind(8, id).value() | (77ull << 24));
    edit([&] {
        Archive::ObjectId timeline = 4;
        auto created = Archive::ObjectPtr<Timeline>::create();
        created->setLength(60000);
        Archive::addObject(14, timeline, created);
        auto usage = editUsageRecord<TimelineUsage>(TimelineUsage::recordId);
        std::int32_t start = 100;
        for (const FixOrGroupKey& key : {interfaceKey, partKey, otherPart}) {
            auto editable = Archive::editObject<Timeline>(4);
            TimelineEl el;
            el.setType(3);
            el.linkedRows.insert(key);
            TimelineBuilder::Operations scratch;
            const std::uint32_t index = editable->addElement(
                el, start, start + 50, 0, 0, Timeline::noElement, 0xFFFFFFFFu, scratch);
            usage->targetElements[key.value()][4].insert(index);
            start += 100;
        }
    });
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::collectDaliInterfaceOperation(id, ops); });
    ASSERT_EQ(ops.count(4), 1u);
    const std::set<std::uint32_t> codes = ops.at(4).codes();
    EXPECT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes.count(0x20000000u | 100), 1u);
    EXPECT_EQ(codes.count(0x20000000u | 150), 1u);
    EXPECT_EQ(codes.count(0x20000000u | 200), 1u);
    EXPECT_EQ(codes.count(0x20000000u | 250), 1u);

    TimelineBuilder::OperationsMap none;
    boost::dynamic_bitset<> empty(17);
    edit([&] { PendaxOperations::collectDaliInterfaceOperations(empty, none); });
    EXPECT_TRUE(none.empty());
}

TEST_F(DaliInterfaceOperations, RowsLeaveTheTimelinesAndComeBack)
{
    const std::uint32_t id = createInterface();
    edit([&] { Archive::editObject<DaliInterface>(id)->setGroup(16, 2, DaliGroup()); });
    const FixOrGroupKey interfaceKey = PendaxOperations::rowKeyOfKind(6, id);
    const FixOrGroupKey partKey =
        FixOrGroupKey::fromValue(PendaxOperations::rowKeyOfKind(8, id).value() | (2ull << 24));
    const FixOrGroupKey fixtureKey = FixOrGroupKey::fixture(3);
    const std::vector<std::set<FixOrGroupKey>> targets{
        {interfaceKey}, {partKey, fixtureKey}, {fixtureKey}};
    edit([&] {
        Archive::ObjectId timelineId = 6;
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setLength(60000);
        Archive::addObject(14, timelineId, timeline);
        auto usage = editUsageRecord<TimelineUsage>(TimelineUsage::recordId);
        std::int32_t start = 1000;
        for (const auto& keys : targets) {
            TimelineEl el;
            el.setType(3);
            el.linkedRows.insert(keys.begin(), keys.end());
            TimelineBuilder::Operations scratch;
            const std::uint32_t index = Archive::editObject<Timeline>(6)->addElement(
                el, start, start + 500, 0, 0, Timeline::noElement, 0xFFFFFFFFu, scratch);
            for (const FixOrGroupKey& key : keys)
                usage->targetElements[key.value()][6].insert(index);
            start += 1000;
        }
    });
    const Snapshot before = snapshot({14});

    TimelineCleanUpRecord record;
    TimelineBuilder::OperationsMap changes;
    edit([&] { PendaxOperations::removeDaliInterfaceRows(id, record, changes); });
    EXPECT_EQ(changes.count(6), 1u);
    ASSERT_EQ(record.count(6), 1u);
    EXPECT_EQ(record.at(6).size(), 2u);
    const auto timeline = committed<Timeline>(6);
    std::size_t playingFixture = 0;
    for (std::uint32_t index = 0; index < 3; ++index) {
        try {
            const auto& rows = timeline->getElement(index).linkedRows;
            EXPECT_EQ(rows.count(interfaceKey), 0u);
            EXPECT_EQ(rows.count(partKey), 0u);
            playingFixture += rows.count(fixtureKey);
        } catch (const std::exception&) {
        }
    }
    EXPECT_EQ(playingFixture, 2u);

    TimelineBuilder::OperationsMap restored;
    edit([&] { PendaxOperations::restoreTargetInTimelines(record, restored); });
    EXPECT_EQ(snapshot({14}), before);
}

class DaliSceneOperations : public DaliInterfaceOperations
{
protected:
    std::uint32_t createScene(double number)
    {
        std::uint32_t id = 0;
        edit([&] { id = PendaxOperations::createDaliScene(number); });
        return id;
    }

    double numberOf(std::uint32_t sceneId)
    {
        return committed<Archive::ArchiveDirectory<DaliScene, 13u>>(DaliSceneTable::tableId)
            ->numberForId(sceneId);
    }
};

TEST_F(DaliSceneOperations, AnInfiniteNumberTakesTheLowestFreeWholeNumber)
{
    const std::int32_t usesBefore = featureUses(daliFeature);
    const std::uint32_t first = createScene(1.0);
    createScene(3.0);
    createScene(2.5);
    const std::uint32_t free = createScene(std::numeric_limits<double>::infinity());
    EXPECT_EQ(numberOf(first), 1.0);
    EXPECT_EQ(numberOf(free), 2.0);
    EXPECT_EQ(numberOf(createScene(std::numeric_limits<double>::infinity())), 4.0);
    EXPECT_TRUE(committed<DaliScene>(free));
    EXPECT_TRUE(committed<DaliScene>(free)->levels().empty());
    EXPECT_EQ(featureUses(daliFeature), usesBefore + 5);
}

TEST_F(DaliSceneOperations, ATakenNumberRaisesCode28OnArray13)
{
    createScene(4.0);
    const std::uint32_t scenes = Archive::objectCount(13);
    try {
        Archive::EditTransaction transaction(dbId);
        PendaxOperations::createDaliScene(4.0);
        FAIL() << "a taken number was accepted";
    } catch (const Archive::archive_exception& error) {
        EXPECT_EQ(error.code, 28);
        EXPECT_EQ(error.arrayId, 13u);
    }
    EXPECT_EQ(Archive::objectCount(13), scenes);
}

TEST_F(DaliSceneOperations, DeleteThenRestoreKeepsNumberAndId)
{
    createScene(1.0);
    const std::uint32_t scene = createScene(7.5);
    edit([&] { Archive::editObject<DaliScene>(scene)->setLevel(12, 200); });
    const Snapshot before = daliSnapshot();
    const std::int32_t usesBefore = featureUses(daliFeature);
    RemovedDaliScene removed;
    edit([&] { removed = PendaxOperations::deleteDaliScene(scene); });
    ASSERT_TRUE(removed.scene);
    EXPECT_EQ(removed.number, 7.5);
    EXPECT_FALSE(committed<DaliScene>(scene));
    EXPECT_EQ(featureUses(daliFeature), usesBefore - 1);
    edit([&] { PendaxOperations::restoreDaliScene(removed); });
    EXPECT_EQ(daliSnapshot(), before);
    EXPECT_EQ(numberOf(scene), 7.5);
    EXPECT_EQ(featureUses(daliFeature), usesBefore);
}

TEST_F(DaliSceneOperations, DeletingASceneOutsideTheTableChangesNothing)
{
    createScene(1.0);
    const Snapshot before = daliSnapshot();
    RemovedDaliScene removed;
    edit([&] { removed = PendaxOperations::deleteDaliScene(40); });
    EXPECT_FALSE(removed.scene);
    edit([&] { PendaxOperations::restoreDaliScene(removed); });
    EXPECT_EQ(daliSnapshot(), before);
}

} // namespace
