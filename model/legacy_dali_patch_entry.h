// One entry of the patch list that DALI interfaces of archives up to version 363 kept: the
// fixture patched at one short address (the entry's position in the list) and the slot that the
// patch record made from it carries. Only ever read; the project fix-ups turn the lists into
// patch records of the interfaces' DALI universes. Stored inside block 400.
#pragma once

#include <cstdint>

class InStream;

struct LegacyDaliPatchEntry
{
    static constexpr int staticTypeCode() { return 400; }
    static constexpr std::uint32_t noFixture = 0xFFFFFFFFu;

    LegacyDaliPatchEntry() = default;
    LegacyDaliPatchEntry(std::uint32_t fixtureId, std::uint64_t slot)
        : fixtureId(fixtureId), slot(slot)
    {
    }

    std::uint32_t fixtureId = noFixture;
    // Stored as u32, kept zero-extended.
    std::uint64_t slot = 256;

    // The two fields; the caller reads the block tags.
    void streamIn(InStream& in);

    bool operator==(const LegacyDaliPatchEntry& other) const
    {
        return fixtureId == other.fixtureId && slot == other.slot;
    }
    bool operator!=(const LegacyDaliPatchEntry& other) const { return !(*this == other); }
};
