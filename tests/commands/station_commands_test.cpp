// The station commands on an activated project: creating and copying devices with their remote
// devices, numbers, limits, selection and creation events, undo and redo under the same ids;
// moving stations between spaces at the same plan place; positions cut back at the space
// outline and drags merged into one step; tag skins swapped with their usage records.
#include "device_commands_project_test.h"

#include "commands/copy_station_command.h"
#include "commands/create_station_command.h"
#include "commands/offset_station_position_command.h"
#include "commands/set_station_position_command.h"
#include "commands/set_station_space_location_command.h"
#include "commands/set_touch_station_tagged_skin_map_command.h"

#include "appengine/station_library.h"
#include "appengine/usage_tracker.h"
#include "operations/space_operations.h"
#include "operations/station_operations.h"
#include "operations/station_page_operations.h"

#include "model/remote_device.h"
#include "model/space.h"
#include "model/touch_station.h"

#include "archive/object_iterator.h"

#include <QPolygonF>
#include <QRectF>

#include <cmath>
#include <limits>

namespace {

constexpr std::uint32_t noObject = Archive::INVALID_OBJECT;

Touch::FixturePageKey pageOwner(Touch::FixturePageKey::Kind kind, std::uint32_t id)
{
    return Touch::FixturePageKey(kind, id);
}

class StationCommands : public CommandsTest::DeviceCommandsProjectTest
{
protected:
    void SetUp() override
    {
        DeviceCommandsProjectTest::SetUp();
        PendaxOperations::setStationModelCodeFunction(&stationModelCodeFromId);
        // Two 100 x 100 rooms side by side in a 1000 x 1000 plan space.
        plan = addSpace(QPointF(), 1000, noObject);
        lobby = addSpace(QPointF(100, 100), 100, plan);
        hall = addSpace(QPointF(400, 100), 100, plan);
    }

    void TearDown() override
    {
        PendaxOperations::setStationModelCodeFunction({});
        DeviceCommandsProjectTest::TearDown();
    }

    std::uint32_t addSpace(const QPointF& at, double size, std::uint32_t parent)
    {
        std::uint32_t id = 0;
        Archive::EditTransaction transaction(project->databaseId());
        id = PendaxOperations::createSpace(at, QPolygonF(QRectF(0, 0, size, size)), parent);
        transaction.commit();
        return id;
    }

    QUuid panelModel(int row = 0) const { return engine->stationLibrary().entryAt(row)->id; }

    // Pushes a creation and answers the new station (INVALID_OBJECT when refused).
    std::uint32_t create(std::uint32_t space, const QPointF& at, int row = 0)
    {
        auto command = std::make_unique<CreateStationCommand>(panelModel(row),
                                                              SpaceLocation(space, at), *engine);
        CreateStationCommand* raw = command.get();
        return push(std::move(command)) ? raw->createdStation() : noObject;
    }

    static Archive::ConstObjectPtr<Station> station(std::uint32_t id)
    {
        return Archive::findObject<Station>(id);
    }
    static SpaceLocation locationOf(std::uint32_t id) { return station(id)->getSpaceLocation(); }
    template <class T> static int count()
    {
        int found = 0;
        Archive::ObjectIterator<T> it;
        while (it.next())
            ++found;
        return found;
    }
    static bool hasBit(const bitvector& bits, std::uint32_t id)
    {
        return id < bits.size() && bits.test(id);
    }
    static bool inSpace(std::uint32_t space, std::uint32_t id)
    {
        return hasBit(UsageTracker::getStationsInSpace(space), id);
    }
    static bitvector stations(std::initializer_list<std::uint32_t> ids)
    {
        bitvector set(100);
        for (const std::uint32_t id : ids)
            set.set(id);
        return set;
    }

