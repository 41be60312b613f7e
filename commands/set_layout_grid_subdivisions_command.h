// "Set Layout Grid Subdivisions": the number of grid subdivisions of a canvas (a `Layout`).
// Repeated edits of this property merge into one undo step; edits of two properties never do.
#pragma once

#include "commands/set_property_command.h"

#include "model/layout.h"

class SetLayoutGridSubdivisionsCommand
    : public SetPropertyCommand<Layout, unsigned int, unsigned int>
{
public:
    SetLayoutGridSubdivisionsCommand(std::uint32_t layoutId, unsigned int subdivisions);
    ~SetLayoutGridSubdivisionsCommand() override;
};
