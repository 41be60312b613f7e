// The canvas selection: exclusive kinds, partner kinds, the filter, context switches, the
// fixture order, the active space and the project steps, over a project database.
#include "operations/space_test_database.h"

#include "appengine/selection_filter.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/group.h"
#include "model/remote_device.h"
#include "model/universe.h"

#include <QSignalSpy>
#include <QStateMachine>

#include <vector>

namespace TovikSelectionManagerTest {

using SpaceTest::noSpace;
using SpaceTest::rectangleOutline;
using Ids = std::set<std::uint32_t>;

// Counts the batches the manager opens.
class CountingSelectionManager : public TovikSelectionManager
{
public:
    using TovikSelectionManager::TovikSelectionManager;
    int batches = 0;

protected:
    void beginChangesHook() override { ++batches; }
};

// Refuses every selection of one kind.
class RefuseKind : public SelectionFilter
{
public:
    explicit RefuseKind(Archive::ArrayId kind) : m_kind(kind) {}
    bool allowsExclusive(Archive::ArrayId kind, Archive::ObjectId) const override
    {
        return kind != m_kind;
    }
    bool allowsExclusive(Archive::ArrayId kind, const bitvector&) const override
    {
        return kind != m_kind;
    }

private:
    Archive::ArrayId m_kind;
};

class SelectionTest : public SpaceTest::ProjectDatabaseTest
{
protected:
    SelectionTest()
        : contexts(&contextManager, &TovikContextManager::contextChanged),
          changes(&manager, &SelectionManager::selectionChanged)
    {
    }

    void SetUp() override
    {
        SpaceTest::ProjectDatabaseTest::SetUp();
        edit([this] {
            placeSpace(0, noSpace, rectangleOutline(0, 0, 1000, 1000));
            placeSpace(1, 0, rectangleOutline(0, 0, 400, 400), QPointF(10, 10));
            placeSpace(2, 0, rectangleOutline(0, 0, 300, 300), QPointF(500, 500));
            placeSpace(3, 1, rectangleOutline(0, 0, 100, 100), QPointF(10, 10));
            Archive::ObjectId modelId = Archive::INVALID_OBJECT;
            auto model = Archive::ObjectPtr<FixtureModel>::create();
            model->mutableElements().resize(2);
            Archive::addObject(getArrayIdForType<FixtureModel>(), modelId, model);
            for (int at = 0; at < 8; ++at)
                fixtures.push_back(addFixture(modelId));
        });
        contexts.clear();
        changes.clear();
    }

    // A fixture of the model's two elements.
    static std::uint32_t addFixture(Archive::ObjectId modelId)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Fixture>(), id, Archive::ObjectPtr<Fixture>::create());
        auto fixture = Archive::ObjectPtr<Fixture>::edit(id);
        fixture->setModel(modelId);
        UsageTracker::addFixture(*fixture);
        return id;
    }

    static std::uint32_t addInstance(std::uint32_t fixture, std::uint32_t space)
    {
        const std::uint32_t id = placeInstance(space, QPointF(5, 5), fixture);
        UsageTracker::addFixtureInstance(
            *Archive::ConstObjectPtr<FixtureInstance>::findCurrent(id));
        return id;
    }

    static std::uint32_t addRemoteDevice(std::uint8_t type, std::uint8_t number,
                                         std::uint32_t station = Archive::INVALID_OBJECT)
    {
        auto device = Archive::ObjectPtr<RemoteDevice>::create(RDKey(type, number));
        if (station != Archive::INVALID_OBJECT)
            device->setStationId(station);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(20, id, device);
        UsageTracker::addRemoteDevice(*Archive::ConstObjectPtr<RemoteDevice>::findCurrent(id));
        return id;
    }

    static std::uint32_t addUniverse(std::uint32_t controller, const UniverseAddress& address)
    {
        auto universe = Archive::ObjectPtr<Universe>::create(controller, address);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(30, id, universe);
        UsageTracker::addUniverse(*Archive::ConstObjectPtr<Universe>::findCurrent(id));
        return id;
    }

    std::vector<std::uint32_t> elementsOf(std::uint32_t fixture) const
    {
        return Archive::ConstObjectPtr<Fixture>::find(fixture)->elementIds();
    }

    Ids selected(Archive::ArrayId kind) const { return SpaceTest::idsOf(manager.selection(kind)); }

    static bitvector bits(std::size_t size, std::initializer_list<std::uint32_t> ids)
    {
        bitvector set(size);
        for (std::uint32_t id : ids)
            set.set(id);
        return set;
    }

    std::vector<int> contextsSwitched() const
    {
        std::vector<int> switched;
        for (const QList<QVariant>& call : contexts)
            switched.push_back(call.at(0).value<TovikContext>());
        return switched;
    }

    QStateMachine machine;
    TovikContextManager contextManager{machine};
    CountingSelectionManager manager{&contextManager};
    QSignalSpy contexts;
    QSignalSpy changes;
    std::vector<std::uint32_t> fixtures;
};

