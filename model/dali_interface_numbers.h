// The user numbers of the project's DALI interfaces, as DALI universes show them. The DALI
// subsystem implements it and the application installs it with
// `UniverseAddress::setDaliInterfaceNumbers`; the project model only asks.
#pragma once

#include <cstdint>

class DaliInterfaceNumbers
{
public:
    virtual ~DaliInterfaceNumbers() = default;
    // The user number of the DALI interface with this object id; 0 for an unknown id.
    virtual std::uint16_t interfaceNumber(std::uint32_t interfaceId) const = 0;
};
