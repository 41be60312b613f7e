// The RDM UIDs a controller recorded for one fixture, with the fixture's sequence number at the
// time (-1: none recorded). The override map from fixture id to this record is what "Apply RDM
// UID Overrides" takes from the override storage.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

struct RdmUidOverride
{
    static constexpr std::int64_t noSequence = -1;

    std::vector<std::uint64_t> uids;
    std::int64_t sequence = noSequence;
};

using RdmUidOverrideMap = std::map<std::uint32_t, RdmUidOverride>;
