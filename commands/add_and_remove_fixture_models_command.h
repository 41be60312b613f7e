// "Configure Fixture Library": adds fixture models from the library to the project and removes
// models nothing in the project uses, in one step. Keys already in the project (to add) or not
// in it (to remove), keys the library lacks and models still in use are left out. The removed
// model objects themselves are kept for the inverse step, so every model keeps its id across
// undo and redo, and a custom fixture file's reference is released and taken again with its
// model. The fixture library wizard pushes it when it finishes.
#pragma once

#include "commands/tovik_undo_command.h"

#include "operations/fixture_model_operations.h"

#include "model/fixture_model_key.h"

#include <boost/dynamic_bitset.hpp>

#include <vector>

class AddAndRemoveFixtureModelsCommand : public TovikUndoCommand
{
public:
    AddAndRemoveFixtureModelsCommand(const std::vector<FixtureModelKey>& keysToAdd,
                                     const std::vector<FixtureModelKey>& keysToRemove,
                                     TovikAppEngine& engine);
    ~AddAndRemoveFixtureModelsCommand() override;

    // Refuses, silently, a command left with nothing to do; with the capacity message, more
    // models or functions than the project can take.
    bool prepare() override;

    // 64 bits: the ids the first redo gave the added models.
    const boost::dynamic_bitset<>& addedModelIds() const { return m_addedModelIds; }
    const boost::dynamic_bitset<>& modelIdsToRemove() const { return m_modelIdsToRemove; }

protected:
    void doRedo() override;
    void doUndo() override;
    // Keeps what the step may replace, for a step that is rolled back.
    void beforeExecute() override;
    void onFailure() override;

private:
    void addModels();

    std::vector<FixtureModelKey> m_modelsToAdd;
    boost::dynamic_bitset<> m_addedModelIds;
    boost::dynamic_bitset<> m_modelIdsToRemove;
    boost::dynamic_bitset<> m_newFunctionIds;
    PendaxOperations::RemovedFixtureModels m_setAside;
    // The set-aside models before the step in progress.
    PendaxOperations::RemovedFixtureModels m_previousSetAside;
    // Set by a failed first execution: nothing was added, so no later step has work.
    bool m_inert = false;
};
