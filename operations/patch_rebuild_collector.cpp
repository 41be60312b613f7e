#include "operations/patch_rebuild_collector.h"

#include "operations/dali_interface_operations.h"

#include "appengine/usage_tracker.h"

#include "model/universe.h"

#include "archive/object_access.h"

PatchRebuildCollector::PatchRebuildCollector() : m_universes(universeBits)
{
    PendaxOperations::addAlwaysRebuiltRowKeys(m_rowKeys);
}

void PatchRebuildCollector::addPatchEntry(const PatchRecordContainer::Entry& entry)
{
    if (entry.universeId < m_universes.size())
        m_universes.set(entry.universeId);
    if (!entry.isFixtureEntry())
        return;
    PendaxOperations::calculateUsedRowKeys(entry.fixtureId, PatchRecordContainer::none, m_rowKeys);
    PendaxOperations::calculateUsedRowKeys(entry.fixtureId, entry.elementId, m_rowKeys);
}

void PatchRebuildCollector::collect(TimelineBuilder::OperationsMap& operations) const
{
    for (const FixOrGroupKey& key : m_rowKeys)
        PendaxOperations::collectTimelineOperations(key, operations, true);
    boost::dynamic_bitset<> interfaces(daliInterfaceBits);
    for (std::size_t id = m_universes.find_first(); id != boost::dynamic_bitset<>::npos;
         id = m_universes.find_next(id)) {
        const Archive::ConstObjectPtr<Universe> universe =
            Archive::findCurrentObject<Universe>(std::uint32_t(id));
        if (!universe)
            continue;
        if (universe->controllerId() != Archive::INVALID_OBJECT)
            UsageTracker::invalidateControllerPatchUsage(universe->controllerId());
        const std::uint32_t interfaceId = universe->address().value();
        if (universe->address().type() == OutputDriverType::Dali && interfaceId < interfaces.size())
            interfaces.set(interfaceId);
    }
    PendaxOperations::collectDaliInterfaceOperations(interfaces, operations);
}
