// "Create Interaction": adds one interaction (integration binding, typed array 53) with the
// given source, sink and transform, and counts one more use of the Interactions feature. The
// interactions wizard pushes it for a binding that has no id yet. Never refused; undo removes
// the binding again and redo brings it back under the same id (record and swap).
#pragma once

#include "commands/tovik_undo_command.h"

#include "model/integrations/integration_binding.h"

#include <cstdint>
#include <memory>

class CreateIntegrationBindingCommand : public TovikUndoCommand
{
public:
    // The binding's id is not used; its keys are copied and its transform is shared.
    CreateIntegrationBindingCommand(const IntegrationBinding& binding, TovikAppEngine& engine);
    ~CreateIntegrationBindingCommand() override;

    // -1 until the first execution created the binding.
    std::int64_t bindingId() const { return m_bindingId; }

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;
    void onFailure() override;

private:
    IntegrationPropertyKey m_source;
    IntegrationPropertyKey m_sink;
    std::shared_ptr<const IntegrationTransformDefinition> m_transform;
    std::int64_t m_bindingId = -1;
};
