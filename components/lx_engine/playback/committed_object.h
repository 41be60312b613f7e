// Committed objects of the open project for the engine's services, which also run while no
// project (or a project without that typed array) is open: a missing array answers null instead
// of raising an archive error. Ids beyond an array answer null as well.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_access.h"

namespace EngineObjects {

template <class T>
Archive::ConstObjectPtr<T> findCommitted(Archive::ArrayId arrayId, Archive::ObjectId id)
{
    if (Archive::getArray(arrayId) == nullptr)
        return {};
    return Archive::ConstObjectPtr<T>(Archive::findObject(arrayId, id));
}

template <class T> Archive::ConstObjectPtr<T> findCommitted(Archive::ObjectId id)
{
    return findCommitted<T>(getArrayIdForType<T>(), id);
}

} // namespace EngineObjects
