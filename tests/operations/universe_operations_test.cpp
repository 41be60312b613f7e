#include "operations/device_operations_fixture.h"

#include "operations/universe_operations.h"

#include "appengine/usage_tracker.h"

namespace {

using DeviceOperationsTest::DeviceDatabaseTest;
using PendaxOperations::UniverseIdSet;

class UniverseOperations : public DeviceDatabaseTest
{
protected:
    static UniverseAddress sacn(std::uint32_t number) { return {OutputDriverType::Sacn, number}; }

    static UniverseIdSet universeSet(std::initializer_list<std::uint32_t> ids)
    {
        UniverseIdSet set(80);
        for (std::uint32_t id : ids)
            set.set(id);
        return set;
    }

    static std::vector<std::uint32_t> busUniverses(std::uint32_t busId)
    {
        return committed<EdmxPassThroughBus>(busId)->universeIds();
    }

    // Marks the controller's cached patch usage as fresh, as a computed figure leaves it.
    void cachePatchUsage(std::uint32_t controllerId)
    {
        edit([&] {
            auto record = editUsageRecord<ControllerUsage>(ControllerUsage::recordId);
            record->patchUsageCache[controllerId] = PatchUsageEntry{7, false};
        });
    }

    bool patchUsageStale(std::uint32_t controllerId)
    {
        const auto record = usageRecord<ControllerUsage>();
        const auto found = record->patchUsageCache.find(controllerId);
        return found != record->patchUsageCache.end() && found->second.stale;
    }

