#include "protocols/dmx_slot_occupancy.h"

#include <algorithm>

void DmxSlotOccupancy::clear()
{
    m_occupied.reset();
    m_clashes.reset();
}

void DmxSlotOccupancy::markRange(std::size_t first, std::size_t count)
{
    if (first >= slotCount)
        return;
    const std::size_t end = first + std::min(count, slotCount - first);
    for (std::size_t slot = first; slot < end; ++slot) {
        if (m_occupied.test(slot))
            m_clashes.set(slot);
        else
            m_occupied.set(slot);
    }
}

bool DmxSlotOccupancy::test(Set set, std::size_t slot) const
{
    if (slot >= slotCount)
        return false;
    return set == Occupied ? m_occupied.test(slot) : m_clashes.test(slot);
}
