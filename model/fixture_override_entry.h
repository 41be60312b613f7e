// The RDM UIDs a controller recorded for one fixture, with the fixture's revision at that time:
// the sequence number the object database kept for the fixture's slot. Only the low 24 bits of
// the revision count (the fixture's edit count); the top eight bits (the slot's re-use count)
// are passed over. All ones means none was recorded. Held by `FixtureOverrides`, stored inside
// block 692.
#pragma once

#include <cstdint>
#include <vector>

class InStream;
class OutStream;

struct FixtureOverrideEntry
{
    static constexpr int staticTypeCode() { return 692; }
    static constexpr std::uint32_t noRevision = 0xFFFFFFFFu;
    // The bits of a revision that an entry's check must match: the fixture's edit count.
    static constexpr std::uint32_t checkedRevisionBits = 0x00FFFFFFu;

    std::vector<std::uint64_t> uids;
    std::uint32_t check = noRevision;

    // Whether the entry was recorded for this revision of the fixture: a recorded check whose
    // low 24 bits equal the revision's, whatever the top eight bits say.
    bool matchesRevision(std::uint32_t revision) const
    {
        return check != noRevision && ((check ^ revision) & checkedRevisionBits) == 0;
    }

    // The fields without the block tags: the UIDs (block 6) and the check.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const FixtureOverrideEntry& other) const
    {
        return uids == other.uids && check == other.check;
    }
    bool operator!=(const FixtureOverrideEntry& other) const { return !(*this == other); }
};
