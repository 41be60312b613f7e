// "Delete Scene": removes scenes with the schedule events that play them, their numbers, their
// content and their references in integration bindings (the scene property model's Delete).
// Refused silently for an empty set. Before every redo the scenes leave the selection and the
// timeline element painter; the first redo records what changed, undo and redo swap the record.
// Every execution queues the rebuilds the first one collected.
#pragma once

#include "commands/tovik_undo_command.h"

class DeleteSceneCommand : public TovikUndoCommand
{
public:
    DeleteSceneCommand(const bitvector& scenes, TovikAppEngine& engine);
    ~DeleteSceneCommand() override;

    bool prepare() override;
    const bitvector& scenes() const { return m_scenes; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    void execute();

    bitvector m_scenes;
    TimelineBuilder::OperationsMap m_rebuilds;
};
