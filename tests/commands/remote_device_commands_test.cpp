// The remote-device commands on an activated project: what a MUV G4 and a MUV D4 bring, the
// refusals in their order with their messages, the address numbering, the selection and the
// creation event, undo and redo under the same ids; deleting devices with their universes, DALI
// interfaces, interaction endpoints and touch stations.
#include "device_commands_project_test.h"

#include "commands/create_integration_binding_command.h"
#include "commands/create_remote_device_command.h"
#include "commands/delete_remote_devices_command.h"

#include "appengine/usage_tracker.h"
#include "operations/dali_interface_operations.h"
#include "operations/remote_device_operations.h"
#include "operations/universe_operations.h"

#include "operations/station_operations.h"

#include "model/dali_interface.h"
#include "model/integrations/integration_binding.h"
#include "model/integrations/integration_property_library.h"
#include "model/integrations/tessaro_integration.h"
#include "model/remote_device.h"
#include "model/touch_station.h"
#include "model/universe.h"

#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"

#include <map>
#include <set>

namespace {

constexpr std::uint8_t muvG4 = 114;
constexpr std::uint8_t muvD4 = 115;

struct DeviceState
{
    std::uint8_t type;
    std::uint8_t number;
    std::uint32_t controller;
    bool operator==(const DeviceState& o) const
    {
        return type == o.type && number == o.number && controller == o.controller;
    }
};

class RemoteDeviceCommands : public CommandsTest::DeviceCommandsProjectTest
{
protected:
    static std::map<Archive::ObjectId, DeviceState> devices()
    {
        std::map<Archive::ObjectId, DeviceState> found;
        Archive::ObjectIterator<RemoteDevice> it;
        while (it.next())
            found.emplace(it.id(), DeviceState{it.get()->deviceType(), it.get()->key().deviceNumber,
                                               it.get()->controllerId()});
        return found;
    }
    static std::map<Archive::ObjectId, UniverseAddress> universes()
    {
        std::map<Archive::ObjectId, UniverseAddress> found;
        Archive::ObjectIterator<Universe> it;
        while (it.next())
            found.emplace(it.id(), it.get()->address());
        return found;
    }
    static std::set<Archive::ObjectId> daliInterfaces()
    {
        std::set<Archive::ObjectId> found;
        Archive::ObjectIterator<DaliInterface> it;
        while (it.next())
            found.insert(it.id());
        return found;
    }
    static bool libraryOffers(std::uint32_t interfaceId)
    {
        const auto library = Archive::ConstObjectPtr<IntegrationPropertyLibrary>::find(
            IntegrationPropertyLibrary::fixedId);
        return library->contains(IntegrationSourceList,
                                 {TessaroIntegration::DaliScene, 12, interfaceId, 0}) &&
               library->contains(IntegrationSinkList,
                                 {TessaroIntegration::DaliDirectLevel, 12, interfaceId, 0});
    }

    // The new device's id, -1 when refused.
    std::int64_t create(std::uint8_t type)
    {
        auto command = std::make_unique<CreateRemoteDeviceCommand>(type, *engine);
        auto* held = command.get();
        return push(std::move(command)) ? held->deviceId() : -1;
    }

    // Objects made without the commands, for the capacity cases.
    template <class Work> void inTransaction(Work work)
    {
        Archive::EditTransaction transaction(project->databaseId());
        work();
        transaction.commit();
    }
    void addForeignDevices(int count)
    {
        inTransaction([count] {
            for (int i = 0; i < count; ++i) {
                RemoteDeviceSpec spec;
                spec.type = 101;
                spec.number = std::uint8_t(PendaxOperations::nextRemoteDeviceNumber(101));
                spec.controller = 5;
                PendaxOperations::createRemoteDevice(spec);
            }
        });
    }
    void addUniverses(int count)
    {
        inTransaction([count] {
            for (int i = 0; i < count; ++i)
                PendaxOperations::createUniverse(
                    0, UniverseAddress(OutputDriverType::ArtNet, std::uint32_t(1000 + i)));
        });
    }
    void addDaliInterfaces(int count)
    {
        inTransaction([count] {
            for (int i = 0; i < count; ++i)
                PendaxOperations::createDaliInterface();
        });
    }
    static std::size_t freeIds(Archive::ArrayId arrayId)
    {
        return Archive::arrayIdLimit(arrayId) - Archive::objectCount(arrayId);
    }

