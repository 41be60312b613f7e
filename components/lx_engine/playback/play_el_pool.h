// PlayElPool: the object pools of the play elements. Elements are made and destroyed many times
// a second while looks start and end, so every concrete element class (and channel width) takes
// its objects from its own chunked pool, which hands them out in address order within each chunk
// (a look's elements lie in the order of its channels) and keeps its storage for the whole
// process. Chunks start on a cache line, so an element of 64 bytes (the 8-bit LTP element) lies
// in one line.
//
// A concrete class opts in with ZELKOR_PLAY_EL_POOLED(ClassName) in its body; its deleting
// destructor then returns the object to that class's pool.
#pragma once

#include "components/lx_engine/playback/chunked_pool.h"

#include <cstddef>
#include <new>

namespace PlayElPool {

using Pool = ChunkedPool;

// The pool of class C, made on first use and never destroyed (elements may outlive the statics
// of other translation units at exit). Inline where elements are made and destroyed: a scene
// change makes and destroys tens of thousands, and the call cost more than the check.
template <class C> [[gnu::always_inline]] inline Pool& poolOf()
{
    static Pool* pool = new Pool(sizeof(C));
    return *pool;
}

// Storage for one C; a request of another size (a subclass without a pool of its own) goes to
// the global heap.
template <class C> void* allocate(std::size_t size)
{
    if (size != sizeof(C))
        return ::operator new(size);
    void* object = poolOf<C>().malloc();
    if (object == nullptr)
        throw std::bad_alloc();
    return object;
}

template <class C> void release(void* object, std::size_t size)
{
    if (object == nullptr)
        return;
    if (size != sizeof(C)) {
        ::operator delete(object);
        return;
    }
    poolOf<C>().free(object);
}

} // namespace PlayElPool

#define ZELKOR_PLAY_EL_POOLED(ClassName)                                                           \
    static void* operator new(std::size_t size)                                                    \
    {                                                                                              \
        return PlayElPool::allocate<ClassName>(size);                                              \
    }                                                                                              \
    static void operator delete(void* object, std::size_t size)                                    \
    {                                                                                              \
        PlayElPool::release<ClassName>(object, size);                                              \
    }
