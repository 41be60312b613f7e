// The DALI short address of a patch record on a DALI universe. The discovery commit patches a
// ballast with its short address (0-63) as the record's address, unchanged, so the record's
// first channel is the short address there; the configuration upload and the discovery
// wizard's patch replacement read it through this one helper.
#pragma once

#include "model/patch_record_container.h"

#include <cstdint>

inline std::uint32_t daliShortAddressOfRecord(const PatchRecordContainer::Entry& entry)
{
    return entry.address;
}
