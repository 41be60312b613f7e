// The deletion of space groups that the group and space deletions share: the groups of a set
// that are space groups, read from the committed project, each with the pixel matrix it owns
// (also the id of its fixture sampler); then, inside the edit transaction, the groups taken out
// of every group that holds them and out of the timelines, and their matrices and samplers
// removed. Groups of other kinds are left alone. What the touch stations show is the caller's.
#pragma once

#include "operations/group_deletion.h"

#include "model/programming/timeline_builder_operations.h"

#include "zelkor_core/containers/bitvector.h"

#include <vector>

class SpaceGroupDeletion
{
public:
    // The space groups of the set (ids beyond the group capacity count as well).
    explicit SpaceGroupDeletion(const bitvector& groupIds);

    bool isEmpty() const { return m_records.empty(); }
    // 1867 bits: the space groups that are deleted.
    const bitvector& groupIds() const { return m_groupIds; }
    // 1830 bits: their pixel matrices and fixture samplers.
    const bitvector& pixelMatrixIds() const { return m_pixelMatrixIds; }

    // Deletes them once; the records are dropped afterwards (the caller's recording undoes it).
    void run(TimelineBuilder::OperationsMap& rebuilds);

private:
    std::vector<PendaxOperations::DeletedGroup> m_records;
    bitvector m_groupIds;
    bitvector m_pixelMatrixIds;
};
