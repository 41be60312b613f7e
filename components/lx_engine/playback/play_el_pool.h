// PlayElPool: the object pools of the play elements. Elements are made and destroyed many times
// a second while looks start and end, so every concrete element class (and channel width) takes
// its objects from its own Boost pool: the first block holds 32 objects, each further block twice
// as many as the one before, and blocks are kept for the whole process.
//
// A concrete class opts in with ZELKOR_PLAY_EL_POOLED(ClassName) in its body; its deleting
// destructor then returns the object to that class's pool.
#pragma once

#include <boost/pool/pool.hpp>

#include <cstddef>
#include <new>

namespace PlayElPool {

constexpr std::size_t firstBlockObjects = 32;

// The pool of class C, made on first use and never destroyed (elements may outlive the statics
// of other translation units at exit).
template <class C> boost::pool<>& poolOf()
{
    static boost::pool<>* pool = new boost::pool<>(sizeof(C), firstBlockObjects);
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