    static bitvector deviceSet(std::initializer_list<std::int64_t> ids)
    {
        bitvector set(40);
        for (const std::int64_t id : ids)
            set.set(std::size_t(id));
        return set;
    }
    bool remove(std::initializer_list<std::int64_t> ids)
    {
        return push(std::make_unique<DeleteRemoteDevicesCommand>(deviceSet(ids), *engine));
    }

    // A touch station with its touch-panel device (type 111); answers the device's id.
    std::int64_t addTouchPanel(Archive::ObjectId& stationId)
    {
        std::int64_t deviceId = -1;
        inTransaction([&] {
            auto station = Archive::ObjectPtr<TouchStation>::create();
            stationId = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<Station>(), stationId, station);
            UsageTracker::addStation(*station);
            RemoteDeviceSpec spec;
            spec.type = 111;
            spec.number = 1;
            spec.ids = {stationId};
            deviceId = PendaxOperations::createRemoteDevice(spec);
        });
        return deviceId;
    }
    static bool stationExists(Archive::ObjectId id)
    {
        return bool(Archive::findObject(getArrayIdForType<Station>(), id));
    }
    static std::vector<IntegrationPropertyKey> bindingSinks()
    {
        std::vector<IntegrationPropertyKey> sinks;
        Archive::ObjectIterator<IntegrationBinding> it;
        while (it.next())
            sinks.push_back(it.get()->sink());
        return sinks;
    }

    std::vector<std::size_t> selected(Archive::ArrayId arrayId) const
    {
        std::vector<std::size_t> ids;
        const bitvector& set = selection->selection(arrayId);
        for (auto bit = set.find_first(); bit != bitvector::npos; bit = set.find_next(bit))
            ids.push_back(bit);
        return ids;
    }
};

TEST_F(RemoteDeviceCommands, AMuvG4BringsFourFqwUniverses)
{
    const auto before = universes();
    const std::int64_t id = create(muvG4);
    ASSERT_GE(id, 0);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Create MUV G4"));
    EXPECT_EQ(devices().at(Archive::ObjectId(id)), (DeviceState{muvG4, 1, 0}));
    std::vector<std::uint16_t> ports;
    for (const auto& [universeId, address] : universes()) {
        if (before.count(universeId))
            continue;
        EXPECT_EQ(address.type(), OutputDriverType::FqwDmx);
        EXPECT_EQ(address.deviceId(), std::uint32_t(id));
        EXPECT_EQ(Archive::ConstObjectPtr<Universe>::find(universeId)->controllerId(), 0u);
        ports.push_back(address.portNumber());
    }
    EXPECT_EQ(ports, (std::vector<std::uint16_t>{0, 1, 2, 3}));
    EXPECT_EQ(UsageTracker::getRemoteDeviceUniverses(std::uint32_t(id)).count(), 4u);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RemoteDeviceCommands, AMuvD4BringsFourDaliInterfacesWithTheirEndpoints)
{
    const auto before = universes();
    const std::int64_t id = create(muvD4);
    ASSERT_GE(id, 0);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Create MUV D4"));
    const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(Archive::ObjectId(id));
    const auto interfaces = daliInterfaces();
    ASSERT_EQ(interfaces.size(), 4u);
    for (std::uint32_t slot = 0; slot < 4; ++slot) {
        const std::uint32_t interfaceId = device->daliInterfaceId(slot);
        EXPECT_EQ(interfaces.count(interfaceId), 1u);
        EXPECT_TRUE(libraryOffers(interfaceId));
        const std::uint32_t universeId = UsageTracker::getDaliInterfaceUniverse(interfaceId);
        ASSERT_EQ(universes().count(universeId), 1u);
        EXPECT_EQ(universes().at(universeId).type(), OutputDriverType::Dali);
        EXPECT_EQ(before.count(universeId), 0u);
    }
    EXPECT_EQ(universes().size(), before.size() + 4);

    stack().undo();
    EXPECT_TRUE(daliInterfaces().empty());
    EXPECT_EQ(universes(), before);
    EXPECT_FALSE(libraryOffers(*interfaces.begin()));
    stack().redo();
    EXPECT_EQ(daliInterfaces(), interfaces);
    EXPECT_TRUE(libraryOffers(*interfaces.begin()));
}

