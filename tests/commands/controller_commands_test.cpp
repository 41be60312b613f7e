// The controller commands on an activated project: the GPIO inputs with the interaction
// sources following the input types, the VLAN tag's merged edits, the assignment of a found
// device with the universes whose patch it drops, and the refusals (nothing to change, values
// out of range, no project controller) that leave project and stack alone.
#include "device_commands_project_test.h"

#include "commands/assign_device_to_controller_command.h"
#include "commands/configure_gpio_input_ports_command.h"
#include "commands/create_integration_binding_command.h"
#include "commands/project_controller.h"
#include "commands/set_controller_vlan_tag_command.h"

#include "operations/universe_operations.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/integrations/integration_binding.h"
#include "model/integrations/integration_property_library.h"
#include "model/integrations/tessaro_integration.h"
#include "model/universe.h"

#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"

namespace {

using Ports = ConfigureGpioInputPortsCommand::Ports;

constexpr GpioInput analog{GpioInput::Analog, 10, 100};
constexpr GpioInput digital{GpioInput::Digital, 20, 120};
constexpr GpioInput contact{GpioInput::ContactClosure, 20, 120};

IntegrationPropertyKey inputKey(const QUuid& kind, std::uint32_t input)
{
    return {kind, 19, ProjectController::id, input};
}

class ControllerCommands : public CommandsTest::DeviceCommandsProjectTest
{
protected:
    static Archive::ConstObjectPtr<Controller> controller()
    {
        return Archive::ConstObjectPtr<Controller>::find(ProjectController::id);
    }
    static Ports ports() { return {controller()->gpioInput(0), controller()->gpioInput(1)}; }
    static const IntegrationPropertyLibrary& library()
    {
        static Archive::ConstObjectPtr<IntegrationPropertyLibrary> held;
        held = Archive::ConstObjectPtr<IntegrationPropertyLibrary>::find(
            IntegrationPropertyLibrary::fixedId);
        return *held;
    }
    static bool offers(const QUuid& kind, std::uint32_t input)
    {
        return library().contains(IntegrationSourceList, inputKey(kind, input));
    }
    static std::vector<IntegrationPropertyKey> bindingSources()
    {
        std::vector<IntegrationPropertyKey> sources;
        Archive::ObjectIterator<IntegrationBinding> it;
        while (it.next())
            sources.push_back(it.get()->source());
        return sources;
    }

    bool configure(const Ports& ports)
    {
        return push(std::make_unique<ConfigureGpioInputPortsCommand>(ports, *engine));
    }

    // Input 0 digital, input 1 analog, an interaction on input 0's digital source; no steps.
    void setUpDigitalInput()
    {
        ASSERT_TRUE(configure({digital, analog}));
        IntegrationBinding binding;
        binding.setSource(inputKey(TessaroIntegration::DigitalInput, 0));
        binding.setSink({TessaroIntegration::DigitalOutput, 19, ProjectController::id, 0});
        ASSERT_TRUE(push(std::make_unique<CreateIntegrationBindingCommand>(binding, *engine)));
        stack().clear();
        ASSERT_TRUE(offers(TessaroIntegration::DigitalInput, 0));
        ASSERT_TRUE(offers(TessaroIntegration::AnalogInput, 1));
    }

    // A DMX universe of the project controller with one fixture of three channels patched.
    Archive::ObjectId patchedUniverse(std::uint32_t port)
    {
        Archive::EditTransaction transaction(project->databaseId());
        const Archive::ObjectId universeId = PendaxOperations::createUniverse(
            std::int32_t(ProjectController::id), UniverseAddress(OutputDriverType::Dmx, port));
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
        return universeId;
    }

    static std::size_t patchCount(Archive::ObjectId universeId)
    {
        return Archive::ConstObjectPtr<Universe>::find(universeId)->patchRecords().size();
    }

    bool assign(const QString& serial, int capacity, std::initializer_list<Archive::ObjectId> ids)
    {
        bitvector universes(80);
        for (const Archive::ObjectId id : ids)
            universes.set(id);
        return push(std::make_unique<AssignDeviceToControllerCommand>(serial, capacity, universes,
                                                                      *engine));
    }

    void removeProjectController()
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::removeObject(getArrayIdForType<Controller>(),
                              Archive::findCurrentObject(19, ProjectController::id));
        transaction.commit();
    }
};

