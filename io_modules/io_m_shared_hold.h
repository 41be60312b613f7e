// A count on an object that scripts share, held across a handler call so that the handler may
// drop the last script reference to it; null when nothing shares the object (it is then not
// handed to scripts at all).
#pragma once

#include "script/lua/lua_bind_ref_counted_ptr.h"

template <class T> LuaBind::RefCountedPtr<T> holdShared(T* object)
{
    if (LuaBind::Detail::RefCounts::count(object) == 0)
        return LuaBind::RefCountedPtr<T>();
    return LuaBind::RefCountedPtr<T>(object);
}