TEST_F(RemoteDeviceCommands, OtherTypesAreRefusedSilently)
{
    for (const std::uint8_t type : {0, 101, 106, 111, 113, 116, 255})
        EXPECT_EQ(create(type), -1);
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(devices().empty());
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(RemoteDeviceCommands, FourOfATypeCountedApart)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_GE(create(muvG4), 0);
    EXPECT_EQ(create(muvG4), -1);
    EXPECT_EQ(messageTexts(),
              QStringList({"The maximum of 4 MUV G4s have been added to the project."}));
    EXPECT_GE(create(muvD4), 0);
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(stack().count(), 5);
}

TEST_F(RemoteDeviceCommands, CapacityRefusalsInTheirOrder)
{
    const QString devicesFull = "There is insufficent capacity to add any more devices.";
    const QString universesFull = "There is insufficent capacity to add any more universes.";
    const QString interfacesFull = "There is insufficent capacity to add any more DALI interfaces.";
    // Three DALI interfaces left (each took a universe), then three universes left.
    addDaliInterfaces(int(freeIds(12)) - 3);
    EXPECT_EQ(create(muvD4), -1);
    EXPECT_GE(create(muvG4), 0);
    addUniverses(int(freeIds(30)) - 3);
    EXPECT_EQ(create(muvD4), -1);
    EXPECT_EQ(create(muvG4), -1);
    addForeignDevices(int(freeIds(20)));
    EXPECT_EQ(create(muvG4), -1);
    EXPECT_EQ(messageTexts(),
              QStringList({interfacesFull, universesFull, universesFull, devicesFull}));
    EXPECT_EQ(stack().count(), 1);
}

TEST_F(RemoteDeviceCommands, TheLowestFreeNumberOfTheType)
{
    create(muvG4);
    const std::int64_t second = create(muvG4);
    create(muvG4);
    ASSERT_EQ(devices().at(Archive::ObjectId(second)).number, 2);
    ASSERT_TRUE(remove({second}));
    const std::int64_t next = create(muvG4);
    EXPECT_EQ(devices().at(Archive::ObjectId(next)).number, 2);

    // Every number of the type taken: 201.
    inTransaction([] {
        for (std::uint32_t number = 1; number <= 200; ++number) {
            const std::uint8_t address[2] = {muvD4, std::uint8_t(number)};
            UsageTracker::setRemoteDeviceAddress(address, 39);
        }
    });
    const std::int64_t last = create(muvD4);
    ASSERT_GE(last, 0);
    EXPECT_EQ(devices().at(Archive::ObjectId(last)).number, 201);
}

TEST_F(RemoteDeviceCommands, SelectionEventAndIdsOverUndoAndRedo)
{
    const auto universesBefore = universes();
    const std::int64_t id = create(muvG4);
    ASSERT_GE(id, 0);
    EXPECT_EQ(selected(20), std::vector<std::size_t>{std::size_t(id)});
    QCoreApplication::processEvents();
    ASSERT_EQ(events.arrays, std::vector<int>{20});
    EXPECT_EQ(events.ids.front().count(), 1u);
    EXPECT_TRUE(events.ids.front().test(std::size_t(id)));

    const auto devicesAfter = devices();
    const auto universesAfter = universes();
    const bitvector owned = UsageTracker::getRemoteDeviceUniverses(std::uint32_t(id));
    selection->selectUniverses(owned, SelectionManager::Select);
    int batches = 0;
    QObject::connect(selection, &SelectionManager::selectionChanged, [&batches] { ++batches; });

    stack().undo();
    EXPECT_EQ(batches, 1);
    EXPECT_TRUE(selected(20).empty());
    EXPECT_TRUE(selected(30).empty());
    EXPECT_TRUE(devices().empty());
    EXPECT_EQ(universes(), universesBefore);

    stack().redo();
    EXPECT_EQ(devices(), devicesAfter);
    EXPECT_EQ(universes(), universesAfter);
    QCoreApplication::processEvents();
    EXPECT_EQ(events.arrays.size(), 1u);
}

