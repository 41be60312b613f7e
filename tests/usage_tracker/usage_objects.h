// Helpers of the tracker tests: project objects added to the test database inside the open
// transaction, and the committed GUI feature counts.
#pragma once

#include "usage_tracker_fixture.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <functional>

namespace UsageTest {

// Adds a new T, prepared by `setup`, under `id` (INVALID_OBJECT: the next free id) and returns
// the calling thread's view of it.
template <class T>
Archive::ConstObjectPtr<T> addTestObject(const std::function<void(T&)>& setup = {},
                                         Archive::ObjectId id = Archive::INVALID_OBJECT)
{
    Archive::ObjectPtr<T> object = Archive::ObjectPtr<T>::create();
    if (setup)
        setup(*object);
    Archive::addObject(getArrayIdForType<T>(), id, object);
    return Archive::ConstObjectPtr<T>(Archive::findCurrentObject(getArrayIdForType<T>(), id));
}

// Adds an object made by the caller.
template <class T>
Archive::ConstObjectPtr<T> addPreparedObject(Archive::ObjectPtr<T> object,
                                             Archive::ObjectId id = Archive::INVALID_OBJECT)
{
    Archive::addObject(getArrayIdForType<T>(), id, object);
    return Archive::ConstObjectPtr<T>(Archive::findCurrentObject(getArrayIdForType<T>(), id));
}

inline std::int32_t committedUsedCount(int feature)
{
    const Archive::ConstObjectPtr<GuiFeatureUsage> record(
        Archive::findObject(usageRecordArrayId, GuiFeatureUsage::recordId));
    const auto found = record->usedCounts.find(feature);
    return found == record->usedCounts.end() ? 0 : found->second;
}

inline std::int32_t committedAvailableCount(int number)
{
    const Archive::ConstObjectPtr<GuiFeatureUsage> record(
        Archive::findObject(usageRecordArrayId, GuiFeatureUsage::recordId));
    const auto found = record->availableCounts.find(number);
    return found == record->availableCounts.end() ? 0 : found->second;
}

// Bit `id` of a set of any size (a shared empty answer included).
inline bool hasBit(const bitvector& bits, std::uint32_t id)
{
    return id < bits.size() && bits.test(id);
}

inline bitvector tagBits(std::initializer_list<std::uint32_t> tags)
{
    bitvector bits(800);
    for (std::uint32_t tag : tags)
        bits.set(tag);
    return bits;
}

} // namespace UsageTest
