// Enables or disables a tag set ("Enable Tags" / "Disable Tags"); disabling also empties the
// tagged skins of the touch stations that use its tags. The first execution runs the tag
// operation; undo and redo swap the recorded object versions.
#pragma once

#include "commands/recorded_edit_command.h"

#include <cstdint>

class SetTagSetEnabledCommand : public RecordedEditCommand
{
public:
    SetTagSetEnabledCommand(std::uint32_t tagSetId, bool enabled, QUndoCommand* parent = nullptr);
    ~SetTagSetEnabledCommand() override;

    // False for an id that names no tag set.
    bool prepare() override;

protected:
    void firstExecution() override;

private:
    std::uint32_t m_tagSetId;
    bool m_enabled;
};
