// The typed array that holds the objects of a class. Every persisted class specialises it
// next to its declaration, for example
//     template <> inline Archive::ArrayId getArrayIdForType<Group>() { return 5; }
// The typed handles and iterators find their array through it.
#pragma once

#include "archive/object_base.h"

#include <type_traits>

template <class T> Archive::ArrayId getArrayIdForType()
{
    static_assert(!std::is_same<T, T>::value,
                  "getArrayIdForType<T> must be specialised for each persisted class");
    return Archive::INVALID_OBJECT;
}
