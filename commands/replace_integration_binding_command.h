// "Edit Interaction": gives an existing interaction (integration binding, typed array 53) a
// new source, sink and transform in one step, keeping its id. The interactions wizard pushes it
// for a binding that has an id; an id of -1 is refused silently, and a binding that no longer
// exists fails the step, which is rolled back and reported. Undoes by record and swap.
#pragma once

#include "commands/tovik_undo_command.h"

#include "model/integrations/integration_binding.h"

#include <cstdint>
#include <memory>

class ReplaceIntegrationBindingCommand : public TovikUndoCommand
{
public:
    // The new value's keys are copied and its transform is shared.
    ReplaceIntegrationBindingCommand(std::int64_t bindingId, const IntegrationBinding& binding,
                                     TovikAppEngine& engine);
    ~ReplaceIntegrationBindingCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    std::int64_t m_bindingId;
    IntegrationPropertyKey m_source;
    IntegrationPropertyKey m_sink;
    std::shared_ptr<const IntegrationTransformDefinition> m_transform;
};
