// "Reassign Fixture Instance": makes one fixture instance an instance of another fixture, either
// an existing one in the same space (or in none) or a new fixture of a project model made for
// it. An old fixture left without instances is deleted when it has no patch, and kept out of
// programming and space groups when it has. The painter policies push it when fixtures or a
// model are dropped onto an instance. Undoes by record and swap.
#pragma once

#include "commands/tovik_undo_command.h"

#include "model/fixture_model_key.h"
#include "model/fixture_settings.h"

#include <cstdint>
#include <memory>

class ReassignFixtureInstanceCommand : public TovikUndoCommand
{
public:
    // Onto an existing fixture.
    ReassignFixtureInstanceCommand(std::uint32_t instanceId, std::uint32_t fixtureId,
                                   TovikAppEngine& engine);
    // Onto a new fixture of the model.
    ReassignFixtureInstanceCommand(std::uint32_t instanceId, const FixtureModelKey& modelKey,
                                   TovikAppEngine& engine);
    ~ReassignFixtureInstanceCommand() override;

    bool prepare() override;

    // The target; in the new-fixture form -1 until the first redo made it.
    std::uint32_t fixtureId() const { return m_fixtureId; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    bool checkNewFixtureCapacity(std::uint32_t oldFixtureId);
    void createTargetFixture();

    std::uint32_t m_instanceId;
    std::uint32_t m_fixtureId = 0xFFFFFFFFu;
    std::uint32_t m_targetSpaceId = 0xFFFFFFFFu;
    std::uint32_t m_spaceId = 0xFFFFFFFFu;
    std::uint32_t m_unpatchedSourceId = 0xFFFFFFFFu;
    std::uint32_t m_patchedSourceId = 0xFFFFFFFFu;
    std::unique_ptr<FixtureSettings> m_newFixture;
    TimelineBuilder::OperationsMap m_rebuilds;
    bool m_wasSelected = false;
};
