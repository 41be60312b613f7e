// What one patch change must render again: the universes it touched and every row through which
// the patched fixtures and elements are played, always with the "All Fixtures" group and every
// kind-5 row. `collect` turns that into timeline rebuild operations, with the rows of the DALI
// interfaces behind the touched DALI universes, and marks the touched controllers' patch usage
// as stale.
#pragma once

#include "operations/timeline_rebuild_collection.h"

#include "model/patch_record_container.h"
#include "model/programming/timeline_builder_operations.h"

#include <boost/dynamic_bitset.hpp>

class PatchRebuildCollector
{
public:
    // Universe ids fit in the 80 bits of the universe capacity.
    static constexpr std::size_t universeBits = 80;
    // DALI interface ids fit in the 17 bits of the interface capacity.
    static constexpr std::size_t daliInterfaceBits = 17;

    PatchRebuildCollector();

    // Notes the entry's universe (an id beyond the universe capacity is not noted) and the row
    // keys of its whole fixture and of its element.
    void addPatchEntry(const PatchRecordContainer::Entry& entry);
    void collect(TimelineBuilder::OperationsMap& operations) const;

    const boost::dynamic_bitset<>& universes() const { return m_universes; }
    const PendaxOperations::RowKeySet& rowKeys() const { return m_rowKeys; }

private:
    boost::dynamic_bitset<> m_universes;
    PendaxOperations::RowKeySet m_rowKeys;
};