    Snapshot objectSnapshot() { return snapshot({19, 20, 30, 55, 57}); }
};

TEST_F(UniverseOperations, NewSacnUniverseHasPriority100AndEveryChannelAt255)
{
    const std::uint32_t controller = addController(7);
    std::uint32_t id = 0;
    edit([&] { id = PendaxOperations::createUniverse(std::int32_t(controller), sacn(5)); });
    const auto universe = committed<Universe>(id);
    ASSERT_TRUE(universe);
    EXPECT_EQ(universe->controllerId(), controller);
    EXPECT_EQ(universe->address(), sacn(5));
    EXPECT_EQ(universe->priority(), 100);
    for (std::size_t channel = 0; channel < 512; ++channel)
        ASSERT_EQ(universe->channelPriority(channel), 255) << channel;
    EXPECT_EQ(UsageTracker::getControllerUniverses(controller), std::set<std::uint32_t>{id});
    EXPECT_EQ(UsageTracker::findUniverseByAddress(controller, sacn(5)), id);
}

TEST_F(UniverseOperations, UniverseWithoutControllerIsCreated)
{
    std::uint32_t id = 0;
    edit([&] {
        id = PendaxOperations::createUniverse(-1, UniverseAddress(OutputDriverType::Dali, 3));
    });
    ASSERT_TRUE(committed<Universe>(id));
    EXPECT_EQ(committed<Universe>(id)->controllerId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(UsageTracker::getDaliInterfaceUniverse(3), id);
}

TEST_F(UniverseOperations, RemoveThenRestoreIsAnIdentityWithBusAndRecordings)
{
    const std::uint32_t controller = addController(7);
    const std::uint32_t other = addUniverse(controller, sacn(1));
    const std::uint32_t universe = addUniverse(controller, sacn(2));
    const std::uint32_t bus = addBus({other, universe});
    const std::uint32_t first = addRecording({{0, universe}, {1, other}});
    const std::uint32_t second = addRecording({{2, universe}, {3, universe}});
    const std::uint32_t unrelated = addRecording({{0, other}});
    const Snapshot before = objectSnapshot();
    const UsageSnapshot usageBefore = usageSnapshot();

    RemovedUniverse removed;
    edit([&] { removed = PendaxOperations::removeUniverse(universe); });
    EXPECT_FALSE(committed<Universe>(universe));
    EXPECT_EQ(removed.busId, std::int32_t(bus));
    EXPECT_EQ(busUniverses(bus), std::vector<std::uint32_t>{other});
    ASSERT_EQ(removed.recordings.size(), 2u);
    EXPECT_EQ(removed.recordings.at(first), (DmxRecording::UniverseMap{{0, universe}, {1, other}}));
    EXPECT_EQ(removed.recordings.at(second),
              (DmxRecording::UniverseMap{{2, universe}, {3, universe}}));
    EXPECT_EQ(committed<DmxRecording>(first)->universeMap(),
              (DmxRecording::UniverseMap{{1, other}}));
    EXPECT_TRUE(committed<DmxRecording>(second)->universeMap().empty());
    EXPECT_EQ(UsageTracker::findUniverseByAddress(controller, sacn(2)), Archive::INVALID_OBJECT);

    edit([&] { PendaxOperations::restoreUniverse(removed); });
    EXPECT_EQ(objectSnapshot(), before);
    EXPECT_EQ(usageSnapshot(), usageBefore);
    EXPECT_EQ(committed<DmxRecording>(unrelated)->universeMap(),
              (DmxRecording::UniverseMap{{0, other}}));
}

// Slots recorded while the universe was gone are replaced by the kept map.
TEST_F(UniverseOperations, KeptRecordingMapReplacesTheCurrentOne)
{
    const std::uint32_t universe = addUniverse(0, sacn(2));
    const std::uint32_t other = addUniverse(0, sacn(3));
    const std::uint32_t recording = addRecording({{0, universe}});
    RemovedUniverse removed;
    edit([&] { removed = PendaxOperations::removeUniverse(universe); });
    edit([&] { Archive::editObject<DmxRecording>(recording)->setUniverseTarget(3, other); });
    edit([&] { PendaxOperations::restoreUniverse(removed); });
    EXPECT_EQ(committed<DmxRecording>(recording)->universeMap(),
              (DmxRecording::UniverseMap{{0, universe}}));
}

TEST_F(UniverseOperations, RecordingDeletedMeanwhileIsSkippedOnRestore)
{
    const std::uint32_t universe = addUniverse(0, sacn(2));
    const std::uint32_t recording = addRecording({{0, universe}});
    RemovedUniverse removed;
    edit([&] { removed = PendaxOperations::removeUniverse(universe); });
    edit([&] { Archive::removeObject(55, committed<DmxRecording>(recording)); });
    edit([&] { PendaxOperations::restoreUniverse(removed); });
    EXPECT_TRUE(committed<Universe>(universe));
    EXPECT_FALSE(committed<DmxRecording>(recording));
}

TEST_F(UniverseOperations, MuvDmxUniverseReleasesAndReclaimsItsRemoteDevice)
{
    const std::uint32_t controller = addController(7);
    const std::uint32_t device =
        addRemoteDevice(101, 1, controller, [](RemoteDevice& d) { d.setIoMode(3); });
    const std::uint32_t universe =
        addUniverse(controller, UniverseAddress(OutputDriverType::MuvDmx, device));
    const std::uint32_t bus = addBus({universe});
    const Snapshot before = objectSnapshot();
    const UsageSnapshot usageBefore = usageSnapshot();

    RemovedUniverse removed;
    edit([&] { removed = PendaxOperations::removeUniverse(universe); });
    EXPECT_EQ(committed<RemoteDevice>(device)->ioMode(), 1);
    EXPECT_TRUE(busUniverses(bus).empty());
    EXPECT_FALSE(UsageTracker::hasRemoteDeviceUniverses(device));

    edit([&] { PendaxOperations::restoreUniverse(removed); });
    EXPECT_EQ(committed<RemoteDevice>(device)->ioMode(), 3);
    EXPECT_EQ(busUniverses(bus), std::vector<std::uint32_t>{universe});
    EXPECT_EQ(objectSnapshot(), before);
    EXPECT_EQ(usageSnapshot(), usageBefore);
}

TEST_F(UniverseOperations, RestoreListsTheUniverseOnItsBusNeverTwice)
{
    const std::uint32_t universe = addUniverse(0, sacn(2));
    const std::uint32_t bus = addBus({universe});
    RemovedUniverse removed;
    edit([&] { removed = PendaxOperations::removeUniverse(universe); });
    edit([&] { Archive::editObject<EdmxPassThroughBus>(bus)->addUniverse(universe); });
    edit([&] { PendaxOperations::restoreUniverse(removed); });
    EXPECT_EQ(busUniverses(bus), std::vector<std::uint32_t>{universe});
}

TEST_F(UniverseOperations, RestoreSkipsABusDeletedMeanwhile)
{
    const std::uint32_t universe = addUniverse(0, sacn(2));
    const std::uint32_t bus = addBus({universe});
    RemovedUniverse removed;
    edit([&] { removed = PendaxOperations::removeUniverse(universe); });
    edit([&] { Archive::removeObject(57, committed<EdmxPassThroughBus>(bus)); });
    edit([&] { PendaxOperations::restoreUniverse(removed); });
    EXPECT_TRUE(committed<Universe>(universe));
}

TEST_F(UniverseOperations, MissingUniverseGivesAnEmptyRecordAndChangesNothing)
{
    addUniverse(0, sacn(2));
    const Snapshot before = objectSnapshot();
    for (std::uint32_t id : {5u, 79u, 80u, 5000u, Archive::INVALID_OBJECT}) {
        RemovedUniverse removed;
        edit([&] { removed = PendaxOperations::removeUniverse(id); });
        EXPECT_FALSE(removed.universe) << id;
        EXPECT_EQ(removed.busId, -1) << id;
        edit([&] { PendaxOperations::restoreUniverse(removed); });
    }
    EXPECT_EQ(objectSnapshot(), before);
}

TEST_F(UniverseOperations, RemoveUniversesInAscendingOrderAndRestoreThemAll)
{
    const std::uint32_t a = addUniverse(0, sacn(1));
    const std::uint32_t b = addUniverse(0, sacn(2));
    const std::uint32_t c = addUniverse(0, sacn(3));
    const std::uint32_t bus = addBus({b, a, c});
    const Snapshot before = objectSnapshot();
    const UsageSnapshot usageBefore = usageSnapshot();

    RemovedUniverseList removed;
    edit([&] { PendaxOperations::removeUniverses(universeSet({c, a}), removed); });
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed.front().universe->id, a);
    EXPECT_EQ(removed.back().universe->id, c);
    EXPECT_TRUE(committed<Universe>(b));

    UniverseIdSet restored(80);
    edit([&] { PendaxOperations::restoreUniverses(removed, restored); });
    EXPECT_EQ(restored, universeSet({a, c}));
    EXPECT_EQ(objectSnapshot(), before);
    EXPECT_EQ(usageSnapshot(), usageBefore);
    EXPECT_EQ(busUniverses(bus), (std::vector<std::uint32_t>{b, a, c}));
}

TEST_F(UniverseOperations, DiscardUniversesRemovesThem)
{
    const std::uint32_t a = addUniverse(0, sacn(1));
    const std::uint32_t b = addUniverse(0, sacn(2));
    edit([&] { PendaxOperations::discardUniverses(universeSet({a, b})); });
    EXPECT_EQ(Archive::objectCount(30), 0u);
    EXPECT_TRUE(UsageTracker::getControllerUniverses(0).empty());
}

TEST_F(UniverseOperations, SwappingAnAssignmentTwiceIsAnIdentity)
{
    const std::uint32_t first = addController(7);
    const std::uint32_t second = addController(7);
    const std::uint32_t universe = addUniverse(first, sacn(4));
    const std::uint32_t firstBus = addBus({universe});
    const std::uint32_t secondBus = addBus({});
    const Snapshot before = objectSnapshot();
    const UsageSnapshot usageBefore = usageSnapshot();

    UniverseAssignment assignment{std::int32_t(second), std::int32_t(secondBus)};
    edit([&] {
        PendaxOperations::swapUniverseAssignment(*Archive::editObject<Universe>(universe),
                                                 assignment);
    });
    EXPECT_EQ(assignment, (UniverseAssignment{std::int32_t(first), std::int32_t(firstBus)}));
    EXPECT_EQ(committed<Universe>(universe)->controllerId(), second);
    EXPECT_TRUE(busUniverses(firstBus).empty());
    EXPECT_EQ(busUniverses(secondBus), std::vector<std::uint32_t>{universe});
    EXPECT_EQ(UsageTracker::getControllerUniverses(second), std::set<std::uint32_t>{universe});
    EXPECT_TRUE(UsageTracker::getControllerUniverses(first).empty());

    edit([&] {
        PendaxOperations::swapUniverseAssignment(*Archive::editObject<Universe>(universe),
                                                 assignment);
    });
    EXPECT_EQ(assignment, (UniverseAssignment{std::int32_t(second), std::int32_t(secondBus)}));
    EXPECT_EQ(objectSnapshot(), before);
    EXPECT_EQ(usageSnapshot(), usageBefore);
}

TEST_F(UniverseOperations, SwapToNoControllerAndNoBus)
{
    const std::uint32_t controller = addController(7);
    const std::uint32_t universe = addUniverse(controller, sacn(4));
    const std::uint32_t bus = addBus({universe});
    UniverseAssignment assignment;
    edit([&] {
        PendaxOperations::swapUniverseAssignment(*Archive::editObject<Universe>(universe),
                                                 assignment);
    });
    EXPECT_EQ(committed<Universe>(universe)->controllerId(), Archive::INVALID_OBJECT);
    EXPECT_TRUE(busUniverses(bus).empty());
    EXPECT_EQ(assignment, (UniverseAssignment{std::int32_t(controller), std::int32_t(bus)}));
}

TEST_F(UniverseOperations, ReassignMarksTheOldAndNewControllersChanged)
{
    const std::uint32_t a = addController(7);
    const std::uint32_t b = addController(7);
    const std::uint32_t untouched = addController(7);
    const std::uint32_t universe = addUniverse(a, sacn(1));
    for (std::uint32_t controller : {a, b, untouched})
        cachePatchUsage(controller);

    std::map<std::uint32_t, UniverseAssignment> assignments{{universe, {std::int32_t(b), -1}}};
    edit([&] { PendaxOperations::reassignUniverses(assignments); });
    EXPECT_EQ(committed<Universe>(universe)->controllerId(), b);
    EXPECT_EQ(assignments.at(universe), (UniverseAssignment{std::int32_t(a), -1}));
    EXPECT_TRUE(patchUsageStale(a));
    EXPECT_TRUE(patchUsageStale(b));
    EXPECT_FALSE(patchUsageStale(untouched));

    edit([&] { PendaxOperations::reassignUniverses(assignments); });
    EXPECT_EQ(committed<Universe>(universe)->controllerId(), a);
}

// A universe without controller, a controller id beyond the 40 controllers and a universe id
// that names nothing are skipped when the changed controllers are marked.
TEST_F(UniverseOperations, ReassignSkipsControllerIdsOutsideTheControllerSet)
{
    const std::uint32_t a = addController(7);
    cachePatchUsage(a);
    const std::uint32_t loose = addUniverse(Archive::INVALID_OBJECT, sacn(1));
    const std::uint32_t far = addUniverse(45, sacn(2));
    std::map<std::uint32_t, UniverseAssignment> assignments{
        {loose, {std::int32_t(a), -1}}, {far, {-1, -1}}, {77, {std::int32_t(a), -1}}};
    edit([&] { PendaxOperations::reassignUniverses(assignments); });
    EXPECT_EQ(committed<Universe>(loose)->controllerId(), a);
    EXPECT_EQ(committed<Universe>(far)->controllerId(), Archive::INVALID_OBJECT);
    EXPECT_TRUE(patchUsageStale(a));
    EXPECT_EQ(assignments.at(77), (UniverseAssignment{std::int32_t(a), -1}));
}

TEST_F(UniverseOperations, PrioritiesChangeOnlyOnSacn)
{
    const std::uint32_t sacnUniverse = addUniverse(0, sacn(1));
    const std::uint32_t artNet = addUniverse(0, UniverseAddress(OutputDriverType::ArtNet, 1));
    edit([&] {
        PendaxOperations::setSacnUniversePriorities(
            {{sacnUniverse, 150}, {artNet, 150}, {60, 150}});
    });
    EXPECT_EQ(committed<Universe>(sacnUniverse)->priority(), 150);
    EXPECT_EQ(committed<Universe>(artNet)->priority(), 100);
}

TEST_F(UniverseOperations, EligibilityByProtocolFilter)
{
    const std::uint32_t typeOne = addController(1);
    const std::uint32_t typeSeven = addController(7);
    struct Case
    {
        std::int32_t filter;
        std::uint16_t protocol;
        std::uint32_t controller;
        bool eligible;
    };
    const std::uint32_t none = Archive::INVALID_OBJECT;
    const Case cases[] = {
        {128, 128, typeSeven, false},
        {256, 256, typeSeven, false},
        {512, 512, none, false},
        {-1, 8, typeSeven, false},
        {-1, 128, typeSeven, false},
        {-1, 256, typeSeven, false},
        {-1, 512, none, false},
        {-1, 1, typeOne, false},
        {-1, 1, typeSeven, true},
        {-1, 1, none, true},
        {-1, 1, 39, true},
        {-1, 4, typeOne, true},
        {-1, 16, typeSeven, true},
        {-1, 64, typeSeven, true},
        {-1, 1024, typeSeven, true},
        {16, 16, typeOne, true},
        {16, 4, typeSeven, false},
        {4, 4, typeSeven, true},
        {8, 8, typeSeven, false},
        {1, 1, typeOne, false},
        {1, 1, typeSeven, true},
        {1, 16, typeSeven, false},
        {64, 64, typeSeven, true},
        {2, 2, typeSeven, true},
    };
    for (const Case& c : cases) {
        const Universe universe(c.controller,
                                UniverseAddress(static_cast<OutputDriverType>(c.protocol), 1));
        EXPECT_EQ(PendaxOperations::isUniverseEligible(c.filter, universe), c.eligible)
            << "filter " << c.filter << " protocol " << c.protocol << " controller "
            << c.controller;
    }
}

TEST_F(UniverseOperations, DmxAddressesForChannelCounts)
{
    EXPECT_TRUE(PendaxOperations::dmxUniverseAddressesForChannels(false, 513).empty());
    const UniverseAddress port0(OutputDriverType::Dmx, 0);
    const UniverseAddress port1(OutputDriverType::Dmx, 1);
    EXPECT_EQ(PendaxOperations::dmxUniverseAddressesForChannels(true, 0),
              std::vector<UniverseAddress>{port0});
    EXPECT_EQ(PendaxOperations::dmxUniverseAddressesForChannels(true, 512),
              std::vector<UniverseAddress>{port0});
    EXPECT_EQ(PendaxOperations::dmxUniverseAddressesForChannels(true, 513),
              (std::vector<UniverseAddress>{port0, port1}));
    EXPECT_EQ(PendaxOperations::dmxUniverseAddressesForChannels(true, 100000),
              (std::vector<UniverseAddress>{port0, port1}));
}

TEST_F(UniverseOperations, RemoteDeviceModeAnswersTheFormerMode)
{
    const std::uint32_t device =
        addRemoteDevice(102, 1, 0, [](RemoteDevice& d) { d.setIoMode(3); });
    std::uint8_t former = 0;
    edit([&] { former = PendaxOperations::setRemoteDeviceMode(device, 2); });
    EXPECT_EQ(former, 3);
    EXPECT_EQ(committed<RemoteDevice>(device)->ioMode(), 2);
    edit([&] { former = PendaxOperations::setRemoteDeviceMode(99, 2); });
    EXPECT_EQ(former, 1);
}

} // namespace
