// The RDM UIDs a controller recorded for one fixture, with the fixture's revision at that time:
// the sequence number the object database kept for the fixture's slot. Only the top eight bits
// of the revision count (they count re-uses of the slot, so they tell a recreated fixture from
// an edited one); all ones means none was recorded. Held by `FixtureOverrides`, stored
// inside block 692.
#pragma once

#include <cstdint>
#include <vector>

class InStream;
class OutStream;

struct FixtureOverrideEntry
{
    static constexpr int staticTypeCode() { return 692; }
    static constexpr std::uint32_t noRevision = 0xFFFFFFFFu;
    // Revisions that differ below this value belong to one fixture.
    static constexpr std::uint32_t otherFixtureFrom = 0x01000000u;

    std::vector<std::uint64_t> uids;
    std::uint32_t check = noRevision;

    // Whether the entry was recorded for this fixture: a recorded check whose top eight bits
    // equal the revision's (edits since the recording change only the low 24 bits).
    bool matchesRevision(std::uint32_t revision) const
    {
        return check != noRevision && (check ^ revision) < otherFixtureFrom;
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
