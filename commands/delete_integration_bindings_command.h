// "Delete Interactions": removes a set of interactions (integration bindings, typed array 53)
// as one step, counting one use fewer of the Interactions feature for each. The interactions
// list pushes it after the user confirmed. An empty set is refused silently; a binding that no
// longer exists fails the step, which is rolled back and reported. Undo brings the bindings back
// under their ids (record and swap).
#pragma once

#include "commands/tovik_undo_command.h"

#include "zelkor_core/containers/bitvector.h"

class DeleteIntegrationBindingsCommand : public TovikUndoCommand
{
public:
    DeleteIntegrationBindingsCommand(const bitvector& bindingIds, TovikAppEngine& engine);
    ~DeleteIntegrationBindingsCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    bitvector m_bindingIds;
};
