// Shared helpers of the tracker's sources: record access that logs a missing record, the sizes
// of id sets, and bit operations that never write beyond a set's size.
#pragma once

#include "appengine/usage_tracker.h"

#include "archive/object_access.h"

#include <algorithm>

namespace UsageAccess {

template <class T> Archive::ObjectPtr<T> edit()
{
    Archive::ObjectPtr<T> record = editUsageRecord<T>(T::recordId);
    if (!record)
        UsageTracker::reportMissingRecord(T::recordId);
    return record;
}

template <class T> Archive::ConstObjectPtr<T> current()
{
    Archive::ConstObjectPtr<T> record = currentUsageRecord<T>(T::recordId);
    if (!record)
        UsageTracker::reportMissingRecord(T::recordId);
    return record;
}

template <class T> Archive::ConstObjectPtr<T> committed()
{
    Archive::ConstObjectPtr<T> record = committedUsageRecord<T>(T::recordId);
    if (!record)
        UsageTracker::reportMissingRecord(T::recordId);
    return record;
}

// The bits of an id set of a kind: the default, or the kind's id limit when that is larger.
inline std::size_t idSetSize(Archive::ArrayId kind, std::size_t defaultSize)
{
    return std::max<std::size_t>(defaultSize, Archive::arrayIdLimit(kind));
}

// Sets or clears bit `id`; an id beyond the set's size is ignored.
inline void assignBit(bitvector& bits, std::uint32_t id, bool on)
{
    if (id < bits.size())
        bits[id] = on;
}

inline bool testBit(const bitvector& bits, std::uint32_t id)
{
    return id < bits.size() && bits.test(id);
}

// Sets bit `id`, growing the set to hold it (INVALID_OBJECT is ignored).
inline void setGrowingBit(bitvector& bits, std::uint32_t id)
{
    if (id == Archive::INVALID_OBJECT)
        return;
    if (id >= bits.size())
        bits.resize(std::size_t(id) + 1);
    bits.set(id);
}

template <class F> void forEachSetBit(const bitvector& bits, F&& visit)
{
    for (std::size_t at = bits.find_first(); at != bitvector::npos; at = bits.find_next(at))
        visit(static_cast<std::uint32_t>(at));
}

// Every committed object of T's array, in id order.
template <class T, class F> void forEachCommitted(F&& visit)
{
    const Archive::ArrayId arrayId = getArrayIdForType<T>();
    const std::uint32_t slotCount = Archive::arraySlotCount(arrayId);
    for (std::uint32_t id = 0; id < slotCount; ++id) {
        const Archive::ConstObjectPtr<T> object(Archive::findObject(arrayId, id));
        if (object)
            visit(*object);
    }
}

} // namespace UsageAccess
