// "Delete Spaces": deletes spaces with all their sub-spaces and everything placed in them:
// fixture instances, the fixtures left without instances (a patched one stays, with its patch,
// taken out of scenes, pixel matrices and space groups), the spaces' groups with their pixel
// matrices and samplers, scenes and stations, and the references of the other stations' touch
// pages. What goes is fixed when the command is made; the project space is never deleted (alone
// it makes no step). The first redo runs the project operations and records what changed; undo
// and redo apply the record. Before a deletion the objects are deselected and an active space
// among them gives way to the nearest common ancestor that survives.
#pragma once

#include "commands/tovik_undo_command.h"

class DeleteSpacesCommand : public TovikUndoCommand
{
public:
    // Without includeSubSpaces nothing is deleted (the set is cleared).
    DeleteSpacesCommand(const bitvector& spaces, bool includeSubSpaces, TovikAppEngine& engine,
                        QUndoCommand* parent = nullptr);
    ~DeleteSpacesCommand() override;

    bool prepare() override;
    const bitvector& spaces() const { return m_spaces; }
    const bitvector& fixturesToDelete() const { return m_fixturesToDelete; }
    const bitvector& patchedFixtures() const { return m_patchedFixtures; }
    std::uint32_t spaceToActivate() const { return m_spaceToActivate; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    void deleteContents();
    void deleteSpaceGroups();

    bitvector m_spaces;
    std::uint32_t m_spaceToActivate;
    bitvector m_survivingAncestors;
    bitvector m_instances;
    bitvector m_fixturesToDelete;
    bitvector m_patchedFixtures;
    bitvector m_groups;
    bitvector m_scenes;
    bitvector m_stations;
    bitvector m_stationsToUpdate;
    TimelineBuilder::OperationsMap m_rebuilds;
};
