// The universe commands on an activated engine with a real project database: creating refuses
// used addresses and the two capacities with the operations' messages, undo and redo remove and
// bring back the same universes and move the selection; deleting takes the patch records into
// the deleted universes along and puts them back on undo, and never deletes KiNET universes.
#include "test_selection_service.h"

#include "appengine/engine_project_test.h"
#include "support/recording_user_interface.h"

#include "commands/add_universe_command.h"
#include "commands/delete_universes_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/selection_manager_access.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/pendax_operations.h"
#include "operations/universe_operations.h"
#include "output/patch_cache.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/remote_device.h"
#include "model/universe.h"

#include "archive/object_iterator.h"

#include "zelkor_core/app/selection_manager.h"

#include <QUndoStack>

namespace {

constexpr Archive::ArrayId universeArray = 30;

UniverseAddress artNet(std::uint32_t number)
{
    return {OutputDriverType::ArtNet, number};
}
UniverseAddress sacn(std::uint32_t number)
{
    return {OutputDriverType::Sacn, number};
}
UniverseAddress dmx(std::uint32_t number)
{
    return {OutputDriverType::Dmx, number};
}

class ConfigureOutputsUniverseCommands : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        activate();
        PendaxOperations::setUserInterface(&ui);
    }

    void TearDown() override
    {
        PendaxOperations::setUserInterface(nullptr);
        EngineTest::EngineProjectTest::TearDown();
    }

    void registerServices() override
    {
        registerUndoEngineServices();
        EngineServiceFactories::set(SelectionManagerAccess::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<CommandsTest::TestSelectionService>();
            selection = &service->manager;
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    TovikUndoManager& undoManager() const { return *engineUndoManager(*engine); }
    QUndoStack& stack() const { return undoManager().projectStack(); }

    bool add(const std::vector<UniverseAddress>& addresses)
    {
        auto command = std::make_unique<AddUniverseCommand>(*engine, addresses);
        return undoManager().push(command);
    }

    template <class Ids> bool remove(const Ids& ids)
    {
        auto command = std::make_unique<DeleteUniversesCommand>(*engine, ids);
        return undoManager().push(command);
    }

    // The committed universes' addresses by id.
    static std::map<Archive::ObjectId, UniverseAddress> universes()
    {
        std::map<Archive::ObjectId, UniverseAddress> found;
        Archive::ObjectIterator<Universe> it;
        while (it.next())
            found.emplace(it.id(), it.get()->address());
        return found;
    }

    static std::vector<UniverseAddress>
    addressesOf(const std::map<Archive::ObjectId, UniverseAddress>& map)
    {
        std::vector<UniverseAddress> addresses;
        for (const auto& entry : map)
            addresses.push_back(entry.second);
        std::sort(addresses.begin(), addresses.end());
        return addresses;
    }

    // Fills the project with universes through the command, without messages.
    void fill(const std::vector<UniverseAddress>& addresses)
    {
        ASSERT_TRUE(add(addresses));
        stack().clear();
    }

    // A fixture of one element with channels patched on the universe at the channel.
    std::uint32_t patchFixture(Archive::ObjectId universeId, std::uint16_t channel)
    {
        std::uint32_t element = 0;
        Archive::EditTransaction transaction(project->databaseId());
        FixtureModel model;
        FixtureModelElement modelElement;
        modelElement.patchPoints = {PatchPointData(0, 3)};
        model.setElements({modelElement});
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FixtureModel>(), modelId,
                           Archive::ObjectPtr<FixtureModel>::create(model));
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Fixture>(), fixtureId,
                           Archive::ObjectPtr<Fixture>::create());
        auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId);
        fixture->setModel(modelId);
        element = fixture->elementIds().at(0);
        Archive::ObjectPtr<Universe>::edit(universeId)
            ->addPatchRecord(PatchRecord(element, 0, channel, 3));
        transaction.commit();
        return element;
    }

    static std::set<PatchRecord> patchOf(Archive::ObjectId universeId)
    {
        const auto universe = Archive::ConstObjectPtr<Universe>::find(universeId);
        return universe ? universe->patchRecords() : std::set<PatchRecord>();
    }

    std::vector<std::size_t> selectedUniverses() const
    {
        std::vector<std::size_t> ids;
        const bitvector& set = selection->selection(universeArray);
        for (auto bit = set.find_first(); bit != bitvector::npos; bit = set.find_next(bit))
            ids.push_back(bit);
        return ids;
    }

    RecordingUserInterface ui;
    SelectionManager* selection = nullptr;
};