TEST_F(SelectionTest, KindsAndTheirBitCounts)
{
    const std::pair<Archive::ArrayId, std::size_t> kinds[] = {
        {19, 40}, {2, 2000}, {3, 2000}, {4, 4000}, {5, 1867}, {7, 256},
        {20, 40}, {48, 500}, {45, 30},  {50, 100}, {30, 80},  {46, 0}};
    for (const auto& [kind, bitCount] : kinds)
        EXPECT_EQ(manager.selectionSize(kind), bitCount) << kind;
}

TEST_F(SelectionTest, AGroupReplacesFixturesInOneChangeWithContextTwo)
{
    std::uint32_t instance = 0;
    edit([&] { instance = addInstance(fixtures[0], 1); });
    manager.selectFixture(fixtures[0], SelectionManager::ClearAndSelect);
    ASSERT_EQ(selected(4), Ids{instance});
    changes.clear();
    contexts.clear();
    manager.selectGroup(3, SelectionManager::ClearAndSelect);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(contextsSwitched(), std::vector<int>{2});
    EXPECT_TRUE(selected(2).empty());
    EXPECT_TRUE(selected(3).empty());
    EXPECT_TRUE(selected(4).empty());
    EXPECT_EQ(selected(5), Ids{3});
}

TEST_F(SelectionTest, ElementsDecideTheirFixtureAndItsInstances)
{
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    edit([&] {
        first = addInstance(fixtures[0], 1);
        second = addInstance(fixtures[0], 2);
    });
    const std::vector<std::uint32_t> elements = elementsOf(fixtures[0]);
    manager.selectFixtureElement(elements[0], SelectionManager::Select);
    EXPECT_TRUE(selected(2).empty());
    manager.selectFixtureElement(elements[1], SelectionManager::Select);
    EXPECT_EQ(selected(2), Ids{fixtures[0]});
    EXPECT_EQ(selected(4), (Ids{first, second}));
    EXPECT_EQ(manager.selectedFixtureOrder(), std::vector<std::uint32_t>{fixtures[0]});

    manager.selectFixtureElement(elements[0], SelectionManager::Deselect);
    EXPECT_TRUE(selected(2).empty());
    EXPECT_TRUE(selected(4).empty());
    EXPECT_EQ(selected(3), Ids{elements[1]});
}

TEST_F(SelectionTest, AnInstanceTakesItsFixtureAlongUntilTheLastIsDeselected)
{
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    edit([&] {
        first = addInstance(fixtures[0], 1);
        second = addInstance(fixtures[0], 1);
    });
    manager.selectFixtureInstance(first, SelectionManager::Select);
    EXPECT_EQ(selected(2), Ids{fixtures[0]});
    EXPECT_EQ(selected(3).size(), 2u);
    EXPECT_EQ(selected(4), Ids{first}) << "the fixture's other instances stay unselected";
    manager.selectFixtureInstance(second, SelectionManager::Select);
    manager.selectFixtureInstance(first, SelectionManager::Deselect);
    EXPECT_EQ(selected(2), Ids{fixtures[0]});
    manager.selectFixtureInstances(bits(4000, {second}), SelectionManager::Deselect);
    EXPECT_TRUE(selected(2).empty());
    EXPECT_TRUE(selected(3).empty());
}

TEST_F(SelectionTest, ASetDeselectKeepsTheFixturesWithAnInstanceLeft)
{
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint32_t other = 0;
    edit([&] {
        first = addInstance(fixtures[0], 1);
        second = addInstance(fixtures[0], 1);
        other = addInstance(fixtures[1], 1);
    });
    manager.selectFixtureInstances(bits(4000, {first, second, other}), SelectionManager::Select);
    EXPECT_EQ(selected(2), (Ids{fixtures[0], fixtures[1]}));
    manager.selectFixtureInstances(bits(4000, {first, other}), SelectionManager::Deselect);
    EXPECT_EQ(selected(2), Ids{fixtures[0]}) << "the second instance keeps its fixture";
    EXPECT_EQ(selected(4), Ids{second});
    const std::vector<std::uint32_t> kept = elementsOf(fixtures[0]);
    EXPECT_EQ(selected(3), Ids(kept.begin(), kept.end()));
}

