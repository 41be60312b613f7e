// "Set Layout Width": a canvas's new width, raised by the size adjuster to what lies on it.
// Successive edits of the same layout merge into one undo step.
#pragma once

#include "commands/abstract_set_layout_size_command.h"

class SetLayoutWidthCommand : public AbstractSetLayoutSizeCommand
{
public:
    // A width beyond the int range counts as too large.
    SetLayoutWidthCommand(std::uint32_t layoutId, unsigned width, SizeAdjuster adjuster,
                          QUndoCommand* parent = nullptr);
    ~SetLayoutWidthCommand() override;

    int id() const override;
};
