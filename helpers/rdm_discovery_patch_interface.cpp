#include "helpers/rdm_discovery_patch_interface.h"

#include "output/patch_cache.h"

#include "appengine/usage_tracker.h"

#include "model/universe_address.h"

RdmDiscoveryPatchInterface::RdmDiscoveryPatchInterface(TovikAppEngine&,
                                                       const UniverseAddress& address)
    : m_cache(PatchCache::instance()), m_universeId(UsageTracker::findUniverseByAddress(0, address))
{
}

bool RdmDiscoveryPatchInterface::hasExistingPatch() const
{
    const PatchRecordContainer records = existingPatch();
    const PatchRecordContainer::UniverseRange range = records.universeRange(m_universeId);
    return range.first != range.second;
}

PatchRecordContainer RdmDiscoveryPatchInterface::existingPatch() const
{
    if (!m_cache || m_universeId == PatchRecordContainer::none)
        return PatchRecordContainer();
    return m_cache->recordsOfUniverse(m_universeId);
}