TEST_F(SelectionTest, FixtureOrderKeepsTheFirstSelection)
{
    const std::uint32_t a = fixtures[1];
    const std::uint32_t b = fixtures[2];
    manager.selectFixture(a, SelectionManager::ClearAndSelect);
    manager.selectFixture(b, SelectionManager::Select);
    manager.selectFixture(a, SelectionManager::Select);
    EXPECT_EQ(manager.selectedFixtureOrder(), (std::vector<std::uint32_t>{a, b}));
    manager.selectFixture(a, SelectionManager::Deselect);
    EXPECT_EQ(manager.selectedFixtureOrder(), std::vector<std::uint32_t>{b});
    manager.selectFixtures(bits(2000, {fixtures[7], fixtures[3]}),
                           SelectionManager::ClearAndSelect);
    EXPECT_EQ(manager.selectedFixtureOrder(),
              (std::vector<std::uint32_t>{fixtures[3], fixtures[7]}));
}

TEST_F(SelectionTest, TheOnlySelectedSceneSelectedAgainChangesNothing)
{
    manager.selectScene(4, SelectionManager::ClearAndSelect);
    changes.clear();
    contexts.clear();
    manager.selectScene(4, SelectionManager::ClearAndSelect);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(selected(48), Ids{4});
}

TEST_F(SelectionTest, AnEmptyFixtureSetOpensNoBatchUnlessItClears)
{
    manager.selectFixture(fixtures[0], SelectionManager::ClearAndSelect);
    manager.batches = 0;
    changes.clear();
    manager.selectFixtures(bitvector(2000), SelectionManager::Select);
    EXPECT_EQ(manager.batches, 0);
    EXPECT_EQ(changes.count(), 0);
    manager.selectFixtures(bitvector(2000), SelectionManager::ClearAndSelect);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(selected(2).empty());
    EXPECT_TRUE(selected(3).empty());
}

TEST_F(SelectionTest, RemoteDevicesAreEitherAllStationDevicesOrNone)
{
    std::uint32_t station = 0;
    std::uint32_t screen = 0;
    std::uint32_t plain = 0;
    edit([&] {
        station = placeStation(0, QPointF(20, 20));
        screen = addRemoteDevice(111, 1, station);
        plain = addRemoteDevice(106, 1);
    });
    manager.selectRemoteDevices(bits(40, {screen, plain}), SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(20), Ids{plain});
    EXPECT_TRUE(selected(50).empty());

    manager.selectRemoteDevice(screen, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(20), Ids{screen});
    EXPECT_EQ(selected(50), Ids{station});
    EXPECT_EQ(contextsSwitched().back(), 3);

    manager.selectRemoteDevice(plain, SelectionManager::Select);
    EXPECT_EQ(selected(20), Ids{plain}) << "a plain device first clears the station devices";
    EXPECT_TRUE(selected(50).empty());

    manager.selectStation(station, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(20), Ids{screen});
    manager.selectRemoteDevice(screen, SelectionManager::Deselect);
    EXPECT_TRUE(selected(50).empty()) << "stations follow the devices still selected";
}

TEST_F(SelectionTest, TheLastUniverseDeselectedBringsBackTheDefault)
{
    std::uint32_t defaultUniverse = 0;
    std::uint32_t other = 0;
    edit([&] {
        other = addUniverse(0, UniverseAddress(OutputDriverType::ArtNet, 3));
        defaultUniverse = addUniverse(0, UniverseAddress(OutputDriverType::Dmx, 0));
    });
    manager.selectUniverse(other, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(30), Ids{other});
    manager.selectUniverse(other, SelectionManager::Deselect);
    EXPECT_EQ(selected(30), Ids{defaultUniverse});
    EXPECT_TRUE(contextsSwitched().empty());
    manager.selectUniverses(bits(80, {defaultUniverse}), SelectionManager::Deselect);
    EXPECT_EQ(selected(30), Ids{defaultUniverse});
}

