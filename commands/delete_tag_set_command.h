// Deletes tag sets with their tags, the tags' scheduled events and every reference to the sets
// (touch stations, the schedule view, interactions) as one "Delete Tags" step. The first
// execution runs the tag operations; undo and redo swap the recorded object versions. Ids that
// name no tag set are dropped; with none left the command is not pushed.
#pragma once

#include "commands/tovik_undo_command.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

class DeleteTagSetCommand : public TovikUndoCommand
{
public:
    DeleteTagSetCommand(TovikAppEngine& engine, const bitvector& tagSetIds,
                        QUndoCommand* parent = nullptr);
    DeleteTagSetCommand(TovikAppEngine& engine, std::uint32_t tagSetId,
                        QUndoCommand* parent = nullptr);
    ~DeleteTagSetCommand() override;

    bool prepare() override;

    // The tag sets the command deletes.
    const bitvector& tagSets() const { return m_tagSets; }

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    bitvector m_tagSets;
};
