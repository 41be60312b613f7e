// The KiNET power-supply commands on an activated engine with a real project: creating supplies
// with one universe per port within the output limits, from a library type or from discovery;
// deleting them with their universes and the patch into those universes, undone with the address
// claims; and the address edit with its refusals.
#include "test_selection_service.h"

#include "appengine/engine_project_test.h"
#include "support/recording_user_interface.h"

#include "commands/add_universe_command.h"
#include "commands/create_kinet_power_supplies_command.h"
#include "commands/delete_kinet_power_supplies_command.h"
#include "commands/set_kinet_power_supply_address_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/selection_manager_access.h"
#include "appengine/usage_tracker.h"
#include "operations/pendax_operations.h"
#include "output/patch_cache.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/kinet_power_supply.h"
#include "model/universe.h"

#include "archive/object_iterator.h"

#include "zelkor_core/app/selection_manager.h"

#include <QUndoStack>

namespace {

const KinetPowerSupplyType twoPorts(QStringLiteral("PDS-Test"), 2, 1, true);

constexpr std::uint32_t address(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
{
    return std::uint32_t(a) << 24 | std::uint32_t(b) << 16 | std::uint32_t(c) << 8 | d;
}

class KinetPowerSupplyCommands : public EngineTest::EngineProjectTest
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

    template <class Command, class... Args> bool push(Args&&... args)
    {
        auto command = std::make_unique<Command>(std::forward<Args>(args)...);
        return undoManager().push(command);
    }

    // Supply id -> (address, number).
    static std::map<Archive::ObjectId, std::pair<std::uint32_t, std::uint32_t>> supplies()
    {
        std::map<Archive::ObjectId, std::pair<std::uint32_t, std::uint32_t>> found;
        Archive::ObjectIterator<KinetPowerSupply> it;
        while (it.next())
            found.emplace(it.id(), std::make_pair(it.get()->ipAddress(), it.get()->number()));
        return found;
    }
    // Universe id -> address, KiNET universes only.
    static std::map<Archive::ObjectId, UniverseAddress> kinetUniverses()
    {
        std::map<Archive::ObjectId, UniverseAddress> found;
        Archive::ObjectIterator<Universe> it;
        while (it.next())
            if (it.get()->address().type() == OutputDriverType::Kinet)
                found.emplace(it.id(), it.get()->address());
        return found;
    }

    std::vector<Archive::ObjectId> discover(const std::set<KinetPowerSupplyRecord>& records)
    {
        const auto before = supplies();
        EXPECT_TRUE(push<CreateKinetPowerSuppliesCommand>(*engine, records));
        stack().clear();
        std::vector<Archive::ObjectId> created;
        for (const auto& entry : supplies())
            if (before.count(entry.first) == 0)
                created.push_back(entry.first);
        return created;
    }

    void patchElementOn(Archive::ObjectId universeId)
    {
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
        Archive::ObjectPtr<Universe>::edit(universeId)
            ->addPatchRecord(PatchRecord(fixture->elementIds().at(0), 0, 1, 3));
        transaction.commit();
        PatchCache::instance()->deactivateProject();
        PatchCache::instance()->activateProject();
    }

    RecordingUserInterface ui;
    SelectionManager* selection = nullptr;
};

TEST_F(KinetPowerSupplyCommands, CreatingFromTheLibraryMakesAUniversePerPortAndUndoTakesAll)
{
    ASSERT_TRUE(push<CreateKinetPowerSuppliesCommand>(*engine, twoPorts, 3));
    EXPECT_EQ(stack().text(0), QStringLiteral("Create KiNET power supply"));
    const auto created = supplies();
    const auto universes = kinetUniverses();
    ASSERT_EQ(created.size(), 3u);
    ASSERT_EQ(universes.size(), 6u);
    std::set<std::uint32_t> numbers;
    for (const auto& [id, supply] : created) {
        EXPECT_EQ(supply.first, 0u);
        numbers.insert(supply.second);
        EXPECT_EQ(UsageTracker::findKinetPowerSupplyByNumber(supply.second), id);
        for (std::uint16_t port : {0, 1})
            EXPECT_NE(UsageTracker::findKinetUniverse(id, port), Archive::INVALID_OBJECT);
    }
    EXPECT_EQ(numbers.size(), 3u);
    const auto* command = static_cast<const CreateKinetPowerSuppliesCommand*>(stack().command(0));
    EXPECT_EQ(command->createdUniverses().count(), 6u);
    selection->select(30, command->createdUniverses(), SelectionManager::Select);

    stack().undo();
    EXPECT_TRUE(supplies().empty());
    EXPECT_TRUE(kinetUniverses().empty());
    EXPECT_TRUE(selection->selection(30).none());
    for (const std::uint32_t number : numbers)
        EXPECT_EQ(UsageTracker::findKinetPowerSupplyByNumber(number), Archive::INVALID_OBJECT);
    stack().redo();
    EXPECT_EQ(supplies(), created);
    EXPECT_EQ(kinetUniverses(), universes);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(KinetPowerSupplyCommands, CreatingRespectsTheEdmxLimit)
{
    std::vector<UniverseAddress> artNet;
    for (std::uint32_t n = 0; n < 18; ++n)
        artNet.emplace_back(OutputDriverType::ArtNet, n);
    ASSERT_TRUE(push<AddUniverseCommand>(*engine, artNet));
    EXPECT_FALSE(push<CreateKinetPowerSuppliesCommand>(*engine, twoPorts, 2));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("There is insufficient capacity to create these outputs."));
    EXPECT_EQ(ui.messages[0].informativeText,
              QStringLiteral("You can only create 2 more eDMX output(s) in this project."));
    EXPECT_TRUE(supplies().empty());
    EXPECT_TRUE(push<CreateKinetPowerSuppliesCommand>(*engine, twoPorts, 1));
    // No supplies, or a negative count: nothing to push.
    EXPECT_FALSE(push<CreateKinetPowerSuppliesCommand>(*engine, twoPorts, 0));
    EXPECT_FALSE(push<CreateKinetPowerSuppliesCommand>(*engine, twoPorts, -2));
}

TEST_F(KinetPowerSupplyCommands, DiscoveredSuppliesComeByAscendingAddressAndUsedOnesAreDropped)
{
    const std::uint32_t first = address(10, 0, 0, 9);
    discover({{twoPorts, QStringLiteral("nine"), first}});
    const std::set<KinetPowerSupplyRecord> found = {
        {twoPorts, QStringLiteral("twelve"), address(10, 0, 0, 12)},
        {twoPorts, QStringLiteral("again"), first},
        {twoPorts, QStringLiteral("two"), address(10, 0, 0, 2)},
    };
    ASSERT_EQ(found.begin()->ipAddress, address(10, 0, 0, 2));
    const auto created = discover(found);
    EXPECT_EQ(stack().count(), 0);
    ASSERT_EQ(created.size(), 2u);
    const auto all = supplies();
    EXPECT_EQ(all.at(created[0]).first, address(10, 0, 0, 2));
    EXPECT_EQ(all.at(created[1]).first, address(10, 0, 0, 12));
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByAddress(first), all.begin()->first);
    // Only used addresses: nothing to push.
    EXPECT_FALSE(push<CreateKinetPowerSuppliesCommand>(
        *engine, std::set<KinetPowerSupplyRecord>{{twoPorts, QString(), first}}));
    const auto undoText = CreateKinetPowerSuppliesCommand(*engine, found).text();
    EXPECT_EQ(undoText, QStringLiteral("Add KiNET power supply"));
}

