// The directory of the objects of class T in typed array N: a `DirectoryBase` that knows which
// array its ids belong to.
#pragma once

#include "archive/directory_base.h"

namespace Archive {

template <class T, ArrayId N> class Directory : public DirectoryBase
{
public:
    using ObjectType = T;
    static constexpr ArrayId arrayId = N;
};

} // namespace Archive
