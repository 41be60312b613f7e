// The controller commands on an activated project: the GPIO inputs with the interaction
// sources following the input types, the VLAN tag's merged edits, the assignment of a found
// device with the universes whose patch it drops, and the refusals (nothing to change, values
// out of range, no project controller) that leave project and stack alone.
#include "device_commands_project_test.h"

#include "commands/configure_gpio_input_ports_command.h"
#include "commands/create_integration_binding_command.h"
#include "commands/project_controller.h"
#include "commands/set_controller_vlan_tag_command.h"

#include "model/controller.h"
#include "model/integrations/integration_binding.h"
#include "model/integrations/integration_property_library.h"
#include "model/integrations/tessaro_integration.h"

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

TEST_F(ControllerCommands, WithoutTheProjectControllerEverythingIsRefused)
{
    removeProjectController();
    EXPECT_FALSE(configure({analog, analog}));
    EXPECT_FALSE(push(std::make_unique<SetControllerVlanTagCommand>(5)));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
