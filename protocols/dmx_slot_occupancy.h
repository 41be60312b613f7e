// Which of the 512 slotCount of a DMX universe a set of devices takes, and which slotCount were
// claimed again while already taken. The RDM device list flags overlapping address ranges with it.
// A small value type.
#pragma once

#include <bitset>
#include <cstddef>

class DmxSlotOccupancy
{
public:
    static constexpr std::size_t slotCount = 512;
    enum Set { Occupied, Clashes };

    // Both sets empty.
    void reset() { clear(); }
    void clear();
    // Slots first to first + count - 1, those below 512: a taken slot clashes, a free one is
    // taken.
    void markRange(std::size_t first, std::size_t count);
    // False at or beyond slot 512.
    bool test(Set set, std::size_t slot) const;

private:
    std::bitset<slotCount> m_occupied;
    std::bitset<slotCount> m_clashes;
};
