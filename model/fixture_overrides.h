// The RDM UID overrides downloaded from a controller: for fixtures of the project, the RDM
// devices (48-bit UIDs) the controller recorded for them. A singleton under object id 0 of typed
// array 0 in the database downloaded from the controller; the "Apply RDM UID Overrides" command
// reads it there.
//
// Stored as a map (block 8) from fixture id to a block-692 entry; archives up to version 657
// store the UID vector alone, without the check.
#pragma once

#include "model/fixture_override_entry.h"

#include "archive/array_id_for_type.h"
#include "archive/const_object_ptr.h"
#include "archive/object_base.h"

#include <cstdint>
#include <map>
#include <vector>

class Fixture;

class FixtureOverrides : public Archive::ObjectBase
{
public:
    using Entries = std::map<std::uint32_t, FixtureOverrideEntry>;

    static int staticTypeCode() { return 670; }
    static constexpr Archive::ObjectId singletonId = 0;
    // The last archive version whose entries carry no check.
    static constexpr std::uint16_t lastVersionWithoutCheck = 657;

    const Entries& entries() const { return m_entries; }
    // The entry of a fixture id, null when there is none.
    const FixtureOverrideEntry* findEntry(std::uint32_t fixtureId) const;
    // Stores the UIDs of a fixture with, as check, the revision the current default database
    // keeps for the fixture's slot (typed array 2); no revision when the fixture is absent.
    void setUids(std::uint32_t fixtureId, const std::vector<std::uint64_t>& uids);

    // The UIDs to use for a fixture: those of its entry while the entry was recorded for this
    // fixture (the top eight bits of the handle's sequence agree), else the fixture's own. A null
    // handle has none.
    static std::vector<std::uint64_t>
    effectiveRdmUids(const Archive::ConstObjectPtr<Fixture>& fixture,
                     const FixtureOverrides* overrides);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    FixtureOverrides* clone() const override;

private:
    void readWithoutChecks(InStream& in);

    Entries m_entries;
};

template <> inline Archive::ArrayId getArrayIdForType<FixtureOverrides>()
{
    return 0;
}
