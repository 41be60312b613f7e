// "Set Layout Grid Visibility": whether the grid is shown of a canvas (a `Layout`). Repeated edits
// of this property merge into one undo step; edits of two properties never do.
#pragma once

#include "commands/set_property_command.h"

#include "model/layout.h"

class SetLayoutGridVisibleCommand : public SetPropertyCommand<Layout, bool, bool>
{
public:
    SetLayoutGridVisibleCommand(std::uint32_t layoutId, bool visible);
    ~SetLayoutGridVisibleCommand() override;
};