TEST_F(KinetPowerSupplyCommands, DeletingTakesUniversesAndPatchAndUndoRestoresThemAndTheClaim)
{
    const std::uint32_t at = address(10, 0, 0, 5);
    const auto ids = discover({{twoPorts, QStringLiteral("five"), at}});
    const Archive::ObjectId supply = ids.at(0);
    const auto kept = discover({{twoPorts, QStringLiteral("six"), address(10, 0, 0, 6)}});
    const auto universesBefore = kinetUniverses();
    const std::uint32_t port1 = UsageTracker::findKinetUniverse(supply, 1);
    patchElementOn(port1);
    const auto patch = Archive::ConstObjectPtr<Universe>::find(port1)->patchRecords();
    ASSERT_EQ(patch.size(), 1u);

    EXPECT_FALSE(push<DeleteKinetPowerSuppliesCommand>(*engine, std::uint32_t(60)));
    EXPECT_FALSE(push<DeleteKinetPowerSuppliesCommand>(*engine, Archive::INVALID_OBJECT));
    ASSERT_TRUE(push<DeleteKinetPowerSuppliesCommand>(*engine, supply));
    EXPECT_EQ(stack().text(0), QStringLiteral("Delete KiNET power supplies"));
    const auto* command = static_cast<const DeleteKinetPowerSuppliesCommand*>(stack().command(0));
    EXPECT_EQ(command->universes().count(), 2u);
    EXPECT_EQ(command->patchRecords().size(), 1u);
    EXPECT_EQ(supplies().count(supply), 0u);
    EXPECT_EQ(kinetUniverses().size(), 2u);
    EXPECT_FALSE(UsageTracker::isKinetPowerSupplyAddressUsed(at));

    stack().undo();
    EXPECT_EQ(supplies().at(supply).first, at);
    EXPECT_TRUE(UsageTracker::isKinetPowerSupplyAddressUsed(at));
    EXPECT_EQ(kinetUniverses(), universesBefore);
    EXPECT_EQ(Archive::ConstObjectPtr<Universe>::find(port1)->patchRecords(), patch);
    stack().redo();
    EXPECT_FALSE(Archive::ConstObjectPtr<Universe>::find(port1));
    stack().undo();
    EXPECT_EQ(Archive::ConstObjectPtr<Universe>::find(port1)->patchRecords(), patch);
    EXPECT_EQ(supplies().count(kept.at(0)), 1u);
}

