// A typed view of one array change signal: the added objects, the removed objects (their last
// versions) and the changed objects as {previous, current} pairs, each in ascending id order.
// Every handle keeps the object alive and carries the sequence and time of its version.
//
// A version exists when its slot holds an object (markers and empty slots do not). An entry
// without a previous version is an addition, one without a current version a removal, and one
// with both a change. Entries are kept only where the versions they list are of class T: a
// change counts only when both versions are T, so an object that turned into another class (or
// from another class into a T) is left out rather than reported as removed or added.
#pragma once

#include "archive/array_change_signal.h"
#include "archive/const_object_ptr.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Archive {

template <class T> class ArrayChange
{
public:
    using Pair = std::pair<ConstObjectPtr<T>, ConstObjectPtr<T>>;

    ArrayChange() = default;
    explicit ArrayChange(const ArrayChangeSignal& signal)
        : dbId(signal.dbId), arrayId(signal.arrayId)
    {
        if (!signal.changes)
            return;
        // One walk, no reallocation: no list can outgrow the signal's entry count.
        const std::size_t count = signal.changes->size();
        added.reserve(count);
        removed.reserve(count);
        changed.reserve(count);
        for (const ArrayObjectChange& change : *signal.changes)
            take(change);
    }

    bool isEmpty() const { return added.empty() && removed.empty() && changed.empty(); }

    int dbId = -1;
    ArrayId arrayId = INVALID_OBJECT;
    std::vector<ConstObjectPtr<T>> added;
    std::vector<ConstObjectPtr<T>> removed;
    // {previous, current}.
    std::vector<Pair> changed;

private:
    void take(const ArrayObjectChange& change)
    {
        if (!change.oldVersion.holdsObject()) {
            ConstObjectPtr<T> current(change.newVersion);
            if (current)
                added.push_back(std::move(current));
        } else if (!change.newVersion.holdsObject()) {
            ConstObjectPtr<T> previous(change.oldVersion);
            if (previous)
                removed.push_back(std::move(previous));
        } else {
            ConstObjectPtr<T> previous(change.oldVersion);
            ConstObjectPtr<T> current(change.newVersion);
            if (previous && current)
                changed.emplace_back(std::move(previous), std::move(current));
        }
    }
};

} // namespace Archive
