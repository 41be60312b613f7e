// An activated project for the interactions helper's classes: the undo manager, member 95 with
// the transform library, and helpers to add interactions behind the editor's back.
#pragma once

#include "commands/device_commands_project_test.h"

#include "integrations/integration_service.h"

#include "model/integrations/integration_binding.h"
#include "model/integrations/tessaro_integration.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <memory>

namespace InteractionsTest {

inline IntegrationPropertyKey digitalInput(std::uint32_t input)
{
    return {TessaroIntegration::DigitalInput, 19, 0, input};
}
inline IntegrationPropertyKey digitalOutput(std::uint32_t output)
{
    return {TessaroIntegration::DigitalOutput, 19, 0, output};
}
inline IntegrationPropertyKey activeScene(std::uint32_t space)
{
    return {TessaroIntegration::ActiveScene, 45, space, 0};
}

class InteractionsProjectTest : public CommandsTest::DeviceCommandsProjectTest
{
protected:
    void registerServices() override
    {
        CommandsTest::DeviceCommandsProjectTest::registerServices();
        EngineServiceFactories::set(IntegrationService::member, [](TovikAppEngine&) {
            return std::unique_ptr<EngineService>(std::make_unique<IntegrationService>());
        });
    }

    // Adds a committed interaction and answers its id.
    Archive::ObjectId
    addInteraction(const IntegrationPropertyKey& source, const IntegrationPropertyKey& sink,
                   std::shared_ptr<const IntegrationTransformDefinition> transform = {})
    {
        Archive::EditTransaction transaction(project->databaseId());
        auto binding = Archive::ObjectPtr<IntegrationBinding>::create();
        binding->setSource(source);
        binding->setSink(sink);
        binding->setTransform(std::move(transform));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(53, id, binding);
        transaction.commit();
        return id;
    }

    void removeInteraction(Archive::ObjectId id)
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::removeObject(53, Archive::findCurrentObject(53, id));
        transaction.commit();
    }
};

} // namespace InteractionsTest
