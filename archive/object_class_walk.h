// The object database's walk for the core library's per-class helpers (for example
// Zelkor::makeUniqueObjectName): every object of the class in its typed array of the current
// database, as the calling thread sees it, pending edits included, in ascending id order.
#pragma once

#include "archive/object_iterator.h"

#include <functional>

namespace Zelkor {

template <class Object> void forEachObjectOfClass(const std::function<void(const Object&)>& visit)
{
    auto objects = Archive::ObjectIterator<Object>::withPendingEdits(0);
    while (objects.next())
        visit(*objects.get());
}

} // namespace Zelkor
