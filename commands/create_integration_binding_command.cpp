#include "commands/create_integration_binding_command.h"

#include "commands/integration_binding_edits.h"

#include "appengine/usage_tracker.h"

#include "archive/object_access.h"

#include <QCoreApplication>

CreateIntegrationBindingCommand::CreateIntegrationBindingCommand(const IntegrationBinding& binding,
                                                                 TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Create Interaction"), engine),
      m_source(binding.source()), m_sink(binding.sink()), m_transform(binding.transform())
{
}

CreateIntegrationBindingCommand::~CreateIntegrationBindingCommand() = default;

void CreateIntegrationBindingCommand::doRedo()
{
    recordOrSwap([this] {
        auto binding = Archive::ObjectPtr<IntegrationBinding>::create();
        binding->setSource(m_source);
        binding->setSink(m_sink);
        // Set last: an incomplete key would drop it, and the binding takes exactly what was given.
        binding->setTransform(m_transform);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<IntegrationBinding>(), id, binding);
        m_bindingId = id;
        UsageTracker::addGuiFeatureUsage(IntegrationBindingEdits::interactionsFeature);
    });
}

void CreateIntegrationBindingCommand::doUndo()
{
    recordOrSwap({});
}

void CreateIntegrationBindingCommand::afterCommit()
{
    keepCapturedEdits();
}

void CreateIntegrationBindingCommand::onFailure()
{
    TovikUndoCommand::onFailure();
    // A failed first execution was rolled back: the binding does not exist.
    if (state == 0)
        m_bindingId = -1;
}