TEST_F(ConfigureOutputsUniverseCommands, AddCreatesUndoesAndRedoesTheSameUniverses)
{
    ASSERT_TRUE(add({artNet(0), artNet(1), artNet(2), artNet(5)}));
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("New Universe"));
    const auto created = universes();
    EXPECT_EQ(addressesOf(created),
              (std::vector<UniverseAddress>{artNet(0), artNet(1), artNet(2), artNet(5)}));
    for (const auto& [id, address] : created) {
        EXPECT_EQ(Archive::ConstObjectPtr<Universe>::find(id)->controllerId(), 0u);
        EXPECT_TRUE(UsageTracker::isUniverseAddressUsed(0, address));
    }
    // The first new universe is the only selected one.
    const auto* command = static_cast<const AddUniverseCommand*>(stack().command(0));
    ASSERT_EQ(command->createdUniverses().size(), 4u);
    EXPECT_TRUE(command->addresses().empty());
    EXPECT_EQ(selectedUniverses(), std::vector<std::size_t>{command->createdUniverses()[0]});

    stack().undo();
    EXPECT_TRUE(universes().empty());
    EXPECT_TRUE(selectedUniverses().empty());
    EXPECT_FALSE(UsageTracker::isUniverseAddressUsed(0, artNet(5)));
    stack().redo();
    EXPECT_EQ(universes(), created);
    EXPECT_TRUE(selectedUniverses().empty());
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(ConfigureOutputsUniverseCommands, AddDropsUsedAndRepeatedAddresses)
{
    fill({sacn(0)});
    // Only used addresses: refused without a message.
    EXPECT_FALSE(add({sacn(0)}));
    EXPECT_EQ(stack().count(), 0);
    ASSERT_TRUE(add({sacn(0), sacn(1), sacn(1), dmx(0)}));
    EXPECT_EQ(addressesOf(universes()), (std::vector<UniverseAddress>{dmx(0), sacn(0), sacn(1)}));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(ConfigureOutputsUniverseCommands, AddRefusesWhatTheProjectCannotHold)
{
    std::vector<UniverseAddress> dmxUniverses;
    for (std::uint32_t n = 0; n < 60; ++n)
        dmxUniverses.push_back(dmx(n));
    fill(dmxUniverses);
    std::vector<UniverseAddress> edmx;
    for (std::uint32_t n = 0; n < 18; ++n)
        edmx.push_back(artNet(n));
    fill(edmx);
    ASSERT_EQ(universes().size(), 78u);

    struct Refusal
    {
        std::vector<UniverseAddress> addresses;
        QString text;
        QString informativeText;
    };
    const Refusal refusals[] = {
        {{artNet(20), artNet(21), artNet(22)},
         QStringLiteral("There is insufficient capacity to create these outputs."),
         QStringLiteral("You can only create 2 more eDMX output(s) in this project.")},
        {{dmx(100), dmx(101), dmx(102)},
         QStringLiteral("There is insufficient capacity to create the universes(s)."),
         QStringLiteral("You can only create 2 more universe(s) in this project.")},
    };
    for (const Refusal& refusal : refusals) {
        ui.messages.clear();
        EXPECT_FALSE(add(refusal.addresses));
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0].text, refusal.text);
        EXPECT_EQ(ui.messages[0].informativeText, refusal.informativeText);
        EXPECT_EQ(universes().size(), 78u);
        EXPECT_EQ(stack().count(), 0);
    }
    // Two more fit, and the 20 eDMX outputs are then the maximum.
    ui.messages.clear();
    EXPECT_TRUE(add({artNet(20), artNet(21)}));
    EXPECT_FALSE(add({sacn(4)}));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].informativeText,
              QStringLiteral("You have already added the maximum allowed number (20) of eDMX "
                             "outputs in this project."));
}

