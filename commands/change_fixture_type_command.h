// "Change Fixture Type": gives an existing fixture another fixture model of the project, keeping
// its identity, number and instances and as much of its patch as still fits (a smaller footprint
// stays patched at the same start addresses, a larger one is unpatched). The fixture moves from
// the old model's default group, deleted when left empty, to the new model's, and the static
// scenes' looks pass through the scene editor's value slots (when it has them). The fixture
// painter pushes it when a model is dropped onto a fixture. Undoes by record and swap.
#pragma once

#include "commands/tovik_undo_command.h"

#include "model/fixture_model_key.h"

#include <cstdint>

class ChangeFixtureTypeCommand : public TovikUndoCommand
{
public:
    ChangeFixtureTypeCommand(std::uint32_t fixtureId, const FixtureModelKey& newModelKey,
                             TovikAppEngine& engine);
    ~ChangeFixtureTypeCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    void changeModel();
    void changePatch();
    void changeGroups();
    void applyInstanceDefaults();
    void normaliseStaticSceneLooks();

    std::uint32_t m_fixtureId;
    FixtureModelKey m_oldModelKey;
    std::uint32_t m_oldModelId = 0xFFFFFFFFu;
    int m_oldFootprint = 0;
    FixtureModelKey m_newModelKey;
    std::uint32_t m_newModelId = 0xFFFFFFFFu;
    int m_newFootprint = 0;
    TimelineBuilder::OperationsMap m_rebuilds;
};
