// Shared ownership of objects that scripts create, between Lua and the program: every
// RefCountedPtr to the same object shares one count, kept in one table keyed by the object's
// address, and the last one to go deletes the object. A bound class of RefCountedPtr<T> holds
// such a pointer in each userdata, so the object lives while Lua or the program refers to it.
#pragma once

#include "script/lua/lua_bind.h"

#include <cstddef>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace LuaBind {

namespace Detail {
// The counts, by address; shared by every RefCountedPtr type.
class RefCounts
{
public:
    static void add(const void* object);
    // The count left after this release.
    static std::size_t release(const void* object);
    static std::size_t count(const void* object);

private:
    static std::mutex& mutex();
    static std::unordered_map<const void*, std::size_t>& table();
};
} // namespace Detail

template <class T> class RefCountedPtr
{
public:
    RefCountedPtr() = default;
    // Takes ownership of a new object, or joins the count of one already shared.
    explicit RefCountedPtr(T* object) : m_object(object) { retain(); }
    RefCountedPtr(const RefCountedPtr& other) : m_object(other.m_object) { retain(); }
    RefCountedPtr(RefCountedPtr&& other) noexcept : m_object(other.m_object)
    {
        other.m_object = nullptr;
    }
    RefCountedPtr& operator=(RefCountedPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~RefCountedPtr()
    {
        if (m_object && Detail::RefCounts::release(m_object) == 0)
            delete m_object;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // How many pointers share the object; 0 for a null pointer.
    std::size_t useCount() const { return m_object ? Detail::RefCounts::count(m_object) : 0; }

private:
    void retain()
    {
        if (m_object)
            Detail::RefCounts::add(m_object);
    }

    T* m_object = nullptr;
};

namespace Detail {
template <class T> struct ObjectOf<RefCountedPtr<T>>
{
    using Type = T;
    static T* get(RefCountedPtr<T>& storage) { return storage.get(); }
};
} // namespace Detail

} // namespace LuaBind
