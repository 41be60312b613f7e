// One page of a pixture container: 10240 slots. A page holding nothing keeps no storage; once it
// holds a pixture it keeps 10240 records and a bit set of free slots (bit set = free), with the
// number of used slots and the highest used one. A page whose last pixture is removed releases
// its storage.
#pragma once

#include "model/pixture.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <vector>

class InStream;
class OutStream;

class PixturePage
{
public:
    static constexpr std::uint32_t slotCount = 10240;

    bool holdsPixtures() const { return m_usedCount != 0; }
    std::uint16_t usedCount() const { return m_usedCount; }
    // -1 when the page holds nothing.
    std::int16_t highestUsed() const { return m_highestUsed; }
    const std::vector<Pixture>& entries() const { return m_entries; }
    const bitvector& freeSlots() const { return m_freeSlots; }

    bool isUsed(std::uint32_t slot) const;
    // The lowest free slot (0 for a page holding nothing), -1 when the page is full.
    int lowestFree() const;
    // The lowest used slot at or above from, -1 when there is none.
    int nextUsedFrom(std::uint32_t from) const;
    Pixture* entryAt(std::uint32_t slot);
    const Pixture* entryAt(std::uint32_t slot) const;

    // Stores the record in a free slot, giving the page its storage first when it holds nothing.
    void use(std::uint32_t slot, const Pixture& pixture);
    // Frees a used slot; the record keeps its values but names no model.
    void release(std::uint32_t slot);
    // Back to holding nothing.
    void clear();

    bool operator==(const PixturePage& other) const;
    bool operator!=(const PixturePage& other) const { return !(*this == other); }

    // The used count; when it is not 0 the records (a vector block of 10240 pixtures), the free
    // bits and the highest used slot.
    void write(OutStream& out) const;
    // A used page must hold exactly 10240 records and 10240 free bits ("Error reading from
    // file" otherwise); the used count and the highest used slot follow from the free bits.
    void read(InStream& in);

private:
    void allocate();
    void recount();

    std::vector<Pixture> m_entries;
    bitvector m_freeSlots;
    std::uint16_t m_usedCount = 0;
    std::int16_t m_highestUsed = -1;
};
