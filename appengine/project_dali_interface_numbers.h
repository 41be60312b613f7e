// The user numbers of the open project's DALI interfaces, read from the interface objects, as
// DALI universes show them. The DALI controller's engine member installs it.
#pragma once

#include "model/dali_interface_numbers.h"

class ProjectDaliInterfaceNumbers : public DaliInterfaceNumbers
{
public:
    std::uint16_t interfaceNumber(std::uint32_t interfaceId) const override;
};