TEST_F(RemoteDeviceCommands, DeleteTakesTheUniversesAlongAndUndoBringsThemBack)
{
    const auto universesBefore = universes();
    const std::int64_t kept = create(muvG4);
    const std::int64_t gone = create(muvG4);
    const auto devicesBefore = devices();
    const auto universesWithBoth = universes();
    const bitvector goneUniverses = UsageTracker::getRemoteDeviceUniverses(std::uint32_t(gone));
    selection->selectUniverses(goneUniverses, SelectionManager::Select);
    selection->selectRemoteDevice(Archive::ObjectId(gone), SelectionManager::ClearAndSelect);

    ASSERT_TRUE(remove({gone}));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Delete Devices"));
    EXPECT_TRUE(selected(20).empty());
    EXPECT_TRUE(selected(30).empty());
    EXPECT_EQ(devices().count(Archive::ObjectId(gone)), 0u);
    EXPECT_EQ(devices().count(Archive::ObjectId(kept)), 1u);
    EXPECT_EQ(universes().size(), universesBefore.size() + 4);

    stack().undo();
    EXPECT_EQ(devices(), devicesBefore);
    EXPECT_EQ(universes(), universesWithBoth);
    stack().redo();
    EXPECT_EQ(devices().count(Archive::ObjectId(gone)), 0u);
    EXPECT_EQ(universes().size(), universesBefore.size() + 4);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RemoteDeviceCommands, DeletingAMuvD4TakesItsInterfacesAndTheirInteractionEndpoints)
{
    const auto universesBefore = universes();
    const std::int64_t id = create(muvD4);
    const std::uint32_t interfaceId =
        Archive::ConstObjectPtr<RemoteDevice>::find(Archive::ObjectId(id))->daliInterfaceId(2);
    IntegrationBinding binding;
    binding.setSource({TessaroIntegration::PushButton, 19, 0, 0});
    binding.setSink({TessaroIntegration::DaliScene, 12, interfaceId, 0});
    ASSERT_TRUE(push(std::make_unique<CreateIntegrationBindingCommand>(binding, *engine)));
    const auto sinks = bindingSinks();
    const auto interfaces = daliInterfaces();

    auto command = std::make_unique<DeleteRemoteDevicesCommand>(deviceSet({id}), *engine);
    EXPECT_EQ(command->daliInterfaceIds().count(), 4u);
    // The interfaces' universes go with the interfaces.
    EXPECT_TRUE(command->universeIds().none());
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_TRUE(devices().empty());
    EXPECT_TRUE(daliInterfaces().empty());
    EXPECT_EQ(universes(), universesBefore);
    EXPECT_FALSE(libraryOffers(interfaceId));
    EXPECT_EQ(bindingSinks(), std::vector<IntegrationPropertyKey>{IntegrationPropertyKey()});

    stack().undo();
    EXPECT_EQ(daliInterfaces(), interfaces);
    EXPECT_TRUE(libraryOffers(interfaceId));
    EXPECT_EQ(bindingSinks(), sinks);
    EXPECT_EQ(devices().size(), 1u);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RemoteDeviceCommands, ATouchPanelGoesWithItsStation)
{
    Archive::ObjectId stationId = Archive::INVALID_OBJECT;
    const std::int64_t panel = addTouchPanel(stationId);
    ASSERT_GE(panel, 0);
    ASSERT_EQ(UsageTracker::findRemoteDevice(stationId), std::uint32_t(panel));
    auto command = std::make_unique<DeleteRemoteDevicesCommand>(deviceSet({panel}), *engine);
    EXPECT_TRUE(command->deviceIds().none());
    EXPECT_TRUE(command->stationIds().test(stationId));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_FALSE(stationExists(stationId));
    EXPECT_TRUE(devices().empty());
    stack().undo();
    EXPECT_TRUE(stationExists(stationId));
    EXPECT_EQ(devices().size(), 1u);
}

TEST_F(RemoteDeviceCommands, NothingToDeleteIsRefused)
{
    const std::int64_t id = create(muvG4);
    stack().clear();
    inTransaction([id] { PendaxOperations::removeRemoteDevice(std::uint32_t(id)); });
    // The vanished device is dropped when the command is made, never looked at again.
    EXPECT_FALSE(remove({id}));
    EXPECT_FALSE(remove({}));
    EXPECT_FALSE(remove({39}));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