TEST_F(ConfigureOutputsUniverseCommands, DeleteTakesThePatchAlongAndUndoRestoresIt)
{
    fill({sacn(0), sacn(1)});
    const auto before = universes();
    const Archive::ObjectId patched = before.begin()->first;
    const Archive::ObjectId other = std::next(before.begin())->first;
    patchFixture(patched, 10);
    patchFixture(other, 20);
    // Without the application's change callbacks the cache learns the patch by a reload.
    PatchCache::instance()->deactivateProject();
    PatchCache::instance()->activateProject();
    const std::set<PatchRecord> patch = patchOf(patched);
    ASSERT_EQ(patch.size(), 1u);
    selection->select(universeArray, patched, SelectionManager::Select);

    ASSERT_TRUE(remove(patched));
    EXPECT_EQ(stack().text(0), QStringLiteral("Delete Universe"));
    const auto* command = static_cast<const DeleteUniversesCommand*>(stack().command(0));
    EXPECT_EQ(command->patchRecords().size(), 1u);
    EXPECT_FALSE(Archive::ConstObjectPtr<Universe>::find(patched));
    EXPECT_EQ(patchOf(other).size(), 1u);
    EXPECT_TRUE(selectedUniverses().empty());

    stack().undo();
    ASSERT_TRUE(Archive::ConstObjectPtr<Universe>::find(patched));
    EXPECT_EQ(patchOf(patched), patch);
    EXPECT_EQ(universes(), before);
    stack().redo();
    EXPECT_FALSE(Archive::ConstObjectPtr<Universe>::find(patched));
    stack().undo();
    EXPECT_EQ(patchOf(patched), patch);
}

TEST_F(ConfigureOutputsUniverseCommands, DmxOutputsAreNotCountedAsEdmx)
{
    std::vector<UniverseAddress> edmx;
    for (std::uint32_t n = 0; n < 18; ++n)
        edmx.push_back(sacn(n));
    fill(edmx);
    EXPECT_TRUE(add({dmx(0), dmx(1), dmx(2)}));
    EXPECT_FALSE(add({artNet(0), artNet(1), artNet(2)}));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(universes().size(), 21u);
}

TEST_F(ConfigureOutputsUniverseCommands, DeletingARemoteDevicesPortUniverseGivesThePortBack)
{
    Archive::ObjectId device = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(project->databaseId());
        auto remote = Archive::ObjectPtr<RemoteDevice>::create(RDKey(101, 1));
        remote->setControllerId(0);
        remote->setIoMode(3);
        Archive::addObject(getArrayIdForType<RemoteDevice>(), device, remote);
        UsageTracker::addRemoteDevice(*remote);
        transaction.commit();
    }
    fill({UniverseAddress(OutputDriverType::MuvDmx, device)});
    const Archive::ObjectId universe = universes().begin()->first;
    ASSERT_TRUE(remove(universe));
    EXPECT_EQ(Archive::ConstObjectPtr<RemoteDevice>::find(device)->ioMode(), 1);
    stack().undo();
    EXPECT_EQ(Archive::ConstObjectPtr<RemoteDevice>::find(device)->ioMode(), 3);
    EXPECT_TRUE(Archive::ConstObjectPtr<Universe>::find(universe));
}

TEST_F(ConfigureOutputsUniverseCommands, DeleteLeavesKinetUniversesAlone)
{
    fill({sacn(0)});
    Archive::ObjectId kinet = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(project->databaseId());
        kinet = PendaxOperations::createUniverse(0, UniverseAddress(OutputDriverType::Kinet, 7, 1));
        transaction.commit();
    }
    const Archive::ObjectId sacnId = universes().begin()->first;
    bitvector both(80);
    both.set(kinet);
    both.set(sacnId);
    {
        const DeleteUniversesCommand kinetOnly(*engine, kinet);
        EXPECT_TRUE(kinetOnly.universes().none());
    }
    EXPECT_FALSE(remove(kinet));
    ASSERT_TRUE(remove(both));
    EXPECT_EQ(universes().size(), 1u);
    EXPECT_TRUE(Archive::ConstObjectPtr<Universe>::find(kinet));
}

TEST_F(ConfigureOutputsUniverseCommands, DeleteIdSetsCoverEveryIdAndNothingBeyond)
{
    fill({sacn(0)});
    // One id: a set of at least 80 bits, larger for a larger id; nothing set for none.
    struct SizeCase
    {
        std::uint32_t id;
        std::size_t size;
    };
    for (const SizeCase& c : {SizeCase{3, 80}, SizeCase{79, 80}, SizeCase{200, 201}}) {
        const DeleteUniversesCommand command(*engine, c.id);
        EXPECT_EQ(command.universes().size(), c.size) << c.id;
        EXPECT_TRUE(command.universes().test(c.id)) << c.id;
    }
    const DeleteUniversesCommand none(*engine, Archive::INVALID_OBJECT);
    EXPECT_TRUE(none.universes().none());
    // A set of ids that name no universe deletes nothing and breaks nothing.
    bitvector missing(300);
    missing.set(250);
    ASSERT_TRUE(remove(missing));
    stack().undo();
    EXPECT_EQ(universes().size(), 1u);
    EXPECT_FALSE(remove(bitvector()));
}

} // namespace
