// Turns a KiNET power-supply id into the index of its row in the power-supply list, for code
// that shows or selects supplies without knowing the list model.
#pragma once

#include <QModelIndex>

#include <cstdint>

class KinetPowerSupplyMapperInterface
{
public:
    virtual ~KinetPowerSupplyMapperInterface() = default;
    // Column 0 of the supply's row; invalid when the list has none.
    virtual QModelIndex indexForPowerSupply(std::uint32_t powerSupplyId) const = 0;
};
