// "Set Layout Background Colour": the background colour (ARGB) of a canvas (a `Layout`). Repeated
// edits of this property merge into one undo step; edits of two properties never do.
#pragma once

#include "commands/set_property_command.h"

#include "model/layout.h"

class SetLayoutBackgroundColourCommand
    : public SetPropertyCommand<Layout, unsigned int, unsigned int>
{
public:
    SetLayoutBackgroundColourCommand(std::uint32_t layoutId, unsigned int colour);
    ~SetLayoutBackgroundColourCommand() override;
};
