// "Set DMX Mirrored": whether the project controller mirrors DMX 1 on DMX 2. Mirroring takes the
// DMX 2 universe (local DMX port 1 of controller 0) away, together with what refers to it;
// ending it makes a new DMX 2 universe. Pushed only when the flag changes. Undo and redo replay
// the recorded edit and keep the DMX 2 universe out of the selection while it is removed.
#pragma once

#include "commands/tovik_undo_command.h"

#include "archive/edit_undo_data.h"

#include <cstdint>

class SetDmxMirroredCommand : public TovikUndoCommand
{
public:
    SetDmxMirroredCommand(bool mirrored, TovikAppEngine& engine, QUndoCommand* parent = nullptr);
    ~SetDmxMirroredCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    void applyFirst();
    void replay();

    bool m_mirrored;
    // The DMX 2 universe the next execution removes, and the one it brings (back).
    std::uint32_t m_universeToDelete;
    std::uint32_t m_universeCreated;
    Archive::EditUndoData m_undoData;
};
