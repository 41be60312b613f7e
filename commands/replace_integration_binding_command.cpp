#include "commands/replace_integration_binding_command.h"

#include "commands/integration_binding_edits.h"

#include <QCoreApplication>

ReplaceIntegrationBindingCommand::ReplaceIntegrationBindingCommand(
    std::int64_t bindingId, const IntegrationBinding& binding, TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Edit Interaction"), engine),
      m_bindingId(bindingId), m_source(binding.source()), m_sink(binding.sink()),
      m_transform(binding.transform())
{
}

ReplaceIntegrationBindingCommand::~ReplaceIntegrationBindingCommand() = default;

bool ReplaceIntegrationBindingCommand::prepare()
{
    return m_bindingId != -1;
}

void ReplaceIntegrationBindingCommand::doRedo()
{
    recordOrSwap([this] {
        auto binding = IntegrationBindingEdits::edit(m_bindingId);
        binding->setSource(m_source);
        binding->setSink(m_sink);
        binding->setTransform(m_transform);
    });
}

void ReplaceIntegrationBindingCommand::doUndo()
{
    recordOrSwap({});
}

void ReplaceIntegrationBindingCommand::afterCommit()
{
    keepCapturedEdits();
}
