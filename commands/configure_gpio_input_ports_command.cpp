#include "commands/configure_gpio_input_ports_command.h"

#include "commands/project_controller.h"

#include "operations/integration_binding_clean_up.h"

#include "model/controller.h"
#include "model/integrations/integration_property_library.h"

#include "archive/archive_exception.h"
#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

namespace {

constexpr std::uint8_t highestGpioType = GpioInput::ContactClosure;
// Tenths of a volt: 24.0 V.
constexpr std::uint8_t highestGpioThreshold = 240;

bool isInRange(const GpioInput& port)
{
    return port.type <= highestGpioType && port.low <= highestGpioThreshold &&
           port.high <= highestGpioThreshold;
}

} // namespace

ConfigureGpioInputPortsCommand::ConfigureGpioInputPortsCommand(const Ports& ports,
                                                               TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Configure Controller Input Ports"),
                       engine),
      m_ports(ports)
{
}

ConfigureGpioInputPortsCommand::~ConfigureGpioInputPortsCommand() = default;

bool ConfigureGpioInputPortsCommand::prepare()
{
    if (!isInRange(m_ports[0]) || !isInRange(m_ports[1]))
        return false;
    const auto controller = Archive::ConstObjectPtr<Controller>::find(ProjectController::id);
    if (!controller)
        return false;
    return controller->gpioInput(0) != m_ports[0] || controller->gpioInput(1) != m_ports[1];
}

void ConfigureGpioInputPortsCommand::configure()
{
    auto controller = Archive::ObjectPtr<Controller>::edit(ProjectController::id);
    if (!controller)
        throw Archive::archive_exception(Archive::ErrorCode::ObjectNotPresent,
                                         ProjectController::id, getArrayIdForType<Controller>());
    Archive::ObjectPtr<IntegrationPropertyLibrary> library;
    for (std::size_t input = 0; input < m_ports.size(); ++input) {
        const GpioInput& port = m_ports[input];
        const bool wasDigital = controller->gpioInput(input).type != GpioInput::Analog;
        controller->setGpioInputType(input, port.type);
        controller->setGpioInputLow(input, port.low);
        controller->setGpioInputHigh(input, port.high);
        const bool isDigital = port.type != GpioInput::Analog;
        if (wasDigital == isDigital)
            continue;
        if (!library)
            library = Archive::ObjectPtr<IntegrationPropertyLibrary>::edit(
                IntegrationPropertyLibrary::fixedId);
        if (library)
            library->replaceInputSource(ProjectController::id, std::uint32_t(input), wasDigital,
                                        isDigital);
    }
    if (library)
        PendaxOperations::resetUnavailableIntegrationKinds(*library);
}

void ConfigureGpioInputPortsCommand::doRedo()
{
    recordOrSwap([this] { configure(); });
}

void ConfigureGpioInputPortsCommand::doUndo()
{
    recordOrSwap({});
}

void ConfigureGpioInputPortsCommand::afterCommit()
{
    keepCapturedEdits();
}
