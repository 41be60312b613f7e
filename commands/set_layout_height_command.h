// "Set Layout Height": a canvas's new height, raised by the size adjuster to what lies on it.
// Successive edits of the same layout merge into one undo step.
#pragma once

#include "commands/abstract_set_layout_size_command.h"

class SetLayoutHeightCommand : public AbstractSetLayoutSizeCommand
{
public:
    // A height beyond the int range counts as too large.
    SetLayoutHeightCommand(std::uint32_t layoutId, unsigned height, SizeAdjuster adjuster,
                           QUndoCommand* parent = nullptr);
    ~SetLayoutHeightCommand() override;

    int id() const override;
};
