// "Set Layout Grid Spacing": the grid spacing of a canvas (a `Layout`). Repeated edits of this
// property merge into one undo step; edits of two properties never do.
#pragma once

#include "commands/set_property_command.h"

#include "model/layout.h"

class SetLayoutGridSpacingCommand : public SetPropertyCommand<Layout, unsigned int, unsigned int>
{
public:
    SetLayoutGridSpacingCommand(std::uint32_t layoutId, unsigned int spacing);
    ~SetLayoutGridSpacingCommand() override;
};