TEST_F(SelectionTest, TheFirstSelectingCallOfABatchDecidesTheContext)
{
    manager.lock();
    manager.selectScene(2, SelectionManager::ClearAndSelect);
    manager.selectSpace(1, SelectionManager::ClearAndSelect);
    manager.unlock();
    EXPECT_EQ(contextsSwitched(), std::vector<int>{4});
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(SelectionTest, ARefusalWithholdsOnlyTheSelection)
{
    manager.selectScene(2, SelectionManager::ClearAndSelect);
    manager.setSelectionFilter(std::make_unique<RefuseKind>(45));
    contexts.clear();
    manager.selectSpace(1, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(selected(45).empty());
    EXPECT_EQ(selected(48), Ids{2}) << "nothing was cleared for a withheld selection";
    EXPECT_TRUE(contextsSwitched().empty());
    manager.selectSpaces(bits(30, {1}), SelectionManager::Select);
    EXPECT_TRUE(selected(45).empty());
    EXPECT_NE(manager.takeSelectionFilter(), nullptr);
    manager.selectSpace(1, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(45), Ids{1});
}

TEST_F(SelectionTest, SettingTheActiveSpace)
{
    manager.setActiveSpace(0);
    manager.selectController(0, SelectionManager::ClearAndSelect);
    manager.selectScene(2, SelectionManager::ClearAndSelect);
    QSignalSpy active(&manager, &TovikSelectionManager::activeSpaceChanged);
    std::vector<std::string> order;
    QObject::connect(&manager, &TovikSelectionManager::activeSpaceChanged,
                     [&] { order.push_back("active"); });
    QObject::connect(&manager, &SelectionManager::selectionChanged,
                     [&] { order.push_back("selection"); });
    manager.setActiveSpace(0);
    EXPECT_EQ(active.count(), 0);
    manager.setActiveSpace(2);
    ASSERT_EQ(active.count(), 1);
    EXPECT_EQ(active.at(0).at(0).toUInt(), 0u);
    EXPECT_EQ(active.at(0).at(1).toUInt(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"active", "selection"}));
    EXPECT_TRUE(selected(48).empty());
    EXPECT_EQ(selected(19), Ids{0});
}

TEST_F(SelectionTest, TheActiveSpaceFollowsTheSelection)
{
    std::uint32_t instance = 0;
    edit([&] { instance = addInstance(fixtures[0], 3); });
    manager.setActiveSpace(0);
    manager.selectSpaces(bits(30, {1, 2}), SelectionManager::ClearAndSelect);
    EXPECT_EQ(manager.activeSpace(), 0u) << "the parent of two siblings";
    manager.selectSpaces(bits(30, {1, 3}), SelectionManager::ClearAndSelect);
    EXPECT_EQ(manager.activeSpace(), 1u) << "a space and its sub-space";
    manager.selectFixtureInstance(instance, SelectionManager::ClearAndSelect);
    EXPECT_EQ(manager.activeSpace(), 3u);
    std::uint32_t inSibling = 0;
    edit([&] { inSibling = addInstance(fixtures[1], 2); });
    manager.selectFixtureInstance(inSibling, SelectionManager::Select);
    EXPECT_EQ(manager.activeSpace(), 0u) << "instances in a sub-space of 1 and in 2";
}

TEST_F(SelectionTest, ProjectStepsSetUpAndEmptyTheSelection)
{
    std::uint32_t defaultUniverse = 0;
    edit([&] { defaultUniverse = addUniverse(0, UniverseAddress(OutputDriverType::Dmx, 0)); });
    QSignalSpy active(&manager, &TovikSelectionManager::activeSpaceChanged);
    manager.activateProject();
    EXPECT_EQ(manager.activeSpace(), 0u);
    EXPECT_EQ(active.count(), 1);
    EXPECT_EQ(selected(19), Ids{0});
    EXPECT_EQ(selected(30), Ids{defaultUniverse});
    manager.selectFixture(fixtures[0], SelectionManager::ClearAndSelect);
    changes.clear();
    active.clear();
    manager.deactivateProject();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(active.count(), 0);
    EXPECT_EQ(manager.activeSpace(), Archive::INVALID_OBJECT);
    for (Archive::ArrayId kind : {2u, 3u, 19u, 30u})
        EXPECT_TRUE(selected(kind).empty()) << kind;
    EXPECT_TRUE(manager.selectedFixtureOrder().empty());
}

TEST_F(SelectionTest, IdsPastCapacityOrInvalidAreIgnored)
{
    manager.selectFixture(Archive::INVALID_OBJECT, SelectionManager::ClearAndSelect);
    manager.selectSpace(30, SelectionManager::ClearAndSelect);
    manager.selectGroup(1867, SelectionManager::ClearAndSelect);
    manager.selectRemoteDevice(40, SelectionManager::ClearAndSelect);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(contextsSwitched().empty());
    EXPECT_TRUE(manager.selectedFixtureOrder().empty());
}

TEST_F(SelectionTest, QueriesOverPartnerSets)
{
    std::uint32_t instance = 0;
    edit([&] { instance = addInstance(fixtures[0], 1); });
    EXPECT_FALSE(manager.allSpaceInstancesSelected(2)) << "a space without instances";
    EXPECT_TRUE(manager.allInstancesSelected(fixtures[1])) << "a fixture without instances";
    manager.selectFixtureInstance(instance, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(manager.allSpaceInstancesSelected(1));
    EXPECT_TRUE(manager.anySpaceInstanceSelected(1));
    EXPECT_TRUE(manager.allElementsSelected(fixtures[0]));
    EXPECT_EQ(manager.selectedCount(3), 2u);
}

} // namespace TovikSelectionManagerTest
