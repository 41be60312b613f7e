// "Set VLAN Tag": the VLAN tag of the project controller's primary network entry (slot 0),
// which every eDMX output carries. Pushed only when the tag changes; successive edits merge
// into one step whose undo restores the tag from before the first of them.
#pragma once

#include "zelkor_widgets/archive_command.h"

class SetControllerVlanTagCommand : public ArchiveCommand
{
public:
    explicit SetControllerVlanTagCommand(int tag, QUndoCommand* parent = nullptr);
    ~SetControllerVlanTagCommand() override;

    bool prepare() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void doRedo() override;
    void doUndo() override;

private:
    void swap();

    // Before an execution the tag to write, after it the tag it replaced.
    int m_value;
};
