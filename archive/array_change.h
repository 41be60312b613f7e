// A typed view of one array change signal: the added objects, the removed objects (their last
// versions) and the changed objects as {previous, current} pairs, each in ascending id order.
// Objects that are not of class T are left out.
#pragma once

#include "archive/array_change_signal.h"
#include "archive/const_object_ptr.h"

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
        ConstObjectPtr<T> previous(change.oldVersion);
        ConstObjectPtr<T> current(change.newVersion);
        if (previous && current)
            changed.emplace_back(previous, current);
        else if (current)
            added.push_back(current);
        else if (previous)
            removed.push_back(previous);
    }
};

} // namespace Archive