TEST_F(ControllerCommands, GpioWithinTheDigitalTypesLeavesTheInteractions)
{
    setUpDigitalInput();
    const auto sources = bindingSources();
    ASSERT_TRUE(configure({contact, analog}));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Configure Controller Input Ports"));
    EXPECT_EQ(ports(), (Ports{contact, analog}));
    EXPECT_EQ(bindingSources(), sources);
    EXPECT_TRUE(offers(TessaroIntegration::DigitalInput, 0));
}

TEST_F(ControllerCommands, GpioToAnalogMovesTheSourceAndClearsItsInteraction)
{
    setUpDigitalInput();
    const auto sources = bindingSources();
    const GpioInput changed{GpioInput::Analog, 0, 240};
    ASSERT_TRUE(configure({changed, analog}));
    EXPECT_EQ(ports(), (Ports{changed, analog}));
    EXPECT_FALSE(offers(TessaroIntegration::DigitalInput, 0));
    EXPECT_TRUE(offers(TessaroIntegration::AnalogInput, 0));
    EXPECT_EQ(bindingSources(), std::vector<IntegrationPropertyKey>{IntegrationPropertyKey()});

    stack().undo();
    EXPECT_EQ(ports(), (Ports{digital, analog}));
    EXPECT_TRUE(offers(TessaroIntegration::DigitalInput, 0));
    EXPECT_FALSE(offers(TessaroIntegration::AnalogInput, 0));
    EXPECT_EQ(bindingSources(), sources);
    stack().redo();
    EXPECT_EQ(ports(), (Ports{changed, analog}));
    EXPECT_EQ(bindingSources(), std::vector<IntegrationPropertyKey>{IntegrationPropertyKey()});
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ControllerCommands, GpioRefusals)
{
    setUpDigitalInput();
    const Ports before = ports();
    const std::vector<Ports> refused = {
        before,
        {GpioInput{GpioInput::Digital, 20, 241}, analog},
        {digital, GpioInput{3, 20, 120}},
        {GpioInput{GpioInput::Digital, 241, 120}, analog},
        {digital, GpioInput{255, 0, 0}},
    };
    for (const Ports& ports : refused)
        EXPECT_FALSE(configure(ports));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(ports(), before);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(ControllerCommands, VlanEditsMergeIntoOneStep)
{
    const int first = controller()->vlanTag(0);
    for (const int tag : {11, 12, 13})
        ASSERT_TRUE(push(std::make_unique<SetControllerVlanTagCommand>(tag)));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set VLAN Tag"));
    EXPECT_EQ(controller()->vlanTag(0), 13);
    stack().undo();
    EXPECT_EQ(controller()->vlanTag(0), first);
    stack().redo();
    EXPECT_EQ(controller()->vlanTag(0), 13);
    // The tag the controller holds is refused.
    EXPECT_FALSE(push(std::make_unique<SetControllerVlanTagCommand>(13)));
    EXPECT_EQ(stack().count(), 1);
}

TEST_F(ControllerCommands, AssignDropsExactlyTheMarkedPatch)
{
    const Archive::ObjectId marked = patchedUniverse(0);
    const Archive::ObjectId kept = patchedUniverse(1);
    ASSERT_EQ(patchCount(marked), 1u);
    ASSERT_EQ(patchCount(kept), 1u);
    const QString oldSerial = controller()->serialNumber(0);
    const std::uint32_t oldCapacity = controller()->capacity();

    ASSERT_TRUE(assign(QStringLiteral("7-12345"), 1024, {marked}));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Controller Serial Number"));
    EXPECT_EQ(controller()->serialNumber(0), QStringLiteral("7-12345"));
    EXPECT_EQ(controller()->capacity(), 1024u);
    EXPECT_EQ(patchCount(marked), 0u);
    EXPECT_EQ(patchCount(kept), 1u);

    stack().undo();
    EXPECT_EQ(controller()->serialNumber(0), oldSerial);
    EXPECT_EQ(controller()->capacity(), oldCapacity);
    EXPECT_EQ(patchCount(marked), 1u);
    stack().redo();
    EXPECT_EQ(controller()->capacity(), 1024u);
    EXPECT_EQ(patchCount(marked), 0u);
    EXPECT_EQ(patchCount(kept), 1u);

    // The serial already held is refused, even with another capacity.
    EXPECT_FALSE(assign(QStringLiteral("7-12345"), 2048, {kept}));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(patchCount(kept), 1u);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ControllerCommands, WithoutTheProjectControllerEverythingIsRefused)
{
    removeProjectController();
    EXPECT_FALSE(assign(QStringLiteral("7-1"), 512, {}));
    EXPECT_FALSE(configure({analog, analog}));
    EXPECT_FALSE(push(std::make_unique<SetControllerVlanTagCommand>(5)));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
