// A walk over committed objects for readers that only look: the objects of a set of ids, visited
// in id order under one hold of the data lock and without a handle (and its reference count) per
// object. The visitor keeps no reference past its call and neither edits nor commits.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include "zelkor_core/containers/bitvector.h"

#include <functional>
#include <typeinfo>

namespace Archive {

// The committed objects of the ids in the array; ids without an object are skipped. Code 3
// without the database, code 8 without the array.
void forEachCommittedObject(ArrayId arrayId, const bitvector& ids,
                            const std::function<void(const ObjectBase&)>& visit, int dbId = 0);

// The committed objects of the ids in T's typed array that are a T.
template <class T, class Visit>
void forEachCommittedObject(const bitvector& ids, Visit&& visit, int dbId = 0)
{
    forEachCommittedObject(
        getArrayIdForType<T>(), ids,
        [&visit](const ObjectBase& object) {
            // An array holds objects of exactly its class as a rule: that test is the cheap one.
            const T* typed = typeid(object) == typeid(T) ? static_cast<const T*>(&object)
                                                         : dynamic_cast<const T*>(&object);
            if (typed)
                visit(*typed);
        },
        dbId);
}

} // namespace Archive
