// "Set Space Type": sets how spaces behave in playback. The project space and spaces that
// already have the type are left out; with none left the command is not pushed. Redo and undo
// exchange the stored types with the spaces', re-map the fixture samplers of the spaces and of
// the spaces enclosing them and queue the rebuilds that follow. Successive type changes of the
// same spaces merge into one step.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include "model/programming/timeline_builder_operations.h"
#include "model/space_type.h"

#include "zelkor_core/containers/bitvector.h"

#include <map>

class SetSpaceTypeCommand : public ArchiveCommand
{
public:
    SetSpaceTypeCommand(const bitvector& spaces, SpaceType type, QUndoCommand* parent = nullptr);
    ~SetSpaceTypeCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    bool prepare() override;
    // Space id -> the type the next execution writes.
    const std::map<std::uint32_t, SpaceType>& types() const { return m_types; }

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    void exchange();

    std::map<std::uint32_t, SpaceType> m_types;
    TimelineBuilder::OperationsMap m_rebuilds;
};