    std::uint32_t plan = 0, lobby = 0, hall = 0;
};

TEST_F(StationCommands, CreationUndoAndRedoKeepItsIdsNumberAndDevice)
{
    const std::uint32_t id = create(lobby, QPointF(20, 30));
    ASSERT_NE(id, noObject);
    const std::uint32_t number = station(id)->userObjectId().number();
    const std::uint32_t device = UsageTracker::findRemoteDevice(id);
    ASSERT_NE(device, noObject);
    EXPECT_EQ(Archive::findObject<RemoteDevice>(device)->stationId(), id);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Create Device"));

    // Selected alone; the creation events name array 50 first, then the device's array 20.
    QCoreApplication::processEvents();
    EXPECT_TRUE(selection->selection(50).test(id));
    EXPECT_EQ(selection->selection(50).count(), 1u);
    ASSERT_EQ(events.arrays, (std::vector<int>{50, 20}));
    EXPECT_TRUE(events.ids[0].test(id));
    EXPECT_TRUE(events.ids[1].test(device));

    stack().undo();
    EXPECT_FALSE(station(id));
    EXPECT_FALSE(Archive::findObject<RemoteDevice>(device));
    EXPECT_FALSE(selection->selection(50).any());
    EXPECT_TRUE(UsageTracker::isIdFree(50, number));

    stack().redo();
    QCoreApplication::processEvents();
    ASSERT_TRUE(station(id));
    EXPECT_EQ(station(id)->userObjectId().number(), number);
    EXPECT_EQ(UsageTracker::findRemoteDevice(id), device);
    EXPECT_FALSE(UsageTracker::isIdFree(50, number));
    // Only the first execution announces and selects.
    EXPECT_EQ(events.arrays.size(), 2u);
    EXPECT_FALSE(selection->selection(50).any());
}

TEST_F(StationCommands, CreationRefusals)
{
    auto unknown = std::make_unique<CreateStationCommand>(
        QUuid::createUuid(), SpaceLocation(lobby, QPointF(1, 1)), *engine);
    EXPECT_FALSE(push(std::move(unknown)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(create(lobby, QPointF(nan, 1)), noObject);
    EXPECT_EQ(create(29, QPointF(1, 1)), noObject);
    EXPECT_EQ(count<Station>(), 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StationCommands, PanelsAndAppsCountAgainstTheTouchDeviceLimit)
{
    // Panels (class 0) and the app (class 1) alike; the library's third row is the app.
    for (int made = 0; made < 32; ++made)
        ASSERT_NE(create(plan, QPointF(made, 1), made % 3), noObject) << made;
    EXPECT_EQ(create(plan, QPointF(50, 1), 2), noObject);
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Maximum number of touch devices reached.")});
    EXPECT_EQ(count<Station>(), 32);
    EXPECT_EQ(count<RemoteDevice>(), 32);
}

TEST_F(StationCommands, CopyTakesThePagesOfTheNewSpaceOnly)
{
    const std::uint32_t source = create(lobby, QPointF(10, 10));
    PageSet pages;
    for (const std::uint32_t owner : {lobby, hall})
        pages.fixturePages[pageOwner(Touch::FixturePageKey::SpaceOwner, owner)] = {
            PageTemplateEntry(Touch::PageTemplateType::SceneRecall, {})};
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::editObject<TouchStation>(source)->setPageSets({pages});
        transaction.commit();
    }
    auto copy =
        std::make_unique<CopyStationCommand>(source, SpaceLocation(hall, QPointF(5, 5)), *engine);
    CopyStationCommand* raw = copy.get();
    ASSERT_TRUE(push(std::move(copy)));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Copy Device"));
    const auto made = Archive::findObject<TouchStation>(raw->createdStation());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getSpaceLocation().spaceId, hall);
    EXPECT_NE(made->userObjectId().number(), station(source)->userObjectId().number());
    EXPECT_NE(UsageTracker::findRemoteDevice(raw->createdStation()), noObject);
    const PageSet expected = PendaxOperations::filterPagesForSpace({pages}, hall).front();
    ASSERT_EQ(made->pageSets().size(), 1u);
    EXPECT_EQ(made->pageSets().front().fixturePages, expected.fixturePages);
    EXPECT_EQ(made->pageSets().front().fixturePages.count(
                  pageOwner(Touch::FixturePageKey::SpaceOwner, lobby)),
              0u);

    // A vanished source refuses the copy.
    EXPECT_FALSE(
        push(std::make_unique<CopyStationCommand>(77, SpaceLocation(hall, QPointF()), *engine)));
}

TEST_F(StationCommands, MovingIntoAnotherSpaceKeepsThePlanPlace)
{
    const std::uint32_t id = create(lobby, QPointF(20, 30));
    const int steps = stack().count();
    ASSERT_TRUE(
        push(std::make_unique<SetStationSpaceLocationCommand>(stations({id}), hall, *engine)));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Device Position"));
    EXPECT_EQ(locationOf(id).spaceId, hall);
    // (100 + 20, 100 + 30) on the plan is (-280, 30) in the hall.
    EXPECT_EQ(locationOf(id).position, QPointF(-280, 30));
    EXPECT_TRUE(inSpace(hall, id));
    stack().undo();
    EXPECT_EQ(locationOf(id).spaceId, lobby);
    EXPECT_EQ(locationOf(id).position, QPointF(20, 30));
    EXPECT_FALSE(inSpace(hall, id));
    stack().redo();
    EXPECT_EQ(locationOf(id).spaceId, hall);

    // The space it is in, a space that does not exist, vanished stations: no step.
    EXPECT_FALSE(
        push(std::make_unique<SetStationSpaceLocationCommand>(stations({id}), hall, *engine)));
    EXPECT_FALSE(
        push(std::make_unique<SetStationSpaceLocationCommand>(stations({id}), 29, *engine)));
    EXPECT_FALSE(
        push(std::make_unique<SetStationSpaceLocationCommand>(stations({60}), lobby, *engine)));
    EXPECT_EQ(stack().count(), steps + 1);
}

TEST_F(StationCommands, DragOfManyOffsetsIsOneStepBackToItsStart)
{
    const std::uint32_t a = create(lobby, QPointF(10, 10));
    const std::uint32_t b = create(lobby, QPointF(20, 40));
    const int steps = stack().count();
    for (int step = 0; step < 20; ++step)
        push(std::make_unique<OffsetStationPositionCommand>(stations({a, b}), QPointF(2, 1)));
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(locationOf(a).position, QPointF(50, 30));
    EXPECT_EQ(locationOf(b).position, QPointF(60, 60));
    stack().undo();
    EXPECT_EQ(locationOf(a).position, QPointF(10, 10));
    EXPECT_EQ(locationOf(b).position, QPointF(20, 40));
    stack().redo();
    EXPECT_EQ(locationOf(a).position, QPointF(50, 30));

    // Another set of stations starts a step of its own.
    push(std::make_unique<OffsetStationPositionCommand>(std::set<std::uint32_t>{a}, QPointF(1, 0)));
    EXPECT_EQ(stack().count(), steps + 2);
}

TEST_F(StationCommands, SettingXStopsAtTheSpaceEdge)
{
    const std::uint32_t inner = create(lobby, QPointF(50, 50));
    const std::uint32_t atEdge = create(lobby, QPointF(100, 20));
    ASSERT_TRUE(push(std::make_unique<SetStationPositionCommand>(stations({inner, atEdge}), 150.0,
                                                                 std::nullopt)));
    EXPECT_EQ(locationOf(inner).position, QPointF(100, 50));
    EXPECT_EQ(locationOf(atEdge).position, QPointF(100, 20));
    // Neither can move further right: nothing is pushed.
    const int steps = stack().count();
    EXPECT_FALSE(push(std::make_unique<SetStationPositionCommand>(stations({inner, atEdge}), 180.0,
                                                                  std::nullopt)));
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(
        push(std::make_unique<SetStationPositionCommand>(stations({inner}), inf, std::nullopt)));
    EXPECT_FALSE(push(std::make_unique<OffsetStationPositionCommand>(stations({inner}),
                                                                     QPointF(std::nan(""), 0))));
    EXPECT_FALSE(push(std::make_unique<SetStationPositionCommand>(stations({61}), 3.0, 3.0)));
    EXPECT_EQ(stack().count(), steps);
    stack().undo();
    EXPECT_EQ(locationOf(inner).position, QPointF(50, 50));
}

TEST_F(StationCommands, SkinsForTagsSwapTheTagUsers)
{
    const std::uint32_t id = create(lobby, QPointF(10, 10));
    const TouchStation::TaggedSkins first{{3, 1}, {4, 2}};
    ASSERT_TRUE(push(std::make_unique<SetTouchStationTaggedSkinMapCommand>(stations({id}), first)));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Assign skins to tags"));
    EXPECT_EQ(Archive::findObject<TouchStation>(id)->taggedSkins(), first);
    EXPECT_TRUE(hasBit(UsageTracker::getStationsWithSkinTag(3), id));

    stack().undo();
    EXPECT_TRUE(Archive::findObject<TouchStation>(id)->taggedSkins().empty());
    EXPECT_FALSE(hasBit(UsageTracker::getStationsWithSkinTag(3), id));
    stack().redo();
    EXPECT_TRUE(hasBit(UsageTracker::getStationsWithSkinTag(4), id));

    // No touch station in the set: refused.
    EXPECT_FALSE(
        push(std::make_unique<SetTouchStationTaggedSkinMapCommand>(stations({62}), first)));
}

} // namespace