TEST_F(KinetPowerSupplyCommands, DeletingASupplyWithoutPortsIsValid)
{
    const KinetPowerSupplyType noPorts(QStringLiteral("PDS-None"), 0, 1, false);
    ASSERT_TRUE(push<CreateKinetPowerSuppliesCommand>(*engine, noPorts, 1));
    const Archive::ObjectId supply = supplies().begin()->first;
    ASSERT_TRUE(push<DeleteKinetPowerSuppliesCommand>(*engine, supply));
    EXPECT_TRUE(supplies().empty());
    stack().undo();
    EXPECT_EQ(supplies().count(supply), 1u);
}

TEST_F(KinetPowerSupplyCommands, AddressesNeedAHostPartAndMustBeFree)
{
    const auto ids = discover({{twoPorts, QStringLiteral("one"), address(10, 0, 0, 1)},
                               {twoPorts, QStringLiteral("two"), address(10, 0, 0, 2)}});
    const int supply = int(ids.at(1));
    const QString title = QStringLiteral("Set Power Supply Address");
    const QString noHost = QStringLiteral("The address must have a non-zero host ID.");
    struct AddressCase
    {
        std::uint32_t value;
        bool accepted;
        QString message;
    };
    const AddressCase cases[] = {
        {address(10, 0, 0, 0), false, noHost},
        {address(172, 16, 0, 0), false, noHost},
        {address(192, 168, 1, 0), false, noHost},
        {address(10, 0, 0, 2), false, QString()},
        {address(10, 0, 0, 1), false,
         QStringLiteral("The address 10.0.0.1 is already used by another power supply in the "
                        "project.")},
        {address(172, 16, 0, 1), true, QString()},
        {address(224, 0, 0, 0), true, QString()},
        {0, true, QString()},
    };
    for (const AddressCase& c : cases) {
        ui.messages.clear();
        EXPECT_EQ(push<SetKinetPowerSupplyAddressCommand>(supply, c.value), c.accepted) << c.value;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ui.messages.isEmpty()) << c.value;
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1) << c.value;
        EXPECT_EQ(ui.messages[0].title, title);
        EXPECT_EQ(ui.messages[0].text, c.message);
    }
    stack().clear();
    ASSERT_TRUE(push<SetKinetPowerSupplyAddressCommand>(supply, address(10, 0, 0, 3)));
    EXPECT_TRUE(UsageTracker::isKinetPowerSupplyAddressUsed(address(10, 0, 0, 3)));
    EXPECT_EQ(supplies().at(supply).first, address(10, 0, 0, 3));
    stack().undo();
    EXPECT_EQ(supplies().at(supply).first, 0u);
    EXPECT_FALSE(UsageTracker::isKinetPowerSupplyAddressUsed(address(10, 0, 0, 3)));
    EXPECT_FALSE(push<SetKinetPowerSupplyAddressCommand>(77, address(10, 0, 0, 4)));
    EXPECT_FALSE(push<SetKinetPowerSupplyAddressCommand>(-1, address(10, 0, 0, 4)));
}

TEST_F(KinetPowerSupplyCommands, AnUndoneAddressIsFreeAndTheOldOneUsedAgain)
{
    const auto ids = discover({{twoPorts, QStringLiteral("one"), address(10, 0, 0, 1)}});
    ASSERT_TRUE(push<SetKinetPowerSupplyAddressCommand>(int(ids[0]), address(10, 0, 0, 7)));
    EXPECT_FALSE(UsageTracker::isKinetPowerSupplyAddressUsed(address(10, 0, 0, 1)));
    stack().undo();
    EXPECT_TRUE(UsageTracker::isKinetPowerSupplyAddressUsed(address(10, 0, 0, 1)));
    EXPECT_FALSE(UsageTracker::isKinetPowerSupplyAddressUsed(address(10, 0, 0, 7)));
    stack().redo();
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByAddress(address(10, 0, 0, 7)), ids[0]);
}

TEST_F(KinetPowerSupplyCommands, HostPartsFollowTheAddressClass)
{
    struct HostCase
    {
        std::uint32_t value;
        std::uint32_t host;
    };
    for (const HostCase& c :
         {HostCase{address(10, 1, 2, 3), 0x010203u}, HostCase{address(172, 16, 2, 3), 0x0203u},
          HostCase{address(192, 168, 1, 7), 7u},
          HostCase{address(224, 0, 0, 0), address(224, 0, 0, 0)}, HostCase{0, 0}})
        EXPECT_EQ(SetKinetPowerSupplyAddressCommand::hostPart(c.value), c.host) << c.value;
}

} // namespace
